/*
 * Snaps the object to its target's position plus the offset, or leaves it in place when the target
 * is gone.
 */
#include "match/controller/ObjectFollow.h"

void ObjectFollow::PositionSet() {
    if (const platform::GameObject* followed = target.Get())
        GetTransform().SetPosition(followed->GetTransform().Position() + offset);
}
