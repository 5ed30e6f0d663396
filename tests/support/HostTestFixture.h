#pragma once

#include <memory>

#include "platform/GameObject.h"
#include "platform/Host.h"
#include "platform/Vector.h"
#include "support/GameTestFixture.h"

// A game test with a running headless host: fixed frames of 1/60 s, a 1080 x 1920 screen and
// the game's asset folder. The host is torn down before the statics are reset.
class HostTestFixture : public GameTestFixture {
protected:
    static constexpr double FrameTime = 1.0 / 60.0;

    void SetUp() override;
    void TearDown() override;

    // A fresh host in place of the running one (for tables of cases).
    void RestartHost();
    // Runs frames of FrameTime each.
    void Step(int frames = 1);
    // Runs as many whole frames as fit in the seconds (rounded to the nearest frame).
    void StepSeconds(double seconds);
    // Pointer down at the point for one frame, then up at the same point for one frame.
    void Tap(platform::Vector2 screenPoint);
    // Taps the centre of the object's rectangle (it needs a ui::RectTransform).
    void TapObject(platform::GameObject& object);
    void PressAt(platform::Vector2 screenPoint);
    void ReleaseAt(platform::Vector2 screenPoint);

    std::unique_ptr<platform::Host> host;
};
