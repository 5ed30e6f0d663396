/*
 * Glides the camera toward a requested point while turning it to a weighted centre of its targets.
 * MoveStart stores the request and starts a wait; when that ends, MoveStartWait makes it the
 * active destination and sets moveCheck. CameraUpdate does nothing until then, and afterwards
 * moves before it turns, so the view direction is taken from the new position.
 */
#include "match/court/CameraMove.h"

#include "platform/Time.h"
#include "platform/Transform.h"

namespace {

// Component-wise blend of two rotations along the shorter way, normalised; t is clamped to
// [0, 1].
platform::Quaternion LerpRotation(platform::Quaternion a, platform::Quaternion b, float t) {
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    const float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // A quaternion and its negative are the same rotation; flipping b when the dot product is
    // negative avoids the long way round.
    const float sign = dot < 0.0f ? -1.0f : 1.0f;
    const float s = 1.0f - t;
    const platform::Quaternion blend{a.x * s + sign * b.x * t, a.y * s + sign * b.y * t, a.z * s + sign * b.z * t,
                                     a.w * s + sign * b.w * t};
    return blend.Normalized();
}

}  // namespace

void CameraMove::MoveStart(platform::Vector3 target, bool centerBack) {
    // A new request replaces one still waiting, so an older target cannot take over later.
    if (moveStartWait) StopCoroutine(moveStartWait);
    moveStartWait = {};
    moveWaitTime = centerBack ? 0.0f : kMoveWaitTime;
    // Keeps the camera's own height. The request is held apart from moveEndPos, so a move under
    // way keeps its destination during the wait.
    moveEndPosCheck = {target.x, GetTransform().Position().y, target.z};
    moveStartWait = StartCoroutine(MoveStartWait());
}

platform::Coroutine CameraMove::MoveStartWait() {
    // A wait of 0 still ends in a later frame.
    co_await platform::WaitForSeconds{moveWaitTime};
    moveCheck = false;
    moveTime = 0.0f;
    moveStartPos = GetTransform().Position();
    moveEndPos = moveEndPosCheck;
    moveCheck = true;
    moveStartWait = {};
}

void CameraMove::CameraUpdate() {
    if (!moveCheck) return;
    Move();
    TargetLook();
}

void CameraMove::Move() {
    platform::Transform& camera = GetTransform();
    const platform::Vector3 position = camera.Position();
    float rate = moveSpeed + racketSpeedStatus;
    if (moveEndPos.z < position.z) rate *= backSpeedFix;
    // Each step starts from the current position, so the camera slows as it nears: a rate of 2 and
    // a frame of 0.02 s cover 4% of the remaining distance.
    camera.SetPosition(platform::Vector3::Lerp(position, moveEndPos, rate * platform::Time::DeltaTime()));
}

void CameraMove::TargetLook() {
    platform::Vector3 weighted;
    float weights = 0.0f;
    for (std::size_t i = 0; i < targetObjes.size(); ++i) {
        const platform::GameObject* target = targetObjes[i].Get();
        if (!target) continue;
        // The first slot counts three times: targets at x 0 and 4 give a look point at x 1.
        const float weight = i == 0 ? 3.0f : 1.0f;
        weighted += target->GetTransform().Position() * weight;
        weights += weight;
    }
    // With no target left the rotation stays, and a division by zero is avoided.
    if (weights == 0.0f) return;
    const platform::Vector3 lookPoint = weighted / weights;

    platform::Transform& camera = GetTransform();
    const platform::Vector3 position = camera.Position();
    // This is a blend fraction that grows with distance; LerpRotation limits it to 1, so the turn
    // cannot overshoot.
    angleSpeed = angleMoveSpeed * platform::Vector3::Distance(position, lookPoint) * platform::Time::DeltaTime();
    setRotation = platform::Quaternion::LookRotation(lookPoint - position);
    camera.SetRotation(LerpRotation(camera.Rotation(), setRotation, angleSpeed));
}
