#pragma once

namespace desktop {

// Keeps the host's screen in step with the window's drawable. The host's screen is the size the
// game renders at; the window is the size the player sees. A resolution the game sets (a match
// lowers it to three quarters) changes only the rendering: the frame is drawn at the host's
// size and scaled to the window, which keeps its size through the match and after it. A resize
// by the player reaches the host's screen, keeping the share of the window the game renders at.
class ScreenSizeSync {
public:
    struct Size {
        int width = 0;
        int height = 0;
        bool operator==(const Size&) const = default;
    };

    struct Action {
        // Give the host's screen this size (at the first frame, or the window was resized).
        bool setHost = false;
        Size host;
    };

    // Once a frame, before the frame's step, with the host's screen and the drawable as they are.
    Action Sync(Size host, Size drawable);

private:
    bool first_ = true;
    Size drawable_;
};

}  // namespace desktop
