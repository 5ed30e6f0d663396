/*
 * Polls the animator each frame and switches the object off once layer 0 has played through;
 * without a controller it waits.
 */
#include "data/AnimationActiveFalseToObject.h"

#include "platform/GameObject.h"

void AnimationActiveFalseToObject::Awake() {
    if (!anim) anim = GetComponent<platform::Animator>();
}

void AnimationActiveFalseToObject::Update() {
    platform::Animator* animator = anim.Get();
    if (!animator || !animator->RuntimeAnimatorController()) return;
    animInfo = animator->GetCurrentAnimatorStateInfo(0);
    // A normalized time of 1 is one full pass.
    if (animInfo.normalizedTime >= 1.0f) {
        animator->SetEnabled(true);
        GetGameObject().SetActive(false);
    }
}
