/*
 * Runs the desktop frame loop in a real window on a private X server. SetUp claims a free display,
 * points DISPLAY at it and only then opens the window and builds the renderers; TearDown releases
 * them in the opposite order. Frame passes queued window events and the collected mouse input to
 * the host, steps it, draws it and keeps the pixels in the shared picture. Mouse events go
 * straight to the input object, so they reach the host at the next Frame.
 */
#include "VisibleWindowFixture.h"

#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "platform/HttpClient.h"

namespace {

// A display number no X server on this machine listens on.
int UnusedDisplay() {
    // A socket or a lock file alone marks a number as taken. This only looks and reserves nothing,
    // so the caller must still cope with losing the number.
    int n = 148;
    while (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(n)) || std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock"))
        ++n;
    return n;
}

}  // namespace

void VisibleWindowFixture::SetUp() {
    HostTestFixture::SetUp();
    platform::HttpClient::SetReachability(platform::NetworkReachability::NotReachable);
    const char* xvfbPath = "/usr/bin/Xvfb";
    if (!std::filesystem::exists(xvfbPath)) GTEST_SKIP() << "no Xvfb here (scripts/setup installs it)";
    // Tests run side by side may pick the same free number: an X server that finds the number
    // taken ends at once, and the next number is tried.
    std::string name;
    for (int display = UnusedDisplay(), tries = 0; name.empty() && tries < 8; ++display, ++tries) {
        if (std::filesystem::exists("/tmp/.X" + std::to_string(display) + "-lock")) continue;
        const std::string candidate = ":" + std::to_string(display);
        ASSERT_TRUE(xvfb.Start(xvfbPath, {candidate, "-screen", "0", "1080x1920x24", "-nolisten", "tcp"},
                               std::filesystem::path(::testing::TempDir()) / ("xvfb" + std::to_string(display) + ".log")));
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(display);
        bool ended = false;
        // WaitForExit doubles as the pause between looks: 100 rounds of 0.05 seconds allow about 5
        // seconds for the socket to appear, and an early exit of the server ends the wait at once.
        for (int i = 0; i < 100 && !ended && !std::filesystem::exists(socket); ++i) ended = xvfb.WaitForExit(0.05).has_value();
        // Still running with its socket made: the display is this test's.
        if (!ended && std::filesystem::exists(socket) && !xvfb.WaitForExit(0.2).has_value()) name = candidate;
        else xvfb.Stop();
    }
    ASSERT_FALSE(name.empty()) << "no X server of this test's own could start: " << xvfb.Output();
    if (const char* d = std::getenv("DISPLAY")) {
        hadDisplay = true;
        oldDisplay = d;
    }
    // Both settings must be in place before the window opens, because SDL picks its video driver
    // and display when it starts video.
    setenv("DISPLAY", name.c_str(), 1);
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    desktop::WindowOptions options;
    options.width = WindowWidth;
    options.height = WindowHeight;
    window = desktop::DesktopWindow::Open(options);
    ASSERT_NE(window, nullptr) << "no window on the X server";
    scene = std::make_unique<desktop::SceneRenderer>();
    ui = std::make_unique<desktop::UiRenderer>();
}

void VisibleWindowFixture::TearDown() {
    // The window is a client of the X server, so the server stops last.
    ui.reset();
    scene.reset();
    window.reset();
    xvfb.Stop();
    if (hadDisplay) {
        setenv("DISPLAY", oldDisplay.c_str(), 1);
    } else {
        unsetenv("DISPLAY");
    }
    platform::HttpClient::SetReachability(platform::NetworkReachability::ReachableViaLocalAreaNetwork);
    HostTestFixture::TearDown();
}

const desktop::Image& VisibleWindowFixture::Frame() {
    input.SetWindowSize(window->WindowWidth(), window->WindowHeight(), host->ScreenWidth(), host->ScreenHeight());
    SDL_Event event;
    while (SDL_PollEvent(&event)) window->HandleEvent(event, *host);
    window->SyncScreen(*host);
    input.Apply(*host);
    host->Step(FrameTime);
    window->BeginFrame(*host);
    scene->Render(*host);
    ui->Render(*host, static_cast<float>(FrameTime));
    window->FinishFrame();
    // Read before Present, since the back buffer's content is undefined after a swap. Callers get
    // a reference to this one member, so they must copy it to compare two frames.
    picture = desktop::ReadFramebuffer(window->DrawableWidth(), window->DrawableHeight());
    window->Present();
    return picture;
}

void VisibleWindowFixture::Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
}

platform::Vector2 VisibleWindowFixture::WindowPoint(platform::Vector2 screenPoint) const {
    return {screenPoint.x * static_cast<float>(window->WindowWidth()) / static_cast<float>(host->ScreenWidth()),
            screenPoint.y * static_cast<float>(window->WindowHeight()) / static_cast<float>(host->ScreenHeight())};
}

void VisibleWindowFixture::Mouse(Uint32 type, platform::Vector2 screenPoint) {
    input.SetWindowSize(window->WindowWidth(), window->WindowHeight(), host->ScreenWidth(), host->ScreenHeight());
    const platform::Vector2 at = WindowPoint(screenPoint);
    SDL_Event e{};
    e.type = type;
    const int x = static_cast<int>(at.x);
    // SDL counts y from the top: in a 960-pixel window, 0 from the bottom becomes 959 and 480
    // becomes 479.
    const int y = window->WindowHeight() - 1 - static_cast<int>(at.y);
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    input.HandleEvent(e);
}

void VisibleWindowFixture::ClickAt(platform::Vector2 screenPoint) {
    Mouse(SDL_MOUSEBUTTONDOWN, screenPoint);
    // The press gets a frame of its own, so the host sees the button down before it sees it
    // released.
    Frame();
    Mouse(SDL_MOUSEBUTTONUP, screenPoint);
    Frames(3);
}

std::string VisibleWindowFixture::SavePicture(const std::string& name) const {
    const std::string path = (std::filesystem::path(::testing::TempDir()) / (name + ".png")).string();
    EXPECT_TRUE(desktop::WritePng(path, picture));
    return path;
}
