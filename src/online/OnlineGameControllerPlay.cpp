// The coordinator's start of play, resignation, loss by disconnection and the result routine.
#include <algorithm>
#include <string>

#include "app/MainManager.h"
#include "data/ModelInfomation.h"
#include "data/SaveData.h"
#include "data/StoredValue.h"
#include "data/ServerSave.h"
#include "match/controller/GameController.h"
#include "online/OnlineGameController.h"
#include "online/OnlineManager.h"
#include "online/lobby/BattleDataManager.h"
#include "online/lobby/LifeManager.h"
#include "online/match/OnlineNumberText.h"
#include "online/match/OnlineRallyText.h"
#include "online/match/OnlineStartEffect.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/Picture.h"
#include "server/GameHistory.h"
#include "services/support/ReportManager.h"

namespace {

void SetShown(const platform::Handle<platform::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

constexpr const char* kComebackNotice = "対戦に復帰しました";
constexpr const char* kComebackOwnTurn = "\nあなたの手番からです";
constexpr const char* kReconnectNotice = "再接続しています...\n通信環境の良い場所でお待ち下さい";
constexpr int kComebackNoticeSeconds = 2;
constexpr int kReconnectNoticeSeconds = 180;

}  // namespace

// ---- start of play ----

void OnlineGameController::PlayBegins() {
    // Runs the start in a fixed order: the comeback flag is copied, the board is set up, then
    // saved statistics are either restored or reset. A null manager counts as a fresh,
    // non-comeback start.
    OnlineManager* online = OnlineManager::Instance();
    networkGameStarted = true;
    SetShown(readyFilter, false);
    // Must be read before ComebackRestoreBoard, which clears IsComebacking; the branch on
    // comebacked further down would otherwise treat each return as a new match.
    comebacked = online && online->IsComebacking;

    if (online && OnlineManager::OnlineUserData && OnlineManager::OnlineEnemyData) UserInfoInitialize();
    if (platform::ui::Picture* icon = leagueIcon.Get()) {
        if (const ModelInfomation* catalogue = ModelInfomation::Instance()) {
            // Room ids are counted from 1 and the catalogue index from 0, so MstRoomId 1 asks for
            // league icon 0. Friend matches, and a missing manager, use the friend icon.
            icon->SetSprite(OnlineManager::FriendMode || !online ? catalogue->GetFriendLeagueIcon()
                                                                  : catalogue->GetLeagueIcon(online->MstRoomId - 1));
        }
        // Shown even when no catalogue exists; the icon then keeps the sprite it already has.
        icon->GetGameObject().SetActive(true);
    }

    ComebackRestoreBoard();

    // The resumed time is capped at the default allowance: with a default of 60, a resume value of
    // 45 stays 45 and one of 80 becomes 60.
    OnlineManager::RestHaveTime = std::min(OnlineManager::RestHaveTimeResume, OnlineManager::DefaultHaveTime);
    // The ratings are kept from the start because NetworkResult passes them to the battle history
    // together with the summaries as they stand at the end.
    if (OnlineManager::OnlineUserData) startUserRate = OnlineManager::OnlineUserData->rate;
    if (OnlineManager::OnlineEnemyData) startEnemyRate = OnlineManager::OnlineEnemyData->rate;

    if (comebacked) {
        // Read after ComebackRestoreBoard, since setting up the match from there can decide whose
        // hit is next.
        const bool ownTurn = gameController_ && gameController_->hitIsPlayer1;
        SetConnectionText(true, std::string(kComebackNotice) + (ownTurn ? kComebackOwnTurn : ""),
                          kComebackNoticeSeconds);
        if (online && online->IsReconnectOverlap) SetConnectionText(false, kReconnectNotice, kReconnectNoticeSeconds);
        // The flag is used up here, so a later start of play does not raise the reconnect notice
        // again.
        if (online) online->IsReconnectOverlap = false;
        // A returning player continues the saved log and totals, so the final report covers the
        // whole match and not just the part after the comeback.
        playData = SaveData::OnlineFeedBackData();
        stored_value::Raise(SaveData::OnlineComeBackCount, SaveData::SetOnlineComeBackCount);
        fallLagTimeSum = SaveData::OnlineFallTimeSum();
        fallLagTimeAllMax = SaveData::OnlineFallTimeMax();
        warpPosYSum = SaveData::OnlineWarpDistanceSum();
        warpPosYAllMax = SaveData::OnlineWarpDistanceMax();
        double lag = 0.0;
        const std::string lagText = SaveData::OnlineLastLagTimeMax();
        // The stored text is parsed into a local first, so maxLagTime changes only on success.
        // Empty text is normal, because a new match stores it that way below, and is therefore not
        // logged.
        if (OnlineNumberText::TryParseDouble(lagText, lag) == OnlineNumberText::RealFault::None) {
            maxLagTime = lag;
        } else if (!lagText.empty()) {
            platform::Log::Error("OnlineLastLagTimeMax is not a number; the largest lag starts at 0");
        }
    } else {
        // Only a fresh start costs lives and counts towards the daily battles; a comeback skips
        // this branch and is not charged twice for one match.
        if (LifeManager* life = LifeManager::Instance()) life->UseLife(ServerSave::OnlineLifeUseCount());
        stored_value::Raise(SaveData::DailyOnlineBattleCount, SaveData::SetDailyOnlineBattleCount);
        playData.clear();
        // The saved copies are reset along with the log, otherwise a comeback in this match would
        // load figures left by the previous one.
        SaveData::SetOnlineFeedBackData(std::string());
        SaveData::SetOnlineComeBackCount(0);
        SaveData::SetOnlineFallTimeMax(0.0f);
        SaveData::SetOnlineFallTimeSum(0.0f);
        SaveData::SetOnlineWarpDistanceMax(0.0f);
        SaveData::SetOnlineWarpDistanceSum(0.0f);
        SaveData::SetOnlineLastLagTimeMax(std::string());
        SaveData::SetOnlineLagTimeAverage(std::string());
    }
    GamePauseSet();
}

void OnlineGameController::ComebackRestoreBoard() {
    OnlineManager* online = OnlineManager::Instance();
    const bool sente = online && online->isSente;
    OnlineStartEffect* effect = onlineStartEffect.Get();
    // An empty record means a normal start: the performance runs and sets the match up through its
    // callback. With a record the match is set up at once and the performance is marked as
    // finished. Without an effect object the match is still set up directly.
    if (kifuData.empty()) {
        if (effect) {
            effect->AnimationStart(sente, playerCardPanel.Get(), [this] { MatchSetUp(); });
        } else {
            MatchSetUp();
        }
    } else {
        MatchSetUp();
        if (effect) {
            effect->SetPerformanceEnd(true);
            effect->SetEndActionPlay(true);
        }
    }
    // kifuData is static and outlives the scene, so it is emptied once used; a leftover would make
    // the next match take the restore path.
    kifuData.clear();
    if (online) online->IsComebacking = false;
    if (GameController::IsDebug) StampPanelSetUp();
}

void OnlineGameController::MatchSetUp() {
    if (gameController_) gameController_->Initialize();
}

// ---- resignation and disconnection ----

void OnlineGameController::Resign(bool isWin) {
    GiveUpNonActive();
    // Set before the controller check, so the result counts as known even when there is no match
    // controller to carry it out.
    ServerResult = true;
    if (!gameController_) return;
    if (isWin) {
        gameController_->GiveUpWin();
    } else {
        gameController_->GiveUpLose();
    }
}

void OnlineGameController::NetworkDisconnect(bool isWin) {
    // Nothing is shown or saved yet. The outcome and the action are only stored here, and a second
    // call before they are used replaces both.
    networkDisconnect = isWin;
    disconnectAction = [this, isWin] {
        // The room is gone with the connection: the opponent-left state comes first (it marks
        // the room ended, so no rematch can be asked), then the loss dialog over it.
        ResultEnemyDisconnect();
        // ResultEnemyDisconnect hides this same dialog on its first pass, so showing it before
        // that call would make it vanish again.
        SetShown(disconnectLoseDialog, true);
        // Result number 0 is this player's win and 1 the loss, matching the winNumber == 0 test in
        // NetworkResult. Outside netPlay only the dialogs change and no result is recorded.
        if (netPlay) NetworkResult(isWin ? 0 : 1);
    };
}

// ---- the result routine ----

void OnlineGameController::CallNetworkResult(int winNumber) {
    LagChekOff();
    NetworkResult(winNumber);
}

void OnlineGameController::NetworkResult(int winNumber) {
    // The match engine and a lost connection can both report an end. The first to arrive is
    // recorded and later ones return here, so history, play count and report are written once.
    if (resultEnd) return;
    resultEnd = true;
    // Opens the result stage: NetworkGameEndUpdate starts to act, Disconnect is allowed, and the
    // turn timer is no longer started as active.
    gameEnd = true;
    platform::Log::Info("NetworkResult: " + std::to_string(winNumber));

    if (OnlineManager::OnlineUserData && OnlineManager::OnlineEnemyData) {
        BattleDataManager::SaveBattleData(winNumber == 0, *OnlineManager::OnlineUserData, *OnlineManager::OnlineEnemyData,
                                          player1GameScores, player2GameScores, GameGetIsPlayer1, startUserRate,
                                          startEnemyRate, resultType);
    } else {
        platform::Log::Error("NetworkResult: no player summaries, the battle history is not written");
    }
    OnlineManager::SetPlayIdCount(OnlineManager::PlayIdCount() + 1);
    GamePauseDelete();
    NetTimeHide();
    if (ReportManager* report = reportManager.Get()) report->Initialize(SaveData::RoomIdSave(), playData);
    ReportPlayHistory();

    const bool lobbyShown = seasonChange == 0;
    if (MainManager* root = MainManager::Instance()) {
        // The answer may come after the player has left the result screen (the match scene
        // and this controller are gone by then): it then has no buttons to show.
        platform::Handle<OnlineGameController> self(this);
        root->OnlineDataCheck([self, lobbyShown] {
            if (!self) return;
            const LifeManager* life = LifeManager::Instance();
            self->ResultButtonsSet(life && life->lastServerCheckSuccess && self->seasonChange == 0, lobbyShown);
        });
    }
    // Shows the row without the retry button. When the data check answers later, it calls the same
    // method again and shows retry if the life check succeeded and no season change is pending.
    ResultButtonsSet(false, lobbyShown);
    // Friend matches clear the notice without the wait; others do so after kResultNoticeWait, one
    // second.
    StartCoroutine(ResultNoticeReset(!OnlineManager::FriendMode));
}

OnlineGameController::PlayReport OnlineGameController::MakePlayReport() const {
    const OnlineManager* online = OnlineManager::Instance();
    PlayReport report;
    report.roomId = SaveData::RoomIdSave();
    report.continuousCount = SaveData::OnlineContinuousBattleCount();
    report.playLog = playData;
    // The value is inverted: 0 stands for moving first. Without a manager it is reported as 1.
    report.isSente = online && online->isSente ? 0 : 1;
    report.score = LastScore;
    report.hitCount = HitCount;
    report.smashCount = SmashCount;
    // The cast drops the fraction, so 95.8 seconds are reported as 95; without a controller the
    // time is 0.
    report.playTime = gameController_ ? static_cast<int>(gameController_->playTime) : 0;
    report.fallTimeMax = OnlineRallyText::FloatText(fallLagTimeAllMax);
    report.fallTimeSum = OnlineRallyText::FloatText(fallLagTimeSum);
    report.warpDistanceMax = OnlineRallyText::FloatText(warpPosYAllMax);
    report.warpDistanceSum = OnlineRallyText::FloatText(warpPosYSum);
    report.lagTime = OnlineNumberText::DoubleText(maxLagTime);
    report.lagAverage = OnlineNumberText::DoubleText(online ? online->AvgLagTime : 0.0);
    report.comebackCount = SaveData::OnlineComeBackCount();
    report.waitingTime = static_cast<int>(WaitingTime);
    return report;
}

void OnlineGameController::ReportPlayHistory() {
    const PlayReport r = MakePlayReport();
    // The sixteen arguments go by position, with runs of neighbouring ints and strings. Swapping
    // two of the same type still compiles and files the values under the wrong heading.
    QM::GameHistory::InsertOnlineBattleData(r.roomId, r.continuousCount, r.playLog, r.isSente, r.score, r.hitCount,
                                            r.smashCount, r.playTime, r.fallTimeMax, r.fallTimeSum, r.warpDistanceMax,
                                            r.warpDistanceSum, r.lagTime, r.lagAverage, r.comebackCount,
                                            r.waitingTime);
}

platform::Coroutine OnlineGameController::ResultNoticeReset(bool wait) {
    if (wait) co_await platform::WaitForSeconds{kResultNoticeWait};
    SetConnectionText(true, std::string(), 0);
    SetShown(debugLagText, false);
}

// Complements the buttons set in NetworkResult: a non-zero seasonChange hides retry and lobby
// there and brings up this dialog instead.
void OnlineGameController::ResultEndAction() { SetShown(seasonChangeDialog, seasonChange != 0); }
