#pragma once

#include "services/ads/AdId.h"
#include "services/ads/AdViewBase.h"

namespace QM::Ad {

// The mediation service's interstitial: a new interstitial object for every load, destroyed
// when it fails or closes.
class AdMobMediationInterstitialView : public AdViewBase {
public:
    AdId _appId;

    void LoadAd(const AdListeners& listeners) override;
    void ShowAd(const AdListeners& listeners) override;
    bool HasAd() const { return _ad; }
    const char* Name() const override { return "QM.Ad.AdMobMediationInterstitialView"; }

protected:
    void HandleMediationEvent(const platform::AdEvent& event) override;

private:
    void CloseStep(const IAdEvent::Args& args);
    bool _ad = false;
};

}  // namespace QM::Ad
