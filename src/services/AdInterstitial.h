#pragma once

#include <functional>

#include "services/AdPlacement.h"
#include "services/ads/AdSpotTable.h"

// The interstitial shown when the player leaves a match. It loads one ad when its scene starts
// and uses it at most once: Show counts a chance in the stored interstitial count and, once the
// count has reached the server's play count, shows the ad behind the loading overlay and runs
// the caller's action when the ad closes; otherwise the action runs at once. An ad that neither
// opens nor closes within the show time-out still lets the player go on: the action then runs.
class AdInterstitial : public AdPlacement<AdInterstitial, QM::Ad::AdSpotTable::InterstitialSpot> {
public:
    using Action = std::function<void()>;

    // Real seconds after which the overlay gives up on an ad that does not show.
    static constexpr float ShowTimeOutSeconds = 10.0f;
    // Game seconds between raising the overlay and asking for the ad.
    static constexpr float ShowDelaySeconds = 1.0f;
    static constexpr float LoadingTimeOut = 30.0f;

    // An interstitial has loaded and not been used.
    bool adReady = false;
    // The ad has closed; handled in the next frame step.
    bool adClosed = false;
    // The action to run after the ad, or none.
    Action adClosedAction;
    bool loadStarted = false;
    float loadEndTimer = ShowTimeOutSeconds;

    // Offers an interstitial, then runs closedAction (may be empty). Always sets the time
    // scale to 1 first, so a match left from its pause runs again.
    void Show(Action closedAction = {});
    void Load();
    // Runs the pending action once and clears it.
    void EndActionCheck();

    void OnAdLoaded(const Args&) override { adReady = true; }
    void OnAdOpening(const Args&) override { adAnswered_ = true; }
    void OnAdClosed(const Args&) override {
        adClosed = true;
        adAnswered_ = true;
    }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    platform::Coroutine ShowSequence();
    // The ad opened or closed since the last show began.
    bool adAnswered_ = false;
};
