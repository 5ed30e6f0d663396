#pragma once

#include <memory>
#include <string>

#include <SDL.h>

#include "ChildProcess.h"
#include "desktop/DesktopInput.h"
#include "desktop/DesktopWindow.h"
#include "desktop/SceneRenderer.h"
#include "desktop/Screenshot.h"
#include "desktop/UiRenderer.h"
#include "platform/Vector.h"
#include "support/HostTestFixture.h"

// A host test with a visible 540 x 960 window on an X server of its own (Xvfb on a display
// nobody else uses), run frame by frame as the desktop app runs it: the mouse through the
// desktop's input, the screen kept in step with the window, the frame drawn scaled to the window
// when the game renders at another size, and the window's own pixels read back.
class VisibleWindowFixture : public HostTestFixture {
protected:
    static constexpr int WindowWidth = 540;
    static constexpr int WindowHeight = 960;

    void SetUp() override;
    void TearDown() override;

    // One frame of the app's loop; the window's picture as drawn.
    const desktop::Image& Frame();
    void Frames(int count);
    // A mouse event at a point of the host's screen (pixels from the bottom left), put where the
    // window shows that point.
    void Mouse(Uint32 type, platform::Vector2 screenPoint);
    // A press and release at the point, then a few frames.
    void ClickAt(platform::Vector2 screenPoint);
    // The window's point (in its own pixels from the bottom left) of a host screen point.
    platform::Vector2 WindowPoint(platform::Vector2 screenPoint) const;
    // The last frame's window picture written to the test's temporary folder.
    std::string SavePicture(const std::string& name) const;

    ChildProcess xvfb;
    std::unique_ptr<desktop::DesktopWindow> window;
    std::unique_ptr<desktop::SceneRenderer> scene;
    std::unique_ptr<desktop::UiRenderer> ui;
    desktop::DesktopInput input;
    desktop::Image picture;
    std::string oldDisplay;
    bool hadDisplay = false;
};
