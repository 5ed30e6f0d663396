/*
 * Runs the online side of a match scene. Set-up asks the online manager whether the player is
 * waiting for an opponent or in a match, and each frame then runs the steps of that mode. Those
 * steps poll fields such as a ready flag, a stamp or a resignation, act on them and put them back
 * to their idle value. Hits and landings are passed on to the game controller given to Initialize,
 * and are dropped while there is none.
 */
#include "online/OnlineGameController.h"

#include <exception>
#include <string>

#include "data/SaveData.h"
#include "data/SoundManager.h"
#include "data/SoundName.h"
#include "match/controller/GameController.h"
#include "online/OnlineManager.h"
#include "online/match/OnlineStartEffect.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/StaticState.h"
#include "platform/Time.h"

namespace {

// Static members outlive any one controller, so their reset is registered while this file's
// globals are initialised, which happens before Initialize can run.
const bool kStaticsRegistered = platform::StaticState::Register([] { OnlineGameController::ResetStatics(); });

void SetShown(const platform::Handle<platform::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

void OnlineGameController::ResetStatics() {
    instance_ = nullptr;
    kifuData.clear();
    WaitingTime = 0.0f;
}

void OnlineGameController::Initialize(GameController* controller) {
    (void)kStaticsRegistered;
    // Set before InitNetPlay, so code reached during set-up can already find this controller. It
    // stays set when set-up throws, since the exception is only logged and the scene goes on with
    // whatever was done by then.
    instance_ = this;
    gameController_ = controller;
    try {
        InitNetPlay();
    } catch (const std::exception& error) {
        platform::Log::Error(std::string("Error on OnlineGameController Initialize: ") + error.what());
    }
}

void OnlineGameController::OnDestroy() {
    // A newer controller may have taken over instance_ before this one is destroyed; clearing it
    // without the test would lose the newer one.
    if (instance_ == this) instance_ = nullptr;
}

// ---- scene set-up ----

void OnlineGameController::InitNetPlay() {
    SetShown(pauseButton, false);
    netWaiting = OnlineManager::IsWaiting();
    netPlay = OnlineManager::IsMatching();
    // Waiting wins when both flags are set, here and in UpdateNetPlay.
    if (netWaiting) {
        SetShown(netWaitingPauseButton, true);
        NetworkWaitInitialize();
    } else if (netPlay) {
        NetworkInitialize();
    }
}

void OnlineGameController::NetworkWaitInitialize() {
    // With the opponent already announced, the sound, the waiting dialog and the timer restart are
    // all skipped.
    if (netEnemyFoundDialog && netEnemyFoundDialog->ActiveSelf()) return;
    SoundManager::PlaySe(SoundName::Se::SE_Enemy_Discovery);
    SetShown(netWaitingDialog, true);
    WaitingTime = 0.0f;
}

void OnlineGameController::NetworkInitialize() {
    SaveData::RecordRoomdIdSave();
    LagAntennaInitialize();
    SetShown(readyFilter, true);
    const OnlineManager* online = OnlineManager::Instance();
    // Only a manager that is coming back to a match holds the ready call back; with no manager it
    // is still made.
    if (!online || !online->IsComebacking) OnlineManager::SetReady(true, 3);
    SetShown(giveUpButton, true);
}

// ---- per-frame steps ----

void OnlineGameController::Update() { UpdateNetPlay(); }

void OnlineGameController::UpdateNetPlay() {
    if (netWaiting) {
        NetworkWaitUpdate();
    } else if (netPlay) {
        if (OnlineStartEffect* effect = onlineStartEffect.Get()) effect->StartPerformanceUpdate();
        NetworkUpdate();
        NetworkGameEndUpdate();
    }
    if (disconnectAction && !gameEnd) {
        // The field is emptied before the call, so an action that stores a new one does not have
        // it wiped; the new one runs on a later frame. After gameEnd a pending action is kept but
        // not run here.
        auto action = std::move(disconnectAction);
        disconnectAction = nullptr;
        action();
    }
}

void OnlineGameController::NetworkWaitUpdate() {
    // Acts once per signal. The pause is lifted and its dialog closed because the player may have
    // paused while waiting.
    if (networkReady) {
        networkReady = false;
        if (gameController_) gameController_->PauseAction(false);
        SetShown(netWaitingPauseDialog, false);
        SetShown(netWaitingPauseButton, false);
        SetShown(netWaitingDialog, false);
        SetShown(netEnemyFoundDialog, true);
    }
    WaitingTime += platform::Time::DeltaTime();
}

void OnlineGameController::NetworkUpdate() {
    if (isShuttleFall) shuttleFallTime += platform::Time::UnscaledDeltaTime();
    // -1 means no stamp. One that arrives before the game has started stays in the field until it
    // has. Stamps and the fall timer come before the gameEnd return, so both still work after the
    // end.
    if (GetStampId != -1 && networkGameStarted) {
        const int stamp = GetStampId;
        GetStampId = -1;
        StampReceive(stamp);
    }
    if (gameEnd) return;
    if (!networkGameStarted) {
        // Until the ready flag is set, only the two time-outs run. On the frame it is set, control
        // falls through to the resignation and time steps, so a resignation received earlier is
        // handled then.
        if (OnlineManager::GetReady) {
            PlayBegins();
        } else {
            BeforeTimeOut();
            return;
        }
    }
    // -1 means none, 0 a win for this player, and any other value a loss.
    if (NetResign != -1) {
        const bool win = NetResign == 0;
        Resign(win);
        if (win) SetShown(enemyGiveUpEffect, true);
        platform::Log::Info("投了確定");
        NetResign = -1;
    }
    NetTimeUpdate();
}

// Two independent countdowns, each firing once, in unscaled time so the time scale does not
// stretch them. A timer at 0.01 with a step of 0.02 drops to -0.01 and fires; one that lands
// exactly on 0 waits for the next frame.
void OnlineGameController::BeforeTimeOut() {
    if (resultEnd) return;
    const float dt = platform::Time::UnscaledDeltaTime();
    if (!beforeTimeOutEnd) {
        beforeTimeOutTimer -= dt;
        if (beforeTimeOutTimer < 0.0f) {
            beforeTimeOutEnd = true;
            platform::Log::Info("開始前タイムアウト1");
            OnlineManager::SetGreeting(0);
        }
    }
    if (!beforeTimeOutEnd2) {
        beforeTimeOutTimer2 -= dt;
        if (beforeTimeOutTimer2 < 0.0f) {
            beforeTimeOutEnd2 = true;
            platform::Log::Info("開始前タイムアウト2");
            if (OnlineManager* online = OnlineManager::Instance()) online->ForceTitle();
        }
    }
}

// ---- buttons ----

void OnlineGameController::ResignButton() {
    if (ServerResult || gameEnd) return;
    // Only sends the resignation. The match itself is resigned in NetworkUpdate, once NetResign
    // has left -1.
    OnlineManager::SetResign();
    GiveUpNonActive();
}

void OnlineGameController::GiveUpDialogOpen(bool open) {
    // Once a result exists, a request to open becomes a close, so a late press also hides a dialog
    // left open.
    if (ServerResult || gameEnd) open = false;
    SetShown(giveUpDialog, open);
}

void OnlineGameController::GiveUpNonActive() {
    SetShown(giveUpButton, false);
    SetShown(giveUpDialog, false);
}

void OnlineGameController::NetWaitingPause(bool pause) {
    if (gameController_) gameController_->PauseAction(pause);
    SetShown(netWaitingPauseDialog, pause);
}

void OnlineGameController::ResetButton() {
    if (gameController_) gameController_->SceneReset();
}

// ---- what the online manager hands over ----

void OnlineGameController::StartPerformanceCheck() {
    ++startPerformanceChecks;
    if (OnlineStartEffect* effect = onlineStartEffect.Get()) effect->PeformanceForceEnd();
}

void OnlineGameController::ReceiveHitData(const std::string& te) {
    if (gameController_) gameController_->ReceiveHitData(te);
}

void OnlineGameController::FallHitReceive(const std::string& point, bool own) {
    if (gameController_) gameController_->FallHitReceive(point, own);
}

// Only an exact match passes: at ScoreTurn 5, landings sent for 4 and for 6 are both logged and
// dropped.
bool OnlineGameController::TakesLanding(int scoreTurn) const {
    // Both devices count every confirmed landing, so a landing relayed for another count is a
    // repeat or a leftover of an earlier rally: confirming it would score a rally twice.
    if (scoreTurn == ScoreTurn) return true;
    platform::Log::Error("FallHit dropped: scoreTurn " + std::to_string(scoreTurn) + " while at " +
                         std::to_string(ScoreTurn));
    return false;
}

// The two-argument form makes no such check, so a landing that carries a count has to come through
// here.
void OnlineGameController::FallHitReceive(const std::string& point, bool own, int scoreTurn) {
    if (TakesLanding(scoreTurn)) FallHitReceive(point, own);
}
