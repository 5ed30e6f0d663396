/*
 * Compares each frame's drawable with the remembered one and asks for a new host size only on the
 * first call or after a resize.
 */
#include "desktop/ScreenSizeSync.h"

#include <algorithm>
#include <cmath>

namespace desktop {

ScreenSizeSync::Action ScreenSizeSync::Sync(Size host, Size drawable) {
    Action action;
    if (first_) {
        first_ = false;
        drawable_ = drawable;
        if (!(host == drawable)) action = {true, drawable};
        return action;
    }
    // A zero-sized drawable is not remembered, so coming back to the old size counts as no change.
    if (drawable == drawable_ || drawable.width <= 0 || drawable.height <= 0) return action;
    // The player resized the window: the host follows, at the share of the old window it had.
    const float sx = drawable_.width > 0 ? static_cast<float>(host.width) / static_cast<float>(drawable_.width) : 1.0f;
    const float sy = drawable_.height > 0 ? static_cast<float>(host.height) / static_cast<float>(drawable_.height) : 1.0f;
    drawable_ = drawable;
    action.setHost = true;
    // A 960 wide host in a 1280 window has sx 0.75, so a 1600 window gives 1200; the minimum of 1
    // stops rounding to zero.
    action.host = {std::max(1, static_cast<int>(std::lround(sx * static_cast<float>(drawable.width)))),
                   std::max(1, static_cast<int>(std::lround(sy * static_cast<float>(drawable.height))))};
    return action;
}

}  // namespace desktop
