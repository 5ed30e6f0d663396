#pragma once

namespace platform {

// The running app, as the game sees it (through the current host).
class Application {
public:
    // Ends the run at the end of this frame, after the quit callbacks.
    static void Quit();
    // A host is running (false in tools and outside the frame loop's lifetime).
    static bool IsPlaying();
    static bool RunInBackground();
    static void SetRunInBackground(bool run);
};

}  // namespace platform
