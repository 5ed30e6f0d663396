/*
 * Runs the title screen: Start sets it up and sets off the server requests, Update polls input,
 * life and the bonus gate, and the button methods mostly set a few statics and fade to another
 * scene. Two strands run side by side. The settings reply opens the online data check, whose end
 * switches on the life check; the login bonus strand goes on in LoginBonusEndCheck, which settles
 * the rate reward before OnlineCheck starts. Replies may arrive after the title is gone, so their
 * callbacks hold a handle to it and test it first.
 */
#include "app/TitleManager.h"

#include <exception>

#include "app/LoginBonusManager.h"
#include "app/MainManager.h"
#include "app/achievement/AchievementMeasure.h"
#include "app/player/RateRewardDialog.h"
#include "app/shop/ShopManager.h"
#include "app/title/BonusModeManager.h"
#include "app/title/ButtonTutorialManager.h"
#include "app/title/HelpCheck.h"
#include "data/ModelInfomation.h"
#include "data/MstData.h"
#include "data/SaveData.h"
#include "data/ServerSave.h"
#include "data/SceneChange.h"
#include "data/SoundManager.h"
#include "data/SoundName.h"
#include "match/controller/GameController.h"
#include "match/modes/TutorialManager.h"
#include "online/lobby/LifeRecoveryDialog.h"
#include "app/title/ShowObject.h"
#include "platform/GameObject.h"
#include "platform/Host.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Screen.h"
#include "platform/Services.h"
#include "platform/StaticState.h"
#include "server/GameHistory.h"
#include "server/RankingCommunication.h"
#include "server/RateRankingRewardJson.h"
#include "server/RedezorivUser.h"
#include "server/content/GiftWinodw.h"
#include "server/content/IncentiveManager.h"
#include "server/content/NewsManager.h"
#include "server/settings/GeneralController.h"
#include "services/ReviewManager.h"

using TitleParts::Show;

namespace {

// A rate reward waiting to be shown. It lives outside the class instance, so it outlasts a scene
// change, until LoginBonusEndCheck uses it up.
std::shared_ptr<RateRankingRewardJson> g_heldReward;

const bool g_registered = platform::StaticState::Register([] { TitleManager::ResetStatics(); });

}  // namespace

std::shared_ptr<RateRankingRewardJson> TitleManager::RateRankingRewardJson() { return g_heldReward; }

// Inside the class the getter hides the type of the same name, hence the leading :: on the
// parameter.
void TitleManager::SetRateRankingRewardJson(std::shared_ptr<::RateRankingRewardJson> reward) {
    g_heldReward = std::move(reward);
}

// Returns the statics to their starting values. A null achieveMeasure makes AchieveClearCheck fall
// back on AchievementMeasure.
void TitleManager::ResetStatics() {
    (void)g_registered;
    ScreenFix = false;
    ScreenWidth = 0;
    ScreenHeight = 0;
    TutorialBackFlg = false;
    IsTitleOnlineReceiveSuccess = false;
    DebugInnerActive = false;
    g_heldReward.reset();
    achieveMeasure = nullptr;
}

void TitleManager::Awake() { instance_ = this; }

void TitleManager::OnDestroy() {
    // If a new title wakes before the old one is destroyed, the pointer already names the new one
    // and must be left alone.
    if (instance_ == this) instance_ = nullptr;
}

void TitleManager::Start() {
    DebugInitizlie();
    StartCoroutine(GetScreenValue());
    Initialize();
    Show(rankingFlag, SaveData::RankingFirstCheck() == 0);
    SetOnlineUI();
    // The gate has no look of its own until it is set from the server clock.
    if (BonusModeManager* gate = bonusModeManager.Get()) {
        // Without a MainManager the flag stays false and the time is a default one, so the gate is
        // told that it has no valid clock.
        bool valid = false;
        const platform::DateTime now = MainManager::Instance() ? MainManager::Instance()->GetNowDateTime(valid) : platform::DateTime{};
        gate->BonusModeSet(now, valid);
    }
    platform::Handle<TitleManager> self(this);
    if (GeneralController* general = generalController.Get()) {
        general->GeneralGet([self] {
            if (TitleManager* t = self.Get()) t->SettingsReceived();
        });
    }
    // Present claims whose confirm never came back are sent again, and paid once confirmed.
    if (!SaveData::GenerateId().empty()) GiftWinodw::ResendClaims();
    StartChain();
}

