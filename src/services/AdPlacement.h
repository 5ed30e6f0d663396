#pragma once

#include "platform/Object.h"
#include "services/ads/AdLauncher.h"
#include "services/ads/AdViews.h"
#include "services/ads/IAdEvent.h"

// What the banner, interstitial and rewarded-video placements share: the static Instance of
// the running one, and the ad launcher they speak to and hear from. A placement whose scene
// gave it no launcher gets one on its own object, for its spot, from the spot table. Derived
// overrides the events it acts on; the others do nothing.
template <typename Derived, int Spot>
class AdPlacement : public QM::Ad::AdEventBase {
public:
    using Args = QM::Ad::IAdEvent::Args;
    static constexpr int SpotNumber = Spot;

    // The running placement of this kind, null when none has been published.
    static Derived* Instance() { return instance_; }
    static void ResetStatics() { instance_ = nullptr; }

    platform::Handle<QM::Ad::AdLauncher> adLauncher;

    AdPlacement() = default;
    AdPlacement(const AdPlacement&) = delete;
    AdPlacement& operator=(const AdPlacement&) = delete;

    void OnAdLoaded(const Args&) override {}
    void OnAdFailedToLoad(const Args&) override {}
    void OnAdOpening(const Args&) override {}
    void OnAdClosed(const Args&) override {}
    void OnAdLeavingApplication(const Args&) override {}
    void OnAdRewarded(const Args&) override {}

protected:
    void Publish() { instance_ = static_cast<Derived*>(this); }

    // The launcher, made from the spot table when the scene set none.
    QM::Ad::AdLauncher& Launcher() {
        if (!adLauncher) adLauncher = QM::Ad::AdViews::AddLauncher(GetGameObject(), Spot, this);
        return *adLauncher;
    }

    void OnDestroy() override {
        if (instance_ == static_cast<Derived*>(this)) instance_ = nullptr;
    }

private:
    static inline Derived* instance_ = nullptr;
};
