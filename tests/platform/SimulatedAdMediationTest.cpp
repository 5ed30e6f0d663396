// The scripted stand-in for the ad mediation SDK: answers after their delays, on the main
// thread at a frame's start, scripted per call, journaled.
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <string>
#include <vector>

#include "platform/OutsideServices.h"
#include "platform/SimulatedAdMediation.h"
#include "platform/StaticState.h"
#include "platform/Time.h"
#include "platform/WorkerTasks.h"
#include "support/HostTestFixture.h"

namespace {

using namespace platform;

// Records events as text such as "Interstitial Loaded@4", where the number is the frame in which
// the listener was called. One comparison of heard therefore checks order, kind and timing
// together.
class SimulatedAdMediationTest : public HostTestFixture {
protected:
    void SetUp() override {
        HostTestFixture::SetUp();
        ads.AddListener([this](const AdEvent& e) {
            heard.push_back(std::string(ToString(e.format)) + " " + ToString(e.kind) + "@" + std::to_string(Time::FrameCount()));
        });
    }
    SimulatedAdMediation ads;
    std::vector<std::string> heard;
};

TEST_F(SimulatedAdMediationTest, AnswersArriveAfterTheirDelaysInFramesAndRealSeconds) {
    Step();  // frame 1
    ads.QueueLoad(AdFormat::Interstitial, AdLoadOutcome::Fill(AdDelay::Frames(3)));
    ads.QueueLoad(AdFormat::Interstitial, AdLoadOutcome::Fill(AdDelay::Seconds(0.5)));
    // Takes the first queued answer. The call is made in frame 1, so a delay of three frames
    // delivers it in frame 4.
    ads.Load(AdFormat::Interstitial);
    // The state changes inside the call, but listeners hear nothing until a later frame.
    EXPECT_EQ(ads.State(AdFormat::Interstitial), AdState::Loading);
    EXPECT_TRUE(heard.empty()) << "never inside the call";
    Step(3);
    EXPECT_EQ(heard, std::vector<std::string>{"Interstitial Loaded@4"});
    ads.Load(AdFormat::Interstitial);  // a second load over a loaded ad: the next scripted answer
    // Stops just short of the half second; the further 0.05 s brings the total to 0.53 s and
    // releases the answer.
    StepSeconds(0.48);
    EXPECT_EQ(heard.size(), 1u);
    StepSeconds(0.05);
    EXPECT_EQ(heard.size(), 2u);
    ads.Load(AdFormat::Interstitial);  // queue used up: the default, no fill
    Step();
    EXPECT_EQ(ads.State(AdFormat::Interstitial), AdState::FailedToLoad);
    EXPECT_EQ(ads.EventCount(AdFormat::Interstitial, AdEventKind::FailedToLoad), 1);
}

TEST_F(SimulatedAdMediationTest, AShowOpensRewardsAndClosesAsScripted) {
    ads.SetDefaultLoad(AdFormat::RewardedVideo, AdLoadOutcome::Fill());
    AdShowOutcome show;
    // Both delays count from Show. It is called in frame 1, so the reward comes in frame 3 and the
    // close in frame 5, with the opening in the frame after the call.
    show.rewardAfter = AdDelay::Frames(2);
    show.closeAfter = AdDelay::Frames(4);
    ads.QueueShow(AdFormat::RewardedVideo, show);
    ads.Load(AdFormat::RewardedVideo);
    Step();
    // Drops the Loaded event so that heard holds just the events of the show.
    heard.clear();
    ads.Show(AdFormat::RewardedVideo);
    EXPECT_EQ(ads.State(AdFormat::RewardedVideo), AdState::Showing);
    ads.Load(AdFormat::RewardedVideo);  // refused over an ad on the screen
    Step(4);
    EXPECT_EQ(heard, (std::vector<std::string>{"RewardedVideo Opening@2", "RewardedVideo Rewarded@3",
                                               "RewardedVideo Closed@5"}));
    // Closing uses the ad up, so another show needs another load.
    EXPECT_EQ(ads.State(AdFormat::RewardedVideo), AdState::None);
    // The journal holds the load, the show and the refused second load, in that order. A refused
    // call is still recorded.
    ASSERT_EQ(ads.Calls().size(), 3u);
    EXPECT_FALSE(ads.Calls()[1].refused);
    EXPECT_TRUE(ads.Calls()[2].refused);
    EXPECT_EQ(ads.Calls()[2].kind, AdCallKind::Load);

    // Nothing loaded: the show fails, and says so.
    ads.Show(AdFormat::Interstitial);
    // The refusal is journaled at once, but the FailedToShow event waits for a frame like other
    // answers.
    Step();
    EXPECT_EQ(ads.EventCount(AdFormat::Interstitial, AdEventKind::FailedToShow), 1);
    EXPECT_TRUE(ads.Calls().back().refused);
}

TEST_F(SimulatedAdMediationTest, TheBannerLoadsHiddenThenShowsAndHidesWithoutEvents) {
    ads.Show(AdFormat::Banner);
    // A banner shown before it is loaded is refused without a FailedToShow event, as the final
    // check on heard confirms.
    EXPECT_TRUE(ads.Calls().back().refused);
    ads.SetDefaultLoad(AdFormat::Banner, AdLoadOutcome::Fill());
    ads.Load(AdFormat::Banner);
    Step();
    EXPECT_FALSE(ads.BannerVisible());
    ads.Show(AdFormat::Banner);
    EXPECT_TRUE(ads.BannerVisible());
    ads.HideBanner();
    EXPECT_FALSE(ads.BannerVisible());
    // Hiding keeps the loaded banner, so it could be shown again without a new load.
    EXPECT_EQ(ads.State(AdFormat::Banner), AdState::Loaded);
    Step(3);
    EXPECT_EQ(heard, std::vector<std::string>{"Banner Loaded@1"});
}

TEST_F(SimulatedAdMediationTest, StartUpReportsEachAdapterOnce) {
    // Readiness and delay are independent: the adapter that is not ready still reports, after one
    // second.
    ads.SetAdapters({{"Fast", true, AdDelay::Frames(1)}, {"Slow", false, AdDelay::Seconds(1.0)}});
    std::vector<std::string> adapters;
    ads.Initialize([&](const AdapterStatus& s) { adapters.push_back(s.name + (s.ready ? " ready" : " down")); });
    // An empty callback is accepted here, and the call is journaled as refused, which is why entry
    // 1 is checked at the end.
    ads.Initialize({});
    Step();
    EXPECT_EQ(adapters, std::vector<std::string>{"Fast ready"});
    StepSeconds(1.0);
    EXPECT_EQ(adapters, (std::vector<std::string>{"Fast ready", "Slow down"}));
    EXPECT_TRUE(ads.Calls().at(1).refused) << "a second start-up is ignored";
}

TEST_F(SimulatedAdMediationTest, StartUpCanAnswerOnTheWorkerThreadOrThrow) {
    ads.SetStartUpOnWorkerThread(true);
    ads.SetAdapters({{"Worker", true, AdDelay::Seconds(0.05)}});
    // The callback runs on another thread, so these flags must be atomic.
    std::atomic<int> ready{0};
    std::atomic<bool> offMain{false};
    const auto mainThread = std::this_thread::get_id();
    ads.Initialize([&](const AdapterStatus& s) {
        offMain = std::this_thread::get_id() != mainThread;
        if (s.ready) ++ready;
    });
    // No frame is stepped, since worker answers do not depend on frames. The wait must also come
    // before the locals captured by reference go out of scope.
    ASSERT_TRUE(platform::WorkerTasks::WaitIdle(5.0));
    EXPECT_EQ(ready.load(), 1);
    EXPECT_TRUE(offMain.load());

    platform::SimulatedAdMediation failing;
    failing.SetStartUpFailure("no SDK");
    // A start-up failure is thrown out of Initialize itself and does not arrive through the
    // callback.
    EXPECT_THROW(failing.Initialize({}), std::runtime_error);
}

TEST_F(SimulatedAdMediationTest, AThrowingListenerIsLoggedAndTheOthersStillHear) {
    const int id = ads.AddListener([](const AdEvent&) { throw std::runtime_error("boom"); });
    int lateHeard = 0;
    // Registered after the throwing listener, so it is reached only if the exception is caught for
    // each listener separately.
    ads.AddListener([&](const AdEvent&) { ++lateHeard; });
    ads.Load(AdFormat::Interstitial);
    Step();
    EXPECT_EQ(lateHeard, 1);
    EXPECT_TRUE(log.ContainsError("boom"));
    ads.RemoveListener(id);
    // The fixture's own listener and the counting one remain.
    EXPECT_EQ(ads.ListenerCount(), 2u);
}

TEST_F(SimulatedAdMediationTest, ResetDropsPendingAnswersAndScripts) {
    ads.SetDefaultLoad(AdFormat::Interstitial, AdLoadOutcome::Fill(AdDelay::Frames(5)));
    ads.Load(AdFormat::Interstitial);
    EXPECT_EQ(ads.PendingAnswers(), 1u);
    ads.Reset();
    // Six frames go past the moment the five-frame answer would have arrived.
    Step(6);
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(ads.Calls().empty());
    // Reset also removed the default fill, so this load gets the unscripted no-fill after a single
    // frame.
    ads.Load(AdFormat::Interstitial);
    Step();
    EXPECT_EQ(ads.State(AdFormat::Interstitial), AdState::FailedToLoad) << "unscripted again";
}

TEST_F(SimulatedAdMediationTest, TheDefaultServiceStartsCleanInEveryTest) {
    EXPECT_EQ(&OutsideServices::Ads(), &OutsideServices::DefaultAds());
    OutsideServices::DefaultAds().QueueLoad(AdFormat::Banner, AdLoadOutcome::Fill());
    OutsideServices::Ads().Load(AdFormat::Banner);
    // Clears the default service's journal, so calls made in one test do not show up in the next.
    platform::StaticState::ResetAll();
    EXPECT_TRUE(OutsideServices::DefaultAds().Calls().empty());
    OutsideServices::SetAds(&ads);
    EXPECT_EQ(&OutsideServices::Ads(), &ads);
    // The service holds a plain pointer to a fixture member, so it has to be cleared before the
    // fixture is destroyed.
    OutsideServices::SetAds(nullptr);
}

}  // namespace

