#include "desktop/ScreenSizeSync.h"

namespace desktop {

ScreenSizeSync::Action ScreenSizeSync::Sync(Size host, Size drawable) {
    Action action;
    if (first_) {
        first_ = false;
    } else if (!(host == synced_)) {
        // The game set a resolution since the last frame: the window takes it.
        action.resizeWindow = true;
        action.window = host;
        synced_ = host;
        waiting_ = !(drawable == host);
        asked_ = host;
        waitedFrames_ = 0;
        return action;
    } else if (waiting_) {
        if (drawable == asked_ || ++waitedFrames_ > kResizeWaitFrames) {
            waiting_ = false;
        } else {
            return action;
        }
    }
    if (!(drawable == host)) {
        action.setHost = true;
        action.host = drawable;
    }
    synced_ = drawable;
    return action;
}

}  // namespace desktop
