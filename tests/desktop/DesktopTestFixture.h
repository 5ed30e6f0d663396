#pragma once

#include <memory>
#include <string>

#include <SDL.h>

#include "desktop/DesktopWindow.h"
#include "desktop/SceneRenderer.h"
#include "desktop/Screenshot.h"
#include "desktop/UiRenderer.h"
#include "match/controller/GameController.h"
#include "platform/Color.h"
#include "platform/Vector.h"
#include "support/HostTestFixture.h"

// A host test with an off-screen window (SDL's offscreen video driver with Mesa's software
// OpenGL) and the desktop's renderers, on a small 360 x 640 portrait screen.
class GameController;

class DesktopTestFixture : public HostTestFixture {
protected:
    static constexpr int Width = 360;
    static constexpr int Height = 640;

    void SetUp() override;
    void TearDown() override;

    // Draws the scene and the UI as the app does and reads the picture back.
    desktop::Image Draw();
    // Draws and writes the picture to the test's temporary folder; returns the file's path.
    std::string Screenshot(const std::string& name);

    // A left-button mouse click at a screen point (pixels from the bottom left) through the
    // desktop's input, as the player makes it, followed by a few frames for it to land.
    void ClickAt(platform::Vector2 screenPoint);

    // The title's shared objects and the match scene in a mode (a free battle unless told),
    // built into the host as the game opens them; null when the scene does not build.
    GameController* BuildMatch(GameController::BattleType mode);
    GameController* BuildFreeBattle() { return BuildMatch(GameController::BattleType::FreeBattle); }

    std::unique_ptr<desktop::DesktopWindow> window;
    std::unique_ptr<desktop::SceneRenderer> scene;
    std::unique_ptr<desktop::UiRenderer> ui;
};

// The pixel at a screen point (pixels from the bottom left), as a colour.
platform::Color PixelAt(const desktop::Image& image, platform::Vector2 point);
// Within tolerance on each of red, green and blue.
bool Near(platform::Color a, platform::Color b, float tolerance = 0.12f);
// Red, green and blue each in the order of the expected colour's (a lit or shaded solid keeps
// its hue though not its brightness): the dominant channel leads by a clear margin.
bool SameHue(platform::Color pixel, platform::Color expected);

// A left-button mouse event (press, release or motion) at a window pixel, rows from the top.
SDL_Event MouseEvent(Uint32 type, int windowX, int windowY);
