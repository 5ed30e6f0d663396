// The rewarded-video placement against the scripted mediation service: the overlay, the
// once-only actions, the load time-out and the pending request.
#include <gtest/gtest.h>

#include "platform/Time.h"
#include "services/AdReward.h"
#include "services/AdTestFixture.h"

namespace {

using platform::AdCallKind;
using platform::AdDelay;
using platform::AdFormat;
using platform::AdLoadOutcome;
using platform::AdShowOutcome;
using Done = std::vector<std::string>;

constexpr AdFormat Format = AdFormat::RewardedVideo;

class AdRewardTest : public AdTestFixture {
protected:
    AdReward* placement = nullptr;

    void StartPlacement() {
        placement = Make<AdReward>("AdReward");
        Step();
    }
    // The order of the arguments is reward, start, close, which differs from the order in which
    // they run: start comes first.
    void Request() { placement->RewardStart(Note("reward"), Note("start"), Note("close")); }
    // Loads the service took up (a load while one runs is refused).
    int Loads() const {
        int n = 0;
        // Refused loads are listed among the calls too, so they are filtered out here. The
        // condition adds 1 or 0 per call.
        for (const auto& call : ads.Calls()) n += call.kind == AdCallKind::Load && call.format == Format && !call.refused;
        return n;
    }
    int Shows() const { return ads.CallCount(AdCallKind::Show, Format); }
};

TEST_F(AdRewardTest, ARequestBeforeThePreloadShowsAsSoonAsTheVideoLoads) {
    // The two-second load keeps the video unready when the request arrives and when the preload
    // falls due.
    ads.SetDefaultLoad(Format, AdLoadOutcome::Fill(AdDelay::Seconds(2.0)));
    ads.SetDefaultShow(Format, AdShowOutcome::Watched(AdDelay::Frames(5)));
    StartPlacement();
    EXPECT_EQ(AdReward::Instance(), placement);
    Request();
    EXPECT_TRUE(OverlayUp());
    EXPECT_EQ(Loads(), 1) << "the request loads at once";
    StepSeconds(1.5);
    EXPECT_EQ(Loads(), 1) << "the preload finds a load running";
    EXPECT_TRUE(done.empty());
    // Stepping one frame at a time stops at the very frame of the show, so the order of the start
    // action and the show can be checked. The limit of 60 frames ends the loop if no video comes.
    for (int frame = 0; frame < 60 && Shows() == 0; ++frame) Step();
    // The start action runs just before the video shows, in the same frame.
    ASSERT_EQ(Shows(), 1);
    ASSERT_EQ(done, Done{"start"});
    EXPECT_EQ(ads.Calls().back().kind, AdCallKind::Show);
    // Half a second covers the five frames of the video and its close.
    StepSeconds(0.5);
    EXPECT_EQ(done, (Done{"start", "reward", "close"}));
    EXPECT_FALSE(OverlayUp());
    EXPECT_EQ(Loads(), 2) << "the next video loads after the close";
    // Each action ran once: nothing runs again.
    StepSeconds(20.0);
    EXPECT_EQ(done.size(), 3u);
}

TEST_F(AdRewardTest, APreloadedVideoShowsInTheNextFrameWithoutANewLoad) {
    ads.SetDefaultLoad(Format, AdLoadOutcome::Fill());
    StartPlacement();
    // No request has been made yet, so the one load counted below is the placement's own preload.
    StepSeconds(1.2);
    ASSERT_EQ(Loads(), 1);
    ASSERT_TRUE(placement->adLoaded);
    Request();
    EXPECT_EQ(Loads(), 1);
    // Even with a video ready, the request does not show it within the call; the start action and
    // the show follow in the next frame.
    EXPECT_TRUE(done.empty());
    Step();
    EXPECT_EQ(done, Done{"start"});
    EXPECT_EQ(Shows(), 1);
}

TEST_F(AdRewardTest, AVideoClosedWithoutItsRewardRunsOnlyTheCloseAction) {
    ads.SetDefaultLoad(Format, AdLoadOutcome::Fill());
    ads.SetDefaultShow(Format, AdShowOutcome::Skipped());
    StartPlacement();
    Request();
    StepSeconds(0.5);
    EXPECT_EQ(done, (Done{"start", "close"}));
    EXPECT_NE(placement->adRewardAction, nullptr) << "the reward action stays pending until replaced";
    EXPECT_FALSE(OverlayUp());
}

TEST_F(AdRewardTest, RewardAndCloseInOneFrameRunTheCloseFirst) {
    ads.SetDefaultLoad(Format, AdLoadOutcome::Fill());
    AdShowOutcome sameFrame;
    // Reward and close fall in the same frame, and the close is handled first. Cleaning up at the
    // close must therefore not drop the reward action.
    sameFrame.rewardAfter = AdDelay::Frames(3);
    sameFrame.closeAfter = AdDelay::Frames(3);
    ads.SetDefaultShow(Format, sameFrame);
    StartPlacement();
    Request();
    StepSeconds(0.5);
    EXPECT_EQ(done, (Done{"start", "close", "reward"}));
}

TEST_F(AdRewardTest, AFailedLoadDropsTheOverlayAndRunsNothing) {
    ads.SetDefaultLoad(Format, AdLoadOutcome::Fail("no fill", AdDelay::Frames(10)));
    StartPlacement();
    Request();
    // The load fails after ten frames: the overlay still stands after nine and is gone after
    // eleven.
    Step(9);
    EXPECT_TRUE(OverlayUp());
    Step(2);
    EXPECT_FALSE(OverlayUp());
    EXPECT_TRUE(done.empty());
    EXPECT_EQ(Shows(), 0);
    EXPECT_TRUE(placement->showStart) << "the request stays pending";

    // Asking again replaces the actions and loads again.
    ads.SetDefaultLoad(Format, AdLoadOutcome::Fill());
    placement->RewardStart(Note("reward 2"), Note("start 2"), Note("close 2"));
    StepSeconds(0.5);
    // Only the second set of notes appears, so the actions of the failed request were replaced and
    // not queued.
    EXPECT_EQ(done, (Done{"start 2", "reward 2", "close 2"}));
}

TEST_F(AdRewardTest, ALoadWithoutAnswerTimesOutAfterFifteenGameSeconds) {
    for (float scale : {1.0f, 0.5f}) {
        SCOPED_TRACE(scale);
        RestartHost();
        ads.Reset();
        root = MainScene::Build();
        done.clear();
        // The load answers long after the time-out.
        ads.SetDefaultLoad(Format, AdLoadOutcome::Fill(AdDelay::Seconds(40.0)));
        StartPlacement();
        platform::Time::SetTimeScale(scale);
        Request();
        // The limit runs on game time. At scale 0.5 the two waits are 29.8 s and 0.4 s of real
        // time, which is 14.9 and then 15.1 game seconds.
        StepSeconds(14.9 / scale);
        EXPECT_TRUE(OverlayUp());
        StepSeconds(0.2 / scale);
        EXPECT_FALSE(OverlayUp());
        EXPECT_FALSE(placement->loadStarted);
        EXPECT_TRUE(done.empty());
        // The pending request is served when the video finally loads.
        StepSeconds(40.0);
        EXPECT_EQ(done, (Done{"start", "reward", "close"}));
    }
}

TEST_F(AdRewardTest, DebugLinesAreWrittenOnlyWhenAsked) {
    ads.SetDefaultLoad(Format, AdLoadOutcome::Fail());
    StartPlacement();
    Request();
    Step(3);
    EXPECT_FALSE(log.Contains("ロード"));
    // The flag takes effect on a placement that is already running. The same failed request was
    // made before without it, so the new lines can only come from the flag.
    placement->isDebug = true;
    Request();
    Step(3);
    EXPECT_TRUE(log.Contains("<color=blue>ロード開始</color>"));
    EXPECT_TRUE(log.Contains("<color=red>ロード失敗</color>"));
}

}  // namespace
