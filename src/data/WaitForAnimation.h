#pragma once

#include <cstdint>

#include "platform/Animator.h"
#include "platform/Coroutine.h"
#include "platform/Object.h"

// Holds a timed step while a layer of an animation controller stays in the state that was
// current when the wait began and that state has not played to its end; a looping state ends
// the wait at the end of its first loop. A caller that has just set a parameter therefore
// waits out the state from before the controller reacts to it.
//
// An animation that cannot advance (its object switched off, the controller disabled or
// gone, no controller asset, no such layer) ends the wait at once with an error line, so a
// step never hangs on it.
//
//   co_await WaitForAnimation(animator, 0);
class WaitForAnimation : public platform::CustomWait {
public:
    WaitForAnimation(platform::Animator* animator, int layerNo);

    void Init(platform::Animator* animator, int layerNo, std::int32_t hash);
    bool KeepWaiting() override;

private:
    platform::Handle<platform::Animator> m_animator;
    std::int32_t m_lastStateHash = 0;
    int m_layerNo = 0;
};
