// The application root's whole start-up on a running host against the local API server on
// 127.0.0.1: the first-start gift, the name sent to the ranking server, the banner start, the
// banner on each scene load, the analytics start and the retention event, the pause and quit
// reports, the failure dialog's buttons and the account wipe's sign-in.
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "FormBody.h"
#include "LoopbackHostFixture.h"
#include "app/GameBoot.h"
#include "app/MainManager.h"
#include "app/MainScene.h"
#include "data/SaveData.h"
#include "data/ServerSave.h"
#include "match/racket/Racket.h"
#include "online/OnlineManager.h"
#include "platform/GameObject.h"
#include "platform/OutsideServices.h"
#include "platform/SceneManager.h"
#include "platform/SimulatedAdMediation.h"
#include "platform/Screen.h"
#include "platform/SimulatedAppAnalytics.h"
#include "platform/Time.h"
#include "server/RequestRunner.h"
#include "server/User.h"
#include "server/account/UsedTakeover.h"
#include "services/AdBanner.h"
#include "services/ContinuousMeasurement.h"

namespace {

using platform::OutsideServices;

// Fixture for the root's start-up over one store and one local server. SetUp brings up the host
// and registers the scenes, and StartUntilTitle loads the main scene and steps frames until the
// title is active. RequestsDone then steps until the request runner is idle. Tests read the
// server's journal and the saved marks after that wait, since a request still running could change
// both. Restart repeats the boot without clearing the store or the journal, so counts add up over
// several starts unless a test clears them.
class AppRootTest : public LoopbackHostFixture {
protected:
    // Host first, then the boot, the same order as in Restart.
    void SetUp() override {
        LoopbackHostFixture::SetUp();
        Boot();
    }

    // The game's scenes, with empty stand-ins for the title and the match.
    void Boot() {
        GameBoot::AtLoad();
        platform::SceneManager::Register("Title", 1, [] {});
        platform::SceneManager::Register("Game", 2, [] {});
    }

    // A new start of the app over the same store and server.
    void Restart() {
        RestartHost();
        Boot();
    }

    // A function that returns a value can't use ASSERT, so a start that never reaches the title is
    // recorded as a failure and the instance is returned all the same. It may then be null.
    MainManager* StartUntilTitle() {
        platform::SceneManager::LoadScene(MainScene::Name);
        EXPECT_TRUE(StepUntil([] { return platform::SceneManager::GetActiveScene().name == "Title"; }));
        return MainManager::Instance();
    }

    // Requests move on as frames are stepped, so this steps instead of merely waiting. It returns
    // false when the runner is still busy at the end of StepUntil's wait, which is why callers
    // assert it.
    bool RequestsDone() {
        return StepUntil([] { return QM3::Mvc::Core::RequestRunner::Instance().Running() == 0; });
    }

    // Reads one form field of the request at zero-based position `at` on a route. With one entry,
    // position 0 is read and position 1 gives "(not sent)", so a missing request shows up as a
    // plain mismatch and not as a read past the end.
    std::string Field(const std::string& route, const std::string& name, std::size_t at = 0) {
        const auto entries = server.Journal(route);
        if (entries.size() <= at) return "(not sent)";
        return testserver::FieldValue(entries[at].fields, name);
    }

