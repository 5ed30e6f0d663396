#pragma once

#include "services/ads/AdViewBase.h"

namespace QM::Ad {

// The second ad network's rewarded video: the network loads by itself and reports whether a
// video is available.
class IronSourceRewardedVideoView : public AdViewBase {
public:
    bool isInitialized = false;

    void LoadAd(const AdListeners& listeners) override;
    void ShowAd(const AdListeners& listeners) override;
    const char* Name() const override { return "QM.Ad.IronSourceRewardedVideoView"; }

protected:
    void HandleSecondNetworkEvent(const platform::SecondAdEvent& event) override;

private:
    void StartUp();
};

}  // namespace QM::Ad
