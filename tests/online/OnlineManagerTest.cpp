// The online manager against a scripted room connection on the headless host.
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

// The commands the room was asked to relay, oldest first, read back.
std::vector<ReproductionAction> SentCommands(const FakeRoom& room) {
    std::vector<ReproductionAction> sent;
    // The prefix is four characters including its space, so substr(4) leaves the bare command
    // text. SetStringFormat returns 0 when the text was read.
    for (const std::string& act : room.Starting("Act ")) {
        ReproductionAction action;
        EXPECT_EQ(action.SetStringFormat(act.substr(4)), 0) << act;
        sent.push_back(action);
    }
    return sent;
}

// ---- task check and outgoing commands ----

TEST_F(OnlineManagerTest, CommandsOfOneFrameAreSentInOrderEachByItsOwnAct) {
    // The setters only queue; nothing reaches the room until the frame's task check. Two of the
    // four calls are filtered out before the queue, so the pending count is 2.
    OnlineManager::SetStamp(2);
    OnlineManager::SetFallHit("landing", 3, 4);
    OnlineManager::SetMove("shot", false, 1, 1);  // not the player's own move: nothing
    OnlineManager::SetRetry(false);                // nothing
    EXPECT_EQ(manager->PendingCommands(), 2u);
    Step();
    const std::vector<ReproductionAction> sent = SentCommands(*room);
    ASSERT_EQ(sent.size(), 2u);
    const ReproductionAction& first = sent[0];
    const ReproductionAction& second = sent[1];
    EXPECT_EQ(first.commandType, CommandType::Stamp);
    EXPECT_EQ(first.stampId, 2);
    // The sender's seat is filled in by the manager: player id 1 sits on seat 0.
    EXPECT_EQ(first.playerIndex, 0);
    EXPECT_EQ(second.commandType, CommandType::FallHit);
    EXPECT_EQ(second.point, "landing");
    EXPECT_EQ(manager->PendingCommands(), 0u);
}

TEST_F(OnlineManagerTest, SendersDoNothingWithoutAManager) {
    // Only the component goes, not its object. The static senders then find no instance and have
    // to return quietly, even SetReady, which otherwise calls the room directly.
    platform::Object::Destroy(static_cast<platform::Component*>(manager));
    Step();
    ASSERT_EQ(OnlineManager::Instance(), nullptr);
    OnlineManager::SetStamp(1);
    OnlineManager::SetReady(true, 3);
    Step();
    EXPECT_EQ(room->Count("Act"), 0);
    EXPECT_EQ(room->Count("Ready"), 0);
}

TEST_F(OnlineManagerTest, LagIsRoundedToTwoDecimalsHalvesAwayFromZero) {
    struct Case {
        double in, out;
    };
    // 0.125 is an exact binary half, so 0.13 rules out rounding to even. 0.145 is stored slightly
    // below its decimal value, and the expected 0.15 shows that it must still count as a half.
    for (const Case c : {Case{0.125, 0.13}, Case{0.135, 0.14}, Case{0.145, 0.15}, Case{0.0, 0.0}, Case{-0.125, -0.13},
                         Case{1.004, 1.0}}) {
        EXPECT_DOUBLE_EQ(OnlineManager::RoundLag(c.in), c.out) << c.in;
    }
    // The same rounding has to be applied on the way out: 0.125 set here is read back from the
    // sent move as 0.13.
    manager->LastLagTime = 0.125;
    OnlineManager::SetMove("shot", true, 5, 6);
    Step();
    ReproductionAction sent;
    ASSERT_EQ(sent.SetStringFormat(room->Starting("Act ").at(0).substr(4)), 0);
    EXPECT_DOUBLE_EQ(sent.lastLagTime, 0.13);
    EXPECT_EQ(sent.te, "shot");
    EXPECT_EQ(sent.turn, 5);
}

TEST_F(OnlineManagerTest, RequestsRunOncePerFlagAndReadyGoesStraightToTheRoom) {
    // The start button is pressed through its flag and the others through their handlers. Two
    // frames follow, and each request must still have run just once, so a request is used up when
    // it is taken.
    manager->isStartButton = true;
    manager->ComebackButton();
    manager->ReadyButton();
    manager->CancelButton();
    Step();
    Step();
    EXPECT_EQ(room->Count("RunJoin 0 0"), 1);
    EXPECT_EQ(room->Count("RunJoin 1 0"), 1);
    EXPECT_EQ(room->Count("Ready 1 7"), 1);
    EXPECT_EQ(room->Count("RunLeave"), 1);
    EXPECT_TRUE(log.Contains("ResetConnection"));
    // Unlike the queued commands, readiness skips the queue, so the call is visible without a
    // step.
    OnlineManager::SetReady(false, 1);
    EXPECT_EQ(room->Count("Ready 0 1"), 1);  // at once, not at the next frame
}

