/*
 * Leads the player through the tutorial steps, each waiting for a tap, then played until enough
 * points count. TutorialSet resets the panels and counters with the game paused, StartTap starts
 * the description, and StartWait unpauses after it. During play TutorialCount takes the winner of
 * a point, has WonPointCounts judge a won one against the step's goal, and reveals the next
 * button. NextTutortial then opens the following step, goes back to the settings screen when a
 * single step was asked for, or ends the tutorial and pays the first completion.
 */
#include "match/modes/TutorialManager.h"

#include <string>

#include "app/TitleManager.h"
#include "data/DialogOpenClose.h"
#include "data/Localization.h"
#include "data/SaveData.h"
#include "data/SceneChange.h"
#include "data/SceneName.h"
#include "data/WaitForAnimation.h"
#include "match/shuttle/Shuttle.h"
#include "match/modes/TutorialMatchLink.h"
#include "platform/Services.h"
#include "platform/StaticState.h"
#include "server/GameHistory.h"

TutorialManager::TutorialType TutorialManager::StartTutorialType = TutorialManager::TutorialType::Hit;
bool TutorialManager::OnlyTutorial = false;

namespace {

// The variable exists for the side effect of its initialiser. Without the registration, a
// single-step choice would outlive a reset of the static state.
const bool g_registered = platform::StaticState::Register([] { TutorialManager::ResetStatics(); });

void SetShown(const platform::Handle<platform::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void SetText(const platform::Handle<platform::ui::Label>& label, const std::string& text) {
    if (label) label->SetText(text);
}

void SetLabelShown(const platform::Handle<platform::ui::Label>& label, bool shown) {
    if (label) label->GetGameObject().SetActive(shown);
}

}  // namespace

void TutorialManager::ResetStatics() {
    StartTutorialType = TutorialType::Hit;
    OnlyTutorial = false;
}

void TutorialManager::Pause(bool pause) {
    if (gameController) gameController->SetPause(pause);
}

void TutorialManager::TutorialDialogActive(bool active) { Pause(active); }

void TutorialManager::TutorialStart(std::function<void()> endAction) {
    tutorialEndAction = std::move(endAction);
    // Read once at the start, so a player who had already finished can replay steps without
    // changing the saved progress.
    tutorialNotEnd = SaveData::TutorialEnd() == 0;
    SetShown(pauseButton, false);
    GetGameObject().SetActive(true);
    SetShown(tutorialUiParent, true);
    SetShown(tutorialObje, true);
    tutorialTypeSet = StartTutorialType;
    // A step the settings screen asks for that is not one of the five plays the first.
    if (Step() < 0 || Step() >= kStepCount) tutorialTypeSet = TutorialType::Hit;
    SetText(nextText, Localization::GetText(OnlyTutorial ? "5" : "64"));
    TutorialSet();
}

void TutorialManager::CountTextSet() {
    SetText(countText, std::to_string(clearCount) + "/" + std::to_string(clearMaxCount));
}

void TutorialManager::TutorialSet() {
    SetShown(tutorialSideArea, false);
    SetShown(tutorialAroundArea, false);
    Pause(true);
    const int step = Step();
    SetText(startTitleText, Localization::GetText(titleSts[step]));
    SetText(desTitleText, Localization::GetText(titleSts[step]));
    SetText(desText, Localization::GetText(desSts[step]));

    if (platform::Animator* description = descriptionAnimation.Get()) {
        platform::GameObject& card = description->GetGameObject();
        card.SetActive(false);
        // The animator is disabled while the card is off and before the face is put back, so that
        // reactivating the card does not start the lead-in ahead of the tap.
        description->SetEnabled(false);
        if (descriptionMoveObje) descriptionMoveObje->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
        card.SetActive(true);
    } else if (descriptionMoveObje) {
        descriptionMoveObje->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    }
    SetShown(tutorialTapFilter, true);
    SetShown(judge, false);
    SetShown(nextButton, false);
    SetLabelShown(stateText, false);
    // A hide still pending from the previous step would otherwise take down a text of the new one.
    if (judgeOffWaitPlay) StopCoroutine(judgeOffWaitPlay);
    judgeOffWaitPlay = {};

    clearCount = 0;
    clearMaxCount = clearMaxCounts[step];
    if (tutorialTypeSet == TutorialType::SideHit) {
        SetShown(tutorialSideArea, true);
        SetShown(sideTutorialClearObje[0], true);
        SetShown(sideTutorialClearObje[1], true);
    } else if (tutorialTypeSet == TutorialType::AroundHit) {
        SetShown(tutorialAroundArea, true);
        SetShown(sideTutorialClearObje[2], true);
        SetShown(sideTutorialClearObje[3], true);
    }
    checkCount = 0;
    CountTextSet();

    // Progress only moves forward, and only while the tutorial was not finished before.
    const int number = tutorialTypeNumber[step];
    if (tutorialNotEnd && number >= SaveData::TutorialStatusNum()) {
        SaveData::SetTutorialStatusNum(number);
        QM::GameHistory::SendHstTutorial();
    }
}

void TutorialManager::StartTap() {
    if (descriptionAnimation) descriptionAnimation->SetEnabled(true);
    SetShown(tutorialTapFilter, false);
    StartCoroutine(StartWait());
}

platform::Coroutine TutorialManager::StartWait() {
    co_await WaitForAnimation(descriptionAnimation.Get(), 0);
    SetShown(judge, true);
    Pause(false);
}

// Clears one marker of the pair and tells whether the point counts. A hit on the dividing line
// fits both sides and takes the first marker that is still open. Repeating a cleared side while
// the other is open returns false; once both are cleared, further hits count again.
bool TutorialManager::HitMarker(int first, bool firstSide, bool secondSide) {
    int marker = -1;
    if (firstSide && !sideTutorialClearCheck[first]) {
        marker = first;
    } else if (secondSide && !sideTutorialClearCheck[first + 1]) {
        marker = first + 1;
    } else {
        return sideTutorialClearCheck[first] && sideTutorialClearCheck[first + 1];
    }
    sideTutorialClearCheck[marker] = true;
    SetShown(sideTutorialClearObje[marker], false);
    return true;
}

// Asked only about points player 1 won. The side step splits the court at x = 0 and the around
// step at kAroundDepth along z; steps without a case accept any won point.
bool TutorialManager::WonPointCounts() {
    const platform::Vector3 at = shuttle ? shuttle->GetTransform().Position() : platform::Vector3{};
    switch (tutorialTypeSet) {
        case TutorialType::Smash:
            return shuttle && shuttle->SmashHit();
        case TutorialType::SideHit:
            return HitMarker(0, at.x >= 0.0f, at.x <= 0.0f);
        case TutorialType::AroundHit:
            return HitMarker(2, at.z <= kAroundDepth, at.z >= kAroundDepth);
        default:
            return true;
    }
}

void TutorialManager::TutorialCount(bool pointIsPlayer1) {
    ++checkCount;
    if (!pointIsPlayer1) {
        // Tries include won points, but the offer to move on is made on a lost one. With a factor
        // of 2 and a goal of 3, it would come from the sixth point on.
        if (static_cast<float>(checkCount) >= kGiveUpFactor * static_cast<float>(clearMaxCount))
            SetShown(nextButton, true);
        JudgeTextSet(false);
        return;
    }
    const bool counts = WonPointCounts();
    if (counts) ++clearCount;
    JudgeTextSet(counts);
    CountTextSet();
    if (clearCount >= clearMaxCount) SetShown(nextButton, true);
}

void TutorialManager::JudgeTextSet(bool clear) {
    // Stopping the earlier hide gives the new text its full kJudgeShowTime.
    if (judgeOffWaitPlay) StopCoroutine(judgeOffWaitPlay);
    const int r = platform::Services::Random().Range(0, 4);
    std::string key = judgeSts[r];
    if (!clear) {
        const bool onPlayersHalf = shuttle && shuttle->GetTransform().Position().z < 0.0f;
        // The first four keys are for success and the next four for failure, so a draw of 2 gives
        // key 2 or key 6. A shuttle on the player's own half gets a fixed text instead.
        key = onPlayersHalf ? "87" : judgeSts[r + 4];
    }
    SetText(stateText, Localization::GetText(key));
    SetLabelShown(stateText, true);
    judgeOffWaitPlay = StartCoroutine(JudgeOffWait());
}

platform::Coroutine TutorialManager::JudgeOffWait() {
    co_await platform::WaitForSeconds{kJudgeShowTime};
    SetLabelShown(stateText, false);
}

void TutorialManager::NextTutortial() {
    if (OnlyTutorial) {
        SceneChange::FadeInOut(SceneName::Setting);
        return;
    }
    if (tutorialTypeSet != TutorialType::Smash) {
        // Relies on the step values being consecutive with Smash as the last one.
        tutorialTypeSet = static_cast<TutorialType>(Step() + 1);
        TutorialSet();
        if (gameController) gameController->ServeSet(tutorialTypeSet == TutorialType::Serve, false, false);
        return;
    }
    if (tutorialEndDialog) tutorialEndDialog->Open();
    SetShown(judge, false);
    Pause(true);
    // Asks the save again instead of using tutorialNotEnd, so pressing the button a second time
    // finds the finished mark and pays nothing.
    if (SaveData::TutorialEnd() == 0) PayFirstCompletion();
}

void TutorialManager::PayFirstCompletion() {
    SaveData::SetTutorialEnd(1);
    TitleManager::TutorialBackFlg = true;
    SaveData::SetTutorialStatusNum(kFinishedNumber);
    SaveData::DiamondAdd(kRewardDiamonds);
    // The reward and the finished mark are written out together at once, so neither is lost
    // (nor the reward paid twice) if the app is killed right after.
    platform::Services::Store().Save();
    // Comes after DiamondAdd, so the balance recorded already includes the reward.
    QM::GameHistory::InsertDiamondGet("チュートリアル", 3, kRewardDiamonds, SaveData::Diamond(), 0, "");
    QM::GameHistory::SendHstTutorial([](auto) { SaveData::SetTutorialEndHistorySend(1); });
}

void TutorialManager::TutorialEndButton() {
    // An end action may be absent, in which case the button does nothing.
    if (tutorialEndAction) tutorialEndAction();
}
