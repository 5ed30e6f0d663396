#include "data/AnimEndInActive.h"

#include "data/WaitForAnimation.h"

void AnimEndInActive::OnEnable() { StartCoroutine(WaitAnimationEnd()); }

platform::Coroutine AnimEndInActive::WaitAnimationEnd() {
    // The controller restarts its states when the object comes on; the wait reads them after.
    co_await platform::NextFrame{};
    co_await WaitForAnimation(animator.Get(), 0);
    m_events.Invoke();
    if (platform::GameObject* other = activeOffObj.Get()) other->SetActive(false);
    GetGameObject().SetActive(false);
}
