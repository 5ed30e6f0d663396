// The ad launcher between the list and the placements: choosing the view, answering while the
// list is not at hand, and relaying events last to first.
#include <gtest/gtest.h>

#include "services/AdTestFixture.h"
#include "services/ads/AdLauncher.h"
#include "services/ads/AdManagerListener.h"
#include "services/ads/AdMobMediationBannerView.h"
#include "services/ads/AdSpotTable.h"
#include "services/ads/AdViewBase.h"
#include "services/ads/AdViews.h"
#include "services/ads/RecordingPlacement.h"

namespace {

using platform::AdCallKind;
using platform::AdFormat;
using platform::AdLoadOutcome;
using QM::Ad::AdLauncher;
using QM::Ad::AdManager;
using QM::Ad::AdStatus;
using QM::Ad::AdViews;
namespace Spots = QM::Ad::AdSpotTable;

// Fixture whose placements all write what they hear into one shared vector, so a test can check
// the order of events across several placements. A test builds a launcher for a spot, sends it
// requests, steps frames so that simulated loads can report, and compares the vector with the
// lines it expects.
class AdLauncherTest : public AdTestFixture {
protected:
    // Each placement gets its own game object unless one is passed in, so destroying one leaves
    // the others standing. The placement holds a pointer to the fixture's vector and must not
    // report once the fixture is gone.
    RecordingPlacement* Placement(const std::string& label, platform::GameObject* object = nullptr) {
        if (!object) object = platform::GameObject::Create(label);
        auto* placement = object->AddComponent<RecordingPlacement>();
        placement->label = label;
        placement->heard = &heard;
        return placement;
    }
    // Appends the placements straight to the event list in the order given, with none passed to
    // AddLauncher. The relay tests depend on that order, and an empty list is allowed.
    AdLauncher* Launcher(int spot, std::vector<RecordingPlacement*> placements) {
        AdLauncher* launcher = AdViews::AddLauncher(*platform::GameObject::Create("Launcher"), spot, nullptr);
        for (auto* p : placements) launcher->_adEventList.push_back(p);
        return launcher;
    }
    std::vector<std::string> heard;
};

TEST_F(AdLauncherTest, ASpotWithoutAnEntryAsksNothing) {
    AdLauncher* launcher = Launcher(7, {Placement("a")});
    // With the list at hand but no entry for the spot, the three requests stay silent: no event,
    // not even FailedToLoad. A list that is not at hand does report a failure, as a later test
    // shows.
    launcher->LoadAd({});
    launcher->ShowAd({});
    launcher->CloseAd({});
    Step(3);
    EXPECT_EQ(launcher->CurrenrtAdView(), nullptr);
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(ads.Calls().empty());
}

TEST_F(AdLauncherTest, AnEntryWhoseTypeSelectsNoViewAsksNothing) {
    auto entry = std::make_shared<QM::Ad::AdDto>();
    entry->spot = Spots::BannerSpot;
    entry->type = 4;
    // Active at 100 percent, the entry is certain to be drawn, so only its type can keep a view
    // from being chosen.
    entry->active = true;
    entry->percent = 100;
    // The reset has to come before FinishLoad, because it puts the status back to Loading and
    // would otherwise drop the one-entry list just put in force.
    AdManager::ResetStatics();
    AdManager::FinishLoad(std::make_shared<QM::Ad::AdJson>(QM::Ad::AdJson::AdList{{entry}}));
    AdLauncher* launcher = Launcher(Spots::BannerSpot, {Placement("a")});
    launcher->LoadAd({});
    Step(2);
    EXPECT_EQ(launcher->CurrenrtAdView(), nullptr);
    // Picking the entry and turning its type into a view are separate steps. The entry stays
    // readable here although the second step found nothing.
    EXPECT_EQ(launcher->AdParameter(), entry);
    EXPECT_TRUE(log.ContainsError("names view 4, which the spot does not have"));
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(ads.Calls().empty());
}

TEST_F(AdLauncherTest, WhileTheListIsNotAtHandEveryRequestFailsOnce) {
    for (AdStatus status : {AdStatus::Loading, AdStatus::FailedToLoad}) {
        SCOPED_TRACE(QM::Ad::ToString(status));
        AdManager::ResetStatics();
        if (status == AdStatus::FailedToLoad) {
            // A default manager brings no built-in entries, so a null reply with nothing stored
            // ends in FailedToLoad. The Loading pass needs only the reset above.
            AdManager::SetInstance(std::make_shared<AdManager>());
            AdManager::FinishLoad(nullptr);
        }
        ASSERT_EQ(AdManager::AdStatus(), status);
        heard.clear();
        AdLauncher* launcher = Launcher(Spots::BannerSpot, {Placement("a")});
        launcher->LoadAd({});
        launcher->ShowAd({});
        launcher->CloseAd({});
        // One failure for each of LoadAd, ShowAd and CloseAd, delivered inside the call, since no
        // frame is stepped here.
        EXPECT_EQ(heard, (std::vector<std::string>{"a FailedToLoad", "a FailedToLoad", "a FailedToLoad"}));
        EXPECT_EQ(launcher->CurrenrtAdView(), nullptr);
        EXPECT_TRUE(ads.Calls().empty());
    }
}

TEST_F(AdLauncherTest, EventsReachTheLaterListedFirstAndSurviveAThrowingPlacement) {
    ads.SetDefaultLoad(AdFormat::Banner, AdLoadOutcome::Fill());
    RecordingPlacement* first = Placement("first");
    RecordingPlacement* second = Placement("second");
    RecordingPlacement* third = Placement("third");
    // The throwing placement sits in the middle, so a relay that stopped at the exception would
    // never reach the first one. It writes its line before it throws, which is why it still
    // appears in the expected list.
    second->throws = true;
    AdLauncher* launcher = Launcher(Spots::BannerSpot, {first, second, third});
    launcher->LoadAd({});
    Step(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"third Loaded +1", "second Loaded +1", "first Loaded +1"}));
    EXPECT_TRUE(log.ContainsError("second broke"));

    // A placement whose object is gone leaves the list when an event meets it.
    heard.clear();
    // The launcher still holds the dead pointer at this point. Going from the back, the relay
    // meets it first, so the close also proves that removing an entry does not make the walk skip
    // the second or the first.
    platform::Object::DestroyImmediate(&third->GetGameObject());
    launcher->CloseAd({});
    EXPECT_EQ(heard, (std::vector<std::string>{"second Closed", "first Closed"}));
    EXPECT_EQ(launcher->_adEventList.size(), 2u);
}

