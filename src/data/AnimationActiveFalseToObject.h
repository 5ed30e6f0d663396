#pragma once

#include "platform/Animator.h"
#include "platform/Component.h"
#include "platform/Object.h"

// Hides its object once the animation on layer 0 has played to its end.
class AnimationActiveFalseToObject : public platform::Component {
public:
    platform::Animator* Anim() const { return anim.Get(); }
    void SetAnim(platform::Animator* value) { anim = value; }
    const platform::AnimatorStateInfo& AnimInfo() const { return animInfo; }

protected:
    // An unset controller is the one on its own object.
    void Awake() override;
    void Update() override;

private:
    platform::Handle<platform::Animator> anim;
    platform::AnimatorStateInfo animInfo;
};
