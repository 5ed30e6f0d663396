#pragma once

#include <vector>

#include "services/ads/AdId.h"
#include "services/ads/AdViewBase.h"

namespace QM::Ad {

// The mediation service's rewarded video, on the network's one shared video object (never
// destroyed).
class AdMobRewardBasedVideoView : public AdViewBase {
public:
    AdId _appId;
    std::vector<AdId> _testDeviceId;

    void LoadAd(const AdListeners& listeners) override;
    void ShowAd(const AdListeners& listeners) override;
    const char* Name() const override { return "QM.Ad.AdMobRewardBasedVideoView"; }

protected:
    void HandleMediationEvent(const platform::AdEvent& event) override;
};

}  // namespace QM::Ad
