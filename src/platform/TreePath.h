#pragma once

#include <optional>
#include <vector>

namespace platform {

class Transform;

// Copying an object tree copies its components' references as they are, so a copy's reference
// to a part of its own tree still points into the original. A part is found again in the copy
// by its place in the tree: the sibling indices from the root down to it.

// The path from root down to part ({} for root itself), or nothing when part is null or lies
// outside root's tree.
std::optional<std::vector<int>> TreePathBelow(const Transform& root, const Transform* part);
// The transform at that path below root, or null when the tree has no such place.
Transform* TreePathFind(Transform& root, const std::vector<int>& path);

}  // namespace platform
