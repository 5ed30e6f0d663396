/*
 * Manages the points of a line so that count_, not the vector's size, says how many are in use.
 * The vector only grows, and count_ never exceeds its size, so an index checked against count_ is
 * valid.
 */
#include "platform/LineDisplay.h"

namespace platform {

void LineDisplay::SetPositionCount(int count) {
    count_ = count < 0 ? 0 : count;
    if (static_cast<std::size_t>(count_) > points_.size()) points_.resize(static_cast<std::size_t>(count_));
}

void LineDisplay::SetPosition(int index, Vector3 position) {
    if (index < 0 || index >= count_) return;
    points_[static_cast<std::size_t>(index)] = position;
}

Vector3 LineDisplay::GetPosition(int index) const {
    if (index < 0 || index >= count_) return {};
    return points_[static_cast<std::size_t>(index)];
}

void LineDisplay::SetPositions(std::span<const Vector3> positions) {
    SetPositionCount(static_cast<int>(positions.size()));
    for (std::size_t i = 0; i < positions.size(); ++i) points_[i] = positions[i];
}

}  // namespace platform
