#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/Vector.h"

// Keeps its object at a target object's position plus an offset, every frame while enabled;
// PositionSet places it once.
class ObjectFollow : public platform::CopyableComponent<ObjectFollow> {
public:
    platform::Handle<platform::GameObject> target;
    platform::Vector3 offset;

    // Nothing when the target is gone.
    void PositionSet();

protected:
    void LateUpdate() override { PositionSet(); }
};
