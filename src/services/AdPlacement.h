#pragma once

#include "platform/AdMediationService.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/OutsideServices.h"

// What the banner, interstitial and rewarded-video placements share: the static Instance of
// the running one, and hearing the ad mediation service's events of their format while they
// live. Derived names its reaction to an event in a public OnAdEvent; an event that arrives
// after the placement is gone is dropped.
template <typename Derived, platform::AdFormat F>
class AdPlacement : public platform::Component {
public:
    static constexpr platform::AdFormat Format = F;

    // The running placement of this kind, null when none has been published.
    static Derived* Instance() { return instance_; }
    static void ResetStatics() { instance_ = nullptr; }

    AdPlacement() = default;
    AdPlacement(const AdPlacement&) = delete;
    AdPlacement& operator=(const AdPlacement&) = delete;
    ~AdPlacement() override { StopListening(); }

protected:
    void Publish() { instance_ = static_cast<Derived*>(this); }

    void Listen() {
        StopListening();
        service_ = &platform::OutsideServices::Ads();
        platform::Handle<Derived> self(static_cast<Derived*>(this));
        listenerId_ = service_->AddListener([self](const platform::AdEvent& event) {
            if (event.format != F) return;
            if (Derived* placement = self.Get()) placement->OnAdEvent(event);
        });
    }

    // The service the placement listens to (the one installed when it started listening).
    platform::AdMediationService& Ads() const { return service_ ? *service_ : platform::OutsideServices::Ads(); }

    void OnDestroy() override {
        StopListening();
        if (instance_ == static_cast<Derived*>(this)) instance_ = nullptr;
    }

private:
    void StopListening() {
        if (service_) service_->RemoveListener(listenerId_);
        service_ = nullptr;
        listenerId_ = 0;
    }

    platform::AdMediationService* service_ = nullptr;
    int listenerId_ = 0;
    static inline Derived* instance_ = nullptr;
};
