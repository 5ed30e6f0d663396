/*
 * Passes the match's shuttle calls on to the scene's shuttle and answers the shuttle's own
 * questions from the online and controller state. Without a shuttle, commands do nothing and
 * queries return false or null, so the match can run before one is linked.
 */
#include "match/MatchScenePieces.h"

#include "match/GameController.h"
#include "match/Shuttle.h"
#include "online/OnlineGameController.h"
#include "online/OnlineManager.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"

// Null without a shuttle, so callers have to check before reading a position.
platform::Transform* MatchScenePieces::ShuttleTransform() { return shuttle ? &shuttle->GetTransform() : nullptr; }

void MatchScenePieces::ShuttleInitialize() {
    if (shuttle) shuttle->Initialize();
}

void MatchScenePieces::ShuttleServeSet(platform::Vector3 servePos) {
    if (shuttle) shuttle->ServeSet(servePos);
}

void MatchScenePieces::ShuttleMoveStart(bool isServe) {
    if (shuttle) shuttle->MoveStart(isServe);
}

void MatchScenePieces::ShuttleUpdate() {
    if (shuttle) shuttle->ShuttleUpdate();
}

bool MatchScenePieces::ShuttleMoveCheck() { return shuttle && shuttle->ShuttleMoveCheck(); }

void MatchScenePieces::ShuttleShadowPosSet() {
    if (shuttle) shuttle->ShadowPosSet();
}

void MatchScenePieces::ShuttleHitCheckActive(bool hitCheck) {
    if (shuttle) shuttle->HitCheckActive(hitCheck);
}

bool MatchScenePieces::ShuttleIsNet() { return shuttle && shuttle->IsNet(); }

void MatchScenePieces::ShuttleStop() {
    if (shuttle) shuttle->SetMoveCheck(false);
}

// The shuttle may exist without a model, hence the second check.
void MatchScenePieces::ShuttleModelActive(bool active) {
    if (shuttle && shuttle->shuttleModel) shuttle->shuttleModel->GetGameObject().SetActive(active);
}

void MatchScenePieces::ShuttleHitTypeCount() {
    if (shuttle) shuttle->ShuttleHitTypeCount();
}

// Read afresh on each call, so a change of the static flag shows at once.
bool MatchScenePieces::OnlineFlg() const { return OnlineManager::OnlineFlg; }

bool MatchScenePieces::IsDebug() const { return GameController::IsDebug; }

bool MatchScenePieces::HitDataCountCheck() const { return gameController && gameController->HitDataCountCheck(); }

// Counts only while an online coordinator exists; otherwise the smash goes uncounted.
void MatchScenePieces::OnlineSmashCountAdd() {
    if (OnlineGameController* coordinator = OnlineGameController::Instance()) ++coordinator->SmashCount;
}