TEST_F(AdLauncherTest, ExtraListenersHearBeforeTheLauncher) {
    ads.SetDefaultLoad(AdFormat::Banner, AdLoadOutcome::Fill());
    RecordingPlacement* placement = Placement("placement");
    RecordingPlacement* extra = Placement("extra");
    AdLauncher* launcher = Launcher(Spots::BannerSpot, {placement});
    // This listener travels with the single request and is not on the launcher's own list, yet it
    // is told ahead of that list.
    launcher->LoadAd({QM::Ad::AdListener::Of(extra)});
    Step(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"extra Loaded +1", "placement Loaded +1"}));
}

TEST_F(AdLauncherTest, TheViewIsChosenOnceAndKept) {
    AdLauncher* launcher = Launcher(Spots::BannerSpot, {});
    QM::Ad::AdViewBase* view = launcher->CurrenrtAdView();
    ASSERT_NE(view, nullptr);
    EXPECT_STREQ(view->Name(), "QM.Ad.AdMobMediationBannerView");
    // The launcher hands out the shared instance, not a copy, so status or settings changed on the
    // view are seen by whoever else uses the same kind.
    EXPECT_EQ(view, AdViews::Of(Spots::ViewKind::MediationBanner).get()) << "views are shared for the run";
    // Counted after the first call, because choosing the view may itself draw. Only draws made by
    // the repeated call would change the number.
    const int draws = random.RealDraws();
    EXPECT_EQ(launcher->CurrenrtAdView(), view);
    EXPECT_EQ(random.RealDraws(), draws) << "a chosen view is not judged again";
}

TEST_F(AdLauncherTest, EnablingOpensAndDisablingCloses) {
    ads.SetDefaultLoad(AdFormat::Banner, AdLoadOutcome::Fill());
    platform::GameObject* object = platform::GameObject::Create("Launcher");
    // The object is switched off before the launcher is added, so that enabling happens only after
    // both flags are set. On an active object the launcher could be enabled while they still had
    // their defaults.
    object->SetActive(false);
    AdLauncher* launcher = AdViews::AddLauncher(*object, Spots::BannerSpot, Placement("a"));
    launcher->_onEnableOpen = true;
    launcher->_onDisableClose = true;
    object->SetActive(true);
    // The load goes out within SetActive itself, before any frame. The banner then becomes visible
    // without a ShowAd call from the test.
    EXPECT_EQ(ads.CallCount(AdCallKind::Load, AdFormat::Banner), 1);
    Step(2);
    EXPECT_TRUE(ads.BannerVisible()) << "shown as soon as it loaded";
    object->SetActive(false);
    EXPECT_FALSE(ads.HasBanner());
    EXPECT_EQ(heard.back(), "a Closed");
}

}  // namespace

namespace {

TEST_F(AdLauncherTest, TheStatusListenerFiresByStatusAndOnceWhenAskedTo) {
    // The fixture's list is at hand: Loaded.
    for (bool once : {false, true}) {
        SCOPED_TRACE(once);
        auto* listener = platform::GameObject::Create("Listener")->AddComponent<QM::Ad::AdManagerListener>();
        int loaded = 0;
        listener->_loaded.AddListener([&] { ++loaded; });
        listener->_loadedDestroy = once;
        // Three frames with the status at Loaded give three firings, one per frame. With the
        // destroy flag set, the first firing also ends the listener, so the count stays at 1.
        Step(3);
        EXPECT_EQ(loaded, once ? 1 : 3);
        // The handler captures this pass's counter by reference, so a repeating listener left
        // alive would go on writing to a variable that no longer exists.
        if (!once) platform::Object::DestroyImmediate(&listener->GetGameObject());
    }
    QM::Ad::AdManager::ResetStatics();
    // Back at Loading and with no fallback list, the failure event has to wait. The first frame
    // after the null reply fires it.
    QM::Ad::AdManager::SetInstance(std::make_shared<QM::Ad::AdManager>());
    auto* listener = platform::GameObject::Create("Listener")->AddComponent<QM::Ad::AdManagerListener>();
    int failed = 0;
    listener->_failedToLoad.AddListener([&] { ++failed; });
    Step();
    EXPECT_EQ(failed, 0) << "still loading";
    QM::Ad::AdManager::FinishLoad(nullptr);
    Step();
    EXPECT_EQ(failed, 1);
}

}  // namespace
