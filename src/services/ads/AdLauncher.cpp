/*
 * Connects one ad spot to the view that shows its ads. AdManager::Judge picks the entry for _spot,
 * the entry's type is the index into _adViewList, and the chosen view stays in _adViewBase for
 * later calls. LoadAd registers the launcher as a listener, so the view's results come back
 * through the OnAd methods, which pass them on to the placements in _adEventList. While
 * AdManager's list is loading or has failed, load, show and close requests end in OnAdFailedToLoad
 * instead.
 */
#include "services/ads/AdLauncher.h"

#include "platform/Guarded.h"
#include "platform/Log.h"
#include "services/ads/AdManager.h"
#include "services/ads/AdMobMediationBannerView.h"
#include "services/ads/AdViewBase.h"

namespace QM::Ad {

bool AdLauncher::ListNotReady() {
    // Only these two states hold a request back. With a status of None the request still goes on
    // to Judge.
    const QM::Ad::AdStatus status = AdManager::AdStatus();
    return status == QM::Ad::AdStatus::Loading || status == QM::Ad::AdStatus::FailedToLoad;
}

// With two views, types 0 and 1 are valid and 2 is logged and gives null. An empty entry inside
// the range also comes back as null, without a log line, so callers test the result.
std::shared_ptr<AdViewBase> AdLauncher::ViewAt(int type) const {
    if (type < 0 || static_cast<std::size_t>(type) >= _adViewList.size()) {
        platform::Log::Error("AdLauncher: the entry for spot " + std::to_string(_spot) + " names view " +
                             std::to_string(type) + ", which the spot does not have; no ad");
        return nullptr;
    }
    return _adViewList[static_cast<std::size_t>(type)];
}

AdViewBase* AdLauncher::CurrenrtAdView() {
    // A view once chosen is kept, so showing and closing reach the view that was loaded; only
    // LoadAd chooses anew. While nothing is chosen the result is null, and the next call tries
    // again.
    if (_adViewBase || ListNotReady()) return _adViewBase.get();
    _adParameter = AdManager::Judge(_spot);
    if (_adParameter) {
        if (auto view = ViewAt(_adParameter->type)) _adViewBase = std::move(view);
    }
    return _adViewBase.get();
}

void AdLauncher::LoadAd(const AdListeners& listeners) {
    AdListeners all{AdListener::Of(this)};
    all.insert(all.end(), listeners.begin(), listeners.end());
    if (ListNotReady()) {
        // Sent through the launcher's own event, so it reaches the placements in _adEventList and
        // not the listeners passed in.
        OnAdFailedToLoad({});
        return;
    }
    _adParameter = AdManager::Judge(_spot);
    if (!_adParameter) return;
    std::shared_ptr<AdViewBase> view = ViewAt(_adParameter->type);
    if (!view) return;
    // Stored before the load starts, because a view that reports back during the call leads to
    // OnAdLoaded and ShowAd, which look the view up here. If no view was found, the previous one
    // stays.
    _adViewBase = view;
    view->LoadAd(all);
}

void AdLauncher::ShowAd(const AdListeners& listeners) {
    if (ListNotReady()) {
        OnAdFailedToLoad({});
        return;
    }
    if (AdViewBase* view = CurrenrtAdView()) view->ShowAd(listeners);
}

void AdLauncher::CloseAd(const AdListeners& listeners) {
    if (ListNotReady()) {
        OnAdFailedToLoad({});
        return;
    }
    if (AdViewBase* view = CurrenrtAdView()) view->CloseAd(listeners);
}

void AdLauncher::HideAd() {
    // Only a banner view that has an ad can be hidden; for other kinds of view the cast gives null
    // and the call does nothing.
    if (auto* banner = dynamic_cast<AdMobMediationBannerView*>(CurrenrtAdView()); banner && banner->HasAd())
        banner->HideAd();
}

AdListeners AdLauncher::Placements() const {
    AdListeners out;
    for (const auto& placement : _adEventList)
        if (AdEventBase* p = placement.Get()) out.push_back(AdListener::Of(p));
    return out;
}

void AdLauncher::OnEnable() {
    if (!_onEnableOpen) return;
    AdViewBase* view = CurrenrtAdView();
    if (!view) return;
    // Enabling moves the view one step on: nothing loaded or a failed load starts a load, and a
    // loaded ad is shown. After a load, OnAdLoaded does the showing, so Loading needs no action
    // here.
    switch (view->AdStatus) {
        case QM::Ad::AdStatus::None:
        case QM::Ad::AdStatus::FailedToLoad: LoadAd(Placements()); break;
        case QM::Ad::AdStatus::Loaded: ShowAd(Placements()); break;
        case QM::Ad::AdStatus::Loading:
        case QM::Ad::AdStatus::Show: break;
    }
}

void AdLauncher::OnDisable() {
    if (_onDisableClose) CloseAd({});
}

void AdLauncher::ExecuteEvent(std::vector<platform::Handle<AdEventBase>>& list, const char* what,
                              const std::function<void(IAdEvent&)>& action) {
    // The same walk as a view's: last to first over the entries held at the start; an entry
    // found gone leaves the list; a placement that throws is logged and the others still hear.
    const std::vector<platform::Handle<AdEventBase>> held = list;
    // Walking the copy keeps the iterators valid while the erase below, or a placement's own
    // callback, changes the list. With A, B and C where B is gone, C hears first, B is dropped
    // from the list, and A still hears.
    for (auto it = held.rbegin(); it != held.rend(); ++it) {
        AdEventBase* placement = it->Get();
        if (!placement) {
            std::erase_if(list, [](const platform::Handle<AdEventBase>& h) { return !h; });
            continue;
        }
        platform::Guarded([&] { action(*placement); }, [what] { return std::string("An ad placement's ") + what; });
    }
}

void AdLauncher::OnAdLoaded(const Args& args) {
    // The view is asked to show before the placements hear of the load. This also applies to a
    // load started by a direct call of LoadAd, as only _onEnableOpen is tested.
    if (_onEnableOpen) ShowAd({});
    ExecuteEvent(_adEventList, "OnAdLoaded", [&](IAdEvent& e) { e.OnAdLoaded(args); });
}
void AdLauncher::OnAdFailedToLoad(const Args& args) {
    ExecuteEvent(_adEventList, "OnAdFailedToLoad", [&](IAdEvent& e) { e.OnAdFailedToLoad(args); });
}
void AdLauncher::OnAdOpening(const Args& args) {
    ExecuteEvent(_adEventList, "OnAdOpening", [&](IAdEvent& e) { e.OnAdOpening(args); });
}
void AdLauncher::OnAdClosed(const Args& args) {
    ExecuteEvent(_adEventList, "OnAdClosed", [&](IAdEvent& e) { e.OnAdClosed(args); });
}
void AdLauncher::OnAdLeavingApplication(const Args& args) {
    ExecuteEvent(_adEventList, "OnAdLeavingApplication", [&](IAdEvent& e) { e.OnAdLeavingApplication(args); });
}
void AdLauncher::OnAdRewarded(const Args& args) {
    ExecuteEvent(_adEventList, "OnAdRewarded", [&](IAdEvent& e) { e.OnAdRewarded(args); });
}

}  // namespace QM::Ad
