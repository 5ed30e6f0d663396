/*
 * Places the object each frame from its animator's progress, so the animator acts as the clock and
 * its speed sets the pace.
 */
#include "match/modes/BonusTargetPath.h"

#include <cmath>
#include <numbers>

#include "match/modes/BonusTargetParent.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"

platform::Vector3 BonusTargetPath::PositionAt(float phase, int slot) const {
    const float turn = 2.0f * std::numbers::pi_v<float> * phase;
    const float direction = slot % 2 == 0 ? 1.0f : -1.0f;
    // The doubled angle on y draws a figure of eight. In slot 0, phase 0.125 is about 1.27 right
    // and 0.3 up, and phase 0.25 is 1.8 right at centre height.
    return origin + platform::Vector3{direction * sweep * std::sin(turn), rise * std::sin(2.0f * turn), 0.0f};
}

void BonusTargetPath::Update() {
    const auto* animator = GetGameObject().GetComponent<platform::Animator>();
    if (!animator || !animator->Enabled()) return;
    const platform::Transform* up = GetTransform().Parent();
    const auto* target = up ? up->GetGameObject().GetComponent<BonusTargetParent>() : nullptr;
    const float phase = animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
    GetTransform().SetLocalPosition(PositionAt(phase, target ? target->number : 0));
}
