/*
 * Runs the mediation service's banner from load to teardown. LoadAd creates a hidden banner, and
 * the service's reports come back through HandleMediationEvent, which passes them on to the
 * listeners. The _ad flag records that a banner exists, so each destroy call matches a create, and
 * CloseStep is the teardown shared by reload, close and the Closed report.
 */
#include "services/ads/AdMobMediationBannerView.h"

#include "platform/Log.h"
#include "platform/Screen.h"

namespace QM::Ad {

// With no safe area known, a screen of 1080 pixels and a scale of 2.625 give 411.4, so 411 is
// requested.
int AdMobMediationBannerView::RequestWidth(platform::AdMediationService& ads) {
    const int safe = ads.SafeAreaWidth();
    const float pixels = static_cast<float>(safe > 0 ? safe : platform::Screen::Width());
    const float scale = ads.DisplayScale();
    // A scale the platform cannot report counts as 1 rather than dividing by nothing.
    return static_cast<int>(scale > 0.0f ? pixels / scale : pixels);
}

void AdMobMediationBannerView::LoadAd(const AdListeners& listeners) {
    AdViewBase::LoadAd(listeners);
    AdStatus = QM::Ad::AdStatus::Loading;
    // A banner still held is closed first, and OnAdClosed is raised for it before the new request.
    if (_ad) CloseStep(nullptr);
    platform::AdMediationService& ads = Ads();
    const int width = RequestWidth(ads);
    platform::Log::Info("requesting width: " + std::to_string(width));
    ads.CreateBanner(_appId.Id(), width, adPosition);
    _ad = true;
    // Registered before Load, so that an early result is not missed.
    RegisterHandlers(platform::AdFormat::Banner);
    ads.Load(platform::AdFormat::Banner);
    ads.HideBanner();
}

void AdMobMediationBannerView::ShowAd(const AdListeners& listeners) {
    AdViewBase::ShowAd(listeners);
    if (!_ad) return;
    AdStatus = QM::Ad::AdStatus::Show;
    Ads().Show(platform::AdFormat::Banner);
    // Later reports no longer arrive, but CloseAd still raises OnAdClosed because CloseStep calls
    // it directly. The next LoadAd registers again.
    UnregisterHandlers();
}

void AdMobMediationBannerView::CloseAd(const AdListeners& listeners) {
    AdViewBase::CloseAd(listeners);
    CloseStep(nullptr);
}

void AdMobMediationBannerView::HideAd() {
    if (_ad) Ads().HideBanner();
}

void AdMobMediationBannerView::CloseStep(const platform::AdEvent* event) {
    AdStatus = QM::Ad::AdStatus::None;
    if (_ad) {
        Ads().DestroyBanner();
        _ad = false;
    }
    OnAdClosed(event ? IAdEvent::Args{*event} : IAdEvent::Args{});
}

void AdMobMediationBannerView::HandleMediationEvent(const platform::AdEvent& event) {
    switch (event.kind) {
        case platform::AdEventKind::Loaded:
            AdStatus = QM::Ad::AdStatus::Loaded;
            OnAdLoaded({event});
            break;
        case platform::AdEventKind::FailedToLoad:
            AdStatus = QM::Ad::AdStatus::FailedToLoad;
            if (_ad) Ads().DestroyBanner();
            // With the flag cleared, ShowAd and HideAd make no service call until another load.
            _ad = false;
            OnAdFailedToLoad({event});
            break;
        case platform::AdEventKind::Opening: OnAdOpening({event}); break;
        case platform::AdEventKind::Closed: CloseStep(&event); break;
        case platform::AdEventKind::LeavingApplication: OnAdLeavingApplication({event}); break;
        case platform::AdEventKind::FailedToShow:
        case platform::AdEventKind::Rewarded: break;
    }
}

}  // namespace QM::Ad
