#pragma once

#include <any>
#include <functional>
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"

namespace QM::Ad {

// The six events of an ad, as the views raise them and the launchers relay them. Each carries
// the network's argument object when it has one, or nothing.
class IAdEvent {
public:
    using Args = std::vector<std::any>;

    virtual ~IAdEvent() = default;
    virtual void OnAdLoaded(const Args& args) = 0;
    virtual void OnAdFailedToLoad(const Args& args) = 0;
    virtual void OnAdOpening(const Args& args) = 0;
    virtual void OnAdClosed(const Args& args) = 0;
    virtual void OnAdLeavingApplication(const Args& args) = 0;
    virtual void OnAdRewarded(const Args& args) = 0;
};

// A listener in a view's or launcher's list: the scene component that hears the events, read
// as gone once its object has been destroyed.
struct AdListener {
    platform::Handle<platform::Component> owner;
    IAdEvent* target = nullptr;

    template <typename T>
    static AdListener Of(T* component) {
        return component ? AdListener{platform::Handle<platform::Component>(component), component} : AdListener{};
    }
    IAdEvent* Get() const { return owner ? target : nullptr; }
    friend bool operator==(const AdListener& a, const AdListener& b) { return a.target == b.target && a.owner == b.owner; }
};

using AdListeners = std::vector<AdListener>;

// Applies the event to every listener, from the last to the first. An entry whose object is
// gone is removed from the list; a listener that throws is logged and the walk goes on. The
// list may change while listeners hear the event: the walk runs over the entries it held at
// the start.
void ExecuteAdEvent(AdListeners& list, const char* what, const std::function<void(IAdEvent&)>& action);

// The base of every placement that hears a launcher's events.
class AdEventBase : public platform::Component, public IAdEvent {};

}  // namespace QM::Ad
