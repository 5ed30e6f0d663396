/*
 * Carries the shuttle from the serve to its landing. In normal flight the follower advances along
 * the solver's path and this component copies its position to the transform; when the path meets
 * the net, ShuttleRigidChange hands the shuttle to the physics body instead. A solved path must
 * exist before MoveStart. After that ShuttleUpdate moves the shuttle and its shadow, and
 * ShuttleMoveCheck reports when either kind of flight has ended. Speed settings live in the
 * follower, so they affect only path flight.
 */
#include "match/shuttle/Shuttle.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "data/SaveData.h"
#include "data/ServerSave.h"
#include "data/SoundManager.h"
#include "data/SoundName.h"
#include "match/shuttle/ShuttleMatchLink.h"
#include "match/shuttle/ShuttleTrajectoryPrediction.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Quaternion.h"
#include "platform/Renderer.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/Label.h"

using platform::Quaternion;
using platform::Vector3;
using Outcome = ShuttlePathFollower::Outcome;

namespace {

constexpr float kSpeedChangeStep = 0.1f;
// Knock-back of a net hit: impulse along z and the spin it gets about x per unit of it.
constexpr float kNetSpinPerImpulse = 600.0f;

void Show(platform::GameObject* object, bool active) {
    if (object != nullptr) object->SetActive(active);
}

// A number as players read it: up to 7 significant digits, no trailing zeros ("1.1", "0.5").
std::string NumberText(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 7);
    // to_chars writes no terminating zero, so the end comes from result.ptr. Seven digits hide
    // float noise: 1.1f is really about 1.10000002 but prints as "1.1".
    return std::string(buffer, result.ptr);
}

// The model and its shadow lie flat on the court (turned 90 degrees about x); made once, as the
// shadow is placed every frame.
const Quaternion& LyingFlat() {
    static const Quaternion flat = Quaternion::Euler(90.0f, 0.0f, 0.0f);
    return flat;
}

}  // namespace

void Shuttle::Initialize() {
    GetGameObject().SetActive(true);
    if (trajectoryPrediction == nullptr) {
        platform::Log::Error("Shuttle: no trajectory solver in the scene");
        return;
    }
    trajectoryPrediction->Initialize();
}

void Shuttle::PlaceAt(Vector3 position) { GetTransform().SetPosition(position); }

void Shuttle::ServeSet(Vector3 servePos) {
    Show(shuttleLangingEffe, false);
    // Freezes the body first, so a fall left over from the last rally cannot pull the shuttle away
    // from the serve position.
    ShuttleRigidChange(false);
    Show(shuttleSurveWaitEffe, true);
    Show(shuttleNetEffe, false);
    follower.ResetFlight();
    HitCheckActive(false);
    PlaceAt(servePos);
    GetTransform().SetRotation(Quaternion::Identity());
    if (shuttleModel != nullptr) shuttleModel->SetLocalRotation(LyingFlat());
    // Follows PlaceAt because the shadow takes its x and z from the transform.
    ShadowPosSet();
    Show(shadow, true);
    MoveSpeedReset();
}

void Shuttle::MoveStart(bool isServe) {
    // A direction needs two points. With fewer, the call logs and leaves the current state
    // untouched.
    if (trajectoryPrediction == nullptr || trajectoryPrediction->MovePositonList().size() < 2) {
        platform::Log::Error("Shuttle: no solved path to follow");
        return;
    }
    const auto& path = trajectoryPrediction->MovePositonList();
    Show(shuttleLangingEffe, false);
    Show(shuttleSurveWaitEffe, false);
    ShuttleRigidChange(false);
    if (modelParent != nullptr) modelParent->SetRotation(Quaternion::LookRotation(path[1] - modelParent->Position()));

    // A first segment that already meets the net too low starts the fall where it meets it.
    const Outcome outcome = follower.MoveStart(*trajectoryPrediction);
    PlaceAt(follower.Position());
    // Must follow PlaceAt: the fall takes its starting point from the transform.
    if (outcome == Outcome::NetHit) ShuttleRigidChange(true);

    // A smash is a path whose first segment drops: 2.5 to 2.4 counts, a level start does not.
    smashHit = path[0].y > path[1].y;
    if (smashHit) {
        SoundManager::PlaySe(SoundName::Se::SE_HitSmash);
        const bool online = gameController != nullptr && gameController->OnlineFlg();
        const int landing = trajectoryPrediction->GetMoveLastPoint();
        // The speed cap applies only online, and only when the landing index of the path is small
        // enough.
        if (online && follower.moveSpeed > kOnlineSmashSpeedCap && landing <= kOnlineSmashCapLanding) {
            follower.moveSpeed = kOnlineSmashSpeedCap;
            if (gameController->IsDebug()) {
                platform::Log::Info("速度上限: " + NumberText(follower.moveSpeed) + ", " + std::to_string(landing));
            }
        }
        if (online && landing <= kOnlineSmashSlowLanding) {
            // The earlier the landing index, the slower the smash: half of kOnlineSmashSlowLanding
            // gives 0.5, unless the server's floor is higher. Both values are cast because integer
            // division would turn every ratio below 1 into 0.
            follower.smashSpeedFix = std::max(static_cast<float>(landing) / static_cast<float>(kOnlineSmashSlowLanding),
                                              ServerSave::OnlineShuttleSpeedDown());
        }
    } else {
        SoundManager::PlaySe(isServe ? SoundName::Se::SE_HitServe : SoundName::Se::SE_HitNormal);
    }
    // Runs after smashHit is decided, as that picks the effect.
    HitAction();
}

