#pragma once

#include <array>

#include "platform/Component.h"
#include "platform/Vector.h"

class Shuttle;
namespace platform {
class LineDisplay;
class Renderer;
class Transform;
}  // namespace platform

// The shuttlecock as drawn: a cork and its skirt, the cork leading along the flight, in the
// colour the match gives the shuttle's model (whose own shape is no longer drawn), with a short
// fading trail behind it on fast shots. Reads the match, never writes it.
class ShuttleLook : public platform::Component {
public:
    // Metres a second above which the trail shows.
    static constexpr float kTrailSpeed = 11.0f;
    static constexpr int kTrailPoints = 8;

    static ShuttleLook* Dress(Shuttle& shuttle);

    Shuttle* shuttle = nullptr;
    platform::Renderer* model = nullptr;
    platform::Transform* cock = nullptr;
    platform::Renderer* skirt = nullptr;
    platform::LineDisplay* trail = nullptr;

    void LateUpdate() override;

private:
    std::array<platform::Vector3, kTrailPoints> trailPoints_{};
    int trailCount_ = 0;
    platform::Vector3 last_;
    platform::Vector3 heading_{0.0f, -1.0f, 0.0f};
    bool started_ = false;
};