TEST_F(OnlineManagerTest, AFailingReceivedCommandIsDroppedAloneAndTheOthersRun) {
    // Makes the recording manager's scene change throw, which is how the middle command below
    // fails.
    manager->failSceneChange = true;
    // Seat 0's rematch, a refused own shot (whose return to the title fails), seat 1's rematch.
    Relay({Command(0, CommandType::Retry, [](ReproductionAction& a) { a.isRetry = true; }),
           Command(0, CommandType::Hit, [](ReproductionAction& a) {
               a.te = "x";
               a.error = 1;
           }),
           Command(1, CommandType::Retry, [](ReproductionAction& a) { a.isRetry = true; })});
    EXPECT_TRUE(log.ContainsError("ErrorCodeSend: scene change failed"));
    // Both rematch flags being set proves that the exception was caught per command: the one sent
    // after the failing shot ran too. With both seats asking, GetRetry becomes true.
    EXPECT_TRUE(OnlineManager::RetryFlg[0]);
    EXPECT_TRUE(OnlineManager::RetryFlg[1]);
    EXPECT_TRUE(OnlineManager::GetRetry);
}

TEST_F(OnlineManagerTest, AFailingPairingStartIsLoggedOnceAndNotRetried) {
    int runs = 0;
    OnlineManager::SetInfoFetch([&runs](auto, auto) {
        ++runs;
        // Thrown from inside the fetch, so it passes through the pairing start. Three frames later
        // there is still one run and one log line, because the request is dropped before or as it
        // fails.
        throw std::runtime_error("no network stack");
    });
    manager->FindInternetMatch(false);
    manager->FindInternetMatch(false);  // replaces the first
    Step(3);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(log.Count("Error: findInternetMatch"), 1);
}

// ---- loading cover ----

TEST_F(OnlineManagerTest, OnlyTheLastCoverRequestOfAFrameCounts) {
    manager->LoadingSet(true);
    manager->LoadingSet(false);
    // Requests share one slot instead of a queue, so the later false overwrites the true and the
    // cover never appears.
    EXPECT_EQ(manager->PendingLoading(), std::optional<bool>(false));
    Step();
    EXPECT_FALSE(manager->PendingLoading());
    EXPECT_FALSE(cover->ActiveSelf());
    EXPECT_FALSE(manager->LoadingTimeOutRunning());
    // Longer than the twenty-second limit, to show that the overwritten request started no
    // time-out either.
    StepSeconds(21);
    EXPECT_FALSE(log.Contains("切断: 部屋番号削除"));
}

TEST_F(OnlineManagerTest, ACoverLeftUpForTwentySecondsEndsOnlinePlay) {
    SaveData::SetRoomIdSave(std::string("room-9"));
    OnlineManager::OnlineFlg = true;
    manager->LoadingSet(true);
    Step();
    EXPECT_TRUE(cover->ActiveSelf());
    EXPECT_TRUE(manager->LoadingTimeOutRunning());
    // Stops just short of the twenty seconds; the next second crosses the limit. Then the cover
    // goes down, the room is shut down and its stored id is erased, so no return is tried later.
    StepSeconds(19.5);
    EXPECT_TRUE(cover->ActiveSelf());
    StepSeconds(1.0);
    EXPECT_FALSE(cover->ActiveSelf());
    EXPECT_FALSE(OnlineManager::OnlineFlg);
    EXPECT_EQ(room->Count("Shutdown 2"), 1);
    EXPECT_TRUE(SaveData::RoomIdSave().empty());
    EXPECT_TRUE(log.Contains("切断: 部屋番号削除"));
}

TEST_F(OnlineManagerTest, HidingTheCoverStopsItsTimeOut) {
    manager->LoadingSet(true);
    Step();
    StepSeconds(10);
    manager->LoadingSet(false);
    Step();
    // Ten and fifteen seconds add up to 25, past the limit. A time-out that kept running after the
    // cover was hidden would have shut the room down by now.
    StepSeconds(15);
    EXPECT_EQ(room->Count("Shutdown"), 0);
}

// ---- summaries and rules ----

TEST_F(OnlineManagerTest, PlayDataWinsOverTheMembersOwnNumbers) {
    // The text is split at underscores: the first field is the rate, the third the matches played
    // and the fourth the wins. The member's own numbers are set differently below, so a fallback
    // to them would be noticed.
    RoomMember m = Member(1, "r", ConnectType::Connect, "1520_0_12_7");
    m.Rate = 1000;
    m.Count_All = 1;
    m.Count_Win = 0;
    const OnlineDto dto(m);
    EXPECT_EQ(dto.rate, 1520);
    EXPECT_EQ(dto.count_all, 12);
    EXPECT_EQ(dto.count_win, 7);
    EXPECT_EQ(dto.grade, GradeManager::GetGradeFromCountWin(7).id);
    OnlineDto bad = dto;
    bad.UpdateData("1_2");  // too few fields: nothing changes
    EXPECT_EQ(bad.rate, 1520);
    EXPECT_TRUE(log.ContainsError("UpdateData Error: 1_2"));
}

