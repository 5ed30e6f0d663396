#pragma once

#include <string>

#include "platform/Animator.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Vector.h"

// Moves its UI object with an animation that only keeps time: while the animator is off the
// object rests at `from`; while it plays `state` the object eases over to `to`, and in any
// later state it stays there. The tutorial's description card slides out of the way this way
// once its step begins.
class StateSlide : public platform::CopyableComponent<StateSlide> {
public:
    platform::Handle<platform::Animator> animator;
    std::string state;
    platform::Vector2 from;
    platform::Vector2 to;

    // Where the object is at a share (0 to 1) of the state.
    platform::Vector2 PositionAt(float share) const;

protected:
    void LateUpdate() override;
};
