// The interstitial placement against the scripted mediation service: pacing by the stored
// count, the action after the ad, the time scale and the show time-out.
#include <gtest/gtest.h>

#include "data/SaveData.h"
#include "data/ServerSave.h"
#include "platform/Time.h"
#include "services/AdInterstitial.h"
#include "services/AdTestFixture.h"

namespace {

using platform::AdCallKind;
using platform::AdFormat;
using platform::AdLoadOutcome;
using platform::AdShowOutcome;

constexpr AdFormat Format = AdFormat::Interstitial;

class AdInterstitialTest : public AdTestFixture {
protected:
    // A placement whose one ad has loaded (or failed to).
    AdInterstitial* Placement(bool fill) {
        // The answer has to be scripted first, because the placement starts its only load when its
        // scene starts.
        ads.SetDefaultLoad(Format, fill ? AdLoadOutcome::Fill() : AdLoadOutcome::Fail());
        AdInterstitial* placement = Make<AdInterstitial>("AdInterstitial");
        Step(3);
        // The three frames let the load answer, so a test begins with an ad that is ready or has
        // definitely failed.
        EXPECT_EQ(placement->adReady, fill);
        return placement;
    }
};

TEST_F(AdInterstitialTest, LoadsOnceWhenItsSceneStartsAndPublishesItself) {
    AdInterstitial* placement = Placement(true);
    EXPECT_EQ(AdInterstitial::Instance(), placement);
    EXPECT_EQ(ads.CallCount(AdCallKind::Load, Format), 1);
    placement->Show(Note("leave"));
    StepSeconds(5.0);
    EXPECT_EQ(ads.CallCount(AdCallKind::Load, Format), 1) << "a shown interstitial is not replaced";
}

TEST_F(AdInterstitialTest, TheStoredCountPacesTheAds) {
    struct Case {
        const char* name;
        bool fill;
        // The number of chances the stored count has to reach before an ad is shown; 0 lets the
        // first one through.
        int playCount;
        int storedCount;
        int shows;           // Show calls in a row
        int actionsAtOnce;   // of them, how many ran their action in the call
        // Each chance with a loaded ad raises the count, and showing the ad does not reset it: 40
        // becomes 41. Without a loaded ad it stays as it was.
        int countAfter;
        bool adShown;
    };
    const Case cases[] = {
        {"play count 0 shows the first chance", true, 0, 0, 1, 0, 1, true},
        {"threshold 3 shows at the third chance", true, 3, 0, 3, 2, 3, true},
        {"a count already past the threshold shows at once", true, 3, 40, 1, 0, 41, true},
        {"below the threshold nothing shows", true, 5, 0, 2, 2, 2, false},
        {"no ad loaded: nothing counts", false, 0, 0, 2, 2, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RestartHost();
        ads.Reset();
        // The restart takes the old scene with it, so the root is built again before a placement
        // is made.
        root = MainScene::Build();
        done.clear();
        ServerSave::SetAdInterstitialPlayCount(c.playCount);
        SaveData::SetInterstitialCount(c.storedCount);
        AdInterstitial* placement = Placement(c.fill);
        // With threshold 3 and count 0, the first two calls raise the count to 1 and 2 and run
        // their actions at once. The third reaches 3, so its action waits for the ad.
        for (int i = 0; i < c.shows; ++i) placement->Show(Note("action " + std::to_string(i)));
        EXPECT_EQ(static_cast<int>(done.size()), c.actionsAtOnce);
        EXPECT_EQ(SaveData::InterstitialCount(), c.countAfter);
        // Two seconds cover the one-second wait behind the overlay and the scripted ad itself.
        StepSeconds(2.0);
        EXPECT_EQ(ads.CallCount(AdCallKind::Show, Format), c.adShown ? 1 : 0);
        if (c.adShown) {
            // The last action waits for the ad to close.
            EXPECT_EQ(static_cast<int>(done.size()), c.actionsAtOnce + 1);
            EXPECT_EQ(done.back(), "action " + std::to_string(c.shows - 1));
        }
    }
}

TEST_F(AdInterstitialTest, TheActionRunsOnceAfterTheAdClosesBehindTheOverlay) {
    // The ad stays open for three seconds, long enough to tell its opening from its close.
    ads.SetDefaultShow(Format, AdShowOutcome::Watched(platform::AdDelay::Seconds(3.0)));
    AdInterstitial* placement = Placement(true);
    placement->Show(Note("title"));
    EXPECT_TRUE(OverlayUp());
    StepSeconds(0.9);
    EXPECT_EQ(ads.CallCount(AdCallKind::Show, Format), 0) << "the ad is asked for 1 s after the overlay";
    StepSeconds(0.2);
    EXPECT_EQ(ads.CallCount(AdCallKind::Show, Format), 1);
    // About 3.6 s have passed since Show. The ad opened after one second and runs for three, so it
    // is still open and the action has to wait.
    StepSeconds(2.5);
    EXPECT_TRUE(done.empty());
    StepSeconds(1.0);
    EXPECT_EQ(done, std::vector<std::string>{"title"});
    EXPECT_FALSE(OverlayUp());
    EXPECT_EQ(placement->adClosedAction, nullptr);

    // The ad is used: the next chance runs its action at once.
    placement->Show(Note("again"));
    EXPECT_EQ(done, (std::vector<std::string>{"title", "again"}));
    // This wait is longer than the ten-second show time-out, so a timer left over from the first
    // ad would reveal itself by running an action again.
    StepSeconds(15.0);
    EXPECT_EQ(ads.CallCount(AdCallKind::Show, Format), 1);
    EXPECT_EQ(done.size(), 2u);
}

TEST_F(AdInterstitialTest, ShowRunsTheGameClockAgainEvenWithoutAnAd) {
    for (bool fill : {false, true}) {
        SCOPED_TRACE(fill);
        AdInterstitial* placement = Placement(fill);
        // A stopped game clock stands for leaving from a paused game. Show has to start it again
        // itself, whether or not an ad follows.
        platform::Time::SetTimeScale(0.0f);
        placement->Show(Note("leave"));
        EXPECT_EQ(platform::Time::TimeScale(), 1.0f);
        StepSeconds(3.0);
        EXPECT_EQ(done.size(), 1u);
        done.clear();
        ads.Reset();
    }
}

TEST_F(AdInterstitialTest, AnAdThatNeverOpensLetsThePlayerGoOnAfterTenRealSeconds) {
    // An ad that fails to show sends no close, so only the time-out can release the player.
    ads.SetDefaultShow(Format, AdShowOutcome::FailsToShow());
    AdInterstitial* placement = Placement(true);
    placement->Show(Note("leave"));
    StepSeconds(9.9);
    EXPECT_TRUE(OverlayUp());
    EXPECT_TRUE(done.empty());
    // The two waits add up to 10.1 s, which brackets the ten-second limit from both sides.
    StepSeconds(0.2);
    EXPECT_FALSE(OverlayUp());
    EXPECT_FALSE(placement->loadStarted);
    EXPECT_TRUE(log.Contains("<color=green>終了</color>"));
    EXPECT_EQ(done, std::vector<std::string>{"leave"}) << "the way out runs once when the time-out ends";
    StepSeconds(5.0);
    EXPECT_EQ(done.size(), 1u);
    // Nothing is ready any more: the next try leaves at once.
    placement->Show(Note("leave again"));
    EXPECT_EQ(done, (std::vector<std::string>{"leave", "leave again"}));
}

TEST_F(AdInterstitialTest, AnAdThatOpenedKeepsTheActionForItsClose) {
    AdShowOutcome stays;
    // The ad opens but stays on the screen until CloseByPlayer is called.
    stays.closes = false;
    ads.SetDefaultShow(Format, stays);
    AdInterstitial* placement = Placement(true);
    placement->Show(Note("leave"));
    // The time-out has passed and removed the overlay, but because the ad did open, the action is
    // kept. Running it now would change the scene behind the ad.
    StepSeconds(10.5);
    EXPECT_FALSE(OverlayUp());
    EXPECT_TRUE(done.empty()) << "an ad on the screen still holds the player";
    ads.CloseByPlayer(Format, false);
    Step(2);
    EXPECT_EQ(done, std::vector<std::string>{"leave"});
}

TEST_F(AdInterstitialTest, AnActionMayOfferTheNextInterstitial) {
    AdInterstitial* placement = Placement(true);
    // The outer action calls Show on the same placement while it is itself being run. The ad is
    // used up by then, so the inner action runs at once, and no action may be left stored
    // afterwards.
    placement->Show([&] { placement->Show(Note("second")); });
    StepSeconds(2.0);
    EXPECT_EQ(done, std::vector<std::string>{"second"});
    EXPECT_EQ(placement->adClosedAction, nullptr);
}

}  // namespace
