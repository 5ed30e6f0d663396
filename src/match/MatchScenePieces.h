#pragma once

#include "match/MatchPieces.h"
#include "match/ShuttleMatchLink.h"
#include "match/ShuttleTrajectoryPrediction.h"
#include "platform/Component.h"

class GameController;
class Shuttle;
namespace platform {
class PhysicsWorld;
}

// The match scene's own pieces behind the controller's calls: the scene's shuttle, which
// answers the shuttle calls, and the solver it flies by. It also tells the shuttle what it asks
// of the match (online play, the debug switch, counted hits). Pieces still missing keep the
// defaults of MatchPieces.
class MatchScenePieces : public platform::Component, public MatchPieces, public ShuttleMatchLink {
public:
    GameController* gameController = nullptr;
    Shuttle* shuttle = nullptr;
    ShuttleTrajectoryPrediction solver{ShuttleTrajectorySettings::MatchScene()};
    // The scene's physics, against which the player's swipe is cast.
    platform::PhysicsWorld* physicsWorld = nullptr;

    platform::Transform* ShuttleTransform() override;
    void ShuttleInitialize() override;
    void ShuttleServeSet(platform::Vector3 servePos) override;
    void ShuttleMoveStart(bool isServe) override;
    void ShuttleUpdate() override;
    bool ShuttleMoveCheck() override;
    void ShuttleShadowPosSet() override;
    void ShuttleHitCheckActive(bool hitCheck) override;
    bool ShuttleIsNet() override;
    void ShuttleStop() override;
    void ShuttleModelActive(bool active) override;
    void ShuttleHitTypeCount() override;

    bool OnlineFlg() const override;
    bool IsDebug() const override;
    bool HitDataCountCheck() const override;
    void OnlineSmashCountAdd() override;
};
