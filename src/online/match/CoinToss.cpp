/*
 * Runs the toss as a coroutine: a start stops any earlier run, shows the picture and plays the
 * chosen state. When the animation is over the picture is hidden, then the caller's action runs,
 * then the start performance is told.
 */
#include "online/match/CoinToss.h"

#include <utility>

#include "data/WaitForAnimation.h"
#include "online/match/OnlineStartEffect.h"
#include "platform/GameObject.h"

void CoinToss::AnimationStart(bool isServe, OnlineStartEffect* startEffect, std::function<void()> endAction) {
    AnimationEnd();
    startEffect_ = startEffect;
    tossState_ = isServe ? PlayerState : EnemyState;
    if (tossObject) tossObject->SetActive(true);
    toss_ = StartCoroutine(TossSequence(std::move(endAction)));
}

void CoinToss::AnimationEnd() {
    if (toss_.IsRunning()) StopCoroutine(toss_);
    toss_ = {};
}

platform::Coroutine CoinToss::TossSequence(std::function<void()> endAction) {
    if (platform::Animator* toss = animator.Get()) {
        toss->Play(tossState_, 0, 0.0f);
        co_await platform::NextFrame{};
        WaitForAnimation played(animator.Get(), 0);
        co_await played;
    } else {
        // Without an animator the toss still yields once, so the end action cannot run before
        // AnimationStart has stored the handle.
        co_await platform::NextFrame{};
    }
    if (tossObject) tossObject->SetActive(false);
    if (endAction) endAction();
    if (OnlineStartEffect* effect = startEffect_.Get()) effect->CoinTossEndAction();
    toss_ = {};
}
