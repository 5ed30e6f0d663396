#pragma once

#include "match/controller/ObjectFollow.h"
#include "platform/Animator.h"
#include "platform/Component.h"
#include "platform/Object.h"

// One landing marker on the court: where it stands (its follow component) and the animation
// it plays once.
class PointEffect : public platform::Component {
public:
    platform::Handle<ObjectFollow> followTarget;
    platform::Handle<platform::Animator> pointAnimator;

    ObjectFollow* GetFollowTarget() const { return followTarget.Get(); }
    platform::Animator* GetPointAnimator() const { return pointAnimator.Get(); }
};
