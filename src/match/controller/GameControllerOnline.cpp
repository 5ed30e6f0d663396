// The online halves of the match controller: sending the own hit and landing, replaying the
// opponent's shot, confirming a relayed landing, the room's scores, resignation and the
// restore of an interrupted match.
#include <algorithm>
#include <string>

#include "match/controller/GameController.h"
#include "match/controller/ScoreManager.h"
#include "match/racket/Racket.h"
#include "match/shuttle/ShuttleTrajectoryPrediction.h"
#include "online/OnlineGameController.h"
#include "online/OnlineManager.h"
#include "online/match/OnlineRallyText.h"
#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "platform/Transform.h"

using platform::Vector3;

namespace {

// Tells which of the room's two sides is this device's player 1. Without an OnlineManager the
// answer is false, so the gote scores are taken as our own.
bool OwnIsSente() {
    const OnlineManager* online = OnlineManager::Instance();
    return online && online->isSente;
}

}  // namespace

// Sends the own shot with its power, trajectory, passing height and stamina, stamped with both
// turn numbers. The trajectory is also kept as the rally's last hit, because FallHitReceiveRoutine
// needs it for the rally summary.
void GameController::HitDataSend(float hitPower) {
    if (!IsOnlineMode() || !player1 || !player1->trajectoryPrediction) return;
    const std::string trajectory = player1->trajectoryPrediction->SendGetTrajectoryData();
    const std::string record = OnlineRallyText::ShotRecordText(hitPower, trajectory, player1->GetShuttlePassingPoint().y,
                                                               player1->stamina);
    onlineGameController->SetRallyLastHitData(trajectory);
    OnlineManager::SetMove(record, true, onlineGameController->HitTurn, onlineGameController->ScoreTurn);
    platform::Log::Info("HitDataSend");
}

bool GameController::OnlineNonHitCheck() const {
    return IsOnlineMode() && !serveEndCheck && onlineGameController->WaitingOpponent();
}

void GameController::ShuttleWarpCheck(float warp) {
    if (onlineGameController) onlineGameController->ShuttleWarpCheck(warp);
}

void GameController::FallHitSend(bool pointIsPlayer1, bool outCheck, bool netCheck, Vector3 position) {
    if (!IsOnlineMode()) return;
    // All three flags are sent inverted. The first thus says whether the sender's opponent gets
    // the point, which the other device can read directly as its own player 1. The order and sense
    // of the flags must stay in step with ParseRelayedLanding.
    OnlineManager::SetFallHit(OnlineRallyText::LandingText(!pointIsPlayer1, !outCheck, !netCheck, position),
                              onlineGameController->HitTurn, onlineGameController->ScoreTurn);
}

// ---- the opponent's shot ----

void GameController::ReceiveHitData(const std::string& te) {
    if (!onlineGameController || !player2) return;
    const auto shot = OnlineRallyText::ParseShotRecord(te);
    // A record that does not parse is dropped before any state changes, so a running replay goes
    // on.
    if (!shot) return;
    // Only one replay may drive player 2, so an unfinished one is stopped before the new shot
    // starts.
    if (replayRoutine_.IsRunning()) StopCoroutine(replayRoutine_);
    replayRoutine_ = {};
    onlineGameController->SetRallyLastHitData(shot->trajectory);
    // Counterpart of the call with true in GameController::ShuttleFallCheck: the opponent has
    // returned the shot, so no verdict on its landing is pending.
    onlineGameController->ShuttleFallCheck(false, false);
    // The opponent's device sends its stamina: it is held within what the racket can have.
    if (shot->stamina) player2->StaminaSet(std::clamp(*shot->stamina, 0.0f, player2->DefaultStamina()), false);
    // Stamina and passing height are set before the routine starts, so the replayed hit begins
    // with the sender's values.
    if (shot->passingY) player2->SetShuttlePassintPontY(*shot->passingY);
    replayRoutine_ = StartCoroutine(player2->HitActionRoutine(shot->power, true, shot->trajectory));
}

// ---- a relayed landing ----

void GameController::FallHitReceive(const std::string& point, bool own) {
    if (!onlineGameController) return;
    // A newer relay replaces one still waiting for its shuttle to come down; the replaced one
    // never reaches ShuttleFallConfirm, so it adds no point.
    if (landingRoutine_.IsRunning()) StopCoroutine(landingRoutine_);
    landingRoutine_ = {};
    landingRoutine_ = StartCoroutine(FallHitReceiveRoutine(point, own));
}

