/*
 * Runs the online result screen (rematch, search for another opponent, leaving, the opponent's
 * departure) and passes turn timer, stamp, antenna and player card calls on to scene objects that
 * may be missing. Rematch and search are finished in two stages: the button's method starts the
 * request and sets flags, and NetworkGameEndUpdate acts on them once netPlay and gameEnd are both
 * set. roomEnd blocks further rematch requests, while roomExitConfirm, otherConfirm and
 * retryConfirm record a choice already made, so that late room or pause events do not override it.
 * Callbacks handed to other objects hold a Handle to the controller and test it, because the scene
 * may be gone when they run.
 */
#include "online/OnlineGameController.h"

#include <cmath>
#include <exception>
#include <utility>

#include "data/SaveData.h"
#include "data/StoredValue.h"
#include "data/SceneChange.h"
#include "data/ServerSave.h"
#include "data/SoundManager.h"
#include "match/controller/GameController.h"
#include "online/IOnlineRoom.h"
#include "online/OnlineManager.h"
#include "online/lobby/LifeManager.h"
#include "online/lobby/LifeRecoveryDialog.h"
#include "online/match/ConnectionNotice.h"
#include "online/match/LagAntennaManager.h"
#include "online/match/OnlineUserInfo.h"
#include "online/match/StampManager.h"
#include "online/match/OnlineTurnTimer.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "services/AdInterstitial.h"

namespace {
// A missing object counts as hidden. The test reads the object's own active flag, so an inactive
// parent does not make it false.
bool Shown(const platform::Handle<platform::GameObject>& object) { return object && object->ActiveSelf(); }

void Show(const platform::Handle<platform::GameObject>& object, bool show) {
    if (object) object->SetActive(show);
}
}  // namespace

void OnlineGameController::BindConnectionNotice() {
    ConnectionNotice* notice = connectionNotice.Get();
    if (!notice) return;
    // The notice keeps these callbacks, so they test the handle on each call. Once the controller
    // is gone, the match reads as not ended and a freeze request does nothing.
    platform::Handle<OnlineGameController> self(this);
    notice->matchEnded = [self] { return self && self->gameEnd; };
    notice->setFreeze = [self](bool on) {
        if (self && self->gameController_) self->gameController_->pause = on;
    };
}

// ---- turn timer and notices ----

void OnlineGameController::InitNetTime(bool serve) {
    // Counted before the timer is looked up, so the number stays right in a scene without a timer.
    ++netTimeStarts;
    OnlineTurnTimer* timer = netTimer.Get();
    if (!timer) return;
    // This device always plays side 1: the opponent's turn is side 2 to hit.
    const bool ownTurn = !gameController_ || gameController_->hitIsPlayer1;
    const bool serveIsRight = gameController_ && gameController_->ServeIsRight();
    // The second argument is false in the waiting match and after the end. Without a match
    // controller the turn counts as this player's and the serve as not from the right.
    timer->InitNetTime(serve, netPlay && !gameEnd, ownTurn, serveIsRight);
}

float OnlineGameController::GetRestTime() const { return netTimer ? netTimer->GetRestTime() : 0.0f; }

bool OnlineGameController::UpdateNetTime() {
    // Checked through the whole hierarchy, so a panel under a hidden parent does not hold the
    // timer back.
    const bool cardsShown = playerCardPanel && playerCardPanel->ActiveInHierarchy();
    // Without a timer object the room's ready flag answers directly, so NetTimeUpdate can still
    // run the time-outs before the start.
    return netTimer ? netTimer->UpdateNetTime(cardsShown) : OnlineManager::GetReady;
}

void OnlineGameController::SetConnectionText(bool comeback, std::string text, float seconds) {
    ConnectionNotice::SetConnectionText(comeback, std::move(text), seconds);
}

void OnlineGameController::NetTimeUpdate() {
    if (!UpdateNetTime()) BeforeTimeOut();
}

void OnlineGameController::NetTimeHide() {
    if (OnlineTurnTimer* timer = netTimer.Get()) timer->Hide();
}

// ---- stamps, lag antennas and player cards ----

void OnlineGameController::InitializeStamp() {
    // Debug builds set the stamps up when play begins instead.
    if (!GameController::IsDebug) StampPanelSetUp();
}

// Reached from InitializeStamp in normal builds and from ComebackRestoreBoard in debug builds, so
// each kind of build has one of the two paths.
void OnlineGameController::StampPanelSetUp() {
    Show(stampPanel, true);
    if (StampManager* stamps = stampManager.Get()) stamps->Initialize();
}

void OnlineGameController::StampReceive(int stampId) {
    if (StampManager* stamps = stampManager.Get()) stamps->Receive(stampId);
}

void OnlineGameController::LagAntennaInitialize() {
    if (LagAntennaManager* antenna = lagAntenna.Get()) antenna->Initialize();
}

void OnlineGameController::LagAntennaCheck(double average, bool own) {
    if (LagAntennaManager* antenna = lagAntenna.Get()) antenna->AntennaCheck(average, own);
}

