// Absences on the room service over real gRPC: a dropped stream mid-rally and its return, the
// grace that ends in a loss, leaving after the result, a silent client, the turn limit.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "RoomServiceFixture.h"
#include "backend/PlayerBackend.h"

namespace {

using rawhub::Message;

class RoomAbsenceTest : public RoomServiceFixture {};

TEST_F(RoomAbsenceTest, DroppedStreamMidRallyGivesTheRallyToTheStayerAndComesBackWithTheCounters) {
    Pair();
    StartMatch();
    EXPECT_TRUE(Act(0, Hit(0, 1, 0)));
    Relayed();
    ASSERT_TRUE(rooms->DropStream(devices[1].id));
    // The open rally goes to the member who stayed, as a landing the service made at 0,0,0.
    EXPECT_EQ(NextCommand(0), "0~1~0_1_1_0,0,0_0_1_0##1#0#0");
    ASSERT_TRUE(devices[1].client->WaitDone());

    // The absent member returns on a new stream.
    auto back = std::make_unique<rawhub::Client>(rooms->Port());
    const auto comeback = back->Answer(back->ComebackCall(devices[1].id));
    ASSERT_TRUE(comeback);
    ASSERT_EQ(comeback->kind, Message::Kind::Answer);
    EXPECT_EQ(rawhub::MemberRoomId(rawhub::ResultMember(*comeback)), devices[1].roomId);
    EXPECT_EQ(rawhub::MemberPlayerId(rawhub::ResultMember(*comeback)), 2);
    devices[1].client = std::move(back);
    const auto init = devices[1].client->Answer(devices[1].client->ReadyCall(devices[1].roomId, devices[1].id, true));
    ASSERT_TRUE(init);
    // Seat 0 serves next, game 0, points 1 to 0, one hit and one landing so far.
    EXPECT_EQ(rawhub::At(init->value, 0).as<std::string>(), "0_0_0_1_0_1_1");
    EXPECT_EQ(rawhub::At(init->value, 1).as<int>(), 1);
    // The restored counters are the ones the service takes next.
    EXPECT_TRUE(Act(0, Hit(0, 2, 1)));
    EXPECT_EQ(Relayed(), Hit(0, 2, 1));
    EXPECT_EQ(devices[0].client->Count(rawhub::OnJoin), 0u);
    EXPECT_EQ(devices[1].client->Count(rawhub::OnJoin), 0u);
    // A return spends no life: one match, one cost.
    EXPECT_EQ(api.Players()->Find(devices[1].id)->life, 200);
}

TEST_F(RoomAbsenceTest, ComebackClosesTheOlderStream) {
    Pair();
    StartMatch();
    auto second = std::make_unique<rawhub::Client>(rooms->Port());
    const auto comeback = second->Answer(second->ComebackCall(devices[0].id));
    ASSERT_TRUE(comeback);
    EXPECT_EQ(rawhub::MemberRoomId(rawhub::ResultMember(*comeback)), devices[0].roomId);
    ASSERT_TRUE(devices[0].client->WaitDone());
    EXPECT_EQ(devices[0].client->FinalStatus().error_code(), grpc::StatusCode::ABORTED);
    devices[0].client = std::move(second);
    EXPECT_TRUE(Act(0, Hit(0, 1, 0)));
    EXPECT_EQ(Relayed(), Hit(0, 1, 0));
}

TEST_F(RoomAbsenceTest, ComebackWithoutARoomAnswersAMemberWithoutRoomId) {
    Device lost = Connect("gid-lost-000007");
    const auto answer = lost.client->Answer(lost.client->ComebackCall(lost.id));
    ASSERT_TRUE(answer);
    ASSERT_EQ(answer->kind, Message::Kind::Answer);
    EXPECT_EQ(rawhub::MemberRoomId(rawhub::ResultMember(*answer)), "");
}

TEST_F(RoomAbsenceTest, GraceExpiryMakesTheAbsentOneLoseAndTellsTheStayer) {
    Pair();
    StartMatch();
    devices[1].client.reset();  // the stream ends
    EXPECT_EQ(NextCommand(0), "1~2~1516_1484_0_1_0_0_3_0");
    const auto result = devices[0].client->Broadcast(rawhub::OnResult);
    ASSERT_TRUE(result);
    EXPECT_EQ(rawhub::At(result->value, 0).as<std::string>(), "1516_1484_0_1_0_0_3_0");
    EXPECT_TRUE(rawhub::At(result->value, 2).as<bool>());
    EXPECT_EQ(api.Players()->Find(devices[0].id)->countWin, 1);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (rooms->OpenRooms() != 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(rooms->OpenRooms(), 0u);
}

TEST_F(RoomAbsenceTest, LeaveAfterTheResultEndsTheRoomWithAResultForTheOther) {
    Pair();
    StartMatch();
    EXPECT_TRUE(Act(0, "0~2~"));
    Relayed();
    const auto left = devices[1].client->Answer(devices[1].client->MemberCall(rawhub::Leave, devices[1].roomId, devices[1].id, {}));
    ASSERT_TRUE(left);
    EXPECT_TRUE(left->value.via.boolean);
    const auto result = devices[0].client->Broadcast(rawhub::OnResult);
    ASSERT_TRUE(result);
    EXPECT_EQ(rawhub::At(result->value, 0).as<std::string>(), "1484_1516_1_1_0_0_1_0");
    // The room is gone: a further call of the stayer names no member.
    const auto after = devices[0].client->Answer(devices[0].client->ActCall(devices[0].roomId, devices[0].id, "0~4~1"));
    ASSERT_TRUE(after);
    EXPECT_EQ(after->status, 7);
}

TEST_F(RoomAbsenceTest, LeaveOfALoneWaiterClosesItsRoom) {
    Device a = Connect("gid-alpha-0001");
    JoinRoom(a);
    EXPECT_EQ(rooms->OpenRooms(), 1u);
    const auto left = a.client->Answer(a.client->MemberCall(rawhub::Leave, a.roomId, a.id, {}));
    ASSERT_TRUE(left);
    EXPECT_TRUE(left->value.via.boolean);
    EXPECT_EQ(rooms->OpenRooms(), 0u);
    // The next joiner waits in a new room.
    Device b = Connect("gid-bravo-0002");
    JoinRoom(b);
    EXPECT_NE(b.roomId, a.roomId);
}

TEST_F(RoomAbsenceTest, LeaveMidMatchIsAnAbsenceThatLosesAfterTheGrace) {
    Pair();
    StartMatch();
    EXPECT_TRUE(Act(0, Hit(0, 1, 0)));
    Relayed();
    const auto left = devices[0].client->Answer(devices[0].client->MemberCall(rawhub::Leave, devices[0].roomId, devices[0].id, {}));
    ASSERT_TRUE(left);
    EXPECT_TRUE(left->value.via.boolean);
    // The open rally goes to the stayer at once, then the grace runs out for the leaver.
    EXPECT_EQ(NextCommand(1), "1~1~0_1_1_0,0,0_0_0_1##1#0#0");
    EXPECT_EQ(NextCommand(1), "0~2~1484_1516_1_1_0_1_3_0");
    EXPECT_TRUE(devices[1].client->Broadcast(rawhub::OnResult));
    EXPECT_EQ(devices[0].client->Count(rawhub::OnAct), 0u);
}

TEST_F(RoomAbsenceTest, ALoneWaitersStreamEndClosesItsRoom) {
    Device a = Connect("gid-alpha-0001");
    JoinRoom(a);
    a.client.reset();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (rooms->OpenRooms() != 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(rooms->OpenRooms(), 0u);
    Device b = Connect("gid-bravo-0002");
    JoinRoom(b);
    EXPECT_NE(b.roomId, a.roomId);
}

class RoomCheckAliveTest : public RoomServiceFixture {
protected:
    testserver::room::RoomServiceOptions Options() override {
        auto options = RoomServiceFixture::Options();
        options.checkAlivePeriod = std::chrono::milliseconds(40);
        options.comebackGrace = std::chrono::milliseconds(200);
        return options;
    }
};

TEST_F(RoomCheckAliveTest, ASilentClientIsNotRespondingAndLoses) {
    Pair();
    StartMatch();
    // Seat 0 answers every check-alive; seat 1 stays silent.
    std::atomic<bool> stop{false};
    std::thread answering([&] {
        while (!stop) {
            if (devices[0].client->Broadcast(rawhub::OnCheckAlive, std::chrono::milliseconds(50)))
                devices[0].client->CheckAliveCall(devices[0].id);
        }
    });
    const auto resign = devices[0].client->WaitFor(
        [](const Message& m) { return m.kind == Message::Kind::Broadcast && m.methodId == rawhub::OnAct; },
        std::chrono::milliseconds(5000));
    const auto result = devices[0].client->Broadcast(rawhub::OnResult);
    stop = true;
    answering.join();
    ASSERT_TRUE(resign);
    EXPECT_EQ(rawhub::Commands(*resign), std::vector<std::string>{"1~2~1516_1484_0_1_0_0_3_0"});
    EXPECT_EQ(rawhub::MemberConnectType(rawhub::Members(*resign).via.array.ptr[1]), 4);
    EXPECT_TRUE(result);
    EXPECT_TRUE(devices[1].client->WaitDone());
}

class RoomTurnLimitTest : public RoomServiceFixture {
protected:
    testserver::room::RoomServiceOptions Options() override {
        auto options = RoomServiceFixture::Options();
        options.turnLimit = true;
        options.turnSeconds = 0.3;
        options.quickTurnSeconds = 0.2;
        options.serveExtraSeconds = 0.2;
        options.reserveSeconds = 0.2;
        options.reserveRefill = 0.1;
        return options;
    }
};

TEST_F(RoomTurnLimitTest, AnExpiredTurnGivesTheOtherSideALanding) {
    Pair();
    StartMatch();
    // A quick serve keeps seat 0 in time; seat 1 never answers and loses the rally.
    EXPECT_TRUE(Act(0, Hit(0, 1, 0)));
    EXPECT_EQ(Relayed(), Hit(0, 1, 0));
    EXPECT_EQ(Relayed(), "0~1~0_1_1_0,0,0_0_1_0##1#0#0");
    // Then the winner serves; letting that run out gives seat 1 the point.
    EXPECT_EQ(Relayed(), "1~1~0_1_1_0,0,0_0_1_1##1#0#1");
}

}  // namespace
