/*
 * Screen facts come from the current host, with default HostSettings standing in when there is
 * none, while the quality settings are plain process-wide values kept here.
 */
#include "platform/Screen.h"

#include "platform/Host.h"

namespace platform {
namespace {

int g_antiAliasing = 0;
int g_vSyncCount = 1;

}  // namespace

int Screen::Width() {
    Host* host = Host::Current();
    return host ? host->ScreenWidth() : HostSettings{}.screenWidth;
}

int Screen::Height() {
    Host* host = Host::Current();
    return host ? host->ScreenHeight() : HostSettings{}.screenHeight;
}

bool Screen::FullScreen() {
    Host* host = Host::Current();
    // Without a host the screen counts as full screen.
    return !host || host->FullScreen();
}

void Screen::SetResolution(int width, int height, bool fullScreen) {
    if (Host* host = Host::Current()) host->SetScreenSize(width, height, fullScreen);
}

int QualitySettings::AntiAliasing() { return g_antiAliasing; }

void QualitySettings::SetAntiAliasing(int samples) {
    // Rounds down: 5 gives 4, while 1 and negative values give 0.
    g_antiAliasing = samples >= 8 ? 8 : samples >= 4 ? 4 : samples >= 2 ? 2 : 0;
}

int QualitySettings::VSyncCount() { return g_vSyncCount; }
void QualitySettings::SetVSyncCount(int count) { g_vSyncCount = count <= 0 ? 0 : 1; }

void QualitySettings::Reset() {
    g_antiAliasing = 0;
    g_vSyncCount = 1;
}

}  // namespace platform
