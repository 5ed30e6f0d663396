#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/AdMediationService.h"
#include "platform/SecondAdNetwork.h"
#include "services/ads/AdStatus.h"
#include "services/ads/IAdEvent.h"

namespace QM::Ad {

// One ad network and format, configured once and shared for the whole run by every launcher
// that lists it. It keeps a status and the listeners of its current ad, and turns the
// network's reports into the six events.
class AdViewBase {
public:
    AdViewBase() = default;
    AdViewBase(const AdViewBase&) = delete;
    AdViewBase& operator=(const AdViewBase&) = delete;
    virtual ~AdViewBase();

    // Replaces the listeners with the given ones.
    virtual void LoadAd(const AdListeners& listeners);
    // Add the given listeners.
    virtual void ShowAd(const AdListeners& listeners);
    virtual void HideAd(const AdListeners& listeners);
    // Adds the given listeners, tells them all that the ad closed, then forgets them.
    virtual void CloseAd(const AdListeners& listeners);

    virtual void OnAdLoaded(const IAdEvent::Args& args);
    virtual void OnAdFailedToLoad(const IAdEvent::Args& args);
    virtual void OnAdOpening(const IAdEvent::Args& args);
    virtual void OnAdClosed(const IAdEvent::Args& args);
    virtual void OnAdLeavingApplication(const IAdEvent::Args& args);
    virtual void OnAdRewarded(const IAdEvent::Args& args);

    // The class name, as the sample scene and the log show it.
    virtual const char* Name() const = 0;

    static void ExecuteEvent(std::optional<AdListeners>& list, const char* what, const std::function<void(IAdEvent&)>& action);

    std::optional<AdListeners> iAdEventList = AdListeners{};
    QM::Ad::AdStatus AdStatus = QM::Ad::AdStatus::None;

protected:
    void Append(const AdListeners& listeners);

    // The mediation service's reports of one format reach Handle while registered. Register
    // first unregisters, so a handler is never doubled.
    void RegisterHandlers(platform::AdFormat format);
    void UnregisterHandlers();
    virtual void HandleMediationEvent(const platform::AdEvent& event) { (void)event; }
    platform::AdMediationService& Ads() const;

    // The second network's reports reach HandleSecondNetworkEvent from the first call on, for
    // the rest of the view's life.
    void ListenToSecondNetwork();
    virtual void HandleSecondNetworkEvent(const platform::SecondAdEvent& event) { (void)event; }
    platform::SecondAdNetwork& SecondAds() const;
    // "<class name> <step>" at information level.
    void LogStep(const std::string& step) const;

private:
    platform::AdMediationService* service_ = nullptr;
    int listenerId_ = 0;
    platform::SecondAdNetwork* secondNetwork_ = nullptr;
    int secondListenerId_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace QM::Ad
