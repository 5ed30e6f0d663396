/*
 * Serves rewarded videos from the second ad network. LoadAd makes no request for a video: it
 * starts the network on first use and then checks whether one is available. Later changes arrive
 * as availability reports, which HandleSecondNetworkEvent turns into loaded or failed events.
 */
#include "services/ads/IronSourceRewardedVideoView.h"

#include "services/ads/IronSourceManager.h"

namespace QM::Ad {

using platform::SecondAdEventKind;

void IronSourceRewardedVideoView::StartUp() {
    if (isInitialized) return;
    // Marks the one start of this view; the listener is added before Init so that reports sent
    // during it are heard.
    isInitialized = true;
    LogStep("Initialize");
    ListenToSecondNetwork();
    SecondAds().Init(IronSourceManager::GetAppKey(), {platform::SecondAdUnit::RewardedVideo});
}

void IronSourceRewardedVideoView::LoadAd(const AdListeners& listeners) {
    LogStep("LoadAd");
    AdStatus = QM::Ad::AdStatus::Loading;
    AdViewBase::LoadAd(listeners);
    StartUp();
    // A video that is already available may bring no further change report, so the load is
    // answered here.
    if (SecondAds().IsRewardedVideoAvailable()) {
        AdStatus = QM::Ad::AdStatus::Loaded;
        OnAdLoaded({});
    }
}

void IronSourceRewardedVideoView::ShowAd(const AdListeners& listeners) {
    // Without an available video the call ends here, leaving listeners and status unchanged.
    if (!SecondAds().IsRewardedVideoAvailable()) return;
    LogStep("ShowAd");
    AdViewBase::ShowAd(listeners);
    AdStatus = QM::Ad::AdStatus::Show;
    SecondAds().ShowRewardedVideo();
}

void IronSourceRewardedVideoView::HandleSecondNetworkEvent(const platform::SecondAdEvent& event) {
    switch (event.kind) {
        case SecondAdEventKind::RewardedVideoOpened:
            LogStep(platform::ToString(event.kind));
            // The status is left alone, as ShowAd has already set it to Show.
            OnAdOpening({});
            break;
        case SecondAdEventKind::RewardedVideoClosed:
            LogStep(platform::ToString(event.kind));
            AdStatus = QM::Ad::AdStatus::None;
            OnAdClosed({});
            break;
        case SecondAdEventKind::RewardedVideoAvailabilityChanged:
            LogStep(std::string("RewardedVideoAvailabilityChangedEvent available:") + (event.available ? "True" : "False"));
            // Availability overwrites whatever the status was, even when no load is pending.
            AdStatus = event.available ? QM::Ad::AdStatus::Loaded : QM::Ad::AdStatus::FailedToLoad;
            if (event.available)
                OnAdLoaded({});
            else
                OnAdFailedToLoad({});
            break;
        // The one event here that carries the network's report as its argument.
        case SecondAdEventKind::RewardedVideoRewarded: OnAdRewarded({event}); break;
        default: break;
    }
}

}  // namespace QM::Ad
