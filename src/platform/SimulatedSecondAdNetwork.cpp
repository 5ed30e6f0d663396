/*
 * Plays an ad network from scripted outcomes. Load and show calls take an outcome, update the
 * flags that guard the next call, and hand one or more events to Answer, which queues them with a
 * delay. When an event falls due, Answer first brings the state up to date and then delivers it to
 * the listener. Interstitials and rewarded videos share one show queue and one showing_ state, so
 * only one of them can be on the screen.
 */
#include "platform/SimulatedSecondAdNetwork.h"

#include <algorithm>

#include "platform/Log.h"

namespace platform {

template <typename T>
T SimulatedSecondAdNetwork::Next(std::deque<T>& queue, const T& fallback) {
    // The fallback is copied and can serve again and again, while a queued outcome is used up by
    // one call.
    if (queue.empty()) return fallback;
    T next = std::move(queue.front());
    queue.pop_front();
    return next;
}

void SimulatedSecondAdNetwork::Answer(AdDelay delay, SecondAdEvent event) {
    // The event is kept by value, but the flags change only when it falls due, so until then the
    // object still reports the earlier state.
    answers_.Schedule(delay.frames, delay.seconds, [this, event = std::move(event)] {
        switch (event.kind) {
            case SecondAdEventKind::InterstitialReady:
                interstitialLoading_ = false;
                interstitialReady_ = true;
                break;
            case SecondAdEventKind::InterstitialLoadFailed: interstitialLoading_ = false; break;
            case SecondAdEventKind::InterstitialClosed:
            case SecondAdEventKind::InterstitialShowFailed:
            case SecondAdEventKind::RewardedVideoClosed:
            case SecondAdEventKind::RewardedVideoShowFailed: showing_ = Showing::None; break;
            // Opened, started, rewarded and similar events change no flag; they are just passed
            // on.
            default: break;
        }
        // Comes after the switch so that a listener asking IsInterstitialReady from its handler
        // already sees the new state.
        Deliver(event);
    });
}

void SimulatedSecondAdNetwork::Init(const std::string& appKey, const std::vector<SecondAdUnit>& units) {
    calls_.push_back("Init");
    appKey_ = appKey;
    // Each Init adds its unit list, so repeated calls can be told apart, whereas only the last app
    // key is kept.
    inits_.push_back(units);
}

void SimulatedSecondAdNetwork::LoadInterstitial() {
    calls_.push_back("LoadInterstitial");
    // A load while one is ready or under way gets no event and uses up no scripted outcome.
    if (interstitialReady_ || interstitialLoading_) return;
    const AdLoadOutcome outcome = Next(loads_, defaultLoad_);
    interstitialLoading_ = true;
    switch (outcome.result) {
        case AdLoadOutcome::Result::Loaded: Answer(outcome.delay, {SecondAdEventKind::InterstitialReady}); break;
        case AdLoadOutcome::Result::Failed:
            Answer(outcome.delay, {SecondAdEventKind::InterstitialLoadFailed, false, outcome.message});
            break;
        // The loading flag stays set with no answer to clear it, so further loads are ignored
        // until Reset.
        case AdLoadOutcome::Result::NoAnswer: break;
    }
}

void SimulatedSecondAdNetwork::ShowInterstitial() {
    calls_.push_back("ShowInterstitial");
    if (!interstitialReady_ || showing_ != Showing::None) {
        Answer({}, {SecondAdEventKind::InterstitialShowFailed, false, "not ready"});
        return;
    }
    // Showing uses up the loaded ad even if the scripted outcome then refuses to open, so another
    // load is needed before the next try.
    interstitialReady_ = false;
    const AdShowOutcome outcome = Next(shows_, defaultShow_);
    if (!outcome.opens) {
        Answer({}, {SecondAdEventKind::InterstitialShowFailed, false, outcome.failMessage});
        return;
    }
    // Set at once, not when the opened event arrives, so a second show in the same frame is
    // refused.
    showing_ = Showing::Interstitial;
    Answer({}, {SecondAdEventKind::InterstitialOpened});
    Answer({}, {SecondAdEventKind::InterstitialShowSucceeded});
    // Without a scripted close the ad stays up, and later shows are refused, until CloseByPlayer
    // ends it.
    if (outcome.closes) Answer(outcome.closeAfter, {SecondAdEventKind::InterstitialClosed});
}

void SimulatedSecondAdNetwork::ShowRewardedVideo() {
    calls_.push_back("ShowRewardedVideo");
    // Unlike an interstitial, a video isn't used up by a show: availability changes only through
    // SetRewardedVideoAvailable or Reset.
    if (!videoAvailable_ || showing_ != Showing::None) {
        Answer({}, {SecondAdEventKind::RewardedVideoShowFailed, false, "not available"});
        return;
    }
    const AdShowOutcome outcome = Next(shows_, defaultShow_);
    if (!outcome.opens) {
        Answer({}, {SecondAdEventKind::RewardedVideoShowFailed, false, outcome.failMessage});
        return;
    }
    showing_ = Showing::RewardedVideo;
    Answer({}, {SecondAdEventKind::RewardedVideoOpened});
    Answer({}, {SecondAdEventKind::RewardedVideoStarted});
    // The reward has its own delay, separate from the close, so a script can grant it while the
    // video is still open.
    if (outcome.rewarded) {
        Answer(outcome.rewardAfter, {SecondAdEventKind::RewardedVideoEnded});
        Answer(outcome.rewardAfter, {SecondAdEventKind::RewardedVideoRewarded, false, "DefaultRewardedVideo", outcome.rewardAmount});
    }
    if (outcome.closes) Answer(outcome.closeAfter, {SecondAdEventKind::RewardedVideoClosed});
}

void SimulatedSecondAdNetwork::SetRewardedVideoAvailable(bool available, AdDelay delay) {
    videoAvailable_ = available;
    Answer(delay, {SecondAdEventKind::RewardedVideoAvailabilityChanged, available});
}

// With nothing on the screen this leaves only a journal entry. Otherwise showing_ is cleared when
// the closed event falls due, not here.
void SimulatedSecondAdNetwork::CloseByPlayer(bool rewarded) {
    calls_.push_back("CloseByPlayer");
    if (showing_ == Showing::Interstitial) Answer({}, {SecondAdEventKind::InterstitialClosed});
    if (showing_ == Showing::RewardedVideo) {
        if (rewarded) Answer({}, {SecondAdEventKind::RewardedVideoRewarded, false, "DefaultRewardedVideo", 1});
        Answer({}, {SecondAdEventKind::RewardedVideoClosed});
    }
}

void SimulatedSecondAdNetwork::OnApplicationPause(bool paused) {
    calls_.push_back(paused ? "OnApplicationPause(true)" : "OnApplicationPause(false)");
    paused_ = paused;
}

void SimulatedSecondAdNetwork::SetClientSideCallbacks(bool on) {
    calls_.push_back(on ? "SetClientSideCallbacks(true)" : "SetClientSideCallbacks(false)");
}

void SimulatedSecondAdNetwork::ValidateIntegration() {
    calls_.push_back("ValidateIntegration");
    Log::Info("SecondAdNetwork: integration check: the simulated network needs no adapters");
}

int SimulatedSecondAdNetwork::CallCount(const std::string& name) const {
    return static_cast<int>(std::count(calls_.begin(), calls_.end(), name));
}

void SimulatedSecondAdNetwork::Reset() {
    answers_.Clear();
    defaultLoad_ = {};
    loads_.clear();
    defaultShow_ = {};
    shows_.clear();
    interstitialReady_ = videoAvailable_ = interstitialLoading_ = paused_ = false;
    showing_ = Showing::None;
    appKey_.clear();
    inits_.clear();
    calls_.clear();
}

}  // namespace platform