// The text is taken by value because the coroutine can outlive the caller's string while it waits
// for frames.
platform::Coroutine GameController::FallHitReceiveRoutine(std::string point, bool own) {
    OnlineGameController& coordinator = *onlineGameController;
    coordinator.ShuttleFallCheck(false, false);
    const auto landing = OnlineRallyText::ParseRelayedLanding(point, maxGameCount);
    if (!landing) co_return;
    // A position of exactly 0, 0, 0 counts as not sent; the fallback further down then picks a
    // spot.
    const bool hasPosition = !(landing->position.x == 0.0f && landing->position.y == 0.0f && landing->position.z == 0.0f);
    // The room relays the sender's text as written: only the opponent's position is in the
    // other device's frame; this device's own landing stays where it was measured.
    Vector3 fallPos = own ? landing->position : OnlineRallyText::MirrorFrame(landing->position);
    // Lets the shuttle on this device come down before the landing is shown, as the relay can
    // arrive while it is still in the air. The frame limit keeps a shuttle that never drops from
    // holding back the score. An own landing needs no wait, since it was measured here.
    if (!own && hasPosition) {
        for (int count = 0; count < kLandingWaitFrames; ++count) {
            const platform::Transform* shuttle = GetShuttle();
            const float height = shuttle ? shuttle->Position().y : 0.0f;
            if (height <= kLandingWaitHeight) break;
            if (IsDebug) platform::Log::Info("受信した床Hitの待機: " + std::to_string(count) + ", " + std::to_string(height));
            co_await platform::NextFrame{};
        }
    }
    // The flag is written from the sender's side. If the sender won the point it is false: the
    // sender negates it to true, while the other device uses it as it is and gives player 1
    // nothing.
    const bool pointIsPlayer1 = own ? !landing->senderOpponentPoint : landing->senderOpponentPoint;
    if (!hasPosition) {
        const Vector3 centre = GetFallAreaCenter();
        // Uses the sign convention of FallPointIsPlayer1: a player 1 point is placed at
        // +kNoPositionDepth, an opponent point at the negative depth.
        fallPos = {centre.x, centre.y, pointIsPlayer1 ? kNoPositionDepth : -kNoPositionDepth};
    }
    // Keeps ShuttleFallCheck from judging this landing again; on the receiving device nothing has
    // set it so far.
    rallyEnd = true;
    // Scores and ServerResult must be in place before ShuttleFallConfirm, because the rally end it
    // starts leads to GameRallyEnd, which reads both to decide whether the match is over.
    ReceiveScoreCheck(landing->sente, landing->gote, landing->matchOver);
    coordinator.ServerResult = landing->matchOver;
    // The summary needs the trajectory of the last hit, so a landing without one leaves the rally
    // data untouched. Its parts are joined as sente scores, gote scores, trajectory and
    // reachability.
    if (!coordinator.rallyLastHitData.empty()) {
        const int reachability = static_cast<int>(platform::HttpClient::Reachability());
        const std::string summary = landing->senteText + "_" + landing->goteText + "_" + coordinator.rallyLastHitData +
                                    "_" + std::to_string(reachability);
        coordinator.LastScore = landing->senteText + "_" + landing->goteText;
        coordinator.SetRallyEndData(summary, fallPos, !pointIsPlayer1);
    }
    // Cleared only after the summary has been built, so the next rally cannot be stored with this
    // trajectory.
    coordinator.rallyLastHitData.clear();
    if (landing->matchOver) coordinator.GiveUpNonActive();
    ++landingCount_;
    ShuttleFallConfirm(pointIsPlayer1, landing->out, landing->net, fallPos);
}

// ---- the room's scores ----

bool GameController::ReceiveScoreCheck(std::string_view senteText, std::string_view goteText, bool isFinal) {
    // Both lists must parse before either is stored; otherwise the earlier scores stay and the
    // caller gets false.
    const auto sente = OnlineRallyText::ParseGameList(senteText, maxGameCount);
    const auto gote = OnlineRallyText::ParseGameList(goteText, maxGameCount);
    if (!sente || !gote) return false;
    ReceiveScoreCheck(*sente, *gote, isFinal);
    return true;
}