TEST_F(OnlineManagerTest, RulesOutsideTwoSmallPositiveNumbersAreRefused) {
    struct Case {
        const char* rule;
        bool ok;
        int points, games;
    };
    // Two whole positive numbers are needed. 21 and 3 are accepted, 100 points and 10 games are
    // too large, and a missing, extra or non-numeric field refuses the whole rule.
    for (const Case c : {Case{"3_1", true, 3, 1}, Case{"21_3", true, 21, 3}, Case{"3", false, 0, 0},
                         Case{"3_x", false, 0, 0}, Case{"0_1", false, 0, 0}, Case{"3_-1", false, 0, 0},
                         Case{"100_1", false, 0, 0}, Case{"3_10", false, 0, 0}, Case{"3_1_2", false, 0, 0},
                         Case{"", false, 0, 0}}) {
        OnlineManager::Rule = c.rule;
        int points = 0;
        int games = 0;
        EXPECT_EQ(OnlineManager::GetRule(points, games), c.ok) << c.rule;
        // On refusal the caller's numbers are 0, so it must look at the result before using them.
        EXPECT_EQ(points, c.points) << c.rule;
        EXPECT_EQ(games, c.games) << c.rule;
    }
    // Ten rules were tried and two accepted, which leaves eight returns to the title.
    EXPECT_EQ(manager->scenes.size(), 8u);  // every refused rule went back to the title
    EXPECT_EQ(manager->scenes.front(), "Title fade");
}

TEST_F(OnlineManagerTest, RestoreNeedsOnlineInfo) {
    SaveData::SetRoomIdSave(std::string("room-1"));
    // A stored room alone is not enough while the online info is null.
    EXPECT_FALSE(OnlineManager::Restore());
    OnlineManager::OnlineInfoJson = std::make_shared<Redezoriv::OnlineInfoJson>();
    OnlineManager::OnlineInfoJson->server_no_result = 2;
    EXPECT_TRUE(OnlineManager::Restore());
    // With the stored room gone, server_no_result no longer counts, although it is still 2. A set
    // server_no below is enough without a stored room.
    SaveData::SetRoomIdSave(std::string());
    EXPECT_FALSE(OnlineManager::Restore());
    OnlineManager::OnlineInfoJson->server_no = 1;
    EXPECT_TRUE(OnlineManager::Restore());
}

