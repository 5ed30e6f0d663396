// The application root: server clock, loading overlay, daily reset, play time and log queue.
#include <string>
#include <vector>

#include "app/MainManager.h"
#include "app/MainScene.h"
#include "app/TitleManager.h"
#include "data/SaveData.h"
#include "platform/OutsideServices.h"
#include "platform/SceneManager.h"
#include "platform/SimulatedAdMediation.h"
#include "platform/SimulatedAppAnalytics.h"
#include "platform/Time.h"
#include "platform/ui/EventSystem.h"
#include "support/HostTestFixture.h"

namespace {

using platform::DateTime;

// Builds a fresh root for each test after the base set-up. The frame counts in the tests rest on
// 60 frames a second: Step(60) moves the game clock by one second.
class MainManagerTest : public HostTestFixture {
protected:
    void SetUp() override {
        HostTestFixture::SetUp();
        manager = MainScene::Build();
    }
    bool CoverShown() const { return manager->loadingObjectParent->ActiveSelf(); }
    // Looks at the whole parent chain, unlike CoverShown, so the spinner counts as shown only
    // while everything above it is active too.
    bool SpinnerShown() const { return manager->loadingImage->ActiveInHierarchy(); }
    MainManager* manager = nullptr;
};

TEST_F(MainManagerTest, TheRootIsSingleAndKeptAcrossLoads) {
    EXPECT_EQ(MainManager::Instance(), manager);
    EXPECT_FALSE(CoverShown());
    EXPECT_EQ(platform::Time::TargetFrameRate(), 60);
    // Loading this scene runs the builder again and so makes a second root while the first is
    // still alive.
    platform::SceneManager::Register("Other", 5, [] { MainScene::Build(); });
    platform::SceneManager::LoadScene("Other");
    Step(2);
    // The main scene's second root gives way to the first.
    EXPECT_EQ(MainManager::Instance(), manager);
    int roots = 0;
    // Instance alone would not reveal a duplicate that stayed behind, so the root objects are
    // counted by name.
    for (const platform::GameObject* root : host->Roots()) roots += root->Name() == "MainManager" ? 1 : 0;
    EXPECT_EQ(roots, 1);
}

TEST_F(MainManagerTest, TheServerClockCountsRealSecondsWithTheirFraction) {
    // The clock must run at the same pace with the game stopped (scale 0), because it follows real
    // time.
    for (float scale : {1.0f, 0.0f}) {
        SCOPED_TRACE(scale);
        platform::Time::SetTimeScale(scale);
        const DateTime fixed = *DateTime::FromParts(2026, 3, 1, 12, 0, 0);
        // Setting the clock again also restarts its count: the second pass begins at zero although
        // the first one ended at 60 s.
        manager->ServerTimeCheck(fixed);
        StepSeconds(59.9);
        // The text cuts the fraction off, so 59.9 s reads as 59. The fraction is kept inside all
        // the same: the next 0.1 s completes the minute.
        EXPECT_EQ(manager->GetNowDateTime().ToText(), "2026/03/01 12:00:59");
        EXPECT_NEAR(manager->GetNowDateTime().SecondsSince(fixed), MainManager::LastTimeFixCount, 1e-6);
        EXPECT_NEAR(manager->GetNowDateTime().SecondsSince(fixed), 59.9, 0.02);
        StepSeconds(0.1);
        EXPECT_EQ(manager->GetNowDateTime().ToText(), "2026/03/01 12:01:00");
    }
}

TEST_F(MainManagerTest, TheClockIsInvalidUntilTheServerSetsIt) {
    bool success = true;
    StepSeconds(2.0);
    // Before the server's time arrives the clock counts from year 1, so two seconds after the
    // start it reads second 2 of that year. The returned time looks like any other; only the flag
    // tells that it is not valid.
    DateTime before = manager->GetNowDateTime(success);
    EXPECT_FALSE(success);
    EXPECT_EQ(before.Year(), 1);
    EXPECT_EQ(before.Second(), 2);
    manager->ServerTimeCheck(*DateTime::FromParts(2026, 1, 1));
    manager->GetNowDateTime(success);
    EXPECT_TRUE(success);
}

TEST_F(MainManagerTest, PlayTimeKeepsAdvancingPastAFloatsReach) {
    // 600,000 s (about 167 hours): a float counter no longer moves by a 60th of a second.
    SaveData::SetPlayTime(600000.0f);
    // The stored time has to be picked up by a new root, and the old manager pointer is of no use
    // after the restart.
    RestartHost();
    manager = MainScene::Build();
    Step(60);
    // Near 600,000 neighbouring floats are 0.0625 apart. A frame of about 0.0167 is less than half
    // of that, so a float sum would round back to the same value each frame and stay at 600,000.
    EXPECT_NEAR(manager->playTime, 600001.0, 1e-3);
    // The server clock's counter has to pass the same test, so it is put at the same size by hand.
    MainManager::LastTimeFixCount = 600000.0;
    Step(60);
    EXPECT_NEAR(MainManager::LastTimeFixCount, 600001.0, 1e-3);
    // Game time only: a stopped clock holds the play time.
    platform::Time::SetTimeScale(0.0f);
    Step(60);
    EXPECT_NEAR(manager->playTime, 600002.0, 1e-3);
}

TEST_F(MainManagerTest, APauseStoresThePlayTimeAfterFiveSecondsOfNewPlayAndAlwaysFlushes) {
    Step(60);
    int saves = store.SaveCount();
    host->SetApplicationPaused(true);
    EXPECT_FLOAT_EQ(SaveData::PlayTime(), 0.0f) << "1 s of new play is not stored at a pause";
    // The pause writes the store to disk even though the play time was too short to be taken over.
    EXPECT_EQ(store.SaveCount(), saves + 1);
    host->SetApplicationPaused(false);
    // 60 + 246 frames make 306, or 5.1 s of play not yet stored, just over the limit of five
    // seconds.
    Step(246);
    host->SetApplicationPaused(true);
    EXPECT_NEAR(SaveData::PlayTime(), 5.1f, 1e-3f);
    // Resuming changes nothing.
    saves = store.SaveCount();
    host->SetApplicationPaused(false);
    EXPECT_EQ(store.SaveCount(), saves);
}

// Half a second is far below the limit that holds at a pause; quitting has no such limit, so
// nothing of a short session is lost.
TEST_F(MainManagerTest, QuitStoresThePlayTimeWhateverItsLength) {
    Step(30);
    host->Shutdown();
    EXPECT_NEAR(SaveData::PlayTime(), 0.5f, 1e-3f);
}

TEST_F(MainManagerTest, TheSpinnerAppearsAfterHalfASecondAndTheCoverGoesAtTheTimeOut) {
    MainManager::Loading(true, 30.0f);
    EXPECT_TRUE(CoverShown());
    EXPECT_FALSE(SpinnerShown());
    // 29 frames are 0.483 s, one frame short of the half second; the next Step reaches it.
    Step(29);
    EXPECT_FALSE(SpinnerShown());
    Step();
    EXPECT_TRUE(SpinnerShown());
    // While it shows, the cover takes every press.
    host->GetInput().SetPointer({10, 10}, false);
    EXPECT_TRUE(platform::ui::EventSystem::IsPointerOverGameObject());
    // The time-out starts when the spinner appears, not when the cover does. One frame less than
    // 30 s after that the cover still stands, and the following frame takes it away, about 30.5 s
    // after the call.
    StepSeconds(30.0 - 1.0 / 60.0);
    EXPECT_TRUE(CoverShown());
    Step();
    EXPECT_FALSE(CoverShown());
    EXPECT_FALSE(manager->lodaingRoutine.IsRunning());
}

TEST_F(MainManagerTest, RaisingTheOverlayAgainRestartsTheDelay) {
    MainManager::Loading(true, 30.0f);
    StepSeconds(0.4);
    MainManager::Loading(true, 30.0f);
    // By now 0.4 + 0.483 s have passed since the first call. Had its delay gone on running, the
    // spinner would have appeared at 0.5 s.
    Step(29);
    EXPECT_FALSE(SpinnerShown());
    Step();
    EXPECT_TRUE(SpinnerShown());
}

TEST_F(MainManagerTest, DroppingTheOverlayEarlyShowsNoSpinner) {
    MainManager::Loading(true, 30.0f);
    StepSeconds(0.2);
    MainManager::Loading(false, 30.0f);
    EXPECT_FALSE(CoverShown());
    // Runs well past the half second at which the cancelled delay would have ended.
    StepSeconds(1.0);
    EXPECT_FALSE(SpinnerShown());
    EXPECT_FALSE(CoverShown());
    // Dropping it when nothing runs only hides the cover.
    MainManager::Loading(false, 30.0f);
    EXPECT_FALSE(CoverShown());
}

TEST_F(MainManagerTest, AStoppedGameClockHoldsTheOverlay) {
    platform::Time::SetTimeScale(0.0f);
    MainManager::Loading(true, 30.0f);
    // Twice the time-out in real time: both the spinner's delay and the time-out count game time,
    // so neither ends while the scale is 0.
    StepSeconds(60.0);
    EXPECT_TRUE(CoverShown());
    EXPECT_FALSE(SpinnerShown());
}

TEST_F(MainManagerTest, WithoutARootTheOverlayIsOnlyLogged) {
    // Destroyed at once rather than at the end of the frame, so Instance is already empty on the
    // next line. The manager pointer must not be used after this.
    platform::Object::DestroyImmediate(&manager->GetGameObject());
    EXPECT_EQ(MainManager::Instance(), nullptr);
    MainManager::Loading(true, 30.0f);
    EXPECT_TRUE(log.ContainsError("MainManagerのInstanceが空"));
}

TEST_F(MainManagerTest, QueuedLinesArePrintedEachFrameWithAtSignsMarkingErrors) {
    MainManager::Log.Enqueue("room joined");
    MainManager::Log.Enqueue("@stream broken");
    MainManager::Log.Enqueue("@hub@ closed");
    // Enqueue only stores the line; printing happens in the root's frame update.
    EXPECT_FALSE(log.Contains("room joined"));
    Step();
    EXPECT_TRUE(log.Contains("room joined"));
    EXPECT_TRUE(log.ContainsError("stream broken"));
    // Every at sign is removed, not just the leading one: "@hub@ closed" is logged as "hub
    // closed".
    EXPECT_TRUE(log.ContainsError("hub closed"));
    EXPECT_FALSE(log.Contains("@"));
}

// Besides the reset itself each row checks the stored date. It moves to the server's time on a
// reset or when no day was stored yet; otherwise it stays as it was, including its time of day
// (09:00:00 in the second row).
TEST_F(MainManagerTest, TheDailyResetComparesTheStoredAndServerDates) {
    struct Case {
        const char* stored;
        const char* now;
        bool reset;
        const char* storedAfter;
    };
    const std::vector<Case> cases = {
        {"", "2026/03/01 10:00:00", false, "2026/03/01 10:00:00"},
        {"2026/03/01 09:00:00", "2026/03/01 23:00:00", false, "2026/03/01 09:00:00"},
        {"2026/03/01 23:59:59", "2026/03/02 00:00:00", true, "2026/03/02 00:00:00"},
        {"2026/01/31 12:00:00", "2026/02/01 12:00:00", true, "2026/02/01 12:00:00"},
        {"2025/12/31 12:00:00", "2026/01/01 12:00:00", true, "2026/01/01 12:00:00"},
        // Each part compared with "at least": a later day of an earlier month is no new day...
        {"2026/03/20 12:00:00", "2026/03/10 12:00:00", false, "2026/03/20 12:00:00"},
        // ...but an earlier day of a later month is.
        {"2026/04/05 12:00:00", "2026/03/10 12:00:00", true, "2026/03/10 12:00:00"},
        {"2026/03/01 12:00:00", "not a date", false, "2026/03/01 12:00:00"},
        // An unreadable stored day counts as a new day, so resets are not blocked for good.
        {"garbage", "2026/03/01 12:00:00", true, "2026/03/01 12:00:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + " -> " + c.now);
        SaveData::SetNewPlayDaily(c.stored);
        // The counters start at values other than zero, so that a reset shows; they are set anew
        // for each row because the previous row may have cleared them.
        SaveData::SetDailyFreeBattleCount(3);
        SaveData::SetDailyGetCoin(50);
        SaveData::SetOnlineLifeVideoDailyCount(2);
        MainManager::LoginTimeCheck(c.now);
        EXPECT_EQ(SaveData::NewPlayDaily(), c.storedAfter);
        EXPECT_EQ(SaveData::DailyFreeBattleCount(), c.reset ? 0 : 3);
        EXPECT_EQ(SaveData::DailyGetCoin(), c.reset ? 0 : 50);
        EXPECT_EQ(SaveData::OnlineLifeVideoDailyCount(), c.reset ? 0 : 2);
    }
    // The log runs on across all rows. The two failures come from "not a date" and "garbage", one
    // each.
    EXPECT_EQ(log.Count("日付確認失敗"), 2);
}

TEST_F(MainManagerTest, ARootWithoutStartUpLeavesTheOutsideServicesAndTheBannerAlone) {
    // Six seconds of frames give the root's updates the chance to touch a service or the banner by
    // themselves.
    StepSeconds(6.0);
    EXPECT_TRUE(platform::OutsideServices::DefaultAds().Calls().empty());
    EXPECT_TRUE(platform::OutsideServices::DefaultAnalytics().Journal().empty());
    EXPECT_FALSE(manager->isBannerInitialized);
    EXPECT_FALSE(manager->adBanner->ActiveSelf());
    EXPECT_FALSE(manager->isMeasurementFinished);
}

TEST_F(MainManagerTest, StaticsStartCleanForEveryTest) {
    EXPECT_FALSE(TitleManager::ScreenFix);
    EXPECT_EQ(TitleManager::ScreenWidth, 0);
    EXPECT_FALSE(TitleManager::TutorialBackFlg);
    EXPECT_EQ(MainManager::LastTimeFixCount, 0.0);
    // Leaves the statics changed at the end, so the checks above also hold for a repeated run only
    // if the fixture resets them between tests.
    TitleManager::ScreenFix = true;
    MainManager::LastTimeFixCount = 5.0;
}

}  // namespace
