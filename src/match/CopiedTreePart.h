#pragma once

#include <algorithm>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/Transform.h"

// Copying an object tree copies its components' references as they are, so a copy's reference
// to a part of its own tree would still point into the original. This finds the part at the
// same place in the copy. A part outside the original's tree (or none) is kept as it is.
template <typename T>
platform::Handle<T> CopiedTreePart(const platform::GameObject& original, platform::GameObject& copy,
                                   const platform::Handle<T>& part) {
    if (!part) return part;
    std::vector<int> path;
    const platform::Transform* t = &part->GetGameObject().GetTransform();
    for (; t && &t->GetGameObject() != &original; t = t->Parent()) path.push_back(t->GetSiblingIndex());
    if (!t) return part;
    std::reverse(path.begin(), path.end());
    platform::Transform* place = &copy.GetTransform();
    for (int index : path) {
        place = place->GetChild(index);
        if (!place) return nullptr;
    }
    return place->GetGameObject().GetComponent<T>();
}
