/*
 * Makes and keeps the run's ad views in one static array indexed by ViewKind. ForSpot finds a
 * spot's row in the table and fetches its views through Of, which builds a view when its slot is
 * empty. AddLauncher puts that list on a new launcher, so launchers of the same spot share view
 * objects. ResetStatics empties the slots, and later requests then build new views.
 */
#include "services/ads/AdViews.h"

#include <array>

#include "platform/GameObject.h"
#include "platform/StaticState.h"
#include "services/ads/AdLauncher.h"
#include "services/ads/AdMobMediationBannerView.h"
#include "services/ads/AdMobMediationInterstitialView.h"
#include "services/ads/AdMobRewardBasedVideoView.h"
#include "services/ads/IronSourceInterstitialView.h"
#include "services/ads/IronSourceRewardedVideoView.h"

namespace QM::Ad {

namespace {

// Must match the number of ViewKind values: Of uses the enum value as an index without a range
// check.
constexpr std::size_t KindCount = 5;

// A function-local static is built on first use, so it does not depend on the order in which files
// initialise their globals.
std::array<std::shared_ptr<AdViewBase>, KindCount>& Views() {
    static std::array<std::shared_ptr<AdViewBase>, KindCount> views;
    return views;
}

const bool g_registered = platform::StaticState::Register([] { AdViews::ResetStatics(); });

AdId IdOf(AdSpotTable::UnitIds ids) { return {ids.android, ids.iOS}; }

std::shared_ptr<AdViewBase> Make(AdSpotTable::ViewKind kind) {
    using K = AdSpotTable::ViewKind;
    // The mediation views take their unit ids here, while the second network's views ask
    // IronSourceManager for the app key when they start.
    switch (kind) {
        case K::MediationBanner: {
            auto view = std::make_shared<AdMobMediationBannerView>();
            view->_appId = IdOf(AdSpotTable::BannerUnit);
            view->adPosition = platform::AdPosition::Bottom;
            return view;
        }
        case K::MediationInterstitial: {
            auto view = std::make_shared<AdMobMediationInterstitialView>();
            view->_appId = IdOf(AdSpotTable::InterstitialUnit);
            return view;
        }
        case K::MediationRewardedVideo: {
            auto view = std::make_shared<AdMobRewardBasedVideoView>();
            view->_appId = IdOf(AdSpotTable::RewardedVideoUnit);
            return view;
        }
        case K::SecondNetworkInterstitial: return std::make_shared<IronSourceInterstitialView>();
        case K::SecondNetworkRewardedVideo: return std::make_shared<IronSourceRewardedVideoView>();
    }
    return nullptr;
}

}  // namespace

std::shared_ptr<AdViewBase> AdViews::Of(AdSpotTable::ViewKind kind) {
    (void)g_registered;
    auto& slot = Views()[static_cast<std::size_t>(kind)];
    if (!slot) slot = Make(kind);
    return slot;
}

std::vector<std::shared_ptr<AdViewBase>> AdViews::ForSpot(int spot) {
    std::vector<std::shared_ptr<AdViewBase>> out;
    // Only the first viewCount views count: the banner row names its view twice to fill the array,
    // but its count of 1 yields a single entry.
    for (const AdSpotTable::SpotRow& row : AdSpotTable::Spots)
        if (row.spot == spot)
            for (std::size_t i = 0; i < row.viewCount; ++i) out.push_back(Of(row.views[i]));
    return out;
}

AdLauncher* AdViews::AddLauncher(platform::GameObject& object, int spot, AdEventBase* placement) {
    AdLauncher* launcher = object.AddComponent<AdLauncher>();
    launcher->_spot = spot;
    launcher->_adViewList = ForSpot(spot);
    if (placement) launcher->_adEventList.push_back(placement);
    return launcher;
}

void AdViews::ResetStatics() {
    // Only the array's references go; a launcher that still holds a view keeps that object alive.
    for (auto& view : Views()) view.reset();
}

}  // namespace QM::Ad
