/*
 * Drives a headless host in fixed frames, so time in tests depends on frames and not on the real
 * clock. The dispatcher is emptied before the host starts and after it is gone, which keeps queued
 * work from reaching the next test.
 */
#include "support/HostTestFixture.h"

#include <cmath>

#include "platform/MainThreadDispatcher.h"
#include "platform/ui/RectTransform.h"

void HostTestFixture::SetUp() {
    GameTestFixture::SetUp();
    platform::MainThreadDispatcher::Clear();
    platform::HostSettings settings;
#ifdef GAME_ASSET_DIR
    settings.assetFolder = GAME_ASSET_DIR;
#endif
    host = std::make_unique<platform::Host>(settings);
}

void HostTestFixture::RestartHost() {
    platform::HostSettings settings = host->Settings();
    // The settings are copied first because the host that holds them is destroyed before its
    // successor is made.
    host.reset();
    host = std::make_unique<platform::Host>(settings);
}

void HostTestFixture::TearDown() {
    host.reset();
    platform::MainThreadDispatcher::Clear();
    GameTestFixture::TearDown();
}

void HostTestFixture::Step(int frames) {
    for (int i = 0; i < frames; ++i) host->Step(FrameTime);
}

// For example, 0.6 seconds become 36 frames.
void HostTestFixture::StepSeconds(double seconds) { Step(static_cast<int>(std::lround(seconds / FrameTime))); }

void HostTestFixture::PressAt(platform::Vector2 screenPoint) {
    host->GetInput().SetPointer(screenPoint, true);
    Step();
}

void HostTestFixture::ReleaseAt(platform::Vector2 screenPoint) {
    host->GetInput().SetPointer(screenPoint, false);
    Step();
}

void HostTestFixture::Tap(platform::Vector2 screenPoint) {
    // Press and release need a frame each to be seen as separate states.
    PressAt(screenPoint);
    ReleaseAt(screenPoint);
}

void HostTestFixture::TapObject(platform::GameObject& object) {
    auto* rect = object.GetComponent<platform::ui::RectTransform>();
    ASSERT_NE(rect, nullptr) << object.Name() << " has no rectangle";
    Tap(rect->ScreenRect().Center());
}
