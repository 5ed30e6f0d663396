/*
 * Plays the start of an online match as numbered steps. The coroutine sets performanceNum to 0, 1
 * and 2 as its waits pass, and CoinTossEndAction sets 3; StartPerformanceUpdate compares it with
 * nowPerformanceNum and acts when they differ. The end action is reached either from an update
 * that finds performanceEnd_ set or from a forced end, and endActionPlay_ keeps the two from both
 * running it.
 */
#include "online/match/OnlineStartEffect.h"

#include <string>
#include <utility>

#include "data/SoundManager.h"
#include "data/SoundName.h"
#include "data/UIParameter.h"
#include "data/WaitForAnimation.h"
#include "online/match/CoinToss.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace {

void SetShown(platform::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

// Replaces the header's default with the value from the shared parameters.
void OnlineStartEffect::Awake() { coinTossWaitTime = UIParameter::Instance().coinTossWaitTime; }

void OnlineStartEffect::AnimationStart(bool serve, platform::GameObject* userInfoPanel, std::function<void()> action) {
    isServe = serve;
    userInfo = userInfoPanel;
    endAction = std::move(action);
    // Must be set before the check below: PeformanceForceEnd would otherwise just note the cut
    // again and the end action would not run.
    started_ = true;
    if (cutBeforeStart_) {
        // Relayed commands came before play began here: the match is set up at once.
        PeformanceForceEnd();
        return;
    }
    if (cameraAnimation) SetShown(&cameraAnimation->GetGameObject(), true);
    sequence_ = StartCoroutine(PerformanceSequence());
}

// Only moves the step number on; sounds and objects are left to the update. Its last step is 2,
// since the length of the toss is not known here.
platform::Coroutine OnlineStartEffect::PerformanceSequence() {
    performanceNum = 0;
    // The jingle and the camera of step 0 are played by the next frame's update, whatever the
    // camera animation's length.
    co_await platform::NextFrame{};
    if (cameraAnimation) {
        WaitForAnimation camera(cameraAnimation.Get(), 0);
        co_await camera;
    }
    performanceNum = 1;
    co_await platform::WaitForSeconds{coinTossWaitTime};
    performanceNum = 2;
}

void OnlineStartEffect::RunEndAction() {
    // The action is moved out and the member cleared before the call, so the action may set a new
    // endAction without destroying itself while running, and a repeated call finds nothing to run.
    auto action = std::move(endAction);
    endAction = nullptr;
    if (action) action();
}

void OnlineStartEffect::StartPerformanceUpdate() {
    if (endActionPlay_) return;
    if (performanceEnd_) {
        if (CoinToss* toss = coinToss.Get()) toss->AnimationEnd();
        // Set before the action runs, so an update made from inside it returns at the top.
        endActionPlay_ = true;
        RunEndAction();
        return;
    }
    if (performanceNum == nowPerformanceNum) return;
    platform::GameObject* camera = cameraAnimation ? &cameraAnimation->GetGameObject() : nullptr;
    switch (performanceNum) {
        case 0:
            SoundManager::PlayMe(SoundName::Se::ME_Online_Battle_Start, kJingleVolume);
            SetShown(camera, true);
            break;
        case 1:
            SoundManager::PlaySe(SoundName::Se::SE_Battle_Card_Move);
            SetShown(userInfo.Get(), true);
            break;
        case 2:
            SoundManager::PlaySe(SoundName::Se::SE_CoinToss);
            if (CoinToss* toss = coinToss.Get()) {
                toss->AnimationStart(isServe, this, nullptr);
            } else {
                // Without a coin toss in the scene the performance goes on as if it had ended.
                CoinTossEndAction();
            }
            break;
        case 3:
            SetShown(camera, false);
            SetShown(userInfo.Get(), false);
            // The end action waits for the next update, because this flag is tested before the
            // switch.
            performanceEnd_ = true;
            break;
        default:
            break;
    }
    nowPerformanceNum = performanceNum;
    platform::Log::Info(std::to_string(nowPerformanceNum));
}

void OnlineStartEffect::PeformanceForceEnd() {
    if (!started_) {
        cutBeforeStart_ = true;
        return;
    }
    // After step 3 the next update already owes the end action, so a late cut leaves it to that
    // update.
    if (performanceEnd_ || endActionPlay_) return;
    performanceEnd_ = true;
    endActionPlay_ = true;
    // A sequence left running would go on changing performanceNum after the cut.
    if (sequence_.IsRunning()) StopCoroutine(sequence_);
    sequence_ = {};
    RunEndAction();
    if (cameraAnimation) SetShown(&cameraAnimation->GetGameObject(), false);
    if (CoinToss* toss = coinToss.Get()) {
        toss->AnimationEnd();
        if (toss->tossObject) toss->tossObject->SetActive(false);
    }
    SetShown(userInfo.Get(), false);
    // The cut can fall in any step, so all three sounds are stopped without checking which have
    // started.
    SoundManager::StopSe(SoundName::Name(SoundName::Se::SE_Battle_Card_Move));
    SoundManager::StopSe(SoundName::Name(SoundName::Se::SE_CoinToss));
    SoundManager::StopSe(SoundName::Name(SoundName::Se::ME_Online_Battle_Start));
}
