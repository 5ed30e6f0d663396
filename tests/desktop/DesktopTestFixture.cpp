/*
 * Draws the host's current state into an off-screen window and hands the pixels back for tests to
 * measure. SetUp opens the window before it makes the renderers, and drawing needs both. Draw
 * calls no Step, so a test steps the host itself before it looks. ClickAt goes the other way,
 * sending a screen point through the desktop's input and then stepping.
 */
#include "DesktopTestFixture.h"

#include "app/MainScene.h"
#include "desktop/DesktopInput.h"
#include "match/controller/GameController.h"
#include "match/controller/GameScene.h"
#include "platform/HttpClient.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

void DesktopTestFixture::SetUp() {
    HostTestFixture::SetUp();
    // The launcher fetches from the API server on each visit: offline here, so that whatever
    // listens on the shipped address cannot put a dialog over the screens under test. A test
    // that starts its own server says the network is there.
    platform::HttpClient::SetReachability(platform::NetworkReachability::NotReachable);
    host->SetScreenSize(Width, Height, true);
    desktop::WindowOptions options;
    options.offscreen = true;
    options.width = Width;
    options.height = Height;
    window = desktop::DesktopWindow::Open(options);
    // A failed assertion leaves SetUp at once, so no renderer is made without a window. GoogleTest
    // then skips the test body but still runs TearDown, where resetting empty pointers does
    // nothing.
    ASSERT_NE(window, nullptr) << "no off-screen OpenGL 3.3 context";
    scene = std::make_unique<desktop::SceneRenderer>();
    ui = std::make_unique<desktop::UiRenderer>();
}

void DesktopTestFixture::TearDown() {
    // The renderers go before the window, which owns the OpenGL context they were made under.
    ui.reset();
    scene.reset();
    window.reset();
    platform::HttpClient::SetReachability(platform::NetworkReachability::ReachableViaLocalAreaNetwork);
    HostTestFixture::TearDown();
}

GameController* DesktopTestFixture::BuildMatch(GameController::BattleType mode) {
    // Neither Build call takes the mode, so it goes through this static and has to be set first.
    GameController::BattleTypeSet = mode;
    MainScene::Build();
    return GameScene::Build();
}

desktop::Image DesktopTestFixture::Draw() {
    window->BeginFrame(*host);
    if (!ui->HidesScene(*host)) scene->Render(*host);
    ui->Render(*host, static_cast<float>(FrameTime));
    // The size comes from the host, not from Width and Height, so the picture follows a resolution
    // changed during a test.
    return desktop::ReadFramebuffer(host->ScreenWidth(), host->ScreenHeight());
}

std::string DesktopTestFixture::Screenshot(const std::string& name) {
    const std::string path = (std::filesystem::path(::testing::TempDir()) / (name + ".png")).string();
    EXPECT_TRUE(desktop::WritePng(path, Draw()));
    return path;
}

platform::Color PixelAt(const desktop::Image& image, platform::Vector2 point) {
    // Points outside are pulled to the nearest edge: {400, -5} on a 360 x 640 image reads column
    // 359, row 0. The image must not be empty.
    const int x = std::clamp(static_cast<int>(point.x), 0, image.width - 1);
    const int y = std::clamp(static_cast<int>(point.y), 0, image.height - 1);
    const std::uint8_t* p = image.PixelFromBottom(x, y);
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1.0f};
}

bool Near(platform::Color a, platform::Color b, float tolerance) {
    return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance && std::fabs(a.b - b.b) <= tolerance;
}

bool SameHue(platform::Color pixel, platform::Color expected) {
    const float e[3] = {expected.r, expected.g, expected.b};
    const float p[3] = {pixel.r, pixel.g, pixel.b};
    // Only the leading channel is tested against the other two. For an expected {0, 0.9, 0} green
    // leads: {0.1, 0.5, 0.1} passes, while {0.3, 0.5, 0.1} fails because 0.5 is below 0.3 + 0.3.
    const int lead = static_cast<int>(std::max_element(e, e + 3) - e);
    for (int i = 0; i < 3; ++i) {
        if (i != lead && p[lead] < p[i] + 0.3f) return false;
    }
    return p[lead] > 0.3f;
}

SDL_Event MouseEvent(Uint32 type, int windowX, int windowY) {
    SDL_Event e{};
    e.type = type;
    // SDL_Event is a union, so the type decides which member holds the position.
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = windowX;
        e.motion.y = windowY;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = windowX;
        e.button.y = windowY;
    }
    return e;
}

void DesktopTestFixture::ClickAt(platform::Vector2 screenPoint) {
    desktop::DesktopInput mouse;
    mouse.SetWindowSize(Width, Height, Width, Height);
    const int x = static_cast<int>(screenPoint.x);
    // Window rows count from the top: screen row 0 becomes 639. The fixed sizes mean the point
    // must be for the fixture's original resolution.
    const int y = Height - 1 - static_cast<int>(screenPoint.y);
    mouse.HandleEvent(MouseEvent(SDL_MOUSEBUTTONDOWN, x, y));
    mouse.HandleEvent(MouseEvent(SDL_MOUSEBUTTONUP, x, y));
    for (int frame = 0; frame < 4; ++frame) {
        mouse.Apply(*host);
        Step();
    }
}