TEST_F(OnlineManagerTest, TheBetaRestTimeNeedsTheServerClock) {
    // The date lies in 2033, so a rest time of 0 comes from the missing clock and not from a beta
    // that has ended.
    OnlineManager::BetaEndDateTime = platform::DateTime::FromUnixSeconds(2'000'000'000);
    EXPECT_DOUBLE_EQ(OnlineManager::BetaRestTimeSpan(), 0.0);  // no application root, no server clock
    OnlineManager::SetIsBeta(true);
    EXPECT_TRUE(OnlineManager::IsBeta());
    OnlineManager::SetIsBeta(false);
    EXPECT_FALSE(OnlineManager::IsBeta());
}

// ---- joins ----

TEST_F(OnlineManagerTest, AloneThenPairedThenPairedAgain) {
    MakeCoordinator();
    auto alone = std::make_shared<ServiceDefinition::JoinResponse>();
    alone->SetMembers(std::vector<RoomMember>{Member(1, "room-1")});
    // One member in the reply means nobody to play yet: the manager becomes the waiting host and
    // already loads the match scene.
    room->onJoinSubject.Invoke(alone);
    Step();
    EXPECT_EQ(manager->connectType, OnlineManager::ConnectType::WaitMatching);
    EXPECT_TRUE(manager->isHost);
    EXPECT_TRUE(OnlineManager::OnlineFlg);
    ASSERT_EQ(manager->scenes, (std::vector<std::string>{"Game fade"}));

    auto pair = std::make_shared<ServiceDefinition::JoinResponse>();
    pair->SetMembers(std::vector<RoomMember>{Member(1, "room-1"), Member(2, "room-1", ConnectType::Connect, "1480_0_3_1")});
    room->onJoinSubject.Invoke(pair);
    // The pairing is heard but not finished after one second. The host waits before it goes on,
    // and only after 2.5 seconds in all does the state turn to Matching.
    StepSeconds(1.0);
    EXPECT_TRUE(OnlineGameController::Instance()->networkReady);
    EXPECT_EQ(manager->connectType, OnlineManager::ConnectType::WaitMatching);  // the host settles first
    StepSeconds(1.5);
    EXPECT_EQ(manager->connectType, OnlineManager::ConnectType::Matching);
    // Seat 0 gets isSente; the test of the second seat further down expects false.
    EXPECT_TRUE(manager->isSente);
    EXPECT_TRUE(room->autoReconnecting);
    EXPECT_EQ(OnlineManager::FinalRoomName, "room-1");
    EXPECT_EQ(SaveData::RoomIdSave(), "room-1");
    ASSERT_TRUE(OnlineManager::OnlineEnemyData);
    // Read from the opponent's play data, 1480_0_3_1, and not from the member's own rate.
    EXPECT_EQ(OnlineManager::OnlineEnemyData->rate, 1480);
    EXPECT_EQ(manager->scenes.back(), "Game fade");

    // The same pairing heard again while matching reloads the scene at once, without the fade used
    // for a first pairing.
    room->onJoinSubject.Invoke(pair);
    StepSeconds(2.5);
    EXPECT_EQ(manager->scenes.back(), "Game at once");
    EXPECT_TRUE(log.Contains("シーン再読み込み!!!"));
}

TEST_F(OnlineManagerTest, TheMatchScenesManagerGoesOnWithThePlayThePreviousSceneStarted) {
    // Alone in the room: the lobby's manager changes to the match scene, whose own manager
    // wakes as the waiting host.
    auto alone = std::make_shared<ServiceDefinition::JoinResponse>();
    alone->SetMembers(std::vector<RoomMember>{Member(2, "room-1")});
    room->own = Member(2, "room-1");  // seat 1
    room->onJoinSubject.Invoke(alone);
    Step();
    // A manager that has asked for the match scene is marked as handing over. Only then does its
    // state outlive its destruction and reach the next manager that wakes.
    ASSERT_TRUE(manager->HandingOver());
    // Values the new manager could not have by itself, so finding them there proves the hand-over.
    manager->lagTimeList = {0.25};
    manager->LastLagTime = 0.25;
    platform::Object::Destroy(&manager->GetGameObject());
    Step();
    auto* match = platform::GameObject::Create("Online")->AddComponent<RecordingOnlineManager>();
    EXPECT_EQ(OnlineManager::Instance(), match);
    EXPECT_TRUE(OnlineManager::IsWaiting());
    EXPECT_TRUE(match->isHost);
    EXPECT_EQ(match->lagTimeList, std::vector<double>{0.25});
    EXPECT_EQ(match->LastLagTime, 0.25);

    // Paired there: the reloaded match scene's manager plays the second seat.
    MakeCoordinator();
    auto pair = std::make_shared<ServiceDefinition::JoinResponse>();
    pair->SetMembers(std::vector<RoomMember>{Member(1, "room-1"), Member(2, "room-1")});
    room->onJoinSubject.Invoke(pair);
    StepSeconds(2.5);
    ASSERT_EQ(match->scenes, (std::vector<std::string>{"Game fade"}));
    EXPECT_FALSE(match->isSente);
    platform::Object::Destroy(&match->GetGameObject());
    Step();
    auto* reloaded = platform::GameObject::Create("Online")->AddComponent<RecordingOnlineManager>();
    EXPECT_TRUE(OnlineManager::IsMatching());
    EXPECT_FALSE(reloaded->isSente);
    // The host flag has now passed through two scene changes, while the seat decided isSente
    // separately.
    EXPECT_TRUE(reloaded->isHost);

    // A manager that did not change to the match scene hands nothing over, nor does one that
    // was sent to the title on the way.
    platform::Object::Destroy(&reloaded->GetGameObject());
    Step();
    auto* title = platform::GameObject::Create("Online")->AddComponent<RecordingOnlineManager>();
    EXPECT_TRUE(OnlineManager::IsOffline());
    room->onJoinSubject.Invoke(alone);
    Step();
    // Going to the title cancels the hand-over that the join had just started, so the waiting
    // state is not passed on.
    title->ForceTitle();
    platform::Object::Destroy(&title->GetGameObject());
    Step();
    platform::GameObject::Create("Online")->AddComponent<RecordingOnlineManager>();
    EXPECT_TRUE(OnlineManager::IsOffline());
}

TEST_F(OnlineManagerTest, CommandsReceivedWhileTheMatchSceneReloadsReachTheReloadedScene) {
    auto stamp = [](int id) {
        ReproductionAction a(1, CommandType::Stamp);  // the opponent's
        a.stampId = id;
        return a.GetStringFormat();
    };
    const std::vector<RoomMember> members{Member(1, "room-1"), Member(2, "room-1")};
    auto paired = std::make_shared<ServiceDefinition::JoinResponse>();
    paired->SetMembers(members);
    manager->connectType = OnlineManager::ConnectType::Matching;
    // While this is set, received commands are held back, since a stamp shown before the board is
    // restored would belong to no board.
    manager->IsComebacking = true;
    // The opponent's stamp arrives during the return and waits for the board to be restored.
    room->onActSubject.Invoke(Broadcast(members, std::vector<std::string>{stamp(3)}));
    Step();
    // The return is restored: the match scene is reloaded at once.
    manager->JoinAndComebackReadyReceive(members);
    Step();
    ASSERT_EQ(manager->scenes, (std::vector<std::string>{"Game at once"}));
    platform::Object::Destroy(&manager->GetGameObject());
    Step();

    auto* reloaded = platform::GameObject::Create("Online")->AddComponent<RecordingOnlineManager>();
    auto* coordinator = MakeCoordinator();
    // The unfinished return is handed over too. If it were not, the new manager would release the
    // held stamp before the board is ready.
    EXPECT_TRUE(reloaded->IsComebacking);
    StepSeconds(1.0);
    // -1 means that no stamp has arrived. A whole second passes and the command is still waiting.
    EXPECT_EQ(coordinator->GetStampId, -1);
    reloaded->IsComebacking = false;  // the coordinator has restored the board
    // The wait ends some time after the flag falls, so the test allows it more than a single
    // frame.
    StepSeconds(0.6);
    EXPECT_EQ(coordinator->GetStampId, 3);

    // A command already taken from its broadcast, not yet handled, when the scene goes.
    room->onJoinSubject.Invoke(paired);
    Step();
    ASSERT_TRUE(reloaded->HandingOver());
    // No step follows before the destruction, so the command is still unhandled when its manager
    // goes. The next manager must inherit it for the stamp to change from 3 to 1.
    room->onActSubject.Invoke(Broadcast(members, std::vector<std::string>{stamp(1)}));
    platform::Object::Destroy(&reloaded->GetGameObject());
    Step();
    auto* next = platform::GameObject::Create("Online")->AddComponent<RecordingOnlineManager>();
    Step(2);
    EXPECT_EQ(coordinator->GetStampId, 1);

    // A manager that wakes while the one handing over is still there takes over alone: a
    // later broadcast is handled once.
    room->onJoinSubject.Invoke(paired);
    Step();
    ASSERT_TRUE(next->HandingOver());
    auto* last = platform::GameObject::Create("Online")->AddComponent<RecordingOnlineManager>();
    // The mark is taken from the old manager as soon as the new one wakes. Two active managers
    // would both handle the broadcast below and log it twice.
    EXPECT_FALSE(next->HandingOver());
    EXPECT_TRUE(OnlineManager::IsMatching());
    // Earlier broadcasts logged the same line, so the count has to start from zero.
    log.Clear();
    room->onActSubject.Invoke(Broadcast(members, std::vector<std::string>{stamp(2)}));
    Step(2);
    EXPECT_EQ(coordinator->GetStampId, 2);
    EXPECT_EQ(log.Count("ActionReceive: "), 1);
    EXPECT_EQ(OnlineManager::Instance(), last);
}

TEST_F(OnlineManagerTest, ACommandQueuedInTheFrameThatChangesTheSceneIsSentByTheNextManager) {
    const std::vector<RoomMember> members{Member(1, "room-1"), Member(2, "room-1")};
    manager->connectType = OnlineManager::ConnectType::Matching;
    manager->JoinAndComebackReadyReceive(members);
    Step();
    ASSERT_TRUE(manager->HandingOver());
    // This frame's task check has run; a landing queued after it goes with the scene change.
    OnlineManager::SetFallHit("landing", 3, 4);
    ASSERT_EQ(manager->PendingCommands(), 1u);
    // Removes the manager without running a frame, so its task check gets no further chance to
    // send the queued landing.
    platform::Object::DestroyImmediate(&manager->GetGameObject());
    auto* next = platform::GameObject::Create("Online")->AddComponent<RecordingOnlineManager>();
    OnlineManager::SetStamp(2);  // queued by the new scene before its first task check
    Step();
    EXPECT_EQ(next->PendingCommands(), 0u);
    const std::vector<ReproductionAction> sent = SentCommands(*room);
    // The inherited landing goes out ahead of the new scene's stamp. Order matters because the
    // commands were queued in that sequence.
    ASSERT_EQ(sent.size(), 2u);
    const ReproductionAction& first = sent[0];
    const ReproductionAction& second = sent[1];
    EXPECT_EQ(first.commandType, CommandType::FallHit);
    EXPECT_EQ(first.point, "landing");
    EXPECT_EQ(first.scoreTurn, 4);
    EXPECT_EQ(second.commandType, CommandType::Stamp);
}

TEST_F(OnlineManagerTest, DuringAReturnTheSeatHeldBeforeTheDropDecidesWhatIsOwn) {
    auto stamp = [](int seat, int id) {
        ReproductionAction a(seat, CommandType::Stamp);
        a.stampId = id;
        return a.GetStringFormat();
    };
    auto* coordinator = MakeCoordinator();
    manager->connectType = OnlineManager::ConnectType::Matching;
    manager->JoinAndComebackReadyReceive({Member(1, "room-1"), Member(2, "room-1")});
    Step();
    // The connection dropped; the return's fresh member has no seat until the Comeback answer.
    room->own = RoomMember::Create();
    Relay({stamp(0, 1)});  // the echo of this player's own stamp
    EXPECT_EQ(coordinator->GetStampId, -1);
    Relay({stamp(1, 2)});  // the opponent's
    EXPECT_EQ(coordinator->GetStampId, 2);
    // Set back to the value for no stamp, so that the next one received can be told apart.
    coordinator->GetStampId = -1;
    OnlineManager::SetStamp(3);
    Step();
    const std::vector<ReproductionAction> sent = SentCommands(*room);
    ASSERT_FALSE(sent.empty());
    // Outgoing commands need the remembered seat as well: the stamp is marked with 0 though the
    // room's member has none.
    EXPECT_EQ(sent.back().playerIndex, 0);

    // The answer seats the player again; from then on the answer's seat decides.
    room->own = Member(2, "room-1");
    room->comebackSubject.Invoke(ServiceDefinition::ComebackResult(Member(2, "room-1")));
    manager->IsComebacking = false;  // the board is restored
    Relay({stamp(0, 3)});
    EXPECT_EQ(coordinator->GetStampId, 3);
    // A return the room refused leaves no seat behind.
    coordinator->GetStampId = -1;
    room->own = RoomMember::Create();
    // An empty room id marks the return as refused. The remembered seat is dropped with it, and
    // seat 0's stamp is no longer taken for an echo.
    room->comebackSubject.Invoke(ServiceDefinition::ComebackResult(Member(1, "")));
    Relay({stamp(0, 1)});
    EXPECT_EQ(coordinator->GetStampId, 1);
}

TEST_F(OnlineManagerTest, AWaitForASeatEndsWithAReset) {
    // Seats are the player id less one, so id 0 has no seat and the pairing has to wait for one.
    room->own = Member(0, "room-1");  // unseated
    auto pair = std::make_shared<ServiceDefinition::JoinResponse>();
    pair->SetMembers(std::vector<RoomMember>{Member(1, "room-1"), Member(2, "room-1")});
    room->onJoinSubject.Invoke(pair);
    StepSeconds(0.5);
    manager->ResetConnection();
    // The awaited seat turns up after the reset. The wait must have been cancelled, or it would
    // now finish the pairing and load a scene.
    room->own = Member(1, "room-1");
    StepSeconds(1.0);
    EXPECT_EQ(manager->connectType, OnlineManager::ConnectType::None);
    EXPECT_TRUE(manager->scenes.empty());
}

TEST_F(OnlineManagerTest, AJoinReplyWithoutASeatReturnsIntoThatRoom) {
    // The reply names a room but gives no seat. The room id is saved first, then the connection is
    // disposed and a join made as a return, so the player gets back into room-7.
    ServiceDefinition::JoinResult r(Member(0, "room-7"));
    room->joinSubject.Invoke(r);
    EXPECT_EQ(SaveData::RoomIdSave(), "room-7");
    EXPECT_EQ(room->calls, (std::vector<std::string>{"ContextDispose", "RunJoin 1 0"}));
    room->calls.clear();
    // Neither of these leads to a return: the first has both room and seat, and the second has no
    // room to go back to.
    room->joinSubject.Invoke(ServiceDefinition::JoinResult(Member(1, "room-8")));
    room->joinSubject.Invoke(ServiceDefinition::JoinResult(Member(0, "")));
    EXPECT_TRUE(room->calls.empty());
    EXPECT_TRUE(log.Contains("正常な部屋"));
    EXPECT_TRUE(log.Contains("部屋がおかしい"));
}

// ---- set-up of play ----

TEST_F(OnlineManagerTest, ANextKyokuWaitAsksAgainAfterTwoSeconds) {
    auto r = std::make_shared<ServiceDefinition::KyokuInit>();
    r->State = ServiceDefinition::KyokuState::NextKyokuWait;
    r->Rule = "5_1";
    room->readySubject.Invoke(r);
    // Just under the two seconds; the 0.2 after it brings the total to 2.1 and lets the repeated
    // request out once.
    StepSeconds(1.9);
    EXPECT_EQ(room->Count("Ready"), 0);
    StepSeconds(0.2);
    EXPECT_EQ(room->Starting("Ready"), (std::vector<std::string>{"Ready 1 6"}));
    // The reply carried 5_1, but a reply that only asks for patience is not applied.
    EXPECT_TRUE(OnlineManager::Rule.empty());
}

TEST_F(OnlineManagerTest, AReadyReplySetsTurnTimeFriendKeyAndRule) {
    struct Case {
        const char* friendKey;
        bool modeBefore, modeAfter;
    };
    // The key 1 leaves the mode as it was, which is why it appears with both starting values. 0
    // and the empty key do not turn it on, while a longer key does.
    for (const Case c : {Case{"1", false, false}, Case{"1", true, true}, Case{"0", false, false}, Case{"", false, false},
                         Case{"abcd", false, true}}) {
        OnlineManager::FriendMode = c.modeBefore;
        auto r = std::make_shared<ServiceDefinition::KyokuInit>();
        r->State = ServiceDefinition::KyokuState::Ready;
        r->OnePlayUseHaveTime = 20;
        r->DefaultUserHaveTime = 13;
        r->Friend = c.friendKey;
        r->Rule = "3_1";
        r->MstRoomId = 4;
        room->readySubject.Invoke(r);
        EXPECT_EQ(OnlineManager::FriendMode, c.modeAfter) << c.friendKey;
        // The two times are easily swapped: 13 is the default and the current rest time, and 20 is
        // kept for a resumed turn.
        EXPECT_FLOAT_EQ(OnlineManager::RestHaveTime, 13.0f);
        EXPECT_FLOAT_EQ(OnlineManager::RestHaveTimeResume, 20.0f);
        EXPECT_FLOAT_EQ(OnlineManager::DefaultHaveTime, 13.0f);
        EXPECT_EQ(OnlineManager::Rule, "3_1");
        EXPECT_EQ(manager->MstRoomId, 4);
    }
    // A null reply must be logged and ignored, not dereferenced.
    room->readySubject.Invoke(nullptr);
    EXPECT_TRUE(log.ContainsError("初期化情報が空"));
}

// The room's ready reply to a return, with its restore record and both members.
void ReadyReplyToAReturn(FakeRoom& room, const std::string& record) {
    // State is left at its default; the tests using this helper depend on the restore record to
    // mark the reply as belonging to a return.
    auto r = std::make_shared<ServiceDefinition::KyokuInit>();
    r->ReproductionKyokuData = record;
    r->SetMembers(std::vector<RoomMember>{Member(1, "room-1"), Member(2, "room-1")});
    room.readySubject.Invoke(r);
}

TEST_F(OnlineManagerTest, AReadyReplyToAReturnRestoresAndRejoins) {
    auto* coordinator = MakeCoordinator();
    manager->connectType = OnlineManager::ConnectType::Matching;
    room->comebackSubject.Invoke(ServiceDefinition::ComebackResult(Member(1, "room-1")));
    EXPECT_TRUE(manager->IsComebacking);
    // The request made with a match scene present ends in 5. The return from the lobby, which has
    // no coordinator, sends 4 instead.
    EXPECT_EQ(room->Starting("Ready"), (std::vector<std::string>{"Ready 1 5"}));
    ReadyReplyToAReturn(*room, "board");
    Step();
    EXPECT_EQ(coordinator->kifuData, "board");
    EXPECT_TRUE(OnlineManager::GetReady);
    // The record has been passed on to the coordinator, so the restore must not run a second time.
    // The room is then told with its own ready call, and the scene is reloaded without a fade.
    EXPECT_FALSE(manager->IsRestoreKifu);
    EXPECT_EQ(room->Count("Ready 0 2"), 1);
    EXPECT_EQ(manager->scenes.back(), "Game at once");
}

TEST_F(OnlineManagerTest, AReturnFromTheLobbyKeepsTheRestoreRecordForTheMatchSceneItLoads) {
    // No match scene yet: the return starts from the title or the lobby.
    ASSERT_EQ(OnlineGameController::Instance(), nullptr);
    room->comebackSubject.Invoke(ServiceDefinition::ComebackResult(Member(1, "room-1")));
    EXPECT_EQ(room->Starting("Ready"), (std::vector<std::string>{"Ready 1 4"}));
    ReadyReplyToAReturn(*room, "1_0_0_3_2_9_5");
    Step();
    // The record is a static of the coordinator's class, so it can be stored before a coordinator
    // exists and found by the one created later.
    EXPECT_EQ(OnlineGameController::kifuData, "1_0_0_3_2_9_5");
    EXPECT_TRUE(log.Contains("棋譜の復元に成功"));
    EXPECT_FALSE(log.ContainsError("棋譜復元エラー"));
    EXPECT_TRUE(manager->IsComebacking) << "the match scene restores the board and ends the return";
    EXPECT_EQ(manager->scenes.back(), "Game fade");
    // The match scene loaded next finds it.
    auto* coordinator = MakeCoordinator();
    EXPECT_EQ(coordinator->kifuData, "1_0_0_3_2_9_5");
}

TEST_F(OnlineManagerTest, AReturnToARoomThatHasNotStartedPlaySetsUpAfreshAndWaitsForTheStart) {
    manager->connectType = OnlineManager::ConnectType::Matching;
    room->comebackSubject.Invoke(ServiceDefinition::ComebackResult(Member(1, "room-1")));
    // With no restore record there is nothing to rebuild, so the return ends here, unlike in the
    // previous test, where it stays open for the match scene.
    auto r = std::make_shared<ServiceDefinition::KyokuInit>();  // no board, play not started
    r->SetMembers(std::vector<RoomMember>{Member(1, "room-1"), Member(2, "room-1")});
    room->readySubject.Invoke(r);
    StepSeconds(0.5);
    // Two members are present, but neither is Ready. Starting now would let play begin before the
    // room has said so.
    EXPECT_FALSE(OnlineManager::GetReady) << "no play before the room's start";
    EXPECT_FALSE(manager->IsComebacking);
    EXPECT_FALSE(manager->IsRestoreKifu);
    EXPECT_TRUE(OnlineGameController::kifuData.empty());
    EXPECT_EQ(manager->scenes.back(), "Game at once");
    // The room's start broadcast starts play.
    room->onActSubject.Invoke(Broadcast({Member(1, "room-1", ConnectType::Ready), Member(2, "room-1", ConnectType::Ready)},
                                        std::nullopt));
    Step();
    EXPECT_TRUE(OnlineManager::GetReady);
}

TEST_F(OnlineManagerTest, APairingHeardWhileTheMatchSceneLoadsIsSetUpByTheMatchScenesManager) {
    // Alone in the room, the lobby's manager changes to the match scene...
    auto alone = std::make_shared<ServiceDefinition::JoinResponse>();
    alone->SetMembers(std::vector<RoomMember>{Member(1, "room-1")});
    room->onJoinSubject.Invoke(alone);
    Step();
    ASSERT_TRUE(manager->HandingOver());
    // ...and hears the opponent arrive before that scene has replaced it.
    auto pair = std::make_shared<ServiceDefinition::JoinResponse>();
    pair->SetMembers(std::vector<RoomMember>{Member(1, "room-1"), Member(2, "room-1")});
    room->onJoinSubject.Invoke(pair);
    // The old manager begins the host's wait but is destroyed before it ends. The pairing must be
    // handed over, or the new manager would stay waiting for an opponent who is already there.
    StepSeconds(0.5);
    EXPECT_TRUE(log.Contains("HOST: 遷移待機"));
    platform::Object::Destroy(&manager->GetGameObject());
    Step();
    auto* match = platform::GameObject::Create("Online")->AddComponent<RecordingOnlineManager>();
    MakeCoordinator();
    // Leaves room for the host's wait to run to its end in the new manager, which then finishes
    // the pairing and saves the room.
    StepSeconds(3.0);
    EXPECT_EQ(match->connectType, OnlineManager::ConnectType::Matching);
    EXPECT_TRUE(match->isSente);
    EXPECT_EQ(SaveData::RoomIdSave(), "room-1");
    EXPECT_EQ(match->scenes, (std::vector<std::string>{"Game fade"}));
}

TEST_F(OnlineManagerTest, AResetDropsARestoreRecordKeptWithoutAMatchScene) {
    // Being static, the record outlives any scene. Only an explicit reset removes it.
    OnlineGameController::kifuData = "1_0_0_3_2_9_5";
    manager->ResetConnection();
    EXPECT_TRUE(OnlineGameController::kifuData.empty()) << "no later match starts from it";
}

TEST_F(OnlineManagerTest, AFailedReturnDuringAMatchIsALossUnlessTheRoomEnded) {
    auto* coordinator = MakeCoordinator();
    manager->connectType = OnlineManager::ConnectType::Matching;
    // Marks the room as ended, so the failed return that follows is no disconnection:
    // networkDisconnect stays without a value.
    manager->GameEnd();
    room->comebackSubject.Invoke(ServiceDefinition::ComebackResult(Member(1, "")));
    EXPECT_FALSE(coordinator->networkDisconnect.has_value());
    EXPECT_EQ(coordinator->enemyDisconnectResults, 1);
    // Puts the match back into running play, so that the same failure is now judged as a loss.
    manager->IsRoomEnd = false;
    SaveData::SetRoomIdSave(std::string("room-1"));
    room->comebackSubject.Invoke(ServiceDefinition::ComebackResult(Member(1, "")));
    // An empty optional does not equal false, so this demands that a value was set and that it is
    // false.
    EXPECT_EQ(coordinator->networkDisconnect, false);
    EXPECT_TRUE(manager->ignoreFlg);
    EXPECT_TRUE(SaveData::RoomIdSave().empty());
}

TEST_F(OnlineManagerTest, AReturnLostDuringAMatchEndsTheRoomOnTheResultScreen) {
    auto* coordinator = MakeCoordinator();
    auto* dialog = platform::GameObject::Create("DisconnectLose");
    auto* left = platform::GameObject::Create("EnemyLeft");
    // Both objects start hidden, so that their being active at the end comes from the lost return.
    dialog->SetActive(false);
    left->SetActive(false);
    coordinator->disconnectLoseDialog = dialog;
    coordinator->enemyLeftBalloon = left;
    manager->connectType = OnlineManager::ConnectType::Matching;
    SaveData::SetRoomIdSave(std::string("room-1"));
    room->comebackSubject.Invoke(ServiceDefinition::ComebackResult(Member(1, "")));
    Step();
    // The failed return during a match must carry through to the result screen: the room counts as
    // ended, and both the loss dialog and the balloon are shown.
    EXPECT_TRUE(coordinator->roomEnd);
    EXPECT_TRUE(left->ActiveSelf());
    EXPECT_TRUE(dialog->ActiveSelf());
    EXPECT_EQ(coordinator->enemyDisconnectResults, 1);
}

}  // namespace
