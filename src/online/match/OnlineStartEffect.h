#pragma once

#include <functional>

#include "platform/Animator.h"
#include "platform/Component.h"
#include "platform/Coroutine.h"
#include "platform/Object.h"

class CoinToss;
namespace platform {
class GameObject;
}

// The start performance of a new online match: the camera animation with the start jingle,
// the two player cards, and the coin toss that shows who serves first. The coordinator
// drives it each frame; its end action (the match controller's set-up) runs on the frame
// after the toss has ended, or at once when relayed commands cut the performance short.
class OnlineStartEffect : public platform::Component {
public:
    static constexpr float kJingleVolume = 0.2f;

    // The pause between the player cards and the coin toss (the asset's coinTossWaitTime).
    float coinTossWaitTime = 2.0f;
    platform::Handle<platform::Animator> cameraAnimation;
    platform::Handle<CoinToss> coinToss;
    bool isServe = false;
    platform::Handle<platform::GameObject> userInfo;
    std::function<void()> endAction;
    int performanceNum = -1;
    int nowPerformanceNum = -1;

    bool PerformanceEnd() const { return performanceEnd_; }
    void SetPerformanceEnd(bool value) { performanceEnd_ = value; }
    bool EndActionPlay() const { return endActionPlay_; }
    void SetEndActionPlay(bool value) { endActionPlay_ = value; }

    void AnimationStart(bool serve, platform::GameObject* userInfoPanel, std::function<void()> action);
    void StartPerformanceUpdate();
    // Cuts the performance short: the match is set up at once. A cut that comes before the
    // performance has started is kept for its start.
    void PeformanceForceEnd();
    void CoinTossEndAction() { performanceNum = 3; }

protected:
    void Awake() override;

private:
    platform::Coroutine PerformanceSequence();
    void RunEndAction();

    platform::CoroutineHandle sequence_;
    bool performanceEnd_ = false;
    bool endActionPlay_ = false;
    bool started_ = false;
    bool cutBeforeStart_ = false;
};
