#include "match/modes/BonusTargetChild.h"

#include "data/WaitForAnimation.h"
#include "match/modes/BonusTargetParent.h"

float BonusTargetChild::GetTargetSize() const {
    if (!targetImage) return 0.0f;
    return targetImage->GetTransform().LocalScale().x * 0.5f;
}

void BonusTargetChild::VanishSet() {
    if (platform::Animator* animator = targetAnimator.Get()) {
        animator->SetSpeed(1.0f);
        animator->SetBool("vanish", true);
    }
    StartCoroutine(VanishEnd());
}

platform::Coroutine BonusTargetChild::VanishEnd() {
    // Built at once: the wait holds while the animation stays in the state it was in when the
    // bool was set, so it ends when the vanish state takes over or that state has finished.
    co_await WaitForAnimation(targetAnimator.Get(), 0);
    if (BonusTargetParent* owner = parent.Get()) owner->DestroySet();
}
