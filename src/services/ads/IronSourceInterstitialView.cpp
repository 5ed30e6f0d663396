/*
 * Serves interstitials from the second ad network. The first load starts the network through
 * StartUp, and each load then requests an interstitial. From then on HandleSecondNetworkEvent
 * turns the network's reports into status changes and listener events.
 */
#include "services/ads/IronSourceInterstitialView.h"

#include "services/ads/IronSourceManager.h"

namespace QM::Ad {

using platform::SecondAdEventKind;

void IronSourceInterstitialView::StartUp() {
    if (isInitialized) return;
    // Set once and not cleared here, so later loads skip both the listener and Init. Listening
    // comes before Init so that reports sent during it are heard.
    isInitialized = true;
    LogStep("Initialize");
    ListenToSecondNetwork();
    SecondAds().Init(IronSourceManager::GetAppKey(), {platform::SecondAdUnit::Interstitial});
}

void IronSourceInterstitialView::LoadAd(const AdListeners& listeners) {
    LogStep("LoadAd");
    AdStatus = QM::Ad::AdStatus::Loading;
    // The new listeners must be in place before the network is started or asked to load, as either
    // call may bring a report.
    AdViewBase::LoadAd(listeners);
    StartUp();
    SecondAds().LoadInterstitial();
    if (SecondAds().IsInterstitialReady()) {
        AdStatus = QM::Ad::AdStatus::Loaded;
        OnAdLoaded({});
    }
}

void IronSourceInterstitialView::ShowAd(const AdListeners& listeners) {
    // With nothing ready the call ends here: the listeners are not added and the status stays as
    // it was.
    if (!SecondAds().IsInterstitialReady()) return;
    LogStep("ShowAd");
    AdViewBase::ShowAd(listeners);
    AdStatus = QM::Ad::AdStatus::Show;
    SecondAds().ShowInterstitial();
}

void IronSourceInterstitialView::HandleSecondNetworkEvent(const platform::SecondAdEvent& event) {
    switch (event.kind) {
        case SecondAdEventKind::InterstitialReady:
            AdStatus = QM::Ad::AdStatus::Loaded;
            OnAdLoaded({});
            break;
        case SecondAdEventKind::InterstitialLoadFailed:
            AdStatus = QM::Ad::AdStatus::FailedToLoad;
            OnAdFailedToLoad({});
            break;
        case SecondAdEventKind::InterstitialOpened:
            AdStatus = QM::Ad::AdStatus::Show;
            OnAdOpening({});
            break;
        case SecondAdEventKind::InterstitialShowSucceeded:
            AdStatus = QM::Ad::AdStatus::None;
            OnAdOpening({});
            break;
        case SecondAdEventKind::InterstitialClosed:
            AdStatus = QM::Ad::AdStatus::None;
            OnAdClosed({});
            break;
        // The listener is not filtered by ad unit, so reports that do not concern interstitials
        // end here.
        default: break;
    }
}

}  // namespace QM::Ad
