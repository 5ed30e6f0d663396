/*
 * Keeps the listeners of a view's current ad and passes events to them through ExecuteAdEvent. A
 * load starts a new list, show and hide extend it, and close drops it after a last event. Reports
 * from either network arrive through callbacks that hold a raw pointer to the view, so each first
 * checks a shared alive flag.
 */
#include "services/ads/AdViewBase.h"

#include "platform/Log.h"
#include "platform/OutsideServices.h"

namespace QM::Ad {

// The flag turns false before the callbacks are removed, so one that still runs during the removal
// does not call into a half-destroyed view.
AdViewBase::~AdViewBase() {
    *alive_ = false;
    UnregisterHandlers();
    if (secondNetwork_) secondNetwork_->RemoveListener(secondListenerId_);
}

void AdViewBase::LoadAd(const AdListeners& listeners) { iAdEventList = listeners; }
void AdViewBase::ShowAd(const AdListeners& listeners) { Append(listeners); }
void AdViewBase::HideAd(const AdListeners& listeners) { Append(listeners); }

void AdViewBase::CloseAd(const AdListeners& listeners) {
    // Appended before the event, so the listeners passed to this call hear the close as well.
    // Afterwards there is no list, and events reach nobody until a load, show or hide makes one.
    Append(listeners);
    OnAdClosed({});
    iAdEventList.reset();
}

// Entries are not compared: a listener given to both LoadAd and ShowAd is listed twice and hears
// each event twice.
void AdViewBase::Append(const AdListeners& listeners) {
    if (!iAdEventList) iAdEventList.emplace();
    iAdEventList->insert(iAdEventList->end(), listeners.begin(), listeners.end());
}

void AdViewBase::ExecuteEvent(std::optional<AdListeners>& list, const char* what,
                              const std::function<void(IAdEvent&)>& action) {
    if (list) ExecuteAdEvent(*list, what, action);
}

void AdViewBase::OnAdLoaded(const IAdEvent::Args& args) {
    ExecuteEvent(iAdEventList, "OnAdLoaded", [&](IAdEvent& e) { e.OnAdLoaded(args); });
}
void AdViewBase::OnAdFailedToLoad(const IAdEvent::Args& args) {
    ExecuteEvent(iAdEventList, "OnAdFailedToLoad", [&](IAdEvent& e) { e.OnAdFailedToLoad(args); });
}
void AdViewBase::OnAdOpening(const IAdEvent::Args& args) {
    ExecuteEvent(iAdEventList, "OnAdOpening", [&](IAdEvent& e) { e.OnAdOpening(args); });
}
void AdViewBase::OnAdClosed(const IAdEvent::Args& args) {
    ExecuteEvent(iAdEventList, "OnAdClosed", [&](IAdEvent& e) { e.OnAdClosed(args); });
}
void AdViewBase::OnAdLeavingApplication(const IAdEvent::Args& args) {
    ExecuteEvent(iAdEventList, "OnAdLeavingApplication", [&](IAdEvent& e) { e.OnAdLeavingApplication(args); });
}
void AdViewBase::OnAdRewarded(const IAdEvent::Args& args) {
    ExecuteEvent(iAdEventList, "OnAdRewarded", [&](IAdEvent& e) { e.OnAdRewarded(args); });
}

// While registered, requests go to the very service that holds the handler; otherwise the current
// one is looked up.
platform::AdMediationService& AdViewBase::Ads() const {
    return service_ ? *service_ : platform::OutsideServices::Ads();
}

void AdViewBase::RegisterHandlers(platform::AdFormat format) {
    UnregisterHandlers();
    service_ = &platform::OutsideServices::Ads();
    // A weak reference, so the callback does not keep the flag alive; a failed lock means the view
    // is gone.
    std::weak_ptr<bool> alive = alive_;
    listenerId_ = service_->AddListener([this, alive, format](const platform::AdEvent& event) {
        if (event.format != format) return;
        if (auto live = alive.lock(); live && *live) HandleMediationEvent(event);
    });
}

void AdViewBase::UnregisterHandlers() {
    // An id of 0 stands for no registration, which makes repeated calls harmless.
    if (service_ && listenerId_ != 0) service_->RemoveListener(listenerId_);
    service_ = nullptr;
    listenerId_ = 0;
}

}  // namespace QM::Ad

namespace QM::Ad {

void AdViewBase::ListenToSecondNetwork() {
    // The previous listener is removed first, so calling this again does not deliver reports
    // twice.
    if (secondNetwork_) secondNetwork_->RemoveListener(secondListenerId_);
    secondNetwork_ = &platform::OutsideServices::SecondAds();
    std::weak_ptr<bool> alive = alive_;
    secondListenerId_ = secondNetwork_->AddListener([this, alive](const platform::SecondAdEvent& event) {
        if (auto live = alive.lock(); live && *live) HandleSecondNetworkEvent(event);
    });
}

platform::SecondAdNetwork& AdViewBase::SecondAds() const {
    return secondNetwork_ ? *secondNetwork_ : platform::OutsideServices::SecondAds();
}

void AdViewBase::LogStep(const std::string& step) const { platform::Log::Info(std::string(Name()) + " " + step); }

}  // namespace QM::Ad
