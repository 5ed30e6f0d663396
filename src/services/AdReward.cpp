/*
 * Takes a rewarded video from request to reward. RewardStart stores the actions and sets
 * showStart; the ad events only raise flags, which Update turns into steps in a fixed order:
 * loaded, failed, closed, rewarded, time-out. Because adLoaded stays raised until showStart is set
 * too, a video preloaded after Start waits for a request and is shown in the next Update.
 */
#include "services/AdReward.h"

#include "app/MainManager.h"
#include "platform/Log.h"
#include "platform/StaticState.h"
#include "platform/Time.h"
#include "services/ads/AdViewBase.h"

namespace {

const bool g_registered = platform::StaticState::Register([] { AdReward::ResetStatics(); });

// Runs a pending action once: cleared before it runs, so it may start the next request.
void RunOnce(AdReward::Action& pending) {
    AdReward::Action action = std::move(pending);
    // A moved-from std::function has an unspecified content, so it is emptied explicitly;
    // otherwise the action might run twice.
    pending = nullptr;
    if (action) action();
}

}  // namespace

void AdReward::Awake() {
    (void)g_registered;
    Launcher();
}

void AdReward::Start() {
    Publish();
    StartCoroutine(Preload());
}

platform::Coroutine AdReward::Preload() {
    co_await platform::WaitForSeconds{PreloadDelaySeconds};
    Launcher().LoadAd({});
}

// Replaces the actions of a request still pending; those are dropped without running.
void AdReward::RewardStart(Action rewardAction, Action startAction, Action closeAction) {
    adRewardAction = std::move(rewardAction);
    adStartAction = std::move(startAction);
    adCloseAction = std::move(closeAction);
    showStart = true;
    Load();
}

void AdReward::Load() {
    loadStarted = true;
    loadEndTimer = LoadTimeOutSeconds;
    MainManager::Loading(true, LoadingTimeOut);
    if (QM::Ad::AdViewBase* view = Launcher().CurrenrtAdView()) {
        // A view that is loading or loaded needs no second request: its loaded event, or the
        // adLoaded flag already raised, serves this one. With no view at all, nothing is loaded
        // and the overlay stays until the time-out.
        if (view->AdStatus != QM::Ad::AdStatus::Loading && view->AdStatus != QM::Ad::AdStatus::Loaded) Launcher().LoadAd({});
    }
    DebugLog("<color=blue>ロード開始</color>");
}

void AdReward::Show() {
    StartActionCheck();
    Launcher().ShowAd({});
}

void AdReward::StartActionCheck() { RunOnce(adStartAction); }
void AdReward::RewardActionCheck() { RunOnce(adRewardAction); }
void AdReward::CloseActionCheck() { RunOnce(adCloseAction); }

void AdReward::Update() {
    if (adLoaded && showStart) {
        adLoaded = false;
        showStart = false;
        Show();
        DebugLog("<color=yellow>ロード完了</color>");
    }
    if (adFailed) {
        adFailed = false;
        MainManager::Loading(false, LoadingTimeOut);
        DebugLog("<color=red>ロード失敗</color>");
    }
    if (adClosed) {
        adClosed = false;
        MainManager::Loading(false, LoadingTimeOut);
        // The next video is asked for before the close action runs, so an action that calls
        // RewardStart again comes after that load request.
        Launcher().LoadAd({});
        CloseActionCheck();
        DebugLog("<color=red>広告閉じた</color>");
    }
    // When the closed and rewarded flags are both up in one frame, the close action has already
    // run by the time the reward is given.
    if (adRewarded) {
        adRewarded = false;
        RewardActionCheck();
        MainManager::Loading(false, LoadingTimeOut);
        DebugLog("<color=green>終了</color>");
    }
    if (loadStarted) {
        // Scaled time, so the countdown stands still while the time scale is 0. It also runs on
        // after a successful load; running out only drops the overlay and leaves showStart and the
        // actions as they are.
        loadEndTimer -= platform::Time::DeltaTime();
        if (loadEndTimer < 0.0f) {
            MainManager::Loading(false, LoadingTimeOut);
            loadStarted = false;
            DebugLog("<color=green>終了</color>");
        }
    }
}

void AdReward::DebugLog(const char* text) const {
    if (isDebug) platform::Log::Info(text);
}
