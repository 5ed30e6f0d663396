/*
 * Turns an animator's state name and progress into the scale and alpha a dialog is drawn with;
 * PoseOf reads the animator and hands both to Pose, which eases them.
 */
#include "desktop/DialogMotion.h"

#include <algorithm>

#include "platform/Animator.h"
#include "platform/Time.h"

namespace desktop::DialogMotion {
namespace {

// Quick at first, settling at the end.
float EaseOut(float t) { return 1.0f - (1.0f - t) * (1.0f - t); }

DialogPose Opening(float eased) { return {StartScale + (1.0f - StartScale) * eased, eased}; }

}  // namespace

DialogPose Pose(std::string_view state, float normalizedTime) {
    const float t = std::clamp(normalizedTime, 0.0f, 1.0f);
    if (state == "Open") return Opening(EaseOut(t));
    // Closing feeds the remaining time through the same curve: a quarter of the way in, 0.75 eases
    // to 0.9375, giving scale 0.9875 and alpha 0.9375.
    if (state == "Close") return Opening(EaseOut(1.0f - t));
    return {};
}

DialogPose PoseOf(const platform::Animator* animator) {
    if (!animator || !animator->RuntimeAnimatorController() || animator->LayerCount() == 0) return {};
    const platform::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    const bool gameClock = animator->GetUpdateMode() == platform::Animator::UpdateMode::Normal;
    // Only Normal mode counts as following the game clock here, so a zero time scale does not stop
    // the others.
    const bool stopped = animator->Speed() == 0.0f || (gameClock && platform::Time::TimeScale() == 0.0f);
    const float t = stopped ? 1.0f : info.normalizedTime;
    for (const char* state : {"Open", "Close"}) {
        if (info.IsName(state)) return Pose(state, t);
    }
    return {};
}

}  // namespace desktop::DialogMotion
