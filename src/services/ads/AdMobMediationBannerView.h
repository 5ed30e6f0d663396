#pragma once

#include "services/ads/AdId.h"
#include "services/ads/AdViewBase.h"

namespace QM::Ad {

// The mediation service's adaptive anchored banner. A banner is always loaded hidden; showing
// it makes it visible and silences its reports; a reload or close destroys the banner held.
class AdMobMediationBannerView : public AdViewBase {
public:
    AdId _appId;
    platform::AdPosition adPosition = platform::AdPosition::Bottom;

    void LoadAd(const AdListeners& listeners) override;
    void ShowAd(const AdListeners& listeners) override;
    void CloseAd(const AdListeners& listeners) override;
    // Hides the banner held; it stays loaded and the status does not change.
    void HideAd();
    using AdViewBase::HideAd;
    // A banner object is held.
    bool HasAd() const { return _ad; }
    const char* Name() const override { return "QM.Ad.AdMobMediationBannerView"; }

    // The width asked of the network: the safe area's width in pixels (the screen's when the
    // platform does not know it) over the display scale, truncated.
    static int RequestWidth(platform::AdMediationService& ads);

protected:
    void HandleMediationEvent(const platform::AdEvent& event) override;

private:
    void CloseStep(const platform::AdEvent* event);
    bool _ad = false;
};

}  // namespace QM::Ad
