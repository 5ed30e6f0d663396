/*
 * Ties physics bodies to scene objects through a list of bindings, each holding an object, its
 * body, the body's colliders and the pose last seen. FixedStep copies moved objects into their
 * bodies, steps the world, then writes dynamic bodies back. The host drives it between OnEnable
 * and OnDisable.
 */
#include "platform/physics/PhysicsScene.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Host.h"

namespace platform {

namespace {
// The comparison has no tolerance, so the smallest move by the game counts; q and -q count as
// different although they turn alike.
bool SamePose(Vector3 p, Quaternion q, Vector3 seenP, Quaternion seenQ) {
    return p.x == seenP.x && p.y == seenP.y && p.z == seenP.z && q.x == seenQ.x && q.y == seenQ.y &&
           q.z == seenQ.z && q.w == seenQ.w;
}
}  // namespace

RigidBody& PhysicsScene::CreateBody(GameObject& owner) {
    RigidBody& body = world_.CreateBody();
    body.SetPosition(owner.GetTransform().Position());
    body.SetRotation(owner.GetTransform().Rotation());
    Binding binding{Handle<GameObject>(&owner), &body, {}, {}, {}};
    Remember(binding);
    bindings_.push_back(binding);
    return body;
}

void PhysicsScene::DestroyBody(RigidBody& body) {
    for (auto it = bindings_.begin(); it != bindings_.end(); ++it) {
        if (it->body != &body) continue;
        Destroy(*it);
        bindings_.erase(it);
        return;
    }
}

Collider& PhysicsScene::AddCollider(const Collider& shape, RigidBody* attachTo) {
    Collider& collider = world_.AddCollider(shape, attachTo);
    for (auto& binding : bindings_) {
        // A free collider has a null attachTo, which matches no binding, so it does not go away
        // with an object.
        if (binding.body == attachTo) binding.colliders.push_back(&collider);
    }
    return collider;
}

void PhysicsScene::Destroy(Binding& binding) {
    // Colliders go first: the world's DestroyBody would otherwise turn them into free colliders
    // that stay behind.
    for (Collider* collider : binding.colliders) world_.DestroyCollider(*collider);
    world_.DestroyBody(*binding.body);
}

void PhysicsScene::Remember(Binding& binding) {
    const Transform& t = binding.owner->GetTransform();
    binding.seenPosition = t.Position();
    binding.seenRotation = t.Rotation();
}

void PhysicsScene::FixedStep(float h) {
    for (auto it = bindings_.begin(); it != bindings_.end();) {
        if (!it->owner) {
            Destroy(*it);
            it = bindings_.erase(it);
            continue;
        }
        GameObject& owner = *it->owner;
        if (owner.ActiveInHierarchy()) {
            const Transform& t = owner.GetTransform();
            const Vector3 p = t.Position();
            const Quaternion q = t.Rotation();
            if (!SamePose(p, q, it->seenPosition, it->seenRotation)) {
                it->body->SetPosition(p);
                it->body->SetRotation(q);
                it->seenPosition = p;
                it->seenRotation = q;
            }
        }
        ++it;
    }
    world_.Step(h);
    for (auto& binding : bindings_) {
        GameObject& owner = *binding.owner;
        if (binding.body->IsKinematic() || !owner.ActiveInHierarchy()) continue;
        owner.GetTransform().SetPosition(binding.body->Position());
        owner.GetTransform().SetRotation(binding.body->Rotation());
        // Stores what the transform reports after the write, not the body's own values. If the
        // transform rounds the pose, the next step still sees no move and leaves the body as it
        // is.
        Remember(binding);
    }
}

void PhysicsScene::OnEnable() {
    hookId_ = GetGameObject().GetHost().AddFixedStepCallback([this](float h) { FixedStep(h); });
}

void PhysicsScene::OnDisable() {
    // Zero stands for no hook, so a second call removes nothing.
    if (hookId_ != 0) GetGameObject().GetHost().RemoveFixedStepCallback(hookId_);
    hookId_ = 0;
}

}  // namespace platform
