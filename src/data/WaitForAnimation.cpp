/*
 * Tells a waiting coroutine, each time KeepWaiting is called, whether a recorded animation state
 * is still playing.
 */
#include "data/WaitForAnimation.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/Log.h"

WaitForAnimation::WaitForAnimation(platform::Animator* animator, int layerNo)
    : m_animator(animator), m_layerNo(layerNo) {
    // The state is recorded here, at construction, so an object built early compares with that
    // moment's state. A null animator is left for KeepWaiting to report.
    if (animator) m_lastStateHash = animator->GetCurrentAnimatorStateInfo(layerNo).fullPathHash;
}

// Takes the hash from the caller without reading the animator, so the wait can be set on a state
// other than the current one.
void WaitForAnimation::Init(platform::Animator* animator, int layerNo, std::int32_t hash) {
    m_animator = animator;
    m_layerNo = layerNo;
    m_lastStateHash = hash;
}

bool WaitForAnimation::KeepWaiting() {
    platform::Animator* animator = m_animator.Get();
    if (!animator) {
        platform::Log::Error("WaitForAnimation: the animation controller is gone; the wait ends");
        return false;
    }
    if (!animator->IsActiveAndEnabled()) {
        platform::Log::Error("アニメーションが非アクティブ!! " + animator->GetGameObject().Name());
        return false;
    }
    if (!animator->RuntimeAnimatorController() || m_layerNo < 0 || m_layerNo >= animator->LayerCount()) {
        platform::Log::Error("WaitForAnimation: '" + animator->GetGameObject().Name() + "' has no animation layer " +
                             std::to_string(m_layerNo) + "; the wait ends");
        return false;
    }
    const platform::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(m_layerNo);
    // A change of state ends the wait even at 0.3 of its length.
    return state.fullPathHash == m_lastStateHash && state.normalizedTime < 1.0f;
}
