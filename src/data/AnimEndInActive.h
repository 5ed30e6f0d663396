#pragma once

#include "platform/Animator.h"
#include "platform/Component.h"
#include "platform/Coroutine.h"
#include "platform/Event.h"
#include "platform/GameObject.h"
#include "platform/Object.h"

// Plays an object's animation once each time the object is switched on, then raises its
// events and hides itself (and another object when one is set).
class AnimEndInActive : public platform::Component {
public:
    platform::Animator* GetAnimator() const { return animator.Get(); }
    void SetAnimator(platform::Animator* value) { animator = value; }
    void SetActiveOffObj(platform::GameObject* object) { activeOffObj = object; }
    platform::Event<>& Events() { return m_events; }

protected:
    void OnEnable() override;

private:
    platform::Coroutine WaitAnimationEnd();

    platform::Handle<platform::Animator> animator;
    platform::Handle<platform::GameObject> activeOffObj;
    platform::Event<> m_events;
};