void Shuttle::HideHitEffects() {
    Show(shuttleHitEffe, false);
    Show(shuttleSmashEffe, false);
}

void Shuttle::HitAction() {
    // A timer still running from the previous hit would otherwise hide the new effect too early.
    if (hitActionEnd) StopCoroutine(hitActionEnd);
    HideHitEffects();
    Show(smashHit ? shuttleSmashEffe : shuttleHitEffe, true);
    SpeedChangeEffect(false, false);
    hitActionEnd = StartCoroutine(HitActionEnd(kHitEffectTime));
}

platform::Coroutine Shuttle::HitActionEnd(float waitTime) {
    co_await platform::WaitForSeconds{waitTime};
    HideHitEffects();
    // Clears the handle so that the next hit does not try to stop a finished coroutine.
    hitActionEnd = {};
}

void Shuttle::ShuttleUpdate() {
    if (follower.MoveCheck()) {
        if (modelParent != nullptr) {
            // Turned before the step, so the model faces along the segment it is about to travel.
            modelParent->SetRotation(Quaternion::LookRotation(follower.MoveEndPos() - follower.MoveStartPos()));
        }
        const Outcome outcome = follower.ShuttleUpdate(platform::Time::DeltaTime());
        PlaceAt(follower.Position());
        // The landing frame leaves the shadow where it was.
        if (outcome == Outcome::Landed) return;
        // The follower's position has just been applied, so the fall begins at the net and the
        // shadow below is placed for that point.
        if (outcome == Outcome::NetHit) ShuttleRigidChange(true);
    }
    ShadowPosSet();
    if (shadow != nullptr) {
        const float s = defaultShadowScale;
        // The shadow shrinks with height. At scale 1 it is full size up to height 1, 0.5 at height
        // 2.5, and stays at 0.2 from height 3.4 up. The scale must not be negative, or the clamp
        // bounds would cross.
        const float size = s - std::clamp((GetTransform().Position().y - 1.0f) / 3.0f, 0.0f, 0.8f * s);
        shadow->GetTransform().SetLocalScale({size, size, 1.0f});
    }
}

// A net fall ends on floor contact, when the body comes to rest, or at the time limit, which keeps
// a shuttle caught on the net from holding up the rally. Without a body it counts as landed at
// once.
bool Shuttle::NetFallLanded() const {
    if (myRd == nullptr) return true;
    if (floorCollider != nullptr && myRd->Touched(*floorCollider)) return true;
    if (myRd->IsResting()) return true;
    return platform::Time::ElapsedTime() - netFallStart >= kNetFallTimeOut;
}

bool Shuttle::ShuttleMoveCheck() {
    // Once true, the result is kept until the next ShuttleRigidChange, because freezing the body
    // below may end the contact it was based on.
    if (isNet && !netFallLanded) netFallLanded = NetFallLanded();
    const bool landed = GetTransform().Position().y <= 0.0f || follower.MoveEnd() || (isNet && netFallLanded);
    if (!landed) return false;
    // Frozen where it landed; IsNet stays for the landing's net call.
    FreezeBody();
    follower.Stop();
    Show(shadow, false);
    return true;
}

void Shuttle::FallEffect() { Show(shuttleLangingEffe, true); }

void Shuttle::ShadowPosSet() {
    if (shadow == nullptr) return;
    const Vector3 p = GetTransform().Position();
    shadow->GetTransform().SetPosition({p.x, kShadowHeight, p.z});
    shadow->GetTransform().SetRotation(LyingFlat());
}

void Shuttle::HitCheckActive(bool hitCheck) { Show(hitCheckObje, hitCheck); }

void Shuttle::MoveSpeedSet(float power) { follower.MoveSpeedSet(power); }

void Shuttle::MoveSpeedChange(bool speedUp) {
    // Each call shifts the factor by 0.1, so 1.0 becomes 1.1 or 0.9, and never goes below
    // kMinChangeSpeedValue.
    const float changed = follower.changeSpeedValue + (speedUp ? kSpeedChangeStep : -kSpeedChangeStep);
    follower.changeSpeedValue = std::max(changed, kMinChangeSpeedValue);
    ShowSpeedLabel();
    SpeedChangeEffect(true, speedUp);
}

