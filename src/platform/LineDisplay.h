#pragma once

#include <span>
#include <vector>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Vector.h"

namespace platform {

// A polyline drawn through points (the predicted path of the shuttle). Points are world
// positions unless useWorldSpace is off, then local to the object. The point list keeps its
// room when it shrinks, so redrawing a path each frame does not allocate.
class LineDisplay : public CopyableComponent<LineDisplay> {
public:
    int PositionCount() const { return count_; }
    void SetPositionCount(int count);
    // Out-of-range indices are ignored (reads give zero).
    void SetPosition(int index, Vector3 position);
    Vector3 GetPosition(int index) const;
    void SetPositions(std::span<const Vector3> positions);
    std::span<const Vector3> Positions() const { return {points_.data(), static_cast<std::size_t>(count_)}; }

    float StartWidth() const { return startWidth_; }
    float EndWidth() const { return endWidth_; }
    void SetWidths(float start, float end) {
        startWidth_ = start;
        endWidth_ = end;
    }
    Color StartColor() const { return startColor_; }
    Color EndColor() const { return endColor_; }
    void SetColors(Color start, Color end) {
        startColor_ = start;
        endColor_ = end;
    }
    bool UseWorldSpace() const { return useWorldSpace_; }
    void SetUseWorldSpace(bool world) { useWorldSpace_ = world; }

private:
    std::vector<Vector3> points_;
    int count_ = 0;
    float startWidth_ = 0.1f;
    float endWidth_ = 0.1f;
    Color startColor_ = Color::White();
    Color endColor_ = Color::White();
    bool useWorldSpace_ = true;
};

}  // namespace platform
