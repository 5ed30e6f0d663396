#pragma once

#include "services/ads/AdViewBase.h"

namespace QM::Ad {

// The second ad network's interstitial. The network starts on the first load; an interstitial
// it already holds ready answers that load at once.
class IronSourceInterstitialView : public AdViewBase {
public:
    bool isInitialized = false;

    void LoadAd(const AdListeners& listeners) override;
    void ShowAd(const AdListeners& listeners) override;
    const char* Name() const override { return "QM.Ad.IronSourceInterstitialView"; }

protected:
    void HandleSecondNetworkEvent(const platform::SecondAdEvent& event) override;

private:
    void StartUp();
};

}  // namespace QM::Ad
