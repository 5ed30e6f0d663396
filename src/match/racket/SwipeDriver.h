#pragma once

#include <vector>

#include "platform/Vector.h"

namespace platform {
class Camera;
class InputState;
}  // namespace platform

// What a scripted player wants of one swipe.
struct SwipeIntent {
    enum class Vertical { Flat, Up, Down };
    // Sideways rate -1 (all the way left) to 1 (all the way right); 0 straight at the shuttle.
    float sideRate = 0.0f;
    // Depth rate 0 (just over the net) to 1 (the back of the court); not read for a flat
    // swipe, which always aims at mid-court.
    float depthRate = 0.5f;
    // Up: the high passing height; Down: the low one; Flat: the normal one at mid-court depth.
    Vertical vertical = Vertical::Up;
};

// The pointer for one frame: where it is and whether it is held.
struct PointerSample {
    platform::Vector2 position;
    bool held = false;
};

// Plays the player's finger for tests and scripted runs: turns a swipe intent into the pointer
// timeline (press, drag through the shuttle's screen point, release) that the player's racket
// reads as exactly that shot. The swipe lasts kSwipeFrames frames; the drag passes the
// shuttle's screen point at its middle frame, so the swipe ray crosses the shuttle's touch
// collider, and is released before the 0.2 s cut-off, so its length and time are the planned
// ones. The press must come while the shuttle is within reach.
class SwipeDriver {
public:
    static constexpr int kSwipeFrames = 6;

    SwipeDriver(const platform::Camera& interfaceCamera, const platform::Camera& mainCamera,
                float frameTime = 1.0f / 60.0f);

    // The swipe in the interface camera's world units (x right, y up) for this intent.
    platform::Vector2 SwipeVector(const SwipeIntent& intent) const;
    float SwipeSeconds() const { return frameTime_ * static_cast<float>(kSwipeFrames); }

    // Starts a swipe; Next then gives one sample per frame until the release.
    void Start(const SwipeIntent& intent);
    bool Active() const { return frame_ <= kSwipeFrames && started_; }
    // The sample for the coming frame, aimed at where the shuttle is now (it may move during
    // the swipe). After the release it gives the released pointer.
    PointerSample Next(platform::Vector3 shuttleWorld);
    // The whole timeline for a shuttle that stays where it is.
    std::vector<PointerSample> Plan(const SwipeIntent& intent, platform::Vector3 shuttleWorld);

    // Feeds a sample to the host's input before the frame's step.
    static void Apply(platform::InputState& input, const PointerSample& sample);

private:
    // The screen-pixel offset of an interface-world vector at a screen point.
    platform::Vector2 ScreenOffset(platform::Vector2 atScreen, platform::Vector2 interfaceVector) const;

    const platform::Camera* interfaceCamera_;
    const platform::Camera* mainCamera_;
    float frameTime_;
    platform::Vector2 swipe_;
    int frame_ = 0;
    bool started_ = false;
    PointerSample last_;
};