namespace {

using namespace platform;

// Leaves the frame numbers out of the recorded text, because these tests compare the order of
// events and not their timing.
class SimulatedAdObjectsTest : public HostTestFixture {
protected:
    void SetUp() override {
        HostTestFixture::SetUp();
        ads.AddListener([this](const AdEvent& e) { heard.push_back(std::string(ToString(e.format)) + " " + ToString(e.kind)); });
    }
    SimulatedAdMediation ads;
    std::vector<std::string> heard;
};

TEST_F(SimulatedAdObjectsTest, AReplacedOrDestroyedObjectGivesNoMoreAnswers) {
    ads.SetDefaultLoad(AdFormat::Banner, AdLoadOutcome::Fill(AdDelay::Frames(3)));
    ads.CreateBanner("old", 320, AdPosition::Bottom);
    ads.Load(AdFormat::Banner);
    Step();
    // The old banner's load was made in frame 0 and would answer in frame 3. The new one is loaded
    // in frame 1 and answers in frame 4. Stepping to frame 4 passes both moments, so an answer
    // from the old banner would show up as a second event.
    ads.CreateBanner("new", 360, AdPosition::Top);
    EXPECT_EQ(ads.State(AdFormat::Banner), AdState::None);
    ads.Load(AdFormat::Banner);
    Step(3);
    EXPECT_EQ(heard, std::vector<std::string>{"Banner Loaded"}) << "only the new banner's answer";
    ads.DestroyBanner();
    EXPECT_FALSE(ads.HasBanner());
    EXPECT_FALSE(ads.BannerVisible());

    ads.SetDefaultLoad(AdFormat::Interstitial, AdLoadOutcome::Fill(AdDelay::Frames(2)));
    ads.CreateInterstitial("i");
    ads.Load(AdFormat::Interstitial);
    // Destroyed before its two-frame delay ends; the four frames that follow must add nothing to
    // heard.
    ads.DestroyInterstitial();
    Step(4);
    EXPECT_EQ(heard.size(), 1u);
    const auto& calls = ads.Calls();
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls[0].kind, AdCallKind::CreateBanner);
    EXPECT_EQ(calls[0].unitId, "old");
    EXPECT_EQ(calls[0].width, 320);
    // Entry 1 is the old banner's load, so the second creation is entry 2.
    EXPECT_EQ(calls[2].unitId, "new");
}

