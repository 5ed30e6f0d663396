/*
 * Moves dynamic bodies and answers ray casts against the same colliders. For each body, Step
 * clears the contact list, integrates velocity and pose, then lets ResolveContacts push its
 * spheres out of what they overlap and change the velocity. The SphereAgainst functions return a
 * normal and a depth, and RayEntry returns a distance and a normal. Bodies and colliders are
 * visited in the order they were added, and since each contact moves the body before the next
 * test, that order affects the result.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

struct Contact {
    Vector3 normal;  // out of the other shape, towards the sphere
    float depth;
};

// The distance is signed, so a centre behind the plane is still pushed to the front: at -0.3 with
// radius 0.1 the depth is 0.4. The plane has no thickness and no far side to leave by.
std::optional<Contact> SphereAgainstPlane(Vector3 c, float r, const Collider& plane) {
    const Vector3 n = plane.WorldRotation().Rotate(plane.Normal());
    const float distance = Dot(c - plane.WorldCenter(), n);
    if (distance >= r) return std::nullopt;
    return Contact{n, r - distance};
}

std::optional<Contact> SphereAgainstSphere(Vector3 c, float r, const Collider& other) {
    const Vector3 offset = c - other.WorldCenter();
    const float reach = r + other.Radius();
    const float d2 = offset.SqrMagnitude();
    if (d2 >= reach * reach) return std::nullopt;
    const float d = std::sqrt(d2);
    // Coinciding centres give no direction and would divide by zero, so the sphere leaves upwards.
    const Vector3 n = d > 0.0f ? offset / d : Vector3::Up();
    return Contact{n, reach - d};
}

// A sphere whose centre got inside the box leaves along the axis of least penetration: through
// the face it was outside of before this step (it went in too fast), or, when it was already
// inside (put there by the game), through the face it moves towards, so a body knocked out of
// a thin wall leaves on the side it was knocked to.
std::optional<Contact> SphereAgainstBox(Vector3 c, float r, Vector3 previous, Vector3 velocity, const Collider& box) {
    const Quaternion rotation = box.WorldRotation();
    const Quaternion inverse = rotation.Conjugate();
    const Vector3 local = inverse.Rotate(c - box.WorldCenter());
    const Vector3 e = box.HalfExtents();
    // In the box's own frame the nearest point is a clamp per axis. A centre outside leaves a
    // nonzero offset, which gives the normal; a centre inside or exactly on a face leaves zero and
    // needs the face search below.
    const Vector3 closest{std::clamp(local.x, -e.x, e.x), std::clamp(local.y, -e.y, e.y), std::clamp(local.z, -e.z, e.z)};
    const Vector3 offset = local - closest;
    const float d2 = offset.SqrMagnitude();
    if (d2 > 0.0f) {
        if (d2 >= r * r) return std::nullopt;
        const float d = std::sqrt(d2);
        return Contact{rotation.Rotate(offset / d), r - d};
    }
    const Vector3 localBefore = inverse.Rotate(previous - box.WorldCenter());
    const Vector3 localVelocity = inverse.Rotate(velocity);
    // Returns the sign of the exit face on one axis. With no earlier outside position and no speed
    // along the axis, the nearer face wins, and the exact middle counts as positive.
    auto side = [](float before, float extent, float moving, float position) {
        if (std::fabs(before) > extent) return before > 0.0f ? 1.0f : -1.0f;
        if (moving != 0.0f) return moving > 0.0f ? 1.0f : -1.0f;
        return position < 0.0f ? -1.0f : 1.0f;
    };
    const float px = e.x - std::fabs(local.x);
    const float py = e.y - std::fabs(local.y);
    const float pz = e.z - std::fabs(local.z);
    Vector3 n;
    float depth;
    // Ties go to x, then y. The depth runs to the chosen face, which may be the farther one: with
    // extent 0.5, local x 0.3 and radius 0.1 it is 0.3 towards +x but 0.9 towards -x.
    if (px <= py && px <= pz) {
        n = {side(localBefore.x, e.x, localVelocity.x, local.x), 0, 0};
        depth = e.x - n.x * local.x + r;
    } else if (py <= pz) {
        n = {0, side(localBefore.y, e.y, localVelocity.y, local.y), 0};
        depth = e.y - n.y * local.y + r;
    } else {
        n = {0, 0, side(localBefore.z, e.z, localVelocity.z, local.z)};
        depth = e.z - n.z * local.z + r;
    }
    return Contact{rotation.Rotate(n), depth};
}

std::optional<Contact> SphereAgainst(Vector3 c, float r, Vector3 previous, Vector3 velocity, const Collider& other) {
    switch (other.Shape()) {
        case ColliderShape::Plane:
            return SphereAgainstPlane(c, r, other);
        case ColliderShape::Sphere:
            return SphereAgainstSphere(c, r, other);
        case ColliderShape::Box:
            return SphereAgainstBox(c, r, previous, velocity, other);
    }
    return std::nullopt;
}

// Entry distance of a ray (unit direction) into a shape; none when it misses or starts inside.
std::optional<float> RayEntry(Vector3 origin, Vector3 dir, const Collider& shape, Vector3& normal) {
    const Vector3 center = shape.WorldCenter();
    switch (shape.Shape()) {
        case ColliderShape::Plane: {
            const Vector3 n = shape.WorldRotation().Rotate(shape.Normal());
            const float facing = Dot(dir, n);
            const float height = Dot(origin - center, n);
            // Rays parallel to the plane or leaving it are dropped here, which also keeps the
            // division below from meeting zero. From height 2 with facing -0.5 the distance is 4.
            if (facing >= 0.0f || height < 0.0f) return std::nullopt;
            normal = n;
            return height / -facing;
        }
        case ColliderShape::Sphere: {
            // Measured from the point of closest approach, so a far origin keeps its precision.
            const Vector3 m = origin - center;
            const float r = shape.Radius();
            // An origin on the surface counts as inside. Otherwise, head on from 5 m at radius
            // 0.5, along is 5, miss2 is 0 and the entry distance 4.5.
            if (m.SqrMagnitude() <= r * r) return std::nullopt;
            const float along = -Dot(m, dir);
            if (along < 0.0f) return std::nullopt;
            const float miss2 = (m + dir * along).SqrMagnitude();
            if (miss2 > r * r) return std::nullopt;
            const float t = along - std::sqrt(r * r - miss2);
            normal = (origin + dir * t - center).Normalized();
            return t;
        }
        case ColliderShape::Box: {
            const Quaternion rotation = shape.WorldRotation();
            const Quaternion inverse = rotation.Conjugate();
            const Vector3 o = inverse.Rotate(origin - center);
            const Vector3 d = inverse.Rotate(dir);
            const Vector3 e = shape.HalfExtents();
            const float os[3] = {o.x, o.y, o.z};
            const float ds[3] = {d.x, d.y, d.z};
            const float es[3] = {e.x, e.y, e.z};
            // The ray is inside the box while it is between both faces on all three axes, so enter
            // keeps the latest entry and leave the earliest exit. From x = -2 along +x with extent
            // 0.5, they are 1.5 and 2.5, and the normal is -x.
            float enter = -std::numeric_limits<float>::infinity();
            float leave = std::numeric_limits<float>::infinity();
            int enterAxis = -1;
            float enterSign = 0.0f;
            for (int axis = 0; axis < 3; ++axis) {
                // A ray parallel to these faces never crosses them: it either misses or this axis
                // sets no limit. Dividing by zero here could give NaN.
                if (ds[axis] == 0.0f) {
                    if (std::fabs(os[axis]) > es[axis]) return std::nullopt;
                    continue;
                }
                float t0 = (-es[axis] - os[axis]) / ds[axis];
                float t1 = (es[axis] - os[axis]) / ds[axis];
                const float sign = ds[axis] > 0.0f ? -1.0f : 1.0f;
                if (t0 > t1) std::swap(t0, t1);
                if (t0 > enter) {
                    enter = t0;
                    enterAxis = axis;
                    enterSign = sign;
                }
                leave = std::min(leave, t1);
            }
            // An entry after the exit is a miss; a negative entry means the origin is inside or
            // the box lies behind.
            if (enterAxis < 0 || enter > leave || enter < 0.0f) return std::nullopt;
            Vector3 n;
            (enterAxis == 0 ? n.x : enterAxis == 1 ? n.y : n.z) = enterSign;
            normal = rotation.Rotate(n);
            return enter;
        }
    }
    return std::nullopt;
}

}  // namespace

PhysicsWorld::PhysicsWorld() : gravity_{0.0f, -9.81f, 0.0f} {}
PhysicsWorld::~PhysicsWorld() = default;

RigidBody& PhysicsWorld::CreateBody() {
    bodies_.push_back(std::make_unique<RigidBody>());
    return *bodies_.back();
}

void PhysicsWorld::DestroyBody(RigidBody& body) {
    for (auto& collider : colliders_) {
        if (collider->body_ != &body) continue;
        // The pose is copied before the body is erased. The center stays an offset, so WorldCenter
        // gives the same point as before.
        collider->position_ = body.Position();
        collider->rotation_ = body.Rotation();
        collider->body_ = nullptr;
    }
    std::erase_if(bodies_, [&](const auto& b) { return b.get() == &body; });
}

Collider& PhysicsWorld::AddCollider(const Collider& shape, RigidBody* attachTo) {
    colliders_.push_back(std::make_unique<Collider>(shape));
    colliders_.back()->body_ = attachTo;
    return *colliders_.back();
}

void PhysicsWorld::DestroyCollider(Collider& collider) {
    for (auto& body : bodies_) {
        auto& contacts = body->contacts_;
        // Drops the pointer from the used part of each contact list before the collider is freed,
        // so Touched never compares against a dead one. The other contacts keep their order.
        const auto end = std::remove(contacts.begin(), contacts.begin() + static_cast<std::ptrdiff_t>(body->contactCount_), &collider);
        body->contactCount_ = static_cast<std::size_t>(end - contacts.begin());
    }
    std::erase_if(colliders_, [&](const auto& c) { return c.get() == &collider; });
}

void PhysicsWorld::Step(float h) {
    // Written as a negation so that NaN is refused too. A refused step keeps the previous
    // contacts.
    if (!(h > 0.0f) || !std::isfinite(h)) return;
    for (auto& body : bodies_) {
        body->contactCount_ = 0;
        if (body->kinematic_) continue;
        const Vector3 previous = body->position_;
        Integrate(*body, h);
        ResolveContacts(*body, previous, h);
    }
}

void PhysicsWorld::Integrate(RigidBody& body, float h) const {
    if (body.useGravity_) body.velocity_ += gravity_ * h;
    // Clamped so that a large h times drag stops the body instead of reversing it; 0.02 s at drag
    // 1 keeps 0.98 of the speed. Position then uses the new velocity.
    body.velocity_ *= std::clamp(1.0f - h * body.drag_, 0.0f, 1.0f);
    body.angularVelocity_ *= std::clamp(1.0f - h * body.angularDrag_, 0.0f, 1.0f);
    body.position_ += body.velocity_ * h;
    const Vector3 w = body.angularVelocity_;
    if (w.SqrMagnitude() > 0.0f) {
        const Quaternion spin{w.x * h * 0.5f, w.y * h * 0.5f, w.z * h * 0.5f, 0.0f};
        const Quaternion q = body.rotation_;
        const Quaternion dq = spin * q;
        // Adds half of h times the spin applied to q, a first-order step. The sum is slightly too
        // long, so it is normalized to stay a rotation.
        body.rotation_ = Quaternion{q.x + dq.x, q.y + dq.y, q.z + dq.z, q.w + dq.w}.Normalized();
    }
}

void PhysicsWorld::ResolveContacts(RigidBody& body, Vector3 previous, float h) {
    bool touching = false;
    for (const auto& own : colliders_) {
        if (own->body_ != &body || !own->enabled_ || own->shape_ != ColliderShape::Sphere) continue;
        for (const auto& other : colliders_) {
            if (!other->enabled_ || other->body_ == &body) continue;
            if (other->body_ != nullptr && !other->body_->kinematic_) continue;
            const Vector3 previousCenter = previous + body.rotation_.Rotate(own->center_);
            const auto contact = SphereAgainst(own->WorldCenter(), own->radius_, previousCenter, body.velocity_, *other);
            if (!contact) continue;
            touching = true;
            body.RecordContact(*other);
            body.position_ += contact->normal * contact->depth;
            const float normalSpeed = Dot(body.velocity_, contact->normal);
            // A body already moving away keeps its velocity; it has still been pushed out and
            // counts as touching.
            if (normalSpeed >= 0.0f) continue;
            const float bounce = (own->bounciness_ + other->bounciness_) * 0.5f;
            const float friction = (own->friction_ + other->friction_) * 0.5f;
            const Vector3 normalPart = contact->normal * normalSpeed;
            const Vector3 tangent = body.velocity_ - normalPart;
            const float tangentSpeed = tangent.Magnitude();
            // Friction can stop the slide but not reverse it. With normal speed -2, tangent speed
            // 3, bounce 0.5 and friction 0.2, slowDown is 0.6, so the body leaves at 2.4 along the
            // surface and 1 away from it.
            const float slowDown = std::min(tangentSpeed, friction * (1.0f + bounce) * -normalSpeed);
            const Vector3 keptTangent = tangentSpeed > 0.0f ? tangent * ((tangentSpeed - slowDown) / tangentSpeed) : tangent;
            body.velocity_ = keptTangent - normalPart * bounce;
        }
    }
    const bool slow = body.velocity_.Magnitude() < body.restSpeed_;
    // Counts unbroken rest: one step without contact, or at restSpeed_ or faster, starts again
    // from zero.
    body.restSeconds_ = touching && slow ? body.restSeconds_ + h : 0.0f;
}

std::optional<RaycastHit> PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, std::uint32_t layerMask,
                                                float maxDistance) const {
    const Vector3 dir = direction.Normalized();
    if (dir.SqrMagnitude() == 0.0f) return std::nullopt;
    std::optional<RaycastHit> best;
    for (const auto& collider : colliders_) {
        if (!collider->enabled_ || (collider->LayerBit() & layerMask) == 0) continue;
        Vector3 normal;
        const auto t = RayEntry(origin, dir, *collider, normal);
        // A hit at exactly maxDistance counts, and of two equal distances the collider added first
        // wins.
        if (!t || *t > maxDistance || (best && *t >= best->distance)) continue;
        best = RaycastHit{collider.get(), origin + dir * *t, normal, *t};
    }
    return best;
}

}  // namespace platform
