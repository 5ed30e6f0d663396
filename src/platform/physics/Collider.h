#pragma once

#include <cstdint>

#include "platform/Quaternion.h"
#include "platform/Vector.h"

namespace platform {

class RigidBody;

enum class ColliderShape { Sphere, Box, Plane };

// One collision shape. A collider attached to a body moves with it (its center is an offset
// in the body's frame); a free collider stands where its own pose puts it. Only enabled
// colliders take part in contacts and ray casts.
class Collider {
public:
    static Collider Sphere(Vector3 center, float radius);
    static Collider Box(Vector3 center, Vector3 halfExtents);
    // An endless plane through `point`; it blocks from the side its normal faces.
    static Collider Plane(Vector3 point, Vector3 normal);

    ColliderShape Shape() const { return shape_; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    // Collision layer 0..31; ray casts select layers by mask bit (1 << layer).
    int Layer() const { return layer_; }
    void SetLayer(int layer);
    std::uint32_t LayerBit() const { return 1u << static_cast<unsigned>(layer_); }

    // Surface: the share of tangential speed a contact can take away per unit of normal
    // speed, and the share of normal speed returned as bounce. Two surfaces average.
    float Friction() const { return friction_; }
    void SetFriction(float friction) { friction_ = friction; }
    float Bounciness() const { return bounciness_; }
    void SetBounciness(float bounciness) { bounciness_ = bounciness; }

    RigidBody* AttachedBody() const { return body_; }
    // Pose of a free collider (ignored while attached).
    void SetPose(Vector3 position, Quaternion rotation);

    Vector3 Center() const { return center_; }
    float Radius() const { return radius_; }
    Vector3 HalfExtents() const { return halfExtents_; }
    Vector3 Normal() const { return normal_; }

    // Where the shape is now.
    Vector3 WorldCenter() const;
    Quaternion WorldRotation() const;

private:
    friend class PhysicsWorld;

    static Collider Make(ColliderShape shape, Vector3 center);

    ColliderShape shape_ = ColliderShape::Sphere;
    bool enabled_ = true;
    int layer_ = 0;
    float friction_ = 0.6f;
    float bounciness_ = 0.0f;
    RigidBody* body_ = nullptr;
    Vector3 position_;
    Quaternion rotation_;
    Vector3 center_;
    float radius_ = 0.5f;
    Vector3 halfExtents_{0.5f, 0.5f, 0.5f};
    Vector3 normal_{0.0f, 1.0f, 0.0f};
};

}  // namespace platform
