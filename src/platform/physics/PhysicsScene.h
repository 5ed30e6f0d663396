#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Quaternion.h"
#include "platform/Vector.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

class GameObject;

// A scene's physics: one world, stepped from the host's fixed-step hook while this component
// is enabled on an active object, and the bodies that move scene objects.
//
// Each fixed step keeps bodies and transforms in step:
//   before the step, a body takes its object's world pose when the game has moved the object
//   since the last step (a kinematic body therefore follows its object); a body whose object
//   was destroyed goes with it; bodies of inactive objects are left alone;
//   after the step, a dynamic body writes its pose into its object.
// A body the physics moved is not read back from its transform, so its pose stays exactly
// the world's and a run gives the same bytes every time.
class PhysicsScene : public Component {
public:
    PhysicsWorld& World() { return world_; }
    const PhysicsWorld& World() const { return world_; }

    // A body that moves `owner`, starting at its world pose; it lives until the object or
    // this scene goes, or DestroyBody, and its colliders go with it.
    RigidBody& CreateBody(GameObject& owner);
    void DestroyBody(RigidBody& body);
    // A collider on a body of this scene, or a free one (the floor, the net) without.
    Collider& AddCollider(const Collider& shape, RigidBody* attachTo = nullptr);

    // One physics step of h seconds (the host's hook calls it with Time::FixedDeltaTime()).
    void FixedStep(float h);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Binding {
        Handle<GameObject> owner;
        RigidBody* body;
        // The object's pose as this scene last saw or wrote it.
        Vector3 seenPosition;
        Quaternion seenRotation;
        std::vector<Collider*> colliders;
    };

    void Remember(Binding& binding);
    void Destroy(Binding& binding);

    PhysicsWorld world_;
    std::vector<Binding> bindings_;
    int hookId_ = 0;
};

}  // namespace platform
