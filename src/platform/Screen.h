#pragma once

namespace platform {

// The screen of the current host, in pixels (a 1080 x 1920 portrait phone headless).
class Screen {
public:
    static int Width();
    static int Height();
    static bool FullScreen();
    // Headless hosts take the size as given; the desktop host resizes its window.
    static void SetResolution(int width, int height, bool fullScreen);
};

// Drawing quality the settings screen switches.
class QualitySettings {
public:
    // Multisampling: 0, 2, 4 or 8 (other values are taken down to the next of these).
    static int AntiAliasing();
    static void SetAntiAliasing(int samples);
    // 0 off, 1 every vertical blank.
    static int VSyncCount();
    static void SetVSyncCount(int count);
    static void Reset();
};

}  // namespace platform
