#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"
#include "server/AdDto.h"
#include "services/ads/IAdEvent.h"

namespace QM::Ad {

class AdViewBase;

// Binds one spot to the ad views that can serve it: asks the framework which entry serves the
// spot, picks the view the entry's `type` selects, forwards load, show, hide and close to it,
// and relays the view's events to the placements listed on it (last listed first).
class AdLauncher : public platform::Component, public IAdEvent {
public:
    int _spot = 0;
    // Load or show when enabled, and show as soon as an ad has loaded.
    bool _onEnableOpen = false;
    // Close the ad when disabled.
    bool _onDisableClose = false;
    std::vector<std::shared_ptr<AdViewBase>> _adViewList;
    std::vector<platform::Handle<AdEventBase>> _adEventList;

    virtual void LoadAd(const AdListeners& listeners);
    virtual void ShowAd(const AdListeners& listeners);
    virtual void CloseAd(const AdListeners& listeners);
    // Hides the chosen view's banner, which stays loaded.
    void HideAd();
    // The chosen view, choosing one when none is chosen yet and the list is at hand.
    AdViewBase* CurrenrtAdView();
    const std::shared_ptr<AdDto>& AdParameter() const { return _adParameter; }

    void OnAdLoaded(const Args& args) override;
    void OnAdFailedToLoad(const Args& args) override;
    void OnAdOpening(const Args& args) override;
    void OnAdClosed(const Args& args) override;
    void OnAdLeavingApplication(const Args& args) override;
    void OnAdRewarded(const Args& args) override;
    virtual void ExecuteEvent(std::vector<platform::Handle<AdEventBase>>& list, const char* what,
                              const std::function<void(IAdEvent&)>& action);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static bool ListNotReady();
    AdListeners Placements() const;
    std::shared_ptr<AdViewBase> ViewAt(int type) const;

    std::shared_ptr<AdViewBase> _adViewBase;
    std::shared_ptr<AdDto> _adParameter;
};

}  // namespace QM::Ad