// After a return from the tutorial only the button walkthrough starts, and the flag is used up so
// that the next visit takes the ordinary way. Otherwise the incentive and the login bonus start.
void TitleManager::StartChain() {
    if (TutorialBackFlg) {
        TutorialBackFlg = false;
        if (ButtonTutorialManager* walkthrough = buttonTutorialManager.Get()) walkthrough->Initialize();
        return;
    }
    if (IncentiveManager* incentive = incentiveManager.Get()) incentive->Initialize();
    if (LoginBonusManager* bonus = loginBonusManager.Get()) bonus->Initialize();
}

// Waits a frame, then records the host's size in statics the first time only. Later visits reuse
// that size instead of measuring a screen whose resolution this method has already set. Without a
// host nothing is recorded or set, and the next title tries again.
platform::Coroutine TitleManager::GetScreenValue() {
    co_await platform::NextFrame{};
    if (!ScreenFix) {
        if (platform::Host* host = platform::Host::Current()) {
            ScreenHeight = host->ScreenHeight();
            ScreenWidth = host->ScreenWidth();
            ScreenFix = true;
        }
    }
    if (ScreenFix) platform::Screen::SetResolution(ScreenWidth, ScreenHeight, true);
}

void TitleManager::Initialize() {
    platform::Input::SetMultiTouchEnabled(false);
    SoundManager::PlayBgm(SoundName::Bgm::BGM_Title);
    AchieveClearCheck();
    if (SaveData::TutorialEnd() == 0) {
        Show(tutorialDialog, true);
        QM::GameHistory::SendHstTutorial();
    }
    if (NewsManager* news = newsManager.Get()) news->Initialize();
    IconCheck();
    if (platform::ui::Label* l = lifeText.Get()) l->SetText("0");
    if (platform::ui::Label* l = lifeTimeText.Get()) l->SetText("02:00");
}

void TitleManager::Update() {
    if (platform::Input::GetKeyDown(platform::KeyCode::Escape)) BackEndDialog();
    // Off until OnlineDataReceived, so life is not polled before the server check has ended, well
    // or badly.
    if (lifeCheckStart) LifeCheck();
    BetaCheck();
    if (BonusModeManager* gate = bonusModeManager.Get()) gate->BobuModeManagerUpdate();
}

// ---- buttons ----

void TitleManager::GameMove() { SceneChange::FadeInOut("Game"); }

void TitleManager::BattleBoardMove() { SceneChange::FadeInOut(SceneName::BattleBoard); }

// The battle type is a static because it has to survive the scene change; it is set before the
// fade so that the game scene finds it.
void TitleManager::BonusStageMove() {
    GameController::BattleTypeSet = GameController::BattleType::BonusMode;
    SceneChange::FadeInOut(SceneName::Game);
}

void TitleManager::HelpCheck() {
    if (::HelpCheck* help = helpCheck.Get()) help->HelpStart();
}

void TitleManager::AchieveMove() {
    if (MainManager* main = MainManager::Instance()) main->backSceneName = SceneName::Title;
    SceneChange::FadeInOut(SceneName::Achievement);
}

void TitleManager::RacketSelectMove() {
    if (MainManager* main = MainManager::Instance()) main->backSceneName = SceneName::Title;
    SceneChange::FadeInOut(SceneName::RacketSelect);
}

void TitleManager::TutorialStart() {
    GameController::BattleTypeSet = GameController::BattleType::Tutorial;
    TutorialManager::StartTutorialType = TutorialManager::TutorialType::Hit;
    TutorialManager::OnlyTutorial = false;
    SceneChange::FadeInOut(SceneName::Game);
}

// Ends the tutorial without playing it. The login bonus and news calls repeat what Start does on
// an ordinary visit, so both Initialize methods have to bear being run twice on one title.
void TitleManager::TutorialSkip() {
    SaveData::SetTutorialEnd(1);
    SaveData::SetTutorialStatusNum(101);
    // The sent flag is written from the callback, so a send that gets no answer leaves it unset.
    QM::GameHistory::SendHstTutorial([](std::shared_ptr<QM3::Mvc::Core::MessagePackObjectBase>) { SaveData::SetTutorialEndHistorySend(1); });
    Show(tutorialDialog, false);
    if (LoginBonusManager* bonus = loginBonusManager.Get()) bonus->Initialize();
    if (NewsManager* news = newsManager.Get()) news->Initialize();
}

void TitleManager::CoinShopMove() {
    ShopManager::InitializeCoinShop = true;
    ShopManager::UsePrice = 0;
    SceneChange::FadeInOut(SceneName::Shop);
}

void TitleManager::OnlineMatchingButton() { SceneChange::FadeInOut(SceneName::OnlineSetUp); }

