/*
 * Produces a swipe as one pointer sample per frame. Start turns the intent into a vector in
 * interface units, Next converts that vector to pixels around the shuttle's current screen point
 * and advances the frame, and Plan runs both to the end. The vector and the frame counter are kept
 * between calls, so Next needs a Start before it.
 */
#include "match/racket/SwipeDriver.h"

#include <algorithm>
#include <cmath>

#include "platform/Camera.h"
#include "platform/Input.h"

using platform::Vector2;
using platform::Vector3;

namespace {

// The racket's swipe scale: rates are speeds in interface units per second over 20, and a
// vertical length below 0.5 is flat (PlayerAimCheck).
constexpr float kSpeedTop = 20.0f;
constexpr float kFlatLength = 0.5f;
// The frame at which the drag passes the shuttle.
constexpr int kCrossingFrame = SwipeDriver::kSwipeFrames / 2;

}  // namespace

// Only the cameras' addresses are kept, so both cameras must outlive the driver.
SwipeDriver::SwipeDriver(const platform::Camera& interfaceCamera, const platform::Camera& mainCamera,
                         float frameTime)
    : interfaceCamera_(&interfaceCamera), mainCamera_(&mainCamera), frameTime_(frameTime) {}

Vector2 SwipeDriver::SwipeVector(const SwipeIntent& intent) const {
    const float seconds = SwipeSeconds();
    // At 60 frames per second the swipe takes 0.1 s, so a side rate of 0.5 gives 0.5 * 20 * 0.1 =
    // 1 unit.
    const float side = std::clamp(intent.sideRate, -1.0f, 1.0f) * kSpeedTop * seconds;
    float vertical = 0.0f;
    if (intent.vertical != SwipeIntent::Vertical::Flat) {
        // The flat limit is the base length, so even depth rate 0 reaches 0.5; at 0.1 s a rate of
        // 0.5 gives 1.5.
        const float length = kFlatLength + std::clamp(intent.depthRate, 0.0f, 1.0f) * kSpeedTop * seconds;
        vertical = intent.vertical == SwipeIntent::Vertical::Up ? length : -length;
    }
    return {side, vertical};
}

Vector2 SwipeDriver::ScreenOffset(Vector2 atScreen, Vector2 interfaceVector) const {
    // Going through world space and back lets the camera supply the scale from units to pixels.
    const Vector3 from = interfaceCamera_->ScreenToWorldPoint({atScreen.x, atScreen.y, 0.0f});
    const Vector3 to = from + Vector3{interfaceVector.x, interfaceVector.y, 0.0f};
    const Vector3 screenTo = interfaceCamera_->WorldToScreenPoint(to);
    return {screenTo.x - atScreen.x, screenTo.y - atScreen.y};
}

void SwipeDriver::Start(const SwipeIntent& intent) {
    swipe_ = SwipeVector(intent);
    frame_ = 0;
    started_ = true;
}

PointerSample SwipeDriver::Next(Vector3 shuttleWorld) {
    if (!Active()) return {last_.position, false};
    const Vector3 onScreen = mainCamera_->WorldToScreenPoint(shuttleWorld);
    const Vector2 shuttleScreen{onScreen.x, onScreen.y};
    const Vector2 whole = ScreenOffset(shuttleScreen, swipe_);
    // The share runs from -0.5 at frame 0 through 0 at frame 3 to 0.5 at frame 6, so the samples
    // span the whole vector. Frames 0 to 5 are held and frame 6 is the release.
    const float share = static_cast<float>(frame_ - kCrossingFrame) / static_cast<float>(kSwipeFrames);
    last_ = {shuttleScreen + whole * share, frame_ < kSwipeFrames};
    ++frame_;
    return last_;
}

std::vector<PointerSample> SwipeDriver::Plan(const SwipeIntent& intent, Vector3 shuttleWorld) {
    // This replaces a swipe in progress and leaves the driver finished. The result has seven
    // samples: six held and the release.
    Start(intent);
    std::vector<PointerSample> samples;
    while (Active()) samples.push_back(Next(shuttleWorld));
    return samples;
}

void SwipeDriver::Apply(platform::InputState& input, const PointerSample& sample) {
    input.SetPointer(sample.position, sample.held);
}
