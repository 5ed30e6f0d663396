/*
 * Holds the setters and impulses that change a body between steps, and the contact list the world
 * fills during one. Impulses act on dynamic bodies only. Each spin change made here ends in
 * ClampSpin, which keeps the spin within its limit.
 */
#include "platform/physics/RigidBody.h"

#include <algorithm>

namespace platform {

namespace {
// Inertia of a solid ball: 2/5 m r^2, for the default radius of 0.1 m.
constexpr float kDefaultInertiaPerMass = 0.4f * 0.1f * 0.1f;
// Mass and inertia stay positive so impulses never divide by zero.
constexpr float kSmallestMass = 1e-6f;
}  // namespace

void RigidBody::SetAngularVelocity(Vector3 angularVelocity) {
    angularVelocity_ = angularVelocity;
    ClampSpin();
}

// Restarts the rest time but leaves both velocities as they were.
void RigidBody::SetKinematic(bool kinematic) {
    kinematic_ = kinematic;
    restSeconds_ = 0.0f;
}

void RigidBody::SetMass(float mass) {
    mass_ = std::max(mass, kSmallestMass);
    // Overwrites the inertia, so SetInertia must come after SetMass. A mass of 0.5 gives 0.002.
    inertia_ = mass_ * kDefaultInertiaPerMass;
}

void RigidBody::SetInertia(float inertia) { inertia_ = std::max(inertia, kSmallestMass); }

void RigidBody::SetMaxAngularVelocity(float value) {
    maxAngularVelocity_ = std::max(value, 0.0f);
    ClampSpin();
}

void RigidBody::AddImpulse(Vector3 impulse) {
    if (kinematic_) return;
    velocity_ += impulse / mass_;
    restSeconds_ = 0.0f;
}

void RigidBody::AddAngularImpulse(Vector3 angularImpulse) {
    if (kinematic_) return;
    angularVelocity_ += angularImpulse / inertia_;
    ClampSpin();
}

void RigidBody::ClampSpin() {
    const float spin = angularVelocity_.Magnitude();
    // Scaling keeps the spin axis. The limit is not negative, so spin is above zero when it
    // divides.
    if (spin > maxAngularVelocity_) angularVelocity_ *= maxAngularVelocity_ / spin;
}

bool RigidBody::Touched(const Collider& collider) const {
    return std::find(contacts_.begin(), contacts_.begin() + static_cast<std::ptrdiff_t>(contactCount_), &collider) !=
           contacts_.begin() + static_cast<std::ptrdiff_t>(contactCount_);
}

void RigidBody::RecordContact(const Collider& collider) {
    // A full list drops further contacts from the record only; the world still resolves them.
    if (contactCount_ < kMaxContacts && !Touched(collider)) contacts_[contactCount_++] = &collider;
}

void RigidBody::SetRest(float speed, float seconds) {
    restSpeed_ = std::max(speed, 0.0f);
    restTime_ = std::max(seconds, 0.0f);
}

}  // namespace platform
