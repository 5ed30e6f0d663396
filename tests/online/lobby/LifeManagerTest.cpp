/*
 * Checks how online life refills with time, how it is spent and added to, and how a server reply
 * reaches SaveData. The time tests store a life and an anchor time, hand a server time to
 * AwakeLifeCheck and read back the life, the counter and the moved anchor. The frame tests set the
 * life keeper's own fields and step frames. The last tests go through OnlineDataCheck or
 * OnApplicationPause, whose posts wait in calls until the test answers them. The expected numbers
 * rest on one point per 100 seconds and a maximum of 300 for refilling.
 */
#include <gtest/gtest.h>

#include "data/SaveData.h"
#include "data/ServerSave.h"
#include "LobbyTestSupport.h"
#include "match/controller/GameController.h"
#include "online/lobby/LeagueManager.h"

namespace {

using platform::DateTime;

class LifeManagerTest : public LobbyHostTest {
protected:
    // Life, anchor and elapsed seconds of a server reply, applied as the data check does.
    void Apply(int lifeCount, double elapsedSeconds) {
        // Both values have to be stored before AwakeLifeCheck runs, because it works from what
        // SaveData holds. A negative elapsedSeconds puts the anchor after the server time.
        SaveData::SetOnlineLifeCount(lifeCount);
        SaveData::SetOnlineLifeMoveTime(serverNow.AddSeconds(-elapsedSeconds).ToText());
        life->AwakeLifeCheck(serverNow.ToText());
    }
};

TEST_F(LifeManagerTest, ServerTimeAppliesWholePeriodsAndKeepsTheRemainder) {
    // The counter is the time left until the next point, not the time passed: 99 seconds after the
    // anchor leave 1. After 250 seconds, two whole periods give life 102 and move the anchor by
    // 200, and the 50 seconds over leave 50 to wait. 20'000 seconds are 200 periods, just enough
    // to reach 300, where the counter is 0. An anchor 30 seconds ahead adds no life and gives 100
    // + 30 = 130.
    const struct {
        int life;
        double elapsed;
        int lifeAfter;
        double anchorMovedBy;
        float counter;
    } cases[] = {
        {100, 250.0, 102, 200.0, 50.0f},
        {100, 20'000.0, 300, 0.0, 0.0f},
        {100, -30.0, 100, 0.0, 130.0f},
        {299, 99.0, 299, 0.0, 1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.elapsed);
        Apply(c.life, c.elapsed);
        EXPECT_TRUE(life->initializeEnd);
        EXPECT_EQ(SaveData::OnlineLifeCount(), c.lifeAfter);
        EXPECT_FLOAT_EQ(SaveData::OnlineLifeCounter(), c.counter);
        EXPECT_FLOAT_EQ(life->checkTimeCount, c.counter);
        // At 300 the anchor is not compared, so the 0.0 in the second row has no effect.
        if (c.lifeAfter < 300) {
            const DateTime anchor = *DateTime::Parse(SaveData::OnlineLifeMoveTime());
            EXPECT_DOUBLE_EQ(anchor.SecondsSince(serverNow.AddSeconds(-c.elapsed)), c.anchorMovedBy);
        }
    }
}

TEST_F(LifeManagerTest, AtMaxOrWithTheMinimumTimeNothingChanges) {
    SaveData::SetOnlineLifeCount(300);
    SaveData::SetOnlineLifeCounter(12.0f);
    const std::string anchor = serverNow.AddSeconds(-5000).ToText();
    SaveData::SetOnlineLifeMoveTime(anchor);
    // A default DateTime does not count as a server time, so initializeEnd stays false until the
    // real one arrives.
    life->AwakeLifeCheck(DateTime{}.ToText());
    EXPECT_FALSE(life->initializeEnd);
    // Below the maximum, 5000 seconds would be worth 50 points. At 300 the check still finishes,
    // but life, counter and anchor keep their values.
    life->AwakeLifeCheck(serverNow.ToText());
    EXPECT_TRUE(life->initializeEnd);
    EXPECT_EQ(SaveData::OnlineLifeCount(), 300);
    EXPECT_FLOAT_EQ(SaveData::OnlineLifeCounter(), 12.0f);
    EXPECT_EQ(SaveData::OnlineLifeMoveTime(), anchor);
}

TEST_F(LifeManagerTest, UseLifeStartsOneCountdownThatTheFramesRunDown) {
    EXPECT_TRUE(LifeManager::LifeCheck(100));
    SaveData::SetOnlineLifeCount(99);
    EXPECT_FALSE(LifeManager::LifeCheck(100));
    SaveData::SetOnlineLifeCount(300);
    life->UseLife(100);
    EXPECT_EQ(SaveData::OnlineLifeCount(), 200);
    EXPECT_FLOAT_EQ(SaveData::OnlineLifeCounter(), 100.0f);
    EXPECT_EQ(SaveData::OnlineLifeMoveTime(), serverNow.ToText());
    EXPECT_TRUE(log.Contains("時間計測開始"));
    // 40 stands for a countdown that is already under way. Restarting it at 100 on the second use
    // would cost the player the 60 seconds already waited.
    SaveData::SetOnlineLifeCounter(40.0f);
    life->UseLife(100);
    EXPECT_EQ(SaveData::OnlineLifeCount(), 100);
    EXPECT_FLOAT_EQ(SaveData::OnlineLifeCounter(), 40.0f) << "a running countdown goes on";

    // The countdown waits for a server time, then skips one frame, then counts down.
    life->checkTimeCount = 40.0f;
    Step(10);
    EXPECT_FLOAT_EQ(SaveData::OnlineLifeCounter(), 40.0f);
    life->initializeEnd = true;
    life->updateNonCheck = true;
    // The countdown runs on checkTimeCount. It is still 0.5 after the first step because
    // updateNonCheck makes that frame pass without counting.
    life->checkTimeCount = 0.5f;
    Step(1);
    EXPECT_FLOAT_EQ(life->checkTimeCount, 0.5f);
    int frames = 0;
    // The bound of 40 frames ends the loop even if the point is never added, so the check on
    // frames fails instead of the test hanging.
    while (SaveData::OnlineLifeCount() == 100 && frames < 40) {
        Step(1);
        ++frames;
    }
    EXPECT_NEAR(frames, 30, 1) << "half a second of frames";
    EXPECT_EQ(SaveData::OnlineLifeCount(), 101);
    EXPECT_FLOAT_EQ(SaveData::OnlineLifeCounter(), 100.0f) << "the next period starts in full";
}

TEST_F(LifeManagerTest, TheLastPointStopsTheCountdown) {
    life->initializeEnd = true;
    life->updateNonCheck = false;
    SaveData::SetOnlineLifeCount(299);
    // 0.01 seconds is shorter than one frame, so the point falls due within these three steps.
    // Reaching 300 sets the counter to 0 instead of starting another 100 seconds.
    life->checkTimeCount = 0.01f;
    Step(3);
    EXPECT_EQ(SaveData::OnlineLifeCount(), 300);
    EXPECT_FLOAT_EQ(SaveData::OnlineLifeCounter(), 0.0f);
    Step(3);
    EXPECT_EQ(SaveData::OnlineLifeCount(), 300) << "nothing is added above the maximum";
}

TEST_F(LifeManagerTest, UseLifeBelowZeroIsClampedOnlyWithTheDebugSwitch) {
    SaveData::SetOnlineLifeCount(50);
    life->UseLife(100);
    EXPECT_EQ(SaveData::OnlineLifeCount(), -50);
    // The switch is static and not part of the life object, so it is turned off again straight
    // after the call. With it on, 50 - 100 is stored as 0 instead of -50.
    GameController::IsDebug = true;
    SaveData::SetOnlineLifeCount(50);
    life->UseLife(100);
    GameController::IsDebug = false;
    EXPECT_EQ(SaveData::OnlineLifeCount(), 0);
}

TEST_F(LifeManagerTest, LifeAddAtMaxStopsTheCountdown) {
    SaveData::SetOnlineLifeCount(250);
    life->checkTimeCount = 30.0f;
    SaveData::SetOnlineLifeCounter(30.0f);
    life->LifeAdd(20);
    EXPECT_EQ(SaveData::OnlineLifeCount(), 270);
    EXPECT_FLOAT_EQ(life->checkTimeCount, 30.0f);
    // 270 + 100 is stored as 370: adding may pass 300, unlike the refill by time. Reaching the
    // maximum clears both the running checkTimeCount and the saved counter, while the earlier step
    // to 270 left the countdown alone.
    life->LifeAdd(100);
    EXPECT_EQ(SaveData::OnlineLifeCount(), 370);
    EXPECT_FLOAT_EQ(life->checkTimeCount, 0.0f);
    EXPECT_FLOAT_EQ(SaveData::OnlineLifeCounter(), 0.0f);
}

TEST_F(LifeManagerTest, RecoveryTimeText) {
    // The text shows the whole seconds plus one: 99.5 becomes 100, or 01:40, and 0.0 becomes
    // 00:01. Minutes are not carried into hours, so 5999 + 1 = 6000 seconds reads 100:00. At full
    // life the text is empty, whatever the counter holds.
    const struct {
        int life;
        float counter;
        const char* text;
    } cases[] = {{200, 99.5f, "01:40"}, {200, 0.0f, "00:01"}, {300, 50.0f, ""}, {200, 5999.0f, "100:00"}};
    for (const auto& c : cases) {
        SaveData::SetOnlineLifeCount(c.life);
        SaveData::SetOnlineLifeCounter(c.counter);
        EXPECT_EQ(life->RecoveryTimeCheck(), c.text) << c.counter;
    }
}

TEST_F(LifeManagerTest, DataCheckStoresTheServerRecordAndTheLeagues) {
    root->OnlineDataCheck([] {});
    EXPECT_TRUE(calls.calls.empty()) << "nothing is asked before the title's settings arrived";
    root->generalGetEnd = true;
    int ended = 0;
    SaveData::SetGenerateId("gid-life-test");
    root->OnlineDataCheck([&] { ++ended; });
    ASSERT_EQ(calls.calls.size(), 1u);
    EXPECT_NE(calls.calls[0].url.find("OnlineUser/GetOnlineUserData"), std::string::npos);
    EXPECT_EQ(calls.calls[0].form, (platform::FormFields{{"generate_id", "gid-life-test"}}));
    EXPECT_TRUE(root->loadingObjectParent->ActiveSelf());
    // The anchor lies 250 seconds back, so the stored 100 becomes 102 within the same reply, by
    // the same rule as AwakeLifeCheck.
    auto reply = OnlineUserDouble::Reply(100, serverNow.AddSeconds(-250), serverNow);
    reply->onlineUserDto->ng = 1;
    auto league = std::make_shared<LeagueDateDto>();
    league->league_id = 9;
    league->grade_name = "Test";
    reply->leagueDateDto = std::vector<std::shared_ptr<LeagueDateDto>>{league};
    calls.calls[0].success(reply);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(life->lastServerCheckSuccess);
    EXPECT_EQ(SaveData::OnlineLifeCount(), 102);
    EXPECT_EQ(SaveData::OnlinePlayNg(), 1);
    ASSERT_EQ(LeagueManager::LeagueMaster().size(), 1u);
    EXPECT_FALSE(root->loadingObjectParent->ActiveSelf());

    // A failure keeps what is stored and still ends.
    root->OnlineDataCheck([&] { ++ended; });
    // Answered calls stay in the list, so the second request is at index 1 and the third at index
    // 2.
    calls.calls[1].failure();
    EXPECT_EQ(ended, 2);
    EXPECT_FALSE(life->lastServerCheckSuccess);
    EXPECT_EQ(SaveData::OnlineLifeCount(), 102);

    // A reply without a record counts as reached and changes nothing.
    root->OnlineDataCheck(nullptr);
    calls.calls[2].success(std::make_shared<OnlineUserJson>());
    EXPECT_TRUE(life->lastServerCheckSuccess);
    EXPECT_EQ(SaveData::OnlineLifeCount(), 102);
    EXPECT_EQ(SaveData::OnlinePlayNg(), 1);
}

TEST_F(LifeManagerTest, WithoutAnIdTheCheckPostsNothingAndTheOverlayTimesOut) {
    root->generalGetEnd = true;
    bool ended = false;
    root->OnlineDataCheck([&] { ended = true; });
    EXPECT_TRUE(calls.calls.empty());
    EXPECT_TRUE(root->loadingObjectParent->ActiveSelf());
    // With no post there is no answer to hide the overlay, so only its own time limit takes it
    // away, within 31 seconds. The end callback does not run in that case either.
    StepSeconds(31.0);
    EXPECT_FALSE(root->loadingObjectParent->ActiveSelf());
    EXPECT_FALSE(ended);
}

TEST_F(LifeManagerTest, ResumeRechecksOnlyWhileAVideoRefillWaits) {
    root->generalGetEnd = true;
    SaveData::SetGenerateId("gid-life-test");
    life->OnApplicationPause(false);
    EXPECT_TRUE(calls.calls.empty());
    // 1 marks a video refill that the server has not confirmed yet. Going into the pause asks
    // nothing; only the return from it starts the data check.
    SaveData::SetOnlineLifeVideoReceive(1);
    life->OnApplicationPause(true);
    EXPECT_TRUE(calls.calls.empty());
    life->OnApplicationPause(false);
    EXPECT_EQ(calls.calls.size(), 1u);
    EXPECT_TRUE(log.Contains("復帰でのライフ確認"));
}

}  // namespace
