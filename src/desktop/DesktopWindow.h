#pragma once

#include <memory>
#include <string>
#include <utility>

#include <SDL.h>

#include "desktop/ScreenSizeSync.h"

namespace platform {
class Host;
}

namespace desktop {

struct WindowOptions {
    std::string title = "Badminton";
    // Window size in the desktop's points: half a 1080 x 1920 phone, so it fits on a monitor.
    int width = 540;
    int height = 960;
    // No visible window: SDL's offscreen video driver, drawing into an off-screen framebuffer of
    // the host's screen size (screenshots, tests and benchmarks).
    bool offscreen = false;
};

// The SDL2 window with its OpenGL 3.3 core context. The host's screen follows the window's
// drawable size; a size the game sets through Screen::SetResolution is the size the frame is
// rendered at, into an off-screen target drawn scaled to the window, which keeps its size. Vertical
// sync follows QualitySettings::VSyncCount and multisampling QualitySettings::AntiAliasing (read
// when the window opens).
class DesktopWindow {
public:
    // Null, with a log line saying why, when there is no display or no OpenGL 3.3 context. A
    // visible window needs a driver that shows it (not SDL's offscreen or dummy fallback).
    static std::unique_ptr<DesktopWindow> Open(const WindowOptions& options);
    // Whether SDL's video driver of that name shows windows on a display.
    static bool IsDisplayDriver(const char* driver);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    bool Offscreen() const { return offscreen_; }
    SDL_Window* Native() const { return window_; }
    // The window in points (mouse coordinates) and the size drawn, in pixels.
    int WindowWidth() const;
    int WindowHeight() const;
    int DrawableWidth() const;
    int DrawableHeight() const;

    // False once the player closes the window. Minimising the window pauses the app (the
    // components' pause callbacks run) as sending a phone app to the background does;
    // restoring it resumes.
    bool HandleEvent(const SDL_Event& event, platform::Host& host);
    // Keeps the host's screen in step with the window (see above).
    void SyncScreen(platform::Host& host);
    // Binds the framebuffer this frame draws into: the window's, or an off-screen one of the
    // host's screen size (off screen always; in a visible window while the game renders at
    // another size than the window's). False when the off-screen framebuffer cannot be made at
    // that size: nothing drawn then reaches a picture.
    bool BeginFrame(const platform::Host& host);
    // Puts the frame drawn since BeginFrame into the window's framebuffer, scaled to it, and
    // leaves that bound for reading (a visible window; off screen the picture stays where it
    // was drawn).
    void FinishFrame();
    // Shows the frame (a visible window) and applies a changed vertical-sync setting.
    void Present();

private:
    DesktopWindow() = default;
    std::pair<int, int> Size(bool drawable) const;
    bool ResizeTarget(int width, int height);

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool offscreen_ = false;
    ScreenSizeSync sizeSync_;
    int vsync_ = -1;
    unsigned fbo_ = 0;
    unsigned colorBuffer_ = 0;
    unsigned depthBuffer_ = 0;
    int targetWidth_ = 0;
    int targetHeight_ = 0;
    bool targetComplete_ = false;
    // The frame in the off-screen target waits to be drawn scaled into the visible window.
    bool scaledPending_ = false;
};

}  // namespace desktop
