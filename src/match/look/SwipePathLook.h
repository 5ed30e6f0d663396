#pragma once

#include <array>

#include "platform/Component.h"
#include "platform/Vector.h"

namespace platform {
class Camera;
class LineDisplay;
}  // namespace platform

// The finger's path while it is on the screen in a match: a fading ribbon just in front of the
// main camera through the last points the pointer passed, so a newcomer sees the swipe they
// made cross (or miss) the shuttle. Cleared when the finger lifts. Reads the input, never
// takes it.
class SwipePathLook : public platform::Component {
public:
    static constexpr int kPoints = 12;
    // How far in front of the camera the path is drawn, in metres: just past its near plane.
    static constexpr float kDistance = 1.0f;

    static SwipePathLook* Dress(platform::Camera& camera);

    platform::Camera* camera = nullptr;
    platform::LineDisplay* line = nullptr;

    void LateUpdate() override;

private:
    std::array<platform::Vector3, kPoints> points_{};
    int count_ = 0;
};