void OnlineGameController::LagChekOff() {
    if (LagAntennaManager* antenna = lagAntenna.Get()) antenna->LagChekOff();
}

// Each card is filled on its own: a missing card or summary on one side does not keep the other
// from being set.
void OnlineGameController::UserInfoInitialize() {
    if (OnlineUserInfo* card = userInfoCard.Get(); card && OnlineManager::OnlineUserData) {
        card->Initialize(*OnlineManager::OnlineUserData);
    }
    if (OnlineUserInfo* card = enemyInfoCard.Get(); card && OnlineManager::OnlineEnemyData) {
        card->Initialize(*OnlineManager::OnlineEnemyData);
    }
}

// ---- result screen ----

void OnlineGameController::ResultButtonsSet(bool retryShown, bool lobbyShown) {
    Show(resultButtons, true);
    Show(retryButton, retryShown);
    Show(lobbyButton, lobbyShown);
}

void OnlineGameController::NetworkGameEndUpdate() {
    if (!netPlay || !gameEnd) return;
    OnlineManager* manager = OnlineManager::Instance();
    const LifeManager* life = LifeManager::Instance();
    // The visible balloon also serves as the memory that the request was announced; without that
    // test the sound would play again on each call.
    if (!roomEnd && OnlineManager::GetEnemyRetry() && life && life->lastServerCheckSuccess &&
        enemyStateBalloon && !Shown(enemyStateBalloon)) {
        SoundManager::PlaySe(SoundName::Se::SE_ReBattle_Receive);
        Show(enemyStateBalloon, true);
    }
    // Set by RetryAnotherRoutine when the old connection is dealt with. It is cleared before the
    // search starts, so one request starts one search.
    if (retryOtherConfirm) {
        retryOtherConfirm = false;
        if (manager) manager->FindInternetMatch(false);
    }
    // Needs this player's request, the GetRetry flag and the wait dialog still open.
    // ResultEnemyDisconnect closes that dialog, which cancels a pending rematch when the opponent
    // leaves.
    if (Shown(retryWaitDialog) && OnlineManager::GetRetry && myRetry && !retryConfirm) {
        OnlineManager::RetryConfirm();
        // Keeps the block from running again during the fade, and makes ResultPause leave the
        // connection alone while the rematch loads.
        retryConfirm = true;
        ResultSceneChange(platform::SceneManager::GetActiveScene().name);
        stored_value::Raise(SaveData::OnlineContinuousBattleCount, SaveData::SetOnlineContinuousBattleCount);
    }
}

void OnlineGameController::NetworkRetry() {
    OnlineManager* manager = OnlineManager::Instance();
    if (roomEnd || !manager) return;
    // Checked before anything is sent, so a player short of lives gets the recovery dialog and the
    // opponent sees no request.
    if (!LifeManager::LifeCheck(ServerSave::OnlineLifeUseCount())) {
        if (lifeRecoveryDialog) lifeRecoveryDialog->Active(true, true);
        return;
    }
    // The scene's own dialogs, where it has them; otherwise the manager keeps the ones it has.
    if (updateDialog) manager->updateDialog = updateDialog.Get();
    if (maintenanceDialog) manager->maintenanceDialog = maintenanceDialog.Get();
    platform::Handle<OnlineGameController> self(this);
    manager->RetryInternetMatch([self] {
        OnlineGameController* coordinator = self.Get();
        if (!coordinator) return;
        // The request counts only once the manager calls back. This flag and the wait dialog shown
        // below are what NetworkGameEndUpdate looks for.
        coordinator->myRetry = true;
        OnlineManager::SetReady(false, 1);
        OnlineManager::SetRetry(true);
        coordinator->comebacked = false;
        Show(coordinator->retryWaitDialog, true);
    });
}

void OnlineGameController::NetworkRetryAnother() {
    // Set before the connection is cut, so going to the background during the wait does not make
    // ResultPause treat it as an abandoned result screen.
    otherConfirm = true;
    OnlineManager::FriendReset();
    StartCoroutine(RetryAnotherRoutine());
}

platform::Coroutine OnlineGameController::RetryAnotherRoutine() {
    OnlineManager* manager = OnlineManager::Instance();
    if (manager) manager->Disconnect();
    // A deadline in real time: started at 50 seconds, the wait ends at 60 at the latest, or
    // earlier once the manager is offline.
    const double until = platform::Time::RealtimeSinceStartup() + RetryAnotherDisconnectWaitSeconds;
    platform::WaitUntil ended([until] {
        return OnlineManager::IsOffline() || platform::Time::RealtimeSinceStartup() >= until;
    });
    co_await ended;
    // A disconnection that failed or never finished still lets the search start: the player
    // chose another opponent and must not be left on a dead result screen.
    if (!OnlineManager::IsOffline()) {
        platform::Log::Error("NetworkRetryAnother: 切断が終わらないので接続を初期化");
        // The manager is fetched again, because the pointer taken before the wait may no longer be
        // the current one.
        if (OnlineManager* now = OnlineManager::Instance()) now->ResetConnection();
    }
    retryOtherConfirm = true;
}