void Shuttle::MoveSpeedChange(float changeSpeed) {
    // A factor of zero or less would hold the shuttle in the air for good.
    if (!std::isfinite(changeSpeed) || changeSpeed <= 0.0f) {
        platform::Log::Error("Shuttle: refused speed factor " + NumberText(changeSpeed));
        return;
    }
    follower.changeSpeedValue = changeSpeed;
    ShowSpeedLabel();
}

void Shuttle::MoveSpeedReset() {
    follower.changeSpeedValue = 1.0f;
    ShowSpeedLabel();
}

void Shuttle::ShowSpeedLabel() {
    if (shuttleChangeSpeedText != nullptr) shuttleChangeSpeedText->SetText(NumberText(follower.changeSpeedValue));
}

// Takes 0.02 off the flight speed per call until minMoveSpeed is reached.
void Shuttle::MoveSpeedDown() { follower.moveSpeed = std::max(follower.moveSpeed - 0.02f, follower.minMoveSpeed); }

// With active false both effects go off, whatever speedUp says.
void Shuttle::SpeedChangeEffect(bool active, bool speedUp) {
    Show(shuttleSpeedUpEffe, active && speedUp);
    Show(shuttleSpeedDownEffe, active && !speedUp);
}

// Reads the shot from the solver's path, so the path must already be solved for the hit being
// counted.
void Shuttle::ShuttleHitTypeCount() {
    if (gameController == nullptr || !gameController->HitDataCountCheck()) return;
    if (trajectoryPrediction == nullptr || trajectoryPrediction->MovePositonList().size() < 2) return;
    const auto& path = trajectoryPrediction->MovePositonList();
    if (path[0].y > path[1].y) {
        stored_value::Raise(SaveData::PlaydataSmashCount, SaveData::SetPlaydataSmashCount);
        if (gameController->OnlineFlg()) {
            stored_value::Raise(SaveData::OnlinePlaydataSmashCount, SaveData::SetOnlinePlaydataSmashCount);
            gameController->OnlineSmashCountAdd();
        }
    }
    const Vector3 landing = trajectoryPrediction->GetMoveLastPos();
    // A cross shot starts and lands on different sides of x = 0: from 1.2 to -0.8 counts, from 1.2
    // to 0.3 does not. Exactly 0 belongs to the positive side.
    if ((path[0].x >= 0.0f) != (landing.x >= 0.0f)) stored_value::Raise(SaveData::PlayDataCrossCount, SaveData::SetPlayDataCrossCount);
}

void Shuttle::ModelColorChange(platform::Color color) {
    for (platform::Renderer* renderer : shuttleColorChangeRenderer) {
        if (renderer != nullptr) renderer->SetColor(color);
    }
}

void Shuttle::FreezeBody() {
    if (myRd == nullptr) return;
    myRd->SetVelocity(Vector3::Zero());
    myRd->SetAngularVelocity(Vector3::Zero());
    // Without colliders the body is only stopped; it is not made kinematic.
    if (colliders.empty()) return;
    myRd->SetKinematic(true);
    for (platform::Collider* collider : colliders) {
        if (collider != nullptr) collider->SetEnabled(false);
    }
}

// Every switch starts from a frozen body and cleared net flags, so passing false is also the way
// to reset after a fall.
void Shuttle::ShuttleRigidChange(bool net) {
    FreezeBody();
    isNet = false;
    netFallLanded = false;
    if (!HasPhysics()) {
        if (net) {
            // Nothing to fall with: the shuttle flies on through the net.
            platform::Log::Error("Shuttle: no body or colliders for a fall onto the net");
            follower.SetMoveCheck(true);
        }
        return;
    }
    if (!net) return;
    isNet = true;
    // Stops path flight, so the follower and the physics body do not both move the shuttle.
    follower.Stop();
    Show(shuttleNetEffe, true);
    // The fall starts exactly where the shuttle met the net.
    myRd->SetPosition(GetTransform().Position());
    myRd->SetRotation(GetTransform().Rotation());
    // Released only once the body is in place, so the simulation does not start from an old
    // position.
    myRd->SetKinematic(false);
    for (platform::Collider* collider : colliders) {
        if (collider != nullptr) collider->SetEnabled(true);
    }
    // Back towards the hitter.
    const float k = follower.NetKnockBack();
    myRd->AddImpulse({0.0f, 0.0f, k});
    // The spin is tied to the push: a k of -0.02 gives -12 about x, and a weaker knock-back turns
    // the shuttle less.
    myRd->AddAngularImpulse({kNetSpinPerImpulse * k, 0.0f, 0.0f});
    // Starts the clock for the time limit in NetFallLanded.
    netFallStart = platform::Time::ElapsedTime();
}
