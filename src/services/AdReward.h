#pragma once

#include <functional>

#include "services/AdPlacement.h"
#include "services/ads/AdSpotTable.h"

// The rewarded video of the current scene. RewardStart keeps the caller's three actions, puts
// the loading overlay up and loads a video (unless one is loading or loaded); once loaded the
// start action runs and the video shows; the reward action runs once when the reward is
// granted, the close action once when the video closes (a new video is then loaded). A failed
// load, or one that takes longer than the load time-out, drops the overlay and runs nothing;
// the request stays pending and is served when a video next reports loaded.
class AdReward : public AdPlacement<AdReward, QM::Ad::AdSpotTable::RewardedVideoSpot> {
public:
    using Action = std::function<void()>;

    // Game seconds the overlay waits for a video to load.
    static constexpr float LoadTimeOutSeconds = 15.0f;
    // Game seconds after the scene starts before the first video is preloaded.
    static constexpr float PreloadDelaySeconds = 1.0f;
    static constexpr float LoadingTimeOut = 30.0f;

    // Writes the placement's progress to the log (set in the scene).
    bool isDebug = false;
    // A show was requested and not served yet.
    bool showStart = false;
    bool adLoaded = false;
    bool adFailed = false;
    bool adClosed = false;
    bool adRewarded = false;
    Action adRewardAction;
    Action adStartAction;
    Action adCloseAction;
    bool loadStarted = false;
    float loadEndTimer = LoadTimeOutSeconds;

    // Any action may be empty.
    void RewardStart(Action rewardAction, Action startAction, Action closeAction);
    // The load step of RewardStart, for callers that set the actions and showStart themselves.
    void Load();
    // Runs the start action and shows the video.
    void Show();
    void StartActionCheck();
    void RewardActionCheck();
    void CloseActionCheck();

    void OnAdLoaded(const Args&) override { adLoaded = true; }
    void OnAdFailedToLoad(const Args&) override { adFailed = true; }
    void OnAdClosed(const Args&) override { adClosed = true; }
    void OnAdRewarded(const Args&) override { adRewarded = true; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    platform::Coroutine Preload();
    void DebugLog(const char* text) const;
};
