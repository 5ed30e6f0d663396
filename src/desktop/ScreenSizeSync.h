#pragma once

namespace desktop {

// Keeps the host's screen and the window's drawable the same size, where a resize the game asks
// for reaches the window some frames later (X11 and most window managers answer a resize
// asynchronously). Without the wait, the frame after the game's request read the old drawable
// back into the host, undoing the request while the window still shrank: the game then drew a
// 540 x 960 screen into a 405 x 720 window, cut off on the right and at the bottom.
class ScreenSizeSync {
public:
    // A window manager that never gives the asked size (a tiling one) is followed after this
    // many frames (half a second at 60 frames a second).
    static constexpr int kResizeWaitFrames = 30;

    struct Size {
        int width = 0;
        int height = 0;
        bool operator==(const Size&) const = default;
    };

    struct Action {
        // Ask the window for this drawable size (the game set a resolution).
        bool resizeWindow = false;
        Size window;
        // Give the host's screen this size (the window was resized by the player, or at first).
        bool setHost = false;
        Size host;
    };

    // Once a frame, before the frame's step, with the host's screen and the drawable as they are.
    Action Sync(Size host, Size drawable);

private:
    bool first_ = true;
    Size synced_;
    bool waiting_ = false;
    Size asked_;
    int waitedFrames_ = 0;
};

}  // namespace desktop
