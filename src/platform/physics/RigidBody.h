#pragma once

#include <array>
#include <cstddef>

#include "platform/Quaternion.h"
#include "platform/Vector.h"

namespace platform {

class Collider;

// A body the physics world moves. A kinematic body stays where the game puts it (and its
// colliders block dynamic bodies); a dynamic body falls, spins and collides.
class RigidBody {
public:
    // The most colliders a body remembers touching in one step.
    static constexpr std::size_t kMaxContacts = 4;

    Vector3 Position() const { return position_; }
    void SetPosition(Vector3 position) { position_ = position; }
    Quaternion Rotation() const { return rotation_; }
    void SetRotation(Quaternion rotation) { rotation_ = rotation; }

    Vector3 Velocity() const { return velocity_; }
    void SetVelocity(Vector3 velocity) { velocity_ = velocity; }
    // Radians per second about each world axis.
    Vector3 AngularVelocity() const { return angularVelocity_; }
    void SetAngularVelocity(Vector3 angularVelocity);

    bool IsKinematic() const { return kinematic_; }
    void SetKinematic(bool kinematic);
    bool UseGravity() const { return useGravity_; }
    void SetUseGravity(bool useGravity) { useGravity_ = useGravity; }

    float Mass() const { return mass_; }
    void SetMass(float mass);
    // Scalar moment of inertia (a ball's); defaults to a solid ball of radius 0.1 m.
    float Inertia() const { return inertia_; }
    void SetInertia(float inertia);
    // Share of speed (and spin) lost per second, applied per step as in the flight formula.
    float Drag() const { return drag_; }
    void SetDrag(float drag) { drag_ = drag; }
    float AngularDrag() const { return angularDrag_; }
    void SetAngularDrag(float angularDrag) { angularDrag_ = angularDrag; }
    // Spin is never faster than this; a large rotational impulse only sets the spin to it.
    float MaxAngularVelocity() const { return maxAngularVelocity_; }
    void SetMaxAngularVelocity(float value);

    // Instant change of velocity by impulse / mass (ignored while kinematic).
    void AddImpulse(Vector3 impulse);
    // Instant change of spin by angular impulse / inertia (ignored while kinematic).
    void AddAngularImpulse(Vector3 angularImpulse);

    // Colliders touched during the last step.
    std::size_t ContactCount() const { return contactCount_; }
    const Collider* Contact(std::size_t index) const { return contacts_[index]; }
    bool Touched(const Collider& collider) const;

    // At rest: touching something and slower than RestSpeed for RestTime seconds running.
    bool IsResting() const { return restSeconds_ >= restTime_; }
    float RestSpeed() const { return restSpeed_; }
    float RestTime() const { return restTime_; }
    void SetRest(float speed, float seconds);

private:
    friend class PhysicsWorld;

    void ClampSpin();
    void RecordContact(const Collider& collider);

    Vector3 position_;
    Quaternion rotation_;
    Vector3 velocity_;
    Vector3 angularVelocity_;
    bool kinematic_ = false;
    bool useGravity_ = true;
    float mass_ = 1.0f;
    float inertia_ = 0.004f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    float maxAngularVelocity_ = 7.0f;
    float restSpeed_ = 0.02f;
    float restTime_ = 0.25f;
    float restSeconds_ = 0.0f;
    std::array<const Collider*, kMaxContacts> contacts_{};
    std::size_t contactCount_ = 0;
};

}  // namespace platform
