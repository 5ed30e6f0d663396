#pragma once

#include <functional>
#include <string>

#include "platform/Animator.h"
#include "platform/Component.h"
#include "platform/Coroutine.h"
#include "platform/Object.h"

class OnlineStartEffect;
namespace platform {
class GameObject;
}

// The coin toss of the online start performance: it shows who serves first with one of two
// animation states and reports its end to the performance.
class CoinToss : public platform::Component {
public:
    static constexpr const char* PlayerState = "Coin Toss Animation Player";
    static constexpr const char* EnemyState = "Coin Toss Animation Enemy";

    platform::Handle<platform::Animator> animator;
    // The toss's picture, shown while it runs (a child, so that hiding it keeps this step alive).
    platform::Handle<platform::GameObject> tossObject;

    // Plays the player's state when this player serves, else the opponent's.
    void AnimationStart(bool isServe, OnlineStartEffect* startEffect, std::function<void()> endAction);
    // Stops a running toss; a stopped toss does not report to the performance.
    void AnimationEnd();
    bool Running() const { return toss_.IsRunning(); }
    // The state of the latest toss, empty before one.
    const std::string& TossState() const { return tossState_; }

private:
    platform::Coroutine TossSequence(std::function<void()> endAction);

    platform::Handle<OnlineStartEffect> startEffect_;
    platform::CoroutineHandle toss_;
    std::string tossState_;
};