TEST_F(SimulatedAdObjectsTest, AUnitsScriptComesBeforeItsFormats) {
    ads.SetDefaultLoad(AdFormat::Interstitial, AdLoadOutcome::Fail("format"));
    ads.SetDefaultLoad("good", AdLoadOutcome::Fill());
    // For "good" the unit's queued failure is used first and then the unit's default fill. "other"
    // has no script of its own and falls back to the format's default failure.
    ads.QueueLoad("good", AdLoadOutcome::Fail("first try"));
    const char* units[] = {"good", "good", "other"};
    for (const char* unit : units) {
        ads.CreateInterstitial(unit);
        ads.Load(AdFormat::Interstitial);
        Step(2);
    }
    EXPECT_EQ(heard, (std::vector<std::string>{"Interstitial FailedToLoad", "Interstitial Loaded", "Interstitial FailedToLoad"}));
    EXPECT_EQ(ads.Events().front().message, "first try");
    EXPECT_EQ(ads.Events().back().message, "format");
}

TEST_F(SimulatedAdObjectsTest, ThePlayerClosesOnlyWhatShows) {
    AdShowOutcome waits;
    // With closes off, the ad stays on screen until CloseByPlayer ends it.
    waits.closes = false;
    waits.rewarded = false;
    ads.SetDefaultShow(AdFormat::RewardedVideo, waits);
    ads.SetDefaultLoad(AdFormat::RewardedVideo, AdLoadOutcome::Fill());
    // Nothing is showing yet, so this is journaled as refused and causes no event.
    ads.CloseByPlayer(AdFormat::RewardedVideo, true);
    ads.LoadRewardedVideo("r", {"device"});
    Step(2);
    ads.Show(AdFormat::RewardedVideo);
    Step(5);
    EXPECT_EQ(ads.State(AdFormat::RewardedVideo), AdState::Showing) << "it waits for the player";
    // Passing true grants the reward even though the script has rewarded off, and the reward is
    // reported before the close.
    ads.CloseByPlayer(AdFormat::RewardedVideo, true);
    Step(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"RewardedVideo Loaded", "RewardedVideo Opening", "RewardedVideo Rewarded",
                                               "RewardedVideo Closed"}));
    EXPECT_TRUE(ads.Calls().front().refused) << "nothing showed at the first close";
    EXPECT_EQ(ads.TestDevices(), std::vector<std::string>{"device"});
}

}  // namespace