void GameController::ReceiveScoreCheck(const std::vector<int>& sente, const std::vector<int>& gote, bool isFinal) {
    if (!onlineGameController) return;
    OnlineGameController& coordinator = *onlineGameController;
    const bool isSente = OwnIsSente();
    // Turns the room's order into this device's. With sente {21, 15} and gote {18, 21}, the gote
    // device stores {18, 21} for player 1 and {21, 15} for player 2.
    coordinator.player1GameScores = isSente ? sente : gote;
    coordinator.player2GameScores = isSente ? gote : sente;
    if (isFinal) {
        coordinator.GameGetIsPlayer1.clear();
        // The shorter list sets the limit, so lists of different length are not read past their
        // end. A game with neither winner 0 nor 1 adds no entry.
        const std::size_t games = std::min(coordinator.player1GameScores.size(), coordinator.player2GameScores.size());
        for (std::size_t i = 0; i < games; ++i) {
            const int winner = ScoreManager::GameGetPlayerCheck(coordinator.player1GameScores[i],
                                                                coordinator.player2GameScores[i], pointCount,
                                                                kOnlineGamePointCap);
            if (winner == 0) coordinator.GameGetIsPlayer1.push_back(true);
            if (winner == 1) coordinator.GameGetIsPlayer1.push_back(false);
        }
    }
    ServerScoreSet(isFinal);
}

void GameController::ServerScoreSet(bool isFinal) {
    if (!onlineGameController) return;
    // The games won are copied only with a final score, as ReceiveScoreCheck rebuilds the
    // coordinator's list only then. Copying it earlier would replace the board's games with an
    // outdated list.
    if (isFinal) {
        if (std::vector<bool>* games = Pieces().GameGetIsPlayer1()) *games = onlineGameController->GameGetIsPlayer1;
    }
    if (std::vector<int>* scores = Pieces().Player1GameScores()) *scores = onlineGameController->player1GameScores;
    if (std::vector<int>* scores = Pieces().Player2GameScores()) *scores = onlineGameController->player2GameScores;
}

// ---- resignation ----

void GameController::GiveUpResult(int winNumber) {
    // Stops local judging first. The last score texts are then applied as final, but the winner
    // comes from winNumber, so the result opens even if those texts do not parse.
    rallyEnd = true;
    if (onlineGameController) {
        ReceiveScoreCheck(onlineGameController->senteScore, onlineGameController->goteScore, true);
    }
    Result(winNumber);
}

void GameController::GiveUpWin() { GiveUpResult(0); }

void GameController::GiveUpLose() { GiveUpResult(1); }

// ---- restore ----

void GameController::OnlineRestoreSet() {
    if (!onlineGameController || OnlineGameController::kifuData.empty()) return;
    const auto record = OnlineRallyText::ParseRestoreRecord(OnlineGameController::kifuData, maxGameCount);
    if (!record) {
        // The match cannot be rebuilt; playing on from 0 : 0 would show a different match
        // than the room keeps.
        platform::Log::Error("OnlineRestoreSet: the restore record does not read; back to the title");
        if (OnlineManager* online = OnlineManager::Instance()) online->ForceTitle();
        return;
    }
    const int ownIndex = OwnIsSente() ? 0 : 1;
    // Index 0 is sente and 1 is gote. A serverIndex of 1 makes player 1 the server on the gote
    // device and player 2 on the sente device.
    serverIsPlayer1 = hitIsPlayer1 = record->serverIndex == ownIndex;
    // Passed as not final, so the games won are not filled in by this call; the loop below
    // rebuilds them directly in the board's list.
    ReceiveScoreCheck(record->sente, record->gote, false);
    OnlineGameController& coordinator = *onlineGameController;
    if (std::vector<bool>* games = Pieces().GameGetIsPlayer1()) {
        games->clear();
        const std::size_t count = std::min(coordinator.player1GameScores.size(), coordinator.player2GameScores.size());
        for (std::size_t i = 0; i < count; ++i) {
            const int winner = ScoreManager::GameGetPlayerCheck(
                coordinator.player1GameScores[i], coordinator.player2GameScores[i], pointCount, kOnlineGamePointCap);
            if (winner == 0) {
                games->push_back(true);
            } else if (winner == 1) {
                games->push_back(false);
            } else {
                // The first undecided game is the one in progress, so nothing after it can have a
                // winner.
                break;
            }
        }
    }
    // nowGame is a zero-based index and must lie within both score lists, which are indexed
    // directly.
    const auto game = static_cast<std::size_t>(record->nowGame);
    Pieces().ScoreRestore(record->nowGame, coordinator.player1GameScores[game], coordinator.player2GameScores[game]);
    // The next shot or landing is sent with these numbers, so they continue from the record
    // instead of starting over.
    coordinator.HitTurn = record->hitTurn;
    coordinator.ScoreTurn = record->scoreTurn;
    if (player1) player1->SetRestartStaminaSet(true);
    if (player2) player2->SetRestartStaminaSet(true);
}
