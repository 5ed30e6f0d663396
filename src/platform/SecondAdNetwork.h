#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// The ad units the second ad network starts with.
enum class SecondAdUnit { Interstitial, RewardedVideo };

enum class SecondAdEventKind {
    InterstitialReady,
    InterstitialLoadFailed,
    InterstitialShowSucceeded,
    InterstitialShowFailed,
    InterstitialClicked,
    InterstitialOpened,
    InterstitialClosed,
    RewardedVideoOpened,
    RewardedVideoClosed,
    RewardedVideoAvailabilityChanged,
    RewardedVideoStarted,
    RewardedVideoEnded,
    RewardedVideoRewarded,
    RewardedVideoShowFailed,
};

const char* ToString(SecondAdEventKind kind);

struct SecondAdEvent {
    SecondAdEventKind kind = SecondAdEventKind::InterstitialReady;
    // Availability changes: whether a video is available now.
    bool available = false;
    // Rewarded: the placement's name; failures: the reason.
    std::string text;
    int rewardAmount = 0;
};

// The outside second ad network: start-up with an app key (naming the ad units, or none),
// interstitials it loads on request and reports ready, rewarded videos it loads by itself and
// reports available, and its diagnostics. Calls are made on the main thread; events come on
// the main thread at the start of a later frame.
class SecondAdNetwork {
public:
    using Listener = std::function<void(const SecondAdEvent&)>;

    virtual ~SecondAdNetwork() = default;

    virtual void Init(const std::string& appKey, const std::vector<SecondAdUnit>& units) = 0;
    virtual void LoadInterstitial() = 0;
    virtual bool IsInterstitialReady() const = 0;
    virtual void ShowInterstitial() = 0;
    virtual bool IsRewardedVideoAvailable() const = 0;
    virtual void ShowRewardedVideo() = 0;
    virtual void OnApplicationPause(bool paused) = 0;
    virtual void SetClientSideCallbacks(bool on) = 0;
    virtual std::string AdvertiserId() const = 0;
    // Writes the network's integration report to the log.
    virtual void ValidateIntegration() = 0;
    virtual std::string PluginVersion() const = 0;

    // Listeners hear every event in the order added; removing during delivery is safe; one
    // that throws is logged and the others still hear the event.
    int AddListener(Listener listener);
    void RemoveListener(int id);

protected:
    void Deliver(const SecondAdEvent& event);

private:
    std::vector<std::pair<int, Listener>> listeners_;
    int nextId_ = 1;
};

}  // namespace platform
