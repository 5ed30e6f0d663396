#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/ScheduledAnswers.h"
#include "platform/SecondAdNetwork.h"
#include "platform/SimulatedAdMediation.h"

namespace platform {

// The second ad network for machines without its SDK. Interstitial loads and shows answer as
// scripted (a queue, then a default: unscripted, a load fails with "no fill"); the rewarded
// video is available or not as the script sets it, each change reported after its delay; a
// shown video follows its scripted outcome. Every call is journaled by name.
class SimulatedSecondAdNetwork : public SecondAdNetwork {
public:
    void Init(const std::string& appKey, const std::vector<SecondAdUnit>& units) override;
    void LoadInterstitial() override;
    bool IsInterstitialReady() const override { return interstitialReady_; }
    void ShowInterstitial() override;
    bool IsRewardedVideoAvailable() const override { return videoAvailable_; }
    void ShowRewardedVideo() override;
    void OnApplicationPause(bool paused) override;
    void SetClientSideCallbacks(bool on) override;
    std::string AdvertiserId() const override { return "simulated-advertiser-id"; }
    void ValidateIntegration() override;
    std::string PluginVersion() const override { return "simulated-1.0"; }

    // Scripting.
    void SetDefaultInterstitialLoad(AdLoadOutcome outcome) { defaultLoad_ = std::move(outcome); }
    void QueueInterstitialLoad(AdLoadOutcome outcome) { loads_.push_back(std::move(outcome)); }
    // An interstitial ready (or not) at once, without a load.
    void SetInterstitialReady(bool ready) { interstitialReady_ = ready; }
    void SetDefaultShow(AdShowOutcome outcome) { defaultShow_ = std::move(outcome); }
    void QueueShow(AdShowOutcome outcome) { shows_.push_back(std::move(outcome)); }
    // The rewarded video becomes available or not; the change is reported after the delay
    // (at once in the state, so a check in the same frame sees it).
    void SetRewardedVideoAvailable(bool available, AdDelay delay = {});
    // The player closes the full-screen ad on the screen (a watched video grants its reward).
    void CloseByPlayer(bool rewarded);
    void Reset();

    // Journal.
    const std::vector<std::string>& Calls() const { return calls_; }
    int CallCount(const std::string& name) const;
    const std::string& AppKey() const { return appKey_; }
    const std::vector<std::vector<SecondAdUnit>>& Inits() const { return inits_; }
    bool Paused() const { return paused_; }
    bool ShowingInterstitial() const { return showing_ == Showing::Interstitial; }
    bool ShowingRewardedVideo() const { return showing_ == Showing::RewardedVideo; }

private:
    enum class Showing { None, Interstitial, RewardedVideo };
    void Answer(AdDelay delay, SecondAdEvent event);
    template <typename T>
    static T Next(std::deque<T>& queue, const T& fallback);

    ScheduledAnswers answers_;
    AdLoadOutcome defaultLoad_;
    std::deque<AdLoadOutcome> loads_;
    AdShowOutcome defaultShow_;
    std::deque<AdShowOutcome> shows_;
    bool interstitialReady_ = false;
    bool videoAvailable_ = false;
    bool interstitialLoading_ = false;
    Showing showing_ = Showing::None;
    bool paused_ = false;
    std::string appKey_;
    std::vector<std::vector<SecondAdUnit>> inits_;
    std::vector<std::string> calls_;
};

}  // namespace platform