// Simply reloads the active scene, without the life check or the opponent's consent; a rematch in
// the same room goes through NetworkRetry.
void OnlineGameController::RetryButton() { ResultSceneReload(); }

void OnlineGameController::DisconnectButton() { Disconnect("OnlineSetUp"); }

void OnlineGameController::DisconnectTitleButton() { Disconnect("Title"); }

void OnlineGameController::Disconnect(const std::string& sceneName) {
    // Blocks leaving only during a running match against a player. The waiting match has netPlay
    // false and can be left at any time.
    if (netPlay && !gameEnd) {
        platform::Log::Error("オンライン対戦開始後はリザルトに行くまで切断不可, やめる場合は投了する");
        return;
    }
    // Must precede ResultDisconnect: if leaving brings back an opponent-left call,
    // ResultEnemyDisconnect sees the flag and keeps its balloons off the screen.
    roomExitConfirm = true;
    OnlineManager::OnlineFlg = false;
    ResultDisconnect();
    AdInterstitial* ad = nullptr;
    // Uses the second entry of the list, hence the size check; with one entry or none the scene
    // changes without an ad.
    if (gameController_ && gameController_->adInterstitials.size() > 1) ad = gameController_->adInterstitials[1].Get();
    if (GameController::IsDebug || !ad) {
        ResultSceneChange(sceneName);
        return;
    }
    // The match switches its placements off until a match starts; a switched-off placement
    // could not run its show and would leave the player on the result screen.
    if (!ad->GetGameObject().ActiveInHierarchy()) ad->GetGameObject().SetActive(true);
    platform::Handle<OnlineGameController> self(this);
    // The scene changes when the ad calls back. If the controller is gone by then, the fade is
    // started directly so that the player still gets to the chosen scene.
    ad->Show([self, sceneName] {
        if (OnlineGameController* coordinator = self.Get()) {
            coordinator->ResultSceneChange(sceneName);
        } else {
            SceneChange::FadeInOut(sceneName);
        }
    });
}

void OnlineGameController::ResultDisconnect() {
    OnlineManager* manager = OnlineManager::Instance();
    if (!manager) return;
    // A match against a player ends through Shukyoku and a waiting match through RunLeave; without
    // a manager there is nothing to close.
    if (netPlay) {
        manager->Shukyoku();
    } else {
        manager->RunLeave();
    }
}

void OnlineGameController::ResultEnemyDisconnect() {
    ++enemyDisconnectResults;
    // Set ahead of the early returns, so every call closes the room for rematches even when the
    // screen itself is left unchanged.
    roomEnd = true;
    // Nothing comes back from an ended room: a reconnect freeze ends here.
    if (connectionNotice) connectionNotice->RoomEnded();
    if (roomExitConfirm) {
        platform::Log::Info("部屋終了選択済みなので切断通知を無視");
        return;
    }
    if (resultDisconnect) return;
    try {
        if (Shown(enemyStateBalloon) && enemyStateBalloonAnimator) enemyStateBalloonAnimator->SetBool("close", true);
        Show(enemyLeftBalloon, true);
        if (Shown(retryButton) && retryButtonAnimator) retryButtonAnimator->SetEnabled(true);
        Show(disconnectLoseDialog, false);
        Show(retryWaitDialog, false);
        // Marks the screen as done only after the steps above succeed. If one of them throws, the
        // flag stays false and the next call tries again.
        resultDisconnect = true;
        Show(stampPanel, false);
    } catch (const std::exception& e) {
        platform::Log::Error(std::string("ResultEnemyDisconnect: ") + e.what());
    }
}

void OnlineGameController::ResultPause(bool paused) {
    // Coming back to the foreground during a match starts a reconnect. Going to the background
    // during a match falls through to the next test, which returns because gameEnd is false.
    if (!paused && netPlay && !gameEnd) {
        if (IOnlineRoom* room = OnlineManager::Room()) room->Start(room->ForceReconnect(3, 20.0f, "pause"));
        return;
    }
    if (!gameEnd || retryConfirm || otherConfirm || Shown(onlineLimitDialog)) return;
    if (paused) {
        platform::Log::Error("リザルトでバックグラウンドいったので通信終了");
        // Remembered for the return to the foreground: the connection was given up here, so the
        // last line then leads to the title instead of a result screen without a room.
        resultPause = true;
        if (!roomExitConfirm) {
            if (OnlineManager* manager = OnlineManager::Instance()) manager->Disconnect();
        }
        return;
    }
    if (resultPause) ResultSceneChange("Title");
}

void OnlineGameController::ResultSceneChange(const std::string& sceneName) { SceneChange::FadeInOut(sceneName); }

void OnlineGameController::ResultSceneReload() {
    platform::SceneManager::LoadScene(platform::SceneManager::GetActiveScene().name);
}