void TitleManager::LifeRecoveryDialogActive() {
    if (LifeRecoveryDialog* dialog = lifeRecoveryDialog.Get()) dialog->Active(false, false);
}

// Each call flips the dialog, so a second press of Escape closes what the first opened.
void TitleManager::BackEndDialog() {
    if (platform::GameObject* dialog = exitDialog.Get()) dialog->SetActive(!dialog->ActiveSelf());
}

// ---- chain ----

void TitleManager::SettingsReceived() {
    if (ReviewManager* review = secondRateDialog.Get()) review->RateCheck(0);
    Show(rankingButton, ServerSave::RankingActive() == 1);
    MainManager* main = MainManager::Instance();
    if (!main) return;
    // Has to come before OnlineDataCheck, which returns at once while this is false and would
    // never call back, leaving the life check off.
    main->generalGetEnd = true;
    platform::Handle<TitleManager> self(this);
    main->OnlineDataCheck([self] {
        if (TitleManager* t = self.Get()) t->OnlineDataReceived();
    });
}

// Runs after a failed check as well as a good one, because OnlineDataCheck ends both with its
// action. After a failure the values read here are those already in the save data.
void TitleManager::OnlineDataReceived() {
    lifeCheckStart = true;
    LifeCheck();
    if (SaveData::OnlineLifeVideoReceive() == 1) {
        if (LifeRecoveryDialog* dialog = lifeRecoveryDialog.Get()) dialog->LifeVideoRecoveryCheck();
    }
    if (SaveData::OnlinePlayNg() == 1) Show(onlineButton, false);
}

void TitleManager::HideOnlineEntries() {
    Show(onlineButton, false);
    Show(userPageButton, false);
}

// An error hides the online entries and ends the strand here. Otherwise a held reward is shown
// without asking the server, and only when there is none is the server asked. Both ways lead on to
// OnlineCheck, except that a failed request hides the entries instead.
void TitleManager::LoginBonusEndCheck(bool error) {
    if (error) {
        HideOnlineEntries();
        return;
    }
    // The local pointer keeps the reward alive for this block while the file-wide one is cleared,
    // so the same reward does not come up on the next visit.
    if (std::shared_ptr<::RateRankingRewardJson> held = g_heldReward) {
        if (RateRewardDialog* dialog = rewardDialog.Get()) dialog->Initialize(*held);
        g_heldReward.reset();
        StartCoroutine(OnlineCheck());
        return;
    }
    platform::Handle<TitleManager> self(this);
    RankingCommunication::RateRewardCheck(
        [self](std::shared_ptr<::RateRankingRewardJson> reply) {
            TitleManager* t = self.Get();
            if (!t) return;
            // A null reply still counts as success: there is no reward to show, and OnlineCheck
            // follows all the same.
            if (reply) {
                if (RateRewardDialog* dialog = t->rewardDialog.Get()) dialog->Initialize(*reply);
            }
            t->StartCoroutine(t->OnlineCheck());
        },
        [self] {
            if (TitleManager* t = self.Get()) t->HideOnlineEntries();
        });
}

// ---- badge and icon ----

void TitleManager::AchieveClearCheck() {
    bool reached = false;
    for (const AchievementMst& row : MstData::AchievementMsts()) {
        if (SaveData::GetAchievementState(row.id) > 0) continue;
        const int measure = achieveMeasure ? achieveMeasure(row.achieveType) : AchievementMeasure(row.achieveType);
        // Reaching the value exactly is enough: with a value of 10, a measure of 10 lights the
        // badge and 9 does not. One hit settles it, so the loop stops.
        if (measure >= row.achieveValue) {
            reached = true;
            break;
        }
    }
    Show(achieveCheck, reached);
}

// An icon number of -1 means none has been set. The number is settled before the send below, so
// the update does not go out while it is still -1.
void TitleManager::IconCheck() {
    if (SaveData::OnlineUserIconNum() == -1) {
        const ModelInfomation* pictures = ModelInfomation::Instance();
        const int count = pictures ? pictures->GetUserIconLength() : 0;
        // Without the catalogue (or with no icons) there is nothing to draw from: icon 0.
        SaveData::SetOnlineUserIconNum(count > 0 ? platform::Services::Random().Range(0, count) : 0);
    }
    // The flag changes only in the callback, so an unanswered send is repeated the next time the
    // title starts.
    if (SaveData::IconDataSend() == 0) {
        QM::RedezorivUser::IconUpdate([](std::shared_ptr<QM::RedezorivUser::Base>) { SaveData::SetIconDataSend(1); });
    }
}
