#pragma once

#include <array>
#include <cstddef>

// Where ads appear and what serves them: the spot number of each placement, the ordered ad
// views a spot's launcher chooses from (an ad list entry's `type` indexes this list), the ad
// unit ids of the views and the second network's app key. The ad server's default list is built
// from the same rows, so the server's entries and the scenes' launchers always agree. Plain
// data with no dependencies: the local ad server includes it too.
namespace QM::Ad::AdSpotTable {

enum class ViewKind {
    MediationBanner,
    MediationInterstitial,
    MediationRewardedVideo,
    SecondNetworkInterstitial,
    SecondNetworkRewardedVideo,
};

inline constexpr int BannerSpot = 1;
inline constexpr int InterstitialSpot = 2;
inline constexpr int RewardedVideoSpot = 3;

struct SpotRow {
    int spot;
    const char* name;
    // The launcher's view list, in index order.
    std::array<ViewKind, 2> views;
    std::size_t viewCount;
};

inline constexpr std::array<SpotRow, 3> Spots = {{
    {BannerSpot, "Banner", {ViewKind::MediationBanner, ViewKind::MediationBanner}, 1},
    {InterstitialSpot, "Interstitial", {ViewKind::MediationInterstitial, ViewKind::SecondNetworkInterstitial}, 2},
    {RewardedVideoSpot, "RewardedVideo", {ViewKind::MediationRewardedVideo, ViewKind::SecondNetworkRewardedVideo}, 2},
}};

// Deployment values of this build: the mediation's ad units (Android and iOS), and the
// second network's app key. The simulated networks accept any unit.
struct UnitIds {
    const char* android;
    const char* iOS;
};
inline constexpr UnitIds BannerUnit{"local-banner-android", "local-banner-ios"};
inline constexpr UnitIds InterstitialUnit{"local-interstitial-android", "local-interstitial-ios"};
inline constexpr UnitIds RewardedVideoUnit{"local-rewarded-android", "local-rewarded-ios"};
inline constexpr UnitIds SecondNetworkAppKey{"local-second-network-android", "local-second-network-ios"};

// One entry of the default ad list: every spot served by its first view at 100 %, for every
// language.
struct DefaultEntry {
    int id;
    int spot;
    int type;
    bool active;
    int percent;
};
inline constexpr std::array<DefaultEntry, 3> DefaultList = {{
    {1, BannerSpot, 0, true, 100},
    {2, InterstitialSpot, 0, true, 100},
    {3, RewardedVideoSpot, 0, true, 100},
}};

}  // namespace QM::Ad::AdSpotTable
