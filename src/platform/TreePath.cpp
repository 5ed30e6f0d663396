/*
 * Records a part's place by climbing to the root, and follows such a record down again, stopping
 * with null at the first index that has no child.
 */
#include "platform/TreePath.h"

#include <algorithm>

#include "platform/Transform.h"

namespace platform {

std::optional<std::vector<int>> TreePathBelow(const Transform& root, const Transform* part) {
    std::vector<int> path;
    for (const Transform* t = part; t; t = t->Parent()) {
        if (t == &root) {
            // Gathered from the part upward, so turned round to read from the root down.
            std::reverse(path.begin(), path.end());
            return path;
        }
        path.push_back(t->GetSiblingIndex());
    }
    return std::nullopt;
}

Transform* TreePathFind(Transform& root, const std::vector<int>& path) {
    Transform* place = &root;
    for (int index : path) {
        place = place->GetChild(index);
        if (!place) return nullptr;
    }
    return place;
}

}  // namespace platform
