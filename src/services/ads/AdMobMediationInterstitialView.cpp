/*
 * Runs the mediation service's interstitial: LoadAd creates and requests it, ShowAd presents it,
 * and HandleMediationEvent turns reports into status and listener calls. The handlers stay
 * registered while the ad shows, because the Closed report is what leads to CloseStep and frees
 * the ad. Each ad thus serves one showing, and another needs a new LoadAd.
 */
#include "services/ads/AdMobMediationInterstitialView.h"

namespace QM::Ad {

void AdMobMediationInterstitialView::LoadAd(const AdListeners& listeners) {
    AdViewBase::LoadAd(listeners);
    AdStatus = QM::Ad::AdStatus::Loading;
    if (_ad) CloseStep({});
    platform::AdMediationService& ads = Ads();
    ads.CreateInterstitial(_appId.Id());
    _ad = true;
    RegisterHandlers(platform::AdFormat::Interstitial);
    ads.Load(platform::AdFormat::Interstitial);
}

void AdMobMediationInterstitialView::ShowAd(const AdListeners& listeners) {
    AdViewBase::ShowAd(listeners);
    if (!_ad) return;
    AdStatus = QM::Ad::AdStatus::Show;
    Ads().Show(platform::AdFormat::Interstitial);
}

// OnAdClosed is raised even when no ad is held. The flag is cleared before that, so a listener
// that loads again from inside the event starts a new ad without closing the old one twice.
void AdMobMediationInterstitialView::CloseStep(const IAdEvent::Args& args) {
    AdStatus = QM::Ad::AdStatus::None;
    if (_ad) {
        Ads().DestroyInterstitial();
        _ad = false;
    }
    OnAdClosed(args);
}

void AdMobMediationInterstitialView::HandleMediationEvent(const platform::AdEvent& event) {
    switch (event.kind) {
        case platform::AdEventKind::Loaded:
            AdStatus = QM::Ad::AdStatus::Loaded;
            OnAdLoaded({event});
            break;
        case platform::AdEventKind::FailedToLoad:
            AdStatus = QM::Ad::AdStatus::FailedToLoad;
            if (_ad) Ads().DestroyInterstitial();
            _ad = false;
            OnAdFailedToLoad({event});
            break;
        case platform::AdEventKind::Opening: OnAdOpening({event}); break;
        case platform::AdEventKind::Closed: CloseStep({event}); break;
        case platform::AdEventKind::LeavingApplication: OnAdLeavingApplication({event}); break;
        case platform::AdEventKind::FailedToShow:
        case platform::AdEventKind::Rewarded: break;
    }
}

}  // namespace QM::Ad
