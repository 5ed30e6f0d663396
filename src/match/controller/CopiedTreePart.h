#pragma once

#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/Transform.h"
#include "platform/TreePath.h"

// The part at the same place in the copy as part has in the original. A part outside the
// original's tree (or none) is kept as it is.
template <typename T>
platform::Handle<T> CopiedTreePart(const platform::GameObject& original, platform::GameObject& copy,
                                   const platform::Handle<T>& part) {
    if (!part) return part;
    const auto path = platform::TreePathBelow(original.GetTransform(), &part->GetGameObject().GetTransform());
    if (!path) return part;
    platform::Transform* place = platform::TreePathFind(copy.GetTransform(), *path);
    if (!place) return nullptr;
    return place->GetGameObject().GetComponent<T>();
}
