/*
 * Carries one stage through a match, from its table rows to the experience it pays. Initialize has
 * to come first, since it fills the two row pointers that the later steps read; StartCheck then
 * applies the mission, and BoardUpdate and MissionFailureCheck both measure a time limit against
 * the controller's play time. After a win, ExpAdd stores the new experience and remembers the old,
 * and WinResult animates the gauge from one to the other.
 */
#include "match/modes/BoardManager.h"

#include <algorithm>
#include <climits>
#include <string>

#include "data/GaugeAction.h"
#include "data/Language.h"
#include "data/MstData.h"
#include "data/SaveData.h"
#include "data/TimeCheck.h"
#include "match/modes/BoardMatchLink.h"
#include "match/modes/GimmickManager.h"
#include "match/racket/Racket.h"
#include "match/controller/ScoreManager.h"
#include "platform/Log.h"
#include "platform/StaticState.h"

int BoardManager::BoardId = 1;

namespace {

// The flag exists for its initialiser, which hands ResetStatics to the platform so that BoardId
// can be put back to 1.
const bool g_registered = platform::StaticState::Register([] { BoardManager::ResetStatics(); });

void SetShown(const platform::Handle<platform::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void SetText(const platform::Handle<platform::ui::Label>& label, std::string text) {
    if (label) label->SetText(std::move(text));
}

const std::string& MissionText(const BoardMissionMst& mission) {
    switch (Language::NowLanguage) {
        case Language::LANGUAGE::English:
            return mission.missionTextEn;
        case Language::LANGUAGE::Chinese:
            return mission.missionTextCn;
        default:
            // Any other stored language reads the first column, as the text table does.
            return mission.missionTextJp;
    }
}

}  // namespace

void BoardManager::ResetStatics() { BoardId = 1; }

void BoardManager::Initialize(bool useTrajectoryPrediction, int& cpuId) {
    (void)useTrajectoryPrediction;
    // Both pointers refer to MstData's own rows, not copies, so those rows must stay in place for
    // as long as the stage is in use. The mission is looked up through the stage row, which fixes
    // the order of these two lines.
    boardMst = &MstData::GetBoardMstFromId(BoardId);
    boardMissionMst = &MstData::GetBoardMissionMstFromId(boardMst->boardMissionId);
    if (gameController) gameController->SetMatchRules(boardMst->pointCount, boardMst->gameCount);
    cpuId = boardMst->cpuId;
    GetGameObject().SetActive(true);
    if (gimmickManager) gimmickManager->GimmickInitialize(boardMst->gimmickNum);
}

void BoardManager::SealSkill(Racket* racket) {
    if (!racket) {
        platform::Log::Error("BoardManager: no racket to seal the skill of");
        return;
    }
    // Moving the window far out keeps the skill from coming due later; the two calls after it
    // switch the skill off now.
    racket->SetSkillStartTurn(kSealedSkillTurn);
    racket->SetSkillEndTurn(kSealedSkillTurn);
    racket->SetSkillOn(false);
    racket->SkillOff();
}

void BoardManager::SetRestTime(int seconds) { SetText(restTimeCheckText, TimeCheck::MinutesTimeStringCheck(seconds)); }

void BoardManager::StartCheck() {
    if (!boardMissionMst) {
        platform::Log::Error("BoardManager: StartCheck before a stage was loaded");
        return;
    }
    const int n = boardMissionMst->clearCount;
    const MissionType type = boardMissionMst->missionType;
    switch (type) {
        case MissionType::TimeLimit:
            timeCheck = true;
            // A limit of 90 is handed over as 89, on the same scale where BoardUpdate passes -1
            // for 00:00.
            SetRestTime(n - 1);
            break;
        case MissionType::Handicap:
            if (scoreManager) scoreManager->ScoreHandicapSet(true, n);
            break;
        case MissionType::StaminaDown:
            // The count is a percentage to take away: 30 leaves 0.7 of the default stamina.
            if (player1) player1->StaminaSet(player1->DefaultStamina() * (1.0f - static_cast<float>(n) / 100.0f), true);
            break;
        case MissionType::SkillSealed:
            SealSkill(player1);
            break;
        case MissionType::CpuWeakening:
            if (player2) player2->DefaultStatusPercentSet(static_cast<float>(n));
            break;
        case MissionType::CpuSkillSealed:
            SealSkill(player2);
            break;
        default:
            break;
    }
    // One panel or the other is shown, never both: a time limit gets the clock, every other
    // mission its condition.
    const bool timer = type == MissionType::TimeLimit;
    SetShown(conditionsParent, !timer);
    SetShown(timerParent, timer);
    SetText(conditionCheckText, MissionText(*boardMissionMst));
    SetShown(battleBoardUiParent, true);
}

void BoardManager::BoardUpdate() {
    if (timeCheck && boardMissionMst && gameController) {
        const float left = static_cast<float>(boardMissionMst->clearCount) - gameController->GetPlayTime();
        // From the moment the time is up (the same test as MissionFailureCheck) the clock
        // reads 00:00; before that it shows the started second.
        SetRestTime(left <= 0.0f ? -1 : TimeCheck::WholeSeconds(left));
    }
    if (gimmickManager && gimmickManager->GetGameObject().ActiveSelf()) gimmickManager->GimmickUpdate();
}

bool BoardManager::MissionFailureCheck() {
    // Mission() gives TimeLimit only when a mission row is loaded, so boardMissionMst can be read
    // below without its own check.
    if (Mission() != MissionType::TimeLimit || !gameController) return false;
    const float left = static_cast<float>(boardMissionMst->clearCount) - gameController->GetPlayTime();
    // A match that has already ended is left alone, so running out of time cannot report a second
    // result over the first.
    if (left > 0.0f || gameController->BattleEnd()) return false;
    gameController->Result(1);
    return true;
}

void BoardManager::GetAddAcore(bool pointIsPlayer1, int& player1Score, int& player2Score) {
    // Both outputs are cleared first, so a stage without a gimmick manager adds nothing, whatever
    // the caller's variables held.
    player1Score = 0;
    player2Score = 0;
    if (gimmickManager) gimmickManager->GetAddAcore(pointIsPlayer1, player1Score, player2Score);
}

void BoardManager::Result() {
    SetShown(conditionsParent, false);
    SetShown(timerParent, false);
    SetShown(battleBoardUiParent, false);
}

void BoardManager::ExpAdd() {
    if (!boardMst) {
        platform::Log::Error("BoardManager: ExpAdd before a stage was loaded");
        return;
    }
    // The old values must be read before anything is saved, as WinResult starts the gauge from
    // them.
    oldExp = SaveData::BattleBoardPlayerExp();
    oldLevel = SaveData::BattleBoardPlayerLevel();
    // Held at the integer limit so a huge stored value can never wrap to a negative one.
    const long long exp = static_cast<long long>(oldExp) + boardMst->rewardExp;
    SaveData::SetBattleBoardPlayerExp(static_cast<int>(std::clamp<long long>(exp, INT_MIN, INT_MAX)));
    // ExpCheckLevel is given no value, so the new experience has to be stored before this call for
    // the level to reflect it.
    nowLevel = SaveData::ExpCheckLevel();
    SaveData::SetBattleBoardPlayerLevel(nowLevel);
    SaveData::SetBoardPlayList("");
    SaveData::SetBoardUpdateTime("");
}

void BoardManager::WinResult() {
    // Three of the arguments come from fields set by ExpAdd; without that call first, the gauge
    // would start from stale or zero values.
    StartCoroutine(ExpGaugeSet(oldExp, SaveData::BattleBoardPlayerExp(), oldLevel, nowLevel));
}

BoardManager::LevelRange BoardManager::LevelRangeOf(int level) {
    const auto& needExp = MstData::BattleBoardNeedExp();
    const int count = static_cast<int>(needExp.size());
    LevelRange range;
    if (count == 0) return range;
    // A stored level outside the table is read as its nearest end, never past it.
    const int l = std::clamp(level, 1, count);
    // Levels count from 1 and the table from 0. With entries 0, 100 and 250, level 2 runs from 100
    // to 250, and level 3, the last, from 250 to 250.
    range.lo = needExp[l - 1];
    range.hi = l < count ? needExp[l] : range.lo;
    return range;
}

float BoardManager::GaugeFraction(float value, LevelRange range) {
    const float span = static_cast<float>(range.hi - range.lo);
    // The top level has nothing more to fill: its gauge stands full.
    if (span <= 0.0f) return 1.0f;
    // The value is counted from the start of the range, not from zero; FillRange takes lo off
    // first. In a range of 100 to 250, an experience of 175 becomes 75 / 150, half full.
    return value / span;
}

void BoardManager::FillRange(LevelRange range, float value, platform::ui::Picture* picture) {
    GaugeAction::FillAmoutSet(GaugeFraction(value - static_cast<float>(range.lo), range), picture);
}

void BoardManager::ShowLevel(int level) { SetText(levelText, std::to_string(level)); }

void BoardManager::PlayLevelUpEffect() {
    platform::GameObject* original = levelUpParticle.Get();
    if (!original) return;
    platform::Transform& from = original->GetTransform();
    platform::GameObject* copy = platform::Object::Instantiate(original, from.Parent());
    if (!copy) return;
    copy->GetTransform().SetLocalPosition(from.LocalPosition());
    copy->GetTransform().SetLocalScale(from.LocalScale());
    copy->SetActive(true);
    // The copy outlives the coroutine's 0.5 s pause by 1.5 s, 2 s in all, and the original stays
    // behind as the pattern for the next level.
    platform::Object::Destroy(copy, kLevelUpWait + kLevelUpEffectTime);
}

platform::Coroutine BoardManager::ExpGaugeSet(int oldExpValue, int nowExp, int oldLevelValue, int nowLevelValue) {
    co_await platform::WaitForSeconds{kGaugeStartWait};
    int level = oldLevelValue;
    SetShown(resultExpDialog, true);
    ShowLevel(level);
    LevelRange range = LevelRangeOf(level);
    // This meter jumps straight to the final experience, marking the goal that the other one
    // climbs towards.
    FillRange(range, static_cast<float>(nowExp), addMeter.Get());
    float e = static_cast<float>(oldExpValue);
    FillRange(range, e, meter.Get());
    co_await platform::WaitForSeconds{kGaugeShownWait};

    // Every frame of filling counts towards the limit, so the animation ends even when the
    // filling speed cannot carry the gauge to its end.
    for (int steps = 0; e < static_cast<float>(nowExp) && steps < kMaxGaugeSteps; ++steps) {
        // Pauses for a level-up are not counted as steps, so at a speed of 1 the gauge can climb
        // 500 points at most.
        e += expGaugeSpeed;
        FillRange(range, e, meter.Get());
        co_await platform::NextFrame{};
        if (e < static_cast<float>(range.hi)) continue;
        ++level;
        // One level is passed per step. The experience is kept and only the range changes: 102
        // reached at the end of 0 to 100 next counts from 100, so the gauge restarts near empty.
        if (nowLevelValue >= level) {
            PlayLevelUpEffect();
            co_await platform::WaitForSeconds{kLevelUpWait};
            ShowLevel(level);
            range = LevelRangeOf(level);
            FillRange(range, static_cast<float>(nowExp), addMeter.Get());
        }
        // On the top level hi equals lo, so each step gets this far; holding the level here stops
        // it from counting on past the one reached.
        if (level > nowLevelValue) level = nowLevelValue;
    }
    co_await platform::WaitForSeconds{kGaugeEndWait};
    SetShown(resultExpDialog, false);
}
