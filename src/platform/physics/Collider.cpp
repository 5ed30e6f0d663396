/*
 * Builds the collision shapes and answers where each one is in the world. An attached collider
 * reads its body's pose at every query, so nothing needs updating when the body moves; a free one
 * uses its own stored pose.
 */
#include "platform/physics/Collider.h"

#include <algorithm>

#include "platform/physics/RigidBody.h"

namespace platform {

Collider Collider::Make(ColliderShape shape, Vector3 center) {
    Collider c;
    c.shape_ = shape;
    c.center_ = center;
    return c;
}

Collider Collider::Sphere(Vector3 center, float radius) {
    Collider c = Make(ColliderShape::Sphere, center);
    c.radius_ = radius;
    return c;
}

Collider Collider::Box(Vector3 center, Vector3 halfExtents) {
    Collider c = Make(ColliderShape::Box, center);
    c.halfExtents_ = halfExtents;
    return c;
}

Collider Collider::Plane(Vector3 point, Vector3 normal) {
    Collider c = Make(ColliderShape::Plane, point);
    // Unit length lets contact and ray code read a dot product with the normal as a distance.
    c.normal_ = normal.Normalized();
    return c;
}

// The range keeps the shift in LayerBit inside 32 bits: 40 becomes 31 and -1 becomes 0.
void Collider::SetLayer(int layer) { layer_ = std::clamp(layer, 0, 31); }

void Collider::SetPose(Vector3 position, Quaternion rotation) {
    position_ = position;
    rotation_ = rotation;
}

Vector3 Collider::WorldCenter() const {
    if (body_ != nullptr) return body_->Position() + body_->Rotation().Rotate(center_);
    return position_ + rotation_.Rotate(center_);
}

Quaternion Collider::WorldRotation() const { return body_ != nullptr ? body_->Rotation() : rotation_; }

}  // namespace platform
