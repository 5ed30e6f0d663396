/*
 * Places a UI object between two points each frame, by how far an animator has got through one
 * named state.
 */
#include "match/look/StateSlide.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"

platform::Vector2 StateSlide::PositionAt(float share) const {
    const float t = std::clamp(share, 0.0f, 1.0f);
    // Eased out: quick to leave, gentle to arrive.
    const float eased = 1.0f - (1.0f - t) * (1.0f - t);
    // Half way through the state, 1 - 0.5 * 0.5 puts the object 0.75 of the way over.
    return from + (to - from) * eased;
}

void StateSlide::LateUpdate() {
    auto* rect = GetGameObject().GetComponent<platform::ui::RectTransform>();
    if (!rect) return;
    const platform::Animator* clock = animator.Get();
    float share = 0.0f;
    if (clock && clock->Enabled()) {
        const platform::AnimatorStateInfo info = clock->GetCurrentAnimatorStateInfo(0);
        share = info.IsName(state) ? info.normalizedTime : 1.0f;
    }
    rect->SetAnchoredPosition(PositionAt(share));
}
