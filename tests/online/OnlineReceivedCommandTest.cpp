// The online manager's handling of relayed commands, the server's results, the watchdog and
// leaving, against a scripted room connection on the headless host.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/SaveData.h"
#include "data/ServerSave.h"
#include "online/OnlineGameController.h"
#include "online/OnlineManager.h"
#include "online/ResumeSequence.h"
#include "online/lobby/GradeManager.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "support/HostTestFixture.h"
#include "OnlineManagerFixture.h"

namespace {

// ---- relayed commands ----

TEST_F(OnlineManagerTest, TheOpponentsShotGoesToTheCoordinatorWithItsLag) {
    // The coordinator is made before the relay because the handler passes the shot and its lag on
    // to it. Seat 1 is the opponent, as the player sits at seat 0.
    auto* coordinator = MakeCoordinator();
    Relay({Command(1, CommandType::Hit, [](ReproductionAction& a) {
        a.te = "shot";
        a.lastLagTime = 0.25;
    })});
    EXPECT_DOUBLE_EQ(manager->EnemyLastLagTime, 0.25);
    // The opponent's lag joins the window but is not this player's largest lag.
    ASSERT_EQ(coordinator->lagTimeList.size(), 1u);
    EXPECT_DOUBLE_EQ(coordinator->lagTimeList[0], 0.25);
    EXPECT_DOUBLE_EQ(coordinator->maxLagTime, 0.0);
    // A received shot starts the turn timer once.
    EXPECT_EQ(coordinator->netTimeStarts, 1);
    EXPECT_TRUE(log.Contains("相手遅延: 0.25"));
}

TEST_F(OnlineManagerTest, TheEchoOfAnOwnShotMeasuresTheLagOnlyWhenItsTeMatches) {
    auto* coordinator = MakeCoordinator();
    // SetMove leaves the shot to be sent, and the Step sends it, so an echo can then be compared
    // with its te.
    OnlineManager::SetMove("mine", true, 1, 1);
    Step();
    Relay({Command(0, CommandType::Hit, [](ReproductionAction& a) { a.te = "other"; })});
    // The echo with a different te ends the pending measurement without adding a sample, which is
    // why a new shot is set below.
    EXPECT_FALSE(manager->lagCheckAction);
    EXPECT_TRUE(manager->lagTimeList.empty());
    OnlineManager::SetMove("mine", true, 2, 1);
    Step();
    // Time has to pass between the sending and the echo, or the measured lag could be zero and the
    // check below would fail.
    StepSeconds(0.2);
    Relay({Command(0, CommandType::Hit, [](ReproductionAction& a) { a.te = "mine"; })});
    ASSERT_EQ(manager->lagTimeList.size(), 1u);
    EXPECT_GT(manager->LastLagTime, 0.0);
    // With a single sample the average equals the last lag.
    EXPECT_DOUBLE_EQ(manager->AvgLagTime, manager->LastLagTime);
    ASSERT_EQ(coordinator->lagTimeList.size(), 1u);
    // An own lag does raise the coordinator's maximum, unlike the opponent's lag in the test
    // above.
    EXPECT_DOUBLE_EQ(coordinator->maxLagTime, manager->LastLagTime);
}

TEST_F(OnlineManagerTest, ARefusedOpponentShotForcesAReconnectAndQueuesE12) {
    // The switch is static and would stay on for later tests, so it is set back to 0 at the end.
    ServerSave::OnlineForceReconnectUse = 1;
    SaveData::SetRoomIdSave(std::string("room-1"));
    Relay({Command(1, CommandType::Hit, [](ReproductionAction& a) {
        a.te = "bad";
        a.error = 1;
    })});
    // The whole list is compared, so exactly one reconnect is allowed. Its reason joins "enemy:"
    // with the te of the refused shot.
    EXPECT_EQ(room->Starting("ForceReconnect"), (std::vector<std::string>{"ForceReconnect 0 -1 enemy:bad"}));
    // The post was queued by the handler and sent by the same task check.
    EXPECT_FALSE(static_cast<bool>(OnlineManager::ErrorCodeSendAction));
    EXPECT_TRUE(log.ContainsError("相手の手がエラー"));
    ServerSave::OnlineForceReconnectUse = 0;
}

TEST_F(OnlineManagerTest, CommandTableForStampsResignsLandingsAndGreetings) {
    auto* coordinator = MakeCoordinator();
    // The own stamp 1 follows the opponent's stamp 3 in the same broadcast, so a handler that took
    // both would end at 1.
    Relay({Command(1, CommandType::Stamp, [](ReproductionAction& a) { a.stampId = 3; }),
           Command(0, CommandType::Stamp, [](ReproductionAction& a) { a.stampId = 1; }),
           Command(1, CommandType::Message, [](ReproductionAction& a) { a.messageId = 2; })});
    EXPECT_EQ(coordinator->GetStampId, 3);  // the own stamp changes nothing
    Relay({Command(1, CommandType::Resign)});
    // NetResign holds the seat that did not resign: a resign from seat 1 gives 0, and one from
    // seat 0 gives 1.
    EXPECT_EQ(coordinator->NetResign, 0);
    Relay({Command(0, CommandType::Resign)});
    EXPECT_EQ(coordinator->NetResign, 1);
    // An own landing with an error goes straight back to the title, without a resign.
    Relay({Command(0, CommandType::FallHit, [](ReproductionAction& a) {
        a.point = "p";
        a.error = 1;
    })});
    EXPECT_EQ(manager->scenes, (std::vector<std::string>{"Title fade"}));
    EXPECT_TRUE(log.Contains("強制タイトル"));
}

TEST_F(OnlineManagerTest, AnOwnShotRefusedAgainAndAgainAtOneTurnGivesTheMatchUp) {
    MakeCoordinator();
    SaveData::SetRoomIdSave(std::string("room-1"));
    // Relays an own shot as refused. The turn and scoreTurn pair says at which point of the match
    // it happened, and refusals are counted by that point and by room.
    auto ownRefused = [this](int turn, int scoreTurn) {
        ReproductionAction a(0, CommandType::Hit);
        a.te = "mine";
        a.error = 1;
        a.turn = turn;
        a.scoreTurn = scoreTurn;
        Relay({a.GetStringFormat()});
    };
    // Each refusal sends the device to the title to come back, until one too many at one turn.
    ownRefused(1, 0);
    ownRefused(1, 0);
    EXPECT_EQ(manager->scenes, (std::vector<std::string>{"Title fade", "Title fade"}));
    EXPECT_EQ(manager->PendingCommands(), 0u);
    // The third refusal at (1, 0) in room-1: the first two each added a "Title fade", and this one
    // sends a resign instead.
    ownRefused(1, 0);
    EXPECT_EQ(manager->scenes.size(), 2u) << "no third return";
    EXPECT_TRUE(log.ContainsError("the match is given up"));
    // The resign is only queued by the handler; this Step sends it.
    Step();
    const auto acts = room->Starting("Act ");
    ASSERT_FALSE(acts.empty());
    ReproductionAction resign;
    // "Act " is four characters long, so substr(4) leaves the command text itself. SetStringFormat
    // returns 0 when the text could be read.
    ASSERT_EQ(resign.SetStringFormat(acts.back().substr(4)), 0);
    EXPECT_EQ(resign.commandType, CommandType::Resign);

    // Refusals at different turns, or in another room, are counted apart.
    manager->scenes.clear();
    // Room-1 at (2, 0), room-1 at (3, 0) and room-2 at (3, 0) are each a first refusal, so all
    // three return to the title. One shared count would have given the match up again.
    ownRefused(2, 0);
    ownRefused(3, 0);
    SaveData::SetRoomIdSave(std::string("room-2"));
    ownRefused(3, 0);
    EXPECT_EQ(manager->scenes.size(), 3u);
}

TEST_F(OnlineManagerTest, ARetryNeedsBothSeats) {
    Relay({Command(1, CommandType::Retry, [](ReproductionAction& a) { a.isRetry = true; })});
    // One seat's wish is not enough; GetRetry turns true when the flags of both seats are set.
    EXPECT_FALSE(OnlineManager::GetRetry);
    EXPECT_TRUE(OnlineManager::GetEnemyRetry());  // the player sits at seat 0
    // Member numbers start at 1 and seats at 0, so member 2 sits at seat 1. The flag set above now
    // belongs to the player, and the enemy's side reads false.
    room->own = Member(2, "room-1");
    EXPECT_FALSE(OnlineManager::GetEnemyRetry());
    Relay({Command(0, CommandType::Retry, [](ReproductionAction& a) { a.isRetry = true; })});
    EXPECT_TRUE(OnlineManager::GetRetry);
    OnlineManager::GetReady = true;
    // Confirming clears both seats' flags along with GetRetry and GetReady, so the next match has
    // to gather them anew, and it asks for one alive check.
    OnlineManager::RetryConfirm();
    EXPECT_FALSE(OnlineManager::GetRetry);
    EXPECT_FALSE(OnlineManager::GetReady);
    EXPECT_FALSE(OnlineManager::RetryFlg[0] || OnlineManager::RetryFlg[1]);
    EXPECT_EQ(room->Count("CheckAliveNow"), 1);
}

TEST_F(OnlineManagerTest, AllReadyStartsPlayOnceAndNeverWaitsForTheScene) {
    OnlineManager::FirstReceive = true;  // later broadcasts wait for the match scene...
    OnlineManager::IsInitializeEnd = false;
    // Both members are Ready, which is the condition that starts play; the same list is sent three
    // times to show that it does so once.
    std::vector<RoomMember> ready{Member(1, "r", ConnectType::Ready), Member(2, "r", ConnectType::Ready)};
    // ...but a list without a command has nothing to wait for, and the start of play never waits.
    room->onActSubject.Invoke(Broadcast(ready, std::vector<std::string>{""}));
    Step();
    EXPECT_TRUE(OnlineManager::GetReady);
    EXPECT_EQ(log.Count("対局開始"), 1);
    // A broadcast with no command list at all and one with a stamp both repeat the ready members,
    // and neither may log a second start.
    room->onActSubject.Invoke(Broadcast(ready, std::nullopt));
    room->onActSubject.Invoke(Broadcast(ready, std::vector<std::string>{Command(1, CommandType::Stamp)}));
    Step();
    EXPECT_EQ(log.Count("対局開始"), 1);
    EXPECT_EQ(manager->PendingReceived(), 0u);  // the stamp waits for the scene
    // Both flags are needed to let the stamp through; the next test shows that IsInitializeEnd
    // alone still holds commands back.
    OnlineManager::IsInitializeEnd = true;
    OnlineManager::IsServeSetEnd = true;
    StepSeconds(0.6);
    EXPECT_TRUE(log.Contains("ActionReceive: command = "));
}

TEST_F(OnlineManagerTest, ALaterBroadcastNeverOvertakesOneStillWaiting) {
    auto* coordinator = MakeCoordinator();
    OnlineManager::FirstReceive = true;
    OnlineManager::IsInitializeEnd = true;
    OnlineManager::IsServeSetEnd = false;
    std::vector<RoomMember> two{Member(1, "r"), Member(2, "r")};
    // Two separate broadcasts, since the order is kept between broadcasts and not just inside one
    // list. If the second overtook the first, the final id would be 1.
    room->onActSubject.Invoke(Broadcast(two, std::vector<std::string>{Command(1, CommandType::Stamp, [](ReproductionAction& a) { a.stampId = 1; })}));
    room->onActSubject.Invoke(Broadcast(two, std::vector<std::string>{Command(1, CommandType::Stamp, [](ReproductionAction& a) { a.stampId = 2; })}));
    StepSeconds(1.0);
    // -1 is the value before any stamp, so neither broadcast has been applied after a full second
    // of waiting.
    EXPECT_EQ(coordinator->GetStampId, -1);
    OnlineManager::IsServeSetEnd = true;
    StepSeconds(1.0);
    EXPECT_EQ(coordinator->GetStampId, 2);  // 1 then 2: the later one is applied last
    // Each of the two held broadcasts makes its own start performance check when it is applied.
    EXPECT_EQ(coordinator->startPerformanceChecks, 2);
}

TEST_F(OnlineManagerTest, PeerIndexesOutOfRangeAreDropped) {
    auto* coordinator = MakeCoordinator();
    // Stamp id 7 is outside the accepted range, so the id keeps its starting -1, while ids 1 to 3
    // pass in the tests above.
    Relay({Command(1, CommandType::Stamp, [](ReproductionAction& a) { a.stampId = 7; })});
    EXPECT_EQ(coordinator->GetStampId, -1);
    Relay({"5~3~1"});  // a Retry from seat 5, if the text reads at all
    // The retry flags have two places, 0 and 1, so a seat of 5 must be dropped before it is used
    // as an index.
    EXPECT_FALSE(OnlineManager::RetryFlg[0] || OnlineManager::RetryFlg[1]);
}

// ---- results ----

class ResultDataTest : public OnlineManagerTest {
protected:
    // Both players start alike at rate 1500 with 4 wins in 10 matches, so each later difference
    // comes from the result text. The highest rate of 1600 lies between the outcomes the tests
    // use: 1470 must leave it alone and 1700 must raise it.
    void SetUp() override {
        OnlineManagerTest::SetUp();
        coordinator = MakeCoordinator();
        OnlineDto user;
        user.rate = 1500;
        user.count_all = 10;
        user.count_win = 4;
        OnlineDto enemy = user;
        OnlineManager::OnlineUserData = user;
        OnlineManager::OnlineEnemyData = enemy;
        SaveData::SetOnlineMaxRate(1600);
    }
    OnlineGameController* coordinator = nullptr;
};

TEST_F(ResultDataTest, SecondMoverTakesTheSecondRate) {
    manager->isSente = false;
    // Rates come first, the first mover's and then the second mover's. As second mover the player
    // takes 1470 and the opponent 1530. The 0 in third place gives the win to the first mover, so
    // the opponent goes from 4 wins to 5 while both totals go from 10 to 11. The 1 is the result
    // check, and 11 and 5 are the two scores.
    manager->CheckResultData(std::string("1530_1470_0_1_11_5"));
    EXPECT_EQ(OnlineManager::OnlineUserData->rate, 1470);
    EXPECT_EQ(OnlineManager::OnlineEnemyData->rate, 1530);
    EXPECT_EQ(OnlineManager::OnlineEnemyData->count_win, 5);
    EXPECT_EQ(OnlineManager::OnlineUserData->count_win, 4);
    EXPECT_EQ(OnlineManager::OnlineUserData->count_all, 11);
    EXPECT_EQ(OnlineManager::OnlineEnemyData->count_all, 11);
    // The old record keeps the values from before the result, so the change in rate can still be
    // worked out.
    EXPECT_EQ(OnlineManager::OnlineUserDataOld->rate, 1500);
    EXPECT_EQ(coordinator->resultCheck, "1");
    EXPECT_EQ(coordinator->senteScore, "11");
    EXPECT_EQ(coordinator->goteScore, "5");
    // Six fields carry no type or season, so seasonChange keeps its 0.
    EXPECT_EQ(coordinator->seasonChange, 0);
    EXPECT_EQ(SaveData::OnlineNowRate(), 1470);
    EXPECT_EQ(SaveData::OnlineMaxRate(), 1600);  // below the highest: only the current rate
}

TEST_F(ResultDataTest, EightFieldsSetTypeAndSeasonSevenChangeNothing) {
    manager->isSente = true;
    // Underscores split the fields, so "11,11" and "5,3" are one score field each. That makes
    // eight fields, and the last two set the result type and the season change.
    manager->CheckResultData(std::string("1700_1400_0_1_11,11_5,3_1_1"));
    EXPECT_EQ(coordinator->resultType, 1);
    EXPECT_EQ(coordinator->seasonChange, 1);
    EXPECT_EQ(OnlineManager::OnlineUserData->rate, 1700);
    EXPECT_EQ(OnlineManager::OnlineUserData->count_win, 5);
    // 1700 is above the saved highest of 1600, so this time the highest rate moves as well.
    EXPECT_EQ(SaveData::OnlineMaxRate(), 1700);
    // Set back to 0 so that a bad text which still wrote its type would be noticed.
    coordinator->resultType = 0;
    // Seven fields, three fields, a rate that is no number and a type that is no number. The last
    // one has readable rates of 1 and 2, yet the rate must stay 1700, so the whole text has to be
    // checked before anything is written.
    for (const char* bad : {"1_2_0_1_11_5_2", "1_2_0", "x_2_0_1_11_5", "1_2_0_1_11_5_y_1"}) {
        // Cleared on each round, so the error found belongs to this text and not to the one
        // before.
        log.Clear();
        manager->CheckResultData(std::string(bad));
        EXPECT_TRUE(log.ContainsError("CheckResultData Error")) << bad;
        EXPECT_EQ(OnlineManager::OnlineUserData->rate, 1700) << bad;
        EXPECT_EQ(OnlineManager::OnlineUserData->count_all, 11) << bad;
        EXPECT_EQ(coordinator->resultType, 0) << bad;
    }
    // Neither an empty result nor an absent one counts as a match played, so the total stays at
    // 11.
    manager->CheckResultData(std::string());
    manager->CheckResultData(std::nullopt);
    EXPECT_EQ(OnlineManager::OnlineUserData->count_all, 11);
}

TEST_F(ResultDataTest, ALandingsResultIsAppliedWhenRelayed) {
    manager->isSente = true;
    // The result text travels inside the landing command and takes the same path as a direct call.
    // The player moves first here, so the first rate, 1520, is the player's.
    Relay({Command(1, CommandType::FallHit, [](ReproductionAction& a) {
        a.point = "p";
        a.resultData = "1520_1480_0_1_11_5";
    })});
    EXPECT_EQ(OnlineManager::OnlineUserData->rate, 1520);
}

// ---- watchdog ----

TEST_F(OnlineManagerTest, TheWatchdogForcesAReconnectOnlyInARunningMatch) {
    ServerSave::OnlineForceReconnectUse = 1;
    auto* coordinator = MakeCoordinator();
    // 12 seconds of silence is long enough to force a reconnect, as the end of the test shows.
    // Until then each phase keeps one condition that must hold the watchdog back.
    room->silence = 12.0;
    manager->connectType = OnlineManager::ConnectType::WaitMatching;
    StepSeconds(1.0);
    EXPECT_EQ(room->Count("ForceReconnect"), 0);
    manager->connectType = OnlineManager::ConnectType::Matching;
    // The match now runs, but a comeback is already under way.
    manager->IsComebacking = true;
    StepSeconds(1.0);
    EXPECT_EQ(room->Count("ForceReconnect"), 0);
    manager->IsComebacking = false;
    // The server's result is in, so there is no running match left to rescue.
    coordinator->ServerResult = true;
    StepSeconds(1.0);
    EXPECT_EQ(room->Count("ForceReconnect"), 0);
    coordinator->ServerResult = false;
    // The connection is already reconnecting by itself, so no second reconnect may be forced.
    room->reconnecting = true;
    StepSeconds(0.4);
    EXPECT_EQ(room->Count("ForceReconnect"), 0);
    EXPECT_GE(room->Count("CheckAliveNow"), 1);
    room->reconnecting = false;
    // Scripted again so that the reason below reads exactly 12.00, whatever the steps in between
    // did to it.
    room->silence = 12.0;
    StepSeconds(0.35);
    // The reason carries the silence with two decimals after "ca:". With nothing recorded, at(0)
    // throws and the test fails cleanly.
    EXPECT_EQ(room->Starting("ForceReconnect").at(0), "ForceReconnect 1 20 ca:12.00");
    EXPECT_TRUE(log.ContainsError("TimeOut CheckAlive"));
    ServerSave::OnlineForceReconnectUse = 0;
}

TEST_F(OnlineManagerTest, TheWatchdogWaitsForAFirstCheckAliveAndTheServerSwitch) {
    MakeCoordinator();
    manager->connectType = OnlineManager::ConnectType::Matching;
    ServerSave::OnlineForceReconnectUse = 1;
    // No alive check has been answered yet, which must not be taken for a long silence.
    room->silence = std::nullopt;
    StepSeconds(1.0);
    // Switched off before the silence is set to 30, so no step runs with both the switch on and a
    // silence to measure.
    ServerSave::OnlineForceReconnectUse = 0;
    room->silence = 30.0;
    StepSeconds(1.0);
    EXPECT_EQ(room->Count("ForceReconnect"), 0);
}

// ---- leaving ----

TEST_F(OnlineManagerTest, LeavingShowsTheCoverUntilTheRoomIsLeft) {
    SaveData::SetRoomIdSave(std::string("room-1"));
    room->autoReconnecting = true;
    // The saved room id and the automatic reconnect are cleared here at once, before the room is
    // left, so nothing leads the device back into the finished match.
    manager->Shukyoku();
    EXPECT_TRUE(SaveData::RoomIdSave().empty());
    EXPECT_FALSE(room->autoReconnecting);
    manager->RunLeave();
    Step();
    EXPECT_EQ(room->Count("RunLeave"), 1);
    // One Step is enough for the scripted room to be left, and the cover must be down again by
    // then.
    EXPECT_FALSE(cover->ActiveSelf());
}

}  // namespace
