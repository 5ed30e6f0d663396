/*
 * Drives a rewarded video through the mediation service. LoadAd subscribes to that format's
 * reports and requests a video, ShowAd presents it, and HandleMediationEvent turns each report it
 * acts on into a listener event.
 */
#include "services/ads/AdMobRewardBasedVideoView.h"

namespace QM::Ad {

void AdMobRewardBasedVideoView::LoadAd(const AdListeners& listeners) {
    // The base call replaces the listeners and the handlers are registered before the request, so
    // even a report sent during the request reaches the new listeners.
    AdViewBase::LoadAd(listeners);
    AdStatus = QM::Ad::AdStatus::Loading;
    RegisterHandlers(platform::AdFormat::RewardedVideo);
    std::vector<std::string> testDevices;
    // Ids with empty text are dropped, so an unset entry does not become a test device.
    for (const AdId& device : _testDeviceId)
        if (!device.Id().empty()) testDevices.push_back(device.Id());
    Ads().LoadRewardedVideo(_appId.Id(), testDevices);
}

void AdMobRewardBasedVideoView::ShowAd(const AdListeners& listeners) {
    AdViewBase::ShowAd(listeners);
    AdStatus = QM::Ad::AdStatus::Show;
    Ads().Show(platform::AdFormat::RewardedVideo);
}

void AdMobRewardBasedVideoView::HandleMediationEvent(const platform::AdEvent& event) {
    switch (event.kind) {
        case platform::AdEventKind::Loaded:
            // The status changes before the event goes out, so a listener that reads it sees
            // Loaded.
            AdStatus = QM::Ad::AdStatus::Loaded;
            OnAdLoaded({event});
            break;
        case platform::AdEventKind::FailedToLoad:
            AdStatus = QM::Ad::AdStatus::FailedToLoad;
            OnAdFailedToLoad({event});
            break;
        case platform::AdEventKind::Opening: OnAdOpening({event}); break;
        case platform::AdEventKind::Closed:
            AdStatus = QM::Ad::AdStatus::None;
            OnAdClosed({event});
            break;
        case platform::AdEventKind::LeavingApplication: OnAdLeavingApplication({event}); break;
        case platform::AdEventKind::Rewarded: OnAdRewarded({event}); break;
        case platform::AdEventKind::FailedToShow: break;
    }
}

}  // namespace QM::Ad
