#pragma once

#include <vector>

#include "match/shuttle/MatchShuttleLink.h"
#include "match/shuttle/ShuttlePathFollower.h"
#include "platform/Color.h"
#include "platform/Coroutine.h"
#include "platform/Vector.h"

class ShuttleMatchLink;
class ShuttleTrajectoryPrediction;

namespace platform {
class Collider;
class GameObject;
class Renderer;
class RigidBody;
class Transform;
namespace ui {
class Label;
}
}  // namespace platform

// The match's one shuttle. After every hit it follows the path the solver computed, point by
// point, at a speed the hitter's power sets and that falls off along the way; when the path
// meets the net too low the physics takes over and drops it onto the net. It also plays the
// hit sounds, switches its effects, keeps its shadow on the floor and counts smashes and
// cross-court shots.
//
// It has no frame callback: the match controller calls ShuttleUpdate every frame while a rally
// runs, ShuttleMoveCheck in its landing test, and the other operations at serve, hit and
// landing. Scene references may be absent (null); every use of an absent one is skipped.
class Shuttle : public MatchShuttleLink {
public:
    // --- scene values and references ---
    ShuttleMatchLink* gameController = nullptr;
    float mass = 0.0055f;
    // Linear drag passed to the solver for every hit.
    float drag = 3.0f;
    platform::Transform* modelParent = nullptr;  // turned along the flight
    platform::Transform* shuttleModel = nullptr;
    std::vector<platform::Renderer*> shuttleColorChangeRenderer;
    ShuttleTrajectoryPrediction* trajectoryPrediction = nullptr;
    // The flight along the path; its minMoveSpeed (1.25), moveSpeed (1), smashSpeedFix (1) and
    // changeSpeedValue (1) are this shuttle's speed factors.
    ShuttlePathFollower follower;
    // Used only while the shuttle falls onto the net.
    platform::RigidBody* myRd = nullptr;
    std::vector<platform::Collider*> colliders;
    // The court's floor: touching it ends a fall onto the net.
    const platform::Collider* floorCollider = nullptr;
    platform::GameObject* shadow = nullptr;
    float defaultShadowScale = 1.5f;
    platform::GameObject* hitCheckObje = nullptr;
    platform::GameObject* shuttleHitEffe = nullptr;
    platform::GameObject* shuttleSmashEffe = nullptr;
    platform::GameObject* shuttleLangingEffe = nullptr;
    platform::GameObject* shuttleNetEffe = nullptr;
    platform::GameObject* shuttleSurveWaitEffe = nullptr;
    platform::GameObject* shuttleSpeedUpEffe = nullptr;
    platform::GameObject* shuttleSpeedDownEffe = nullptr;
    platform::ui::Label* shuttleChangeSpeedText = nullptr;

    // A fall onto the net that has neither touched the floor nor come to rest after this many
    // seconds of game time counts as landed where it is, so a rally can never hang on it.
    static constexpr float kNetFallTimeOut = 3.0f;
    // Height of the shadow above the floor, so it never flickers into it.
    static constexpr float kShadowHeight = 0.02f;

    // --- read-only views ---
    float GetMass() const { return mass; }
    float GetDrag() const override { return drag; }
    platform::Transform* ModelParent() const { return modelParent; }
    ShuttleTrajectoryPrediction& TrajectoryPrediction() override { return *trajectoryPrediction; }
    bool SmashHit() const { return smashHit; }
    bool IsNet() const { return isNet; }
    void SetIsNet(bool value) { isNet = value; }
    bool MoveCheck() const { return follower.MoveCheck(); }
    void SetMoveCheck(bool value) { follower.SetMoveCheck(value); }
    bool MoveEnd() const { return follower.MoveEnd(); }

    // --- the match controller's entry points ---
    // Shows the shuttle and readies the solver for the match.
    void Initialize();
    // Places the shuttle for a serve.
    void ServeSet(platform::Vector3 servePos);
    // Starts following the path just solved into the solver.
    void MoveStart(bool isServe);
    // One frame of flight (scaled frame time), then the shadow.
    void ShuttleUpdate();
    // The landing test: true once the shuttle is on the floor or has finished its path; the
    // body is then frozen, the flight stopped and the shadow hidden.
    bool ShuttleMoveCheck();
    void FallEffect();
    void ShadowPosSet();
    void HitCheckActive(bool hitCheck);
    // The speed factors.
    void MoveSpeedSet(float power);
    // A speed gimmick: +0.1 or -0.1, never below 0.5, shown on the label and by an effect.
    void MoveSpeedChange(bool speedUp);
    void MoveSpeedChange(float changeSpeed);
    void MoveSpeedReset();
    void MoveSpeedDown();
    // The shot statistics after a side-1 hit.
    void ShuttleHitTypeCount();
    void ModelColorChange(platform::Color color) override;
    // Hands the shuttle to the physics for a fall onto the net (true) or takes it back (false).
    void ShuttleRigidChange(bool net);
    void SpeedChangeEffect(bool active, bool speedUp);

    // Floor of a speed gimmick's slow-down.
    static constexpr float kMinChangeSpeedValue = 0.5f;

private:
    // Online smashes: a fast smash that lands early is capped, one that lands very early slowed.
    static constexpr float kOnlineSmashSpeedCap = 1.6f;
    static constexpr int kOnlineSmashCapLanding = 17;
    static constexpr int kOnlineSmashSlowLanding = 15;
    // Seconds the hit and smash effects stay on.
    static constexpr float kHitEffectTime = 0.5f;

    void HitAction();
    platform::Coroutine HitActionEnd(float waitTime);
    void HideHitEffects();
    void PlaceAt(platform::Vector3 position);
    void ShowSpeedLabel();
    bool NetFallLanded() const;
    // Velocity and spin zeroed; with colliders, the body kinematic and its colliders off.
    void FreezeBody();
    bool HasPhysics() const { return myRd != nullptr && !colliders.empty(); }

    bool smashHit = false;
    bool isNet = false;
    double netFallStart = 0.0;
    // A fall onto the net stays landed once seen landed (the frozen body touches nothing more).
    bool netFallLanded = false;
    platform::CoroutineHandle hitActionEnd;
};
