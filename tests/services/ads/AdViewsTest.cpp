// The ad views over the simulated networks: the banner's objects and width, the interstitial
// object per load, the shared rewarded video, and the second network's two views.
#include <gtest/gtest.h>

#include "platform/Screen.h"
#include "services/AdTestFixture.h"
#include "services/ads/AdMobMediationBannerView.h"
#include "services/ads/AdMobMediationInterstitialView.h"
#include "services/ads/AdMobRewardBasedVideoView.h"
#include "services/ads/IronSourceInterstitialView.h"
#include "services/ads/IronSourceManager.h"
#include "services/ads/IronSourceRewardedVideoView.h"
#include "services/ads/RecordingPlacement.h"

namespace {

using platform::AdCallKind;
using platform::AdDelay;
using platform::AdFormat;
using platform::AdLoadOutcome;
using platform::AdShowOutcome;
using QM::Ad::AdListener;
using QM::Ad::AdListeners;
using QM::Ad::AdStatus;

// Fixture that drives the views directly, without a launcher or an ad list. A test sets the
// simulated network's outcome, calls the view, steps frames until the outcome arrives, and then
// checks the view's status and the recorded events.
class AdViewsTest : public AdTestFixture {
protected:
    // Makes a fresh placement for each call, so the label in a recorded line shows which load's
    // listener was told.
    AdListeners Listener(const std::string& label = "p") {
        auto* placement = platform::GameObject::Create(label)->AddComponent<RecordingPlacement>();
        placement->label = label;
        placement->heard = &heard;
        return {AdListener::Of(placement)};
    }
    std::vector<std::string> heard;
};

TEST_F(AdViewsTest, ABannerLoadsHiddenAtTheSafeAreaWidthOverTheScale) {
    struct Case {
        int safeArea;
        float scale;
        int width;
    };
    // 1080 / 2.625 is 411.4 and gives 411, and 1000 / 3 gives 333. A safe area of 0 falls back to
    // the screen width, which is then divided by the scale in the same way.
    const Case cases[] = {{1080, 2.625f, 411}, {0, 2.0f, platform::Screen::Width() / 2}, {1000, 3.0f, 333}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        ads.SetSafeAreaWidth(c.safeArea);
        ads.SetDisplayScale(c.scale);
        // Set on every pass, because the previous one ended by resetting the simulated network.
        ads.SetDefaultLoad(AdFormat::Banner, AdLoadOutcome::Fill());
        QM::Ad::AdMobMediationBannerView view;
        view._appId.android = "unit-b";
        view.adPosition = platform::AdPosition::Top;
        view.LoadAd(Listener());
        EXPECT_EQ(ads.BannerWidth(), c.width);
        EXPECT_EQ(ads.BannerUnit(), "unit-b");
        EXPECT_EQ(ads.BannerPosition(), platform::AdPosition::Top);
        EXPECT_TRUE(log.Contains("requesting width: " + std::to_string(c.width)));
        // Loading lasts until the network reports in a later frame. Even then the banner stays
        // hidden, since only ShowAd makes it visible.
        EXPECT_EQ(view.AdStatus, AdStatus::Loading);
        Step(2);
        EXPECT_EQ(view.AdStatus, AdStatus::Loaded);
        EXPECT_FALSE(ads.BannerVisible());
        // Closed before the network is reset, so the view gives up its banner while the network
        // still knows it.
        view.CloseAd({});
        ads.Reset();
    }
}

TEST_F(AdViewsTest, ReloadingABannerClosesTheOldOneFirst) {
    ads.SetDefaultLoad(AdFormat::Banner, AdLoadOutcome::Fill(AdDelay::Frames(3)));
    QM::Ad::AdMobMediationBannerView view;
    view.LoadAd(Listener("old"));
    Step(4);
    ASSERT_EQ(view.AdStatus, AdStatus::Loaded);
    heard.clear();
    view.LoadAd(Listener("new"));
    // Closing the old banner is reported to the new load's listener, not to the one that had
    // loaded it.
    EXPECT_EQ(heard, std::vector<std::string>{"new Closed"});
    // The close inside the second load leaves the status at None, so a reload does not pass
    // through Loading the way a first load does.
    EXPECT_EQ(view.AdStatus, AdStatus::None) << "until the new banner reports";
    EXPECT_EQ(ads.CallCount(AdCallKind::DestroyBanner, AdFormat::Banner), 1);
    EXPECT_EQ(ads.CallCount(AdCallKind::CreateBanner, AdFormat::Banner), 2);
    Step(4);
    EXPECT_EQ(view.AdStatus, AdStatus::Loaded);
    EXPECT_EQ(heard, (std::vector<std::string>{"new Closed", "new Loaded +1"}));
}

TEST_F(AdViewsTest, AShownBannerReportsNothingMore) {
    ads.SetDefaultLoad(AdFormat::Banner, AdLoadOutcome::Fill());
    QM::Ad::AdMobMediationBannerView view;
    const std::size_t before = ads.ListenerCount();
    view.LoadAd(Listener());
    // The load registers one listener with the network and showing removes it again. Anything the
    // banner does afterwards can no longer reach the view, and the recorded events end at Loaded.
    EXPECT_EQ(ads.ListenerCount(), before + 1);
    Step(2);
    view.ShowAd({});
    EXPECT_EQ(view.AdStatus, AdStatus::Show);
    EXPECT_TRUE(ads.BannerVisible());
    EXPECT_EQ(ads.ListenerCount(), before) << "its handlers are gone";
    view.HideAd();
    EXPECT_FALSE(ads.BannerVisible());
    EXPECT_EQ(view.AdStatus, AdStatus::Show) << "hiding keeps the status";
    EXPECT_EQ(heard, std::vector<std::string>{"p Loaded +1"});
}

TEST_F(AdViewsTest, AFailedBannerIsDestroyedAndShowsNothing) {
    ads.SetDefaultLoad(AdFormat::Banner, AdLoadOutcome::Fail());
    QM::Ad::AdMobMediationBannerView view;
    view.LoadAd(Listener());
    Step(2);
    EXPECT_EQ(view.AdStatus, AdStatus::FailedToLoad);
    EXPECT_FALSE(view.HasAd());
    EXPECT_FALSE(ads.HasBanner());
    // The failure has already destroyed the banner, so there is nothing to show. The call changes
    // no status and adds no second failure event.
    view.ShowAd({});
    EXPECT_EQ(view.AdStatus, AdStatus::FailedToLoad);
    EXPECT_EQ(heard, std::vector<std::string>{"p FailedToLoad +1"});
}

TEST_F(AdViewsTest, EveryInterstitialLoadMakesANewObject) {
    ads.SetDefaultLoad(AdFormat::Interstitial, AdLoadOutcome::Fill());
    ads.SetDefaultShow(AdFormat::Interstitial, AdShowOutcome::Watched(AdDelay::Frames(2)));
    QM::Ad::AdMobMediationInterstitialView view;
    view._appId.android = "unit-i";
    view.LoadAd(Listener());
    Step(2);
    // The show brings no listeners of its own, so its events go to the one given with the load.
    view.ShowAd({});
    EXPECT_EQ(view.AdStatus, AdStatus::Show);
    Step(3);
    EXPECT_EQ(view.AdStatus, AdStatus::None);
    EXPECT_FALSE(view.HasAd()) << "a closed interstitial is destroyed";
    // Closing destroyed the first object, so this load has to create a second. No frame follows,
    // which is why nothing from the new listener is in the recorded events.
    view.LoadAd(Listener("again"));
    EXPECT_EQ(ads.CallCount(AdCallKind::CreateInterstitial, AdFormat::Interstitial), 2);
    EXPECT_EQ(heard, (std::vector<std::string>{"p Loaded +1", "p Opening +1", "p Closed +1"}));
    EXPECT_EQ(ads.Calls().back().unitId, "unit-i");
}

TEST_F(AdViewsTest, TheRewardedVideoNamesItsTestDevicesAndGrantsTheReward) {
    ads.SetDefaultLoad(AdFormat::RewardedVideo, AdLoadOutcome::Fill());
    QM::Ad::AdMobRewardBasedVideoView view;
    view._appId.android = "unit-r";
    // The first id of each pair is the one used on this platform, and blanks are left out: of
    // dev-1, an empty id and dev-3, two remain.
    view._testDeviceId = {{"dev-1", "ios-1"}, {"", "ios-2"}, {"dev-3", ""}};
    view.LoadAd(Listener());
    EXPECT_EQ(ads.TestDevices(), (std::vector<std::string>{"dev-1", "dev-3"}));
    Step(2);
    view.ShowAd({});
    StepSeconds(0.2);
    EXPECT_EQ(view.AdStatus, AdStatus::None);
    // The reward is reported before the close, so a placement that acts on Closed has already been
    // told of it.
    EXPECT_EQ(heard, (std::vector<std::string>{"p Loaded +1", "p Opening +1", "p Rewarded +1", "p Closed +1"}));
}

TEST_F(AdViewsTest, ASecondNetworkInterstitialAlreadyReadyLoadsInTheCall) {
    platform::GameObject::Create("IronSource")->AddComponent<IronSourceManager>()->appKey.android = "key-1";
    // This frame starts the manager, which sets the key and makes the first Init call. It has to
    // run before the view loads, or the view would find an empty key.
    Step();
    // Readiness is set before the load, so the view can report Loaded inside LoadAd without a
    // frame passing.
    second.SetInterstitialReady(true);
    QM::Ad::IronSourceInterstitialView view;
    view.LoadAd(Listener());
    EXPECT_EQ(view.AdStatus, AdStatus::Loaded);
    EXPECT_EQ(heard, std::vector<std::string>{"p Loaded"});
    EXPECT_EQ(second.AppKey(), "key-1");
    EXPECT_TRUE(log.Contains("QM.Ad.IronSourceInterstitialView Initialize"));
    view.LoadAd(Listener("again"));
    // The first LoadAd initialized the network a second time. The load just above adds no call,
    // because the view does so only once.
    EXPECT_EQ(second.CallCount("Init"), 2) << "the manager's start, then the view's once";

    // The second load replaced the listeners of the first, so only the newer one hears the
    // openings.
    view.ShowAd({});
    Step(2);
    // Opened, then show succeeded: two openings, and the status back at None.
    EXPECT_EQ(heard, (std::vector<std::string>{"p Loaded", "again Loaded", "again Opening", "again Opening"}));
    EXPECT_EQ(view.AdStatus, AdStatus::None);
}

TEST_F(AdViewsTest, ASecondNetworkInterstitialThatIsNotReadyShowsNothing) {
    // A silent outcome never answers, so the view stays at Loading for the whole test.
    second.QueueInterstitialLoad(AdLoadOutcome::Silent());
    QM::Ad::IronSourceInterstitialView view;
    view.LoadAd(Listener());
    EXPECT_EQ(view.AdStatus, AdStatus::Loading);
    EXPECT_EQ(second.AppKey(), "") << "without a manager the key is empty";
    // The view checks that an ad is ready before asking the network to show it. Neither a show
    // request nor an event results.
    view.ShowAd({});
    Step(3);
    EXPECT_EQ(second.CallCount("ShowInterstitial"), 0);
    EXPECT_TRUE(heard.empty());
}

TEST_F(AdViewsTest, TheSecondNetworksVideoFollowsItsAvailability) {
    QM::Ad::IronSourceRewardedVideoView view;
    view.LoadAd(Listener());
    EXPECT_EQ(view.AdStatus, AdStatus::Loading) << "nothing available yet";
    // After the single LoadAd, the status follows the network's availability without another load:
    // available gives Loaded and withdrawn gives FailedToLoad, each with its own event.
    second.SetRewardedVideoAvailable(true);
    Step(2);
    EXPECT_EQ(view.AdStatus, AdStatus::Loaded);
    second.SetRewardedVideoAvailable(false);
    Step(2);
    EXPECT_EQ(view.AdStatus, AdStatus::FailedToLoad);
    EXPECT_EQ(heard, (std::vector<std::string>{"p Loaded", "p FailedToLoad"}));
    EXPECT_TRUE(log.Contains("RewardedVideoAvailabilityChangedEvent available:False"));

    second.SetRewardedVideoAvailable(true);
    Step(2);
    // Drops the Loaded event of the renewed availability, so that only the events of the show are
    // compared.
    heard.clear();
    view.ShowAd({});
    StepSeconds(0.2);
    EXPECT_EQ(heard, (std::vector<std::string>{"p Opening", "p Rewarded +1", "p Closed"}));
    EXPECT_EQ(view.AdStatus, AdStatus::None);
}

TEST_F(AdViewsTest, TheManagerStartsTheNetworkAndPassesPauses) {
    auto* manager = platform::GameObject::Create("IronSource")->AddComponent<IronSourceManager>();
    // Adding the component does not yet publish the key, so it can still be set here. The first
    // frame makes it available through GetAppKey.
    manager->appKey.android = "key-a";
    EXPECT_EQ(IronSourceManager::GetAppKey(), "") << "until its scene starts";
    Step();
    EXPECT_EQ(IronSourceManager::GetAppKey(), "key-a");
    // The order matters: client-side callbacks are switched on before Init starts the network.
    EXPECT_EQ(second.Calls(), (std::vector<std::string>{"SetClientSideCallbacks(true)", "ValidateIntegration", "Init"}));
    ASSERT_EQ(second.Inits().size(), 1u);
    EXPECT_TRUE(second.Inits()[0].empty()) << "started without naming units";
    // The pause reaches the network within the call, with no frame in between.
    host->SetApplicationPaused(true);
    EXPECT_TRUE(second.Paused());
    host->SetApplicationPaused(false);
    EXPECT_FALSE(second.Paused());
    // The key is kept statically, so the manager has to clear it when destroyed, or a later user
    // would still read key-a.
    platform::Object::DestroyImmediate(&manager->GetGameObject());
    EXPECT_EQ(IronSourceManager::GetAppKey(), "");
}

}  // namespace
