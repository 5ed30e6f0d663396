#pragma once

#include <string_view>

#include "platform/Rect.h"
#include "platform/Vector.h"

namespace platform {
class Animator;
}

namespace desktop {

// How a dialog moves while it opens and closes. The dialog's animators only keep time in
// their "Open" and "Close" states; the drawing gives those states their motion: opening, the
// dialog grows from 80 % of its size to full size about its centre while it fades in, quickly
// at first and settling at the end; closing runs the same motion backwards. The back filter
// behind a dialog only fades.
struct DialogPose {
    float scale = 1.0f;
    float alpha = 1.0f;
};

// What a subtree is drawn through: a uniform scale with an offset on the screen (pixels from
// the bottom left) and a fade. Dialogs inside dialogs compose.
struct DrawMotion {
    float zoom = 1.0f;
    platform::Vector2 offset;
    float fade = 1.0f;

    platform::Vector2 Apply(platform::Vector2 p) const { return p * zoom + offset; }
    platform::Rect Apply(platform::Rect r) const {
        const platform::Vector2 o = Apply(platform::Vector2{r.x, r.y});
        return {o.x, o.y, r.width * zoom, r.height * zoom};
    }
    // This motion after the pose, which scales about the screen point centre.
    DrawMotion Then(DialogPose pose, platform::Vector2 centre) const {
        // p -> s (p - c) + c, then this motion.
        const platform::Vector2 posed = centre * (1.0f - pose.scale);
        return {zoom * pose.scale, posed * zoom + offset, fade * pose.alpha};
    }
};

namespace DialogMotion {

// The size a dialog opens from and closes to, as a share of its full size.
inline constexpr float StartScale = 0.8f;

// The pose at a normalised time (0 to 1; clamped) of the named state; any state but "Open"
// and "Close" is the dialog at rest.
DialogPose Pose(std::string_view state, float normalizedTime);

// The pose an animator on a dialog's frame or back filter shows now (layer 0). An animator
// whose clock stands still (a stopped game clock in normal mode, or a speed of 0) would hold
// the dialog at the motion's first frame, unseen: it shows the state's end instead, so a
// dialog opened during a pause still shows. Null, or no controller: at rest.
DialogPose PoseOf(const platform::Animator* animator);

}  // namespace DialogMotion
}  // namespace desktop
