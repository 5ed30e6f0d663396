#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "platform/Vector.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"

namespace platform {

struct RaycastHit {
    const Collider* collider = nullptr;
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;
};

// The game's small deterministic physics: bodies switched between kinematic and dynamic,
// impulses, gravity, contacts of dynamic bodies against the other colliders, and ray casts.
// The host calls Step with its fixed step from its fixed-step hook; the same calls give the
// same bytes on every run. Creating bodies and colliders allocates; Step and Raycast do not.
//
// Contacts: a dynamic body collides through its sphere colliders, against every enabled
// collider that is free or belongs to a kinematic body (the floor, the net, the rackets).
// Dynamic bodies do not collide with each other.
class PhysicsWorld {
public:
    static constexpr std::uint32_t kAllLayers = 0xffffffffu;

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Vector3 Gravity() const { return gravity_; }
    void SetGravity(Vector3 gravity) { gravity_ = gravity; }

    // Bodies and colliders live until destroyed or until the world goes; references stay
    // valid until then.
    RigidBody& CreateBody();
    void DestroyBody(RigidBody& body);  // its colliders become free colliders at their last pose
    Collider& AddCollider(const Collider& shape, RigidBody* attachTo = nullptr);
    void DestroyCollider(Collider& collider);

    // Advances every dynamic body by h seconds: gravity, drag, motion, then contacts.
    void Step(float h);

    // The nearest enabled collider on a layer of the mask that the ray enters, from `origin`
    // along `direction` (any length), no farther than maxDistance (unbounded by default).
    // A ray starting inside a shape does not hit that shape; a plane is hit from its front.
    std::optional<RaycastHit> Raycast(Vector3 origin, Vector3 direction, std::uint32_t layerMask = kAllLayers,
                                      float maxDistance = std::numeric_limits<float>::infinity()) const;

private:
    void Integrate(RigidBody& body, float h) const;
    void ResolveContacts(RigidBody& body, Vector3 previous, float h);

    Vector3 gravity_;
    std::vector<std::unique_ptr<RigidBody>> bodies_;
    std::vector<std::unique_ptr<Collider>> colliders_;
};

}  // namespace platform