    platform::SimulatedAdMediation& ads() { return OutsideServices::DefaultAds(); }
    platform::SimulatedAppAnalytics& analytics() { return OutsideServices::DefaultAnalytics(); }
};

TEST_F(AppRootTest, TheFirstStartGivesRacketOneOnceAndTheNameWaitsForAnId) {
    // The name is stored before the root starts, so the missing ranking request below comes from
    // the missing id and not from a missing name.
    SaveData::SetUserName("Shuttler");
    MainManager* root = StartUntilTitle();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(SaveData::GetRacketLevel(1), 1);
    EXPECT_EQ(SaveData::GetRacketSkillLevel(1), 1);
    EXPECT_EQ(SaveData::GameFirstStartUp(), 1);
    // Needed twice over: an empty journal proves something only once no request is running, and
    // the sign-in has to store the id that the next start sends.
    ASSERT_TRUE(RequestsDone());
    EXPECT_TRUE(server.Journal("Ranking/RankingPointAd").empty()) << "no id was stored at the start";
    EXPECT_EQ(SaveData::UserNameSendCheck(), 0);

    // The next start: no second gift; the stored name goes out with the id and 0 points.
    SaveData::SetRacketLevel(1, 4);
    Restart();
    StartUntilTitle();
    ASSERT_TRUE(RequestsDone());
    // The level was raised to 4 between the starts, so a second gift, which gives level 1, would
    // show here.
    EXPECT_EQ(SaveData::GetRacketLevel(1), 4);
    ASSERT_EQ(server.Journal("Ranking/RankingPointAd").size(), 1u);
    EXPECT_EQ(Field("Ranking/RankingPointAd", "generate_id"), SaveData::GenerateId());
    EXPECT_EQ(SaveData::UserNameSendCheck(), 1);

    // Sent once marked: the start after that sends nothing.
    Restart();
    StartUntilTitle();
    ASSERT_TRUE(RequestsDone());
    // The journal was not cleared, so this counts the requests of three starts together.
    EXPECT_EQ(server.Journal("Ranking/RankingPointAd").size(), 1u);
}

TEST_F(AppRootTest, ANameTheRankingServerRefusesIsSentAgainAtTheNextStart) {
    // The same id goes into the store and the server, so an id is already there at the start and
    // the name can go out on the first run.
    store.SetString(QM::User::GenerateIdKey, "player-name-0001");
    server.AddUser("player-name-0001");
    SaveData::SetUserName("Shuttler");
    server.SetFault("Ranking/RankingPointAd", {testserver::Fault::Kind::ErrorText, "busy"});
    StartUntilTitle();
    ASSERT_TRUE(RequestsDone());
    // The refused request is in the journal, yet the mark stays 0: the mark follows the server's
    // answer, not the sending.
    EXPECT_EQ(server.Journal("Ranking/RankingPointAd").size(), 1u);
    EXPECT_EQ(SaveData::UserNameSendCheck(), 0);

    // A default fault replaces the refusal, so the next start's request can succeed.
    server.SetFault("Ranking/RankingPointAd", {});
    Restart();
    StartUntilTitle();
    ASSERT_TRUE(RequestsDone());
    // Two in total: the refused one and the accepted one.
    EXPECT_EQ(server.Journal("Ranking/RankingPointAd").size(), 2u);
    EXPECT_EQ(SaveData::UserNameSendCheck(), 1);
}

// Walks one root through a pause too early to report, a pause that reports and a quit, for two
// tutorial steps. New play is the root's playTime less the saved play time, which a reporting
// pause moves forward.
TEST_F(AppRootTest, APauseReportsOnlyAfterFiveSecondsOfNewPlayAndQuitAlwaysDoes) {
    struct Case {
        int tutorialStep;
        const char* sent;
    };
    // The number sent is not simply the stored step: 42 goes out as 100, while 150 goes out
    // unchanged.
    for (const Case c : {Case{42, "100"}, Case{150, "150"}}) {
        SCOPED_TRACE(c.tutorialStep);
        Restart();
        // The case before left its play time and its mark for the sent tutorial end in the store.
        // With that mark kept, the second case would send no tutorial report.
        store.DeleteAll();
        server.ClearJournal();
        MainManager* root = StartUntilTitle();
        ASSERT_TRUE(RequestsDone());
        // Drops the start-up's own requests, which would otherwise break the check for an empty
        // journal after the short pause.
        server.ClearJournal();
        SaveData::SetTutorialEnd(1);
        SaveData::SetTutorialStatusNum(c.tutorialStep);
        // The base for the 5 s rule: 104.9 is 4.9 s of new play and 105.75 is 5.75 s.
        SaveData::SetPlayTime(100.0f);
        // Two different values, so a swap of the player's and the opponent's stamina would be
        // noticed.
        Racket::RestartUserStamina = 0.25f;
        Racket::RestartEnemyStamina = 0.75f;

        root->playTime = 104.9;
        host->SetApplicationPaused(true);
        host->SetApplicationPaused(false);
        ASSERT_TRUE(RequestsDone());
        EXPECT_TRUE(server.Journal().empty()) << "4.9 s of new play reports nothing";
        EXPECT_FLOAT_EQ(SaveData::PlayTime(), 100.0f);
        // Both staminas are saved even by a pause too short to report, while the saved play time
        // stays at 100.
        EXPECT_FLOAT_EQ(SaveData::UserLastStamina(), 0.25f);
        EXPECT_FLOAT_EQ(SaveData::EnemyLastStamina(), 0.75f);

        root->playTime = 105.75;
        host->SetApplicationPaused(true);
        // Read before the requests are stepped to their end: the play time is saved during the
        // pause call and does not wait for the server.
        EXPECT_FLOAT_EQ(SaveData::PlayTime(), 105.75f);
        ASSERT_TRUE(RequestsDone());
        EXPECT_EQ(Field("RedezorivUser/UpdateUserData", "select_racket"), "1_1_1");
        // The fraction is cut off, not rounded: 105.75 is sent as 105, where rounding would give
        // 106.
        EXPECT_EQ(Field("RedezorivUser/UpdateUserData", "play_time"), "105");
        EXPECT_EQ(server.Journal("GameHistory/DailyUserData").size(), 1u);
        EXPECT_EQ(Field("GameHistory/SendHstTutorial", "tutorial_number"), c.sent);
        EXPECT_EQ(SaveData::TutorialEndHistorySend(), 1);

        // Quit: no 5 s rule; the tutorial's end is not reported twice.
        server.ClearJournal();
        // Only 0.25 s after the last saved 105.75, far below the 5 s a pause would need.
        root->playTime = 106.0;
        host->Shutdown();
        EXPECT_FLOAT_EQ(SaveData::PlayTime(), 106.0f);
        // The test steps no more frames after Shutdown, so the runner itself has to bring the quit
        // reports to their end before the journal is read.
        EXPECT_EQ(QM3::Mvc::Core::RequestRunner::Instance().FinishAll(10.0), 0u);
        EXPECT_EQ(server.Journal("RedezorivUser/UpdateUserData").size(), 1u);
        EXPECT_EQ(server.Journal("GameHistory/DailyUserData").size(), 1u);
        EXPECT_TRUE(server.Journal("GameHistory/SendHstTutorial").empty());
    }
}

// The server is stopped before the start, so no server day reaches the store. 60 s of new play
// would be enough for a pause report, yet neither the pause nor the quit starts a request, and the
// play time is still saved.
TEST_F(AppRootTest, NoServerDaySeenMeansNoReports) {
    server.Stop();
    MainManager* root = StartUntilTitle();
    // The precondition of this test: with a day stored, the reports would be expected.
    ASSERT_TRUE(SaveData::NewPlayDaily().empty());
    root->playTime = 60.0;
    host->SetApplicationPaused(true);
    host->Shutdown();
    EXPECT_EQ(QM3::Mvc::Core::RequestRunner::Instance().Running(), 0u);
    EXPECT_FLOAT_EQ(SaveData::PlayTime(), 60.0f);
}

// Each case starts the root anew with its own adapters, then checks the banner shortly before and
// shortly after the moment it is due. The worker case can't be timed in frames and is checked
// through initCount instead.
TEST_F(AppRootTest, TheBannerStartsOnceAtTheFirstReadyAdapterOrAfterFiveSeconds) {
    struct Case {
        const char* name;
        std::vector<platform::SimulatedAdapter> adapters;
        // Lets the adapters answer from another thread; such a case doesn't use notBy and by.
        bool worker = false;
        // An empty text means the start-up doesn't throw; otherwise the same text must appear in
        // the error log.
        const char* failure = "";
        float timeScale = 1.0f;
        // Seconds after which it has not started yet, and by which it has (negative: never in 10 s).
        double notBy;
        double by;
        // How the banner start is logged; empty skips the log check, as for the stopped clock,
        // where the banner never starts.
        const char* logged;
    };
    // At 60 frames a second, 18 frames are 0.3 s, between the checks at 0.25 and 0.35. Adapters
    // that answer "not ready" don't start the banner, so those cases wait for the 5 s limit,
    // checked at 4.9 and 5.1.
    const std::vector<Case> cases = {
        {"ready at 0.3 s", {{"Fast", true, platform::AdDelay::Frames(18)}}, false, "", 1.0f, 0.25, 0.35, "Adapter読み込み成功"},
        {"none ready", {{"Slow", false, platform::AdDelay::Frames(2)}}, false, "", 1.0f, 4.9, 5.1, "Timeoutで起動"},
        {"no adapter at all", {}, false, "", 1.0f, 4.9, 5.1, "Timeoutで起動"},
        {"stopped clock", {{"Slow", false, platform::AdDelay::Frames(2)}}, false, "", 0.0f, 10.0, -1.0, ""},
        {"worker thread", {{"A", true, platform::AdDelay::Seconds(0.05)}, {"B", false, platform::AdDelay::Seconds(0.05)}},
         true, "", 1.0f, 0.0, 4.0, "Adapter読み込み成功"},
        {"throwing start", {}, false, "no SDK", 1.0f, 4.9, 5.1, "Timeoutで起動"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        log.Clear();
        ads().Reset();
        // Set before the main scene is loaded, because its root begins the ad start-up.
        ads().SetAdapters(c.adapters);
        ads().SetStartUpOnWorkerThread(c.worker);
        ads().SetStartUpFailure(c.failure);
        platform::SceneManager::LoadScene(MainScene::Name);
        // A single step creates the root. Going on to the title first would use up an unknown part
        // of the times measured below.
        Step();
        MainManager* root = MainManager::Instance();
        ASSERT_NE(root, nullptr);
        // With scale 0 the 5 s limit is never reached although 10 s of frames are stepped, so the
        // limit must run on scaled time.
        platform::Time::SetTimeScale(c.timeScale);
        if (c.worker) {
            // Frames paced so the adapters' real-time answer comes well inside the 5 s rule.
            for (int f = 0; f < 250 && root->initCount.load() == 0; ++f) {
                Step();
                // 250 frames are about 4.2 s of game time, still under the 5 s limit, but at least
                // 0.5 s of real time, ten times the adapters' 0.05 s.
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            EXPECT_EQ(root->initCount.load(), 1);
            // The worker's answer only raises the count; one more frame lets the main thread act
            // on it before the flag is read.
            Step();
            EXPECT_TRUE(root->isBannerInitialized);
        } else {
            StepSeconds(c.notBy);
            EXPECT_FALSE(root->isBannerInitialized);
            EXPECT_FALSE(root->adBanner->ActiveSelf());
            if (c.by > 0) {
                // StepSeconds counts from the present moment, so only the difference is stepped:
                // 0.35 - 0.25 = 0.1 s in the first case.
                StepSeconds(c.by - c.notBy);
                EXPECT_TRUE(root->isBannerInitialized);
                EXPECT_TRUE(root->adBanner->ActiveSelf());
                EXPECT_NE(AdBanner::Instance(), nullptr);
            }
        }
        if (*c.logged) {
            // Carries the early start past the 5 s limit too: 0.35 + 6 = 6.35 s. A second start by
            // timeout would make the count 2.
            StepSeconds(6.0);
            EXPECT_EQ(log.Count("バナー起動: "), 1);
            EXPECT_TRUE(log.Contains(std::string("バナー起動: ") + c.logged));
        }
        if (*c.failure) {
            // The exception is logged and the start-up goes on: the same case still expects the
            // banner by timeout.
            EXPECT_TRUE(log.ContainsError(std::string("広告初期化失敗: ") + c.failure));
        }
        for (const auto& adapter : c.adapters) {
            const std::string line = "Adapter: " + adapter.name + (adapter.ready ? " is initialized." : " not ready.");
            if (c.timeScale > 0) {
                EXPECT_TRUE(log.Contains(line)) << line;
            }
        }
        // The time scale outlives the root, so a scale left at 0 would also stop the clock of the
        // next case.
        platform::Time::SetTimeScale(1.0f);
    }
}

TEST_F(AppRootTest, EachSceneLoadShowsOrHidesTheBanner) {
    // Before the banner started a load only says so.
    MainScene::Build()->OnSceneLoaded({"Title", 1});
    EXPECT_TRUE(log.Contains("バナー未初期化"));
    Restart();

    // Set before the start so that the banner's first load is filled; the wait below needs a
    // visible banner.
    ads().SetDefaultLoad(platform::AdFormat::Banner, platform::AdLoadOutcome::Fill(platform::AdDelay::Frames(1)));
    MainManager* root = StartUntilTitle();
    ASSERT_NE(root, nullptr);
    ASSERT_TRUE(StepUntil([this] { return AdBanner::Instance() && ads().BannerVisible(); }));
    struct Case {
        const char* scene;
        bool online;
        int bannerActive;
        bool shown;
    };
    // In the match the banner shows only offline and with the server's setting at 1; the settings
    // 0 and 2 hide it. On the title it shows whatever the two values are.
    const std::vector<Case> cases = {
        {"Game", false, 0, false}, {"Game", false, 1, true}, {"Game", false, 2, false},
        {"Game", true, 0, false},  {"Game", true, 1, false}, {"Game", true, 2, false},
        {"Title", false, 0, true}, {"Title", true, 1, true}, {"Title", false, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " online " + std::to_string(c.online) + " active " + std::to_string(c.bannerActive));
        // From the other state each time.
        if (c.shown) {
            AdBanner::Instance()->Close();
        } else {
            AdBanner::Instance()->Show();
        }
        // Confirms the opposite state, so the check after the load can't pass merely because
        // nothing changed.
        ASSERT_EQ(ads().BannerVisible(), !c.shown);
        OnlineManager::OnlineFlg = c.online;
        ServerSave::SetAdBannerActive(c.bannerActive);
        // Both scenes get index 0, so it is the scene's name that decides.
        root->OnSceneLoaded({c.scene, 0});
        EXPECT_EQ(ads().BannerVisible(), c.shown);
    }
    // OnlineFlg is static and would carry over into later tests.
    OnlineManager::OnlineFlg = false;
}

// The analytics service's readiness answer, and the retention event at the first frame after.
TEST_F(AppRootTest, TheRetentionEventRunsOnceOnlyAfterTheAnalyticsServiceIsReady) {
    struct Case {
        const char* name;
        int status;
        bool throws;
        bool ready;
        const char* error;
    };
    // The first and the last case both answer 0; in the last it is the exception, not the status,
    // that keeps the service from being ready.
    const std::vector<Case> cases = {
        {"available", 0, false, true, ""},
        {"missing dependency", 3, false, false, "Could not resolve all app analytics dependencies: 3"},
        {"throwing set-up", 0, true, false, "App analytics set-up error 1: analytics set-up failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        log.Clear();
        // Clears the counts of the case before, and comes ahead of the two settings so that it
        // can't undo them.
        analytics().Reset();
        analytics().SetReadiness(c.status);
        analytics().SetThrowOnSetUp(c.throws);
        MainManager* root = StartUntilTitle();
        // Waits for the answer and not for the ready flag, which stays false in two of the cases.
        ASSERT_TRUE(StepUntil([this] { return analytics().AnswersDelivered() == 1; }));
        Step(3);
        EXPECT_EQ(root->isAnalyticsInitialized.load(), c.ready);
        EXPECT_EQ(root->isMeasurementFinished, c.ready);
        EXPECT_EQ(log.Count("ContinuousMeasurement Check End"), c.ready ? 1 : 0);
        if (*c.error) {
            EXPECT_TRUE(log.ContainsError(c.error));
        }
        if (c.ready) {
            EXPECT_EQ(analytics().Count("SetUserId:" + SaveData::GenerateId()), 1);
            EXPECT_EQ(analytics().Count("SetUserProperty:sign_up_method=Google"), 1);
            EXPECT_EQ(analytics().Count("LogEvent:login"), 1);
        }
        Step(60);
        // At most one, not exactly one, because the two failing cases never log it.
        EXPECT_LE(log.Count("ContinuousMeasurement Check End"), 1);
    }
}

// The window opens 8 hours after the first launch and stays open for 24, so it ends at 8 + 24 =
// 32. Both ends count: 8 and 32 send the event, 2 and 40 do not.
TEST_F(AppRootTest, TheRetentionEventIsSentInsideItsWindowAfterTheFirstLaunch) {
    const platform::DateTime first = *platform::DateTime::FromParts(2026, 3, 1, 9, 0, 0);
    struct Case {
        double hours;
        int sent;
    };
    for (const Case c : {Case{0, 0}, Case{2, 0}, Case{8, 1}, Case{10, 1}, Case{12, 1}, Case{32, 1}, Case{40, 0}}) {
        SCOPED_TRACE(c.hours);
        Restart();
        store.DeleteAll();
        analytics().Reset();
        clock.Set(first);
        // Stores the first launch ahead of the start, under the name the root's own measurement
        // uses. Otherwise the root would find no earlier launch to measure from.
        ContinuousMeasurement(8, 24, "Login_8_24").SetFirstTime(first);
        clock.Set(first.AddSeconds(c.hours * 3600.0));
        MainManager* root = StartUntilTitle();
        // The flag is set whether or not the event was sent, so a count of 0 below means that the
        // decision was made and was no.
        ASSERT_TRUE(StepUntil([root] { return root->isMeasurementFinished; }));
        EXPECT_EQ(analytics().Count("LogEvent:Login_8_24"), c.sent);
    }
}

// A readiness answer whose handling throws something that is not an error type.
class ThrowingAnalytics : public platform::AppAnalyticsService {
public:
    // Answers 0 within the call itself, so the handling goes on to the next method, which throws.
    void CheckAndFixDependencies(ReadyHandler answer) override { answer(0); }
    // An int is not a std::exception, so a handler for that type doesn't catch it and only a
    // catch-all does.
    void SetAnalyticsCollectionEnabled(bool) override { throw 7; }
    void SetUserProperty(const std::string&, const std::string&) override {}
    void SetUserId(const std::string&) override {}
    void LogEvent(const std::string&) override {}
};

TEST_F(AppRootTest, AnAnswerThatFailsOtherwiseIsSetUpErrorTwo) {
    ThrowingAnalytics throwing;
    OutsideServices::SetAnalytics(&throwing);
    MainManager* root = StartUntilTitle();
    Step(2);
    // The root must not keep using a local object, so the service is taken out before the test
    // ends. The checks before this point don't leave the test early.
    OutsideServices::SetAnalytics(nullptr);
    EXPECT_TRUE(log.ContainsError("App analytics set-up error 2: unknown exception"));
    EXPECT_FALSE(root->isAnalyticsInitialized.load());
}

TEST_F(AppRootTest, AnUnreadableFirstLaunchIsLoggedAndNotTriedAgain) {
    store.SetString("Login_8_24.FirstTime", "not a time");
    StartUntilTitle();
    ASSERT_TRUE(StepUntil([this] { return log.ContainsError("ContinuousMeasurement Error: "); }));
    // A retry in each of these 60 frames would raise the error count above 1.
    Step(60);
    EXPECT_EQ(log.Count("ContinuousMeasurement Error: "), 1);
    EXPECT_FALSE(log.Contains("ContinuousMeasurement Check End"));
}

TEST_F(AppRootTest, StartUpSetsTheFrameRateConsoleAndSwitchesAndNeverLogsTheIdWhole) {
    SaveData::SetRoomIdSave(std::string("room-77"));
    SaveData::RecordRoomdIdSave();
    // Drops the values held in memory after the room id was recorded, so the room-77 read later
    // has to come from the store.
    SaveData::ResetStatics();
    MainManager* root = StartUntilTitle();
    EXPECT_EQ(platform::Time::TargetFrameRate(), 60);
    EXPECT_EQ(platform::QualitySettings::VSyncCount(), 0);
    EXPECT_FALSE(root->iOSManager->ActiveSelf());
    EXPECT_FALSE(root->ingameDebugConsole->ActiveSelf());
    EXPECT_FALSE(root->communicationFailureDialog->ActiveSelf());
    EXPECT_EQ(root->backSceneName, SceneName::Title);
    EXPECT_EQ(SaveData::RoomIdSave(), "room-77");
    ASSERT_TRUE(RequestsDone());
    // Quits and finishes the reports first, so that their log lines are searched for the id as
    // well.
    host->Shutdown();
    QM3::Mvc::Core::RequestRunner::Instance().FinishAll(10.0);
    const std::string id = SaveData::GenerateId();
    // An empty id would be found in every line and make the search below meaningless.
    ASSERT_FALSE(id.empty());
    EXPECT_TRUE(log.Contains("オンライン情報:, ***, room-77"));
    for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find(id), std::string::npos) << line.text;
}

TEST_F(AppRootTest, TheFailureDialogRetriesTheSignInOrEndsTheGame) {
    server.Stop();
    MainManager* root = StartUntilTitle();
    ASSERT_TRUE(server.Start());
    UseLocalApiServer(server);
    // The test opens the dialog itself and so doesn't depend on when the failed sign-in would.
    root->communicationFailureDialog->SetActive(true);
    Step(30);
    platform::GameObject* retry = platform::GameObject::Find("RetryButton");
    ASSERT_NE(retry, nullptr);
    TapObject(*retry);
    EXPECT_FALSE(root->communicationFailureDialog->ActiveSelf());
    EXPECT_TRUE(root->loadingObjectParent->ActiveSelf());
    ASSERT_TRUE(StepUntil([this] { return !SaveData::GenerateId().empty(); }));
    // Only the retry is counted; the first attempt met a stopped server.
    EXPECT_EQ(server.Journal("User/Register").size(), 1u);

    // Once the title's fade is over.
    StepSeconds(3.0);
    root->communicationFailureDialog->SetActive(true);
    Step(30);
    TapObject(*platform::GameObject::Find("GameEndButton"));
    Step();
    EXPECT_TRUE(host->QuitRequested());
}

TEST_F(AppRootTest, TheAccountWipeSignsInThroughTheRoot) {
    StartUntilTitle();
    ASSERT_TRUE(RequestsDone());
    // Read after the sign-in has finished; the wait below needs a real earlier id to compare with.
    const std::string first = SaveData::GenerateId();
    UsedTakeover::DeleteAll();
    // The id may be empty between the wipe and the new sign-in, so being different is not enough:
    // it must also be filled.
    ASSERT_TRUE(StepUntil([first] {
        const std::string now = SaveData::GenerateId();
        return !now.empty() && now != first;
    }));
    // One registration from the first start and one after the wipe.
    EXPECT_EQ(server.Journal("User/Register").size(), 2u);
    EXPECT_EQ(platform::SceneManager::GetActiveScene().name, "Title");
}

}  // namespace
