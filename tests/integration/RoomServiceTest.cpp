// The room service over real gRPC on 127.0.0.1 with raw clients doing their own framing:
// pairing, the set-up of play, the relay of a scripted match with the service's verdicts and
// result data, refusals, and rematches.
#include <gtest/gtest.h>

#include "RoomServiceFixture.h"
#include "backend/PlayerBackend.h"

namespace {

using rawhub::Message;

class RoomServiceTest : public RoomServiceFixture {};

TEST_F(RoomServiceTest, MethodIdsAreTheFnvHashesOfTheNames) {
    EXPECT_EQ(rawhub::Fnv1a("Join"), testserver::room::Method::Join);
    const struct {
        const char* name;
        std::int32_t id;
    } Ids[] = {{"Join", 805458841},       {"Comeback", -1641170674}, {"Leave", -97570208},    {"Ready", 197800596},
               {"CheckAlive", -832166760}, {"Act", -1881875157},      {"CheckConnection", 346473599},
               {"OnJoin", -1297457280},   {"OnAct", 874602716},      {"OnResult", 1937311401}, {"OnCheckAlive", 1455365449}};
    for (const auto& entry : Ids) EXPECT_EQ(testserver::room::MethodId(entry.name), entry.id) << entry.name;
}

TEST_F(RoomServiceTest, PairsTheFirstJoinerAloneThenBothWithSeatsFixedInTheAnswers) {
    Device a = Connect("gid-alpha-0001");
    Device b = Connect("gid-bravo-0002");
    JoinRoom(a);
    EXPECT_FALSE(a.roomId.empty());
    EXPECT_TRUE(a.seat == 0 || a.seat == 1);
    const auto alone = a.client->Broadcast(rawhub::OnJoin);
    ASSERT_TRUE(alone);
    EXPECT_EQ(rawhub::Members(*alone).via.array.size, 1u);

    JoinRoom(b);
    EXPECT_EQ(b.roomId, a.roomId);
    EXPECT_EQ(b.seat, 1 - a.seat);
    for (Device* d : {&a, &b}) {
        const auto paired = d->client->Broadcast(rawhub::OnJoin);
        ASSERT_TRUE(paired);
        const auto& members = rawhub::Members(*paired);
        ASSERT_EQ(members.via.array.size, 2u);
        // Seat order, every member with its status set.
        EXPECT_EQ(rawhub::MemberPlayerId(members.via.array.ptr[0]), 1);
        EXPECT_EQ(rawhub::MemberPlayerId(members.via.array.ptr[1]), 2);
        EXPECT_EQ(members.via.array.ptr[0].via.array.size, 17u);
        EXPECT_EQ(rawhub::At(members.via.array.ptr[1], 5).type, msgpack::type::ARRAY);
    }
    // A third player gets a room of its own.
    Device c = Connect("gid-charlie-003");
    JoinRoom(c);
    EXPECT_NE(c.roomId, a.roomId);
}

TEST_F(RoomServiceTest, FriendRoomsPairByKeyUnderTheFirstJoinersRule) {
    Device a = Connect("gid-alpha-0001");
    Device b = Connect("gid-bravo-0002");
    Device c = Connect("gid-charlie-003");
    JoinRoom(a, "secret-key", "11_3");
    JoinRoom(c, "0", "11_3");  // a random match never enters a friend room
    JoinRoom(b, "secret-key", "3_1");
    EXPECT_EQ(a.roomId, b.roomId);
    EXPECT_NE(c.roomId, a.roomId);
    const auto init = b.client->Answer(b.client->ReadyCall(b.roomId, b.id, true));
    ASSERT_TRUE(init);
    EXPECT_EQ(rawhub::At(init->value, 6).as<std::string>(), "secret-key");
    EXPECT_EQ(rawhub::At(init->value, 7).as<std::string>(), "11_3");
}

TEST_F(RoomServiceTest, SetUpReadyAnswersAndOneAllReadyBroadcastWithANilList) {
    Pair();
    const auto first = devices[0].client->Answer(devices[0].client->ReadyCall(devices[0].roomId, devices[0].id, true));
    ASSERT_TRUE(first);
    const auto& init = first->value;
    ASSERT_EQ(init.via.array.size, 9u);
    EXPECT_EQ(rawhub::At(init, 0).as<std::string>(), "");
    EXPECT_EQ(rawhub::At(init, 1).as<int>(), 0);
    EXPECT_FLOAT_EQ(rawhub::At(init, 2).as<float>(), 13.0f);
    EXPECT_FLOAT_EQ(rawhub::At(init, 4).as<float>(), 13.0f);
    EXPECT_EQ(rawhub::At(init, 5).via.array.size, 2u);
    EXPECT_EQ(rawhub::At(init, 6).as<std::string>(), "0");
    EXPECT_EQ(rawhub::At(init, 7).as<std::string>(), "3_1");
    EXPECT_EQ(rawhub::At(init, 8).as<int>(), 4);  // a first rate of 1500 is the fourth league
    EXPECT_EQ(devices[0].client->Count(rawhub::OnAct), 0u);

    const auto second = devices[1].client->Answer(devices[1].client->ReadyCall(devices[1].roomId, devices[1].id, true));
    ASSERT_TRUE(second);
    for (auto& d : devices) {
        const auto start = d.client->Broadcast(rawhub::OnAct);
        ASSERT_TRUE(start);
        EXPECT_TRUE(rawhub::CommandListNil(*start));
        const auto& members = rawhub::Members(*start);
        for (std::uint32_t i = 0; i < members.via.array.size; ++i) EXPECT_EQ(rawhub::MemberConnectType(members.via.array.ptr[i]), 1);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(devices[0].client->Count(rawhub::OnAct), 0u);
    EXPECT_EQ(devices[1].client->Count(rawhub::OnAct), 0u);
}

TEST_F(RoomServiceTest, ScriptedMatchRelaysInOneOrderWithAppendedListsAndEightFieldResultData) {
    Pair();
    StartMatch();
    // Out of turn: the receiver cannot serve; relayed with error 1 and not applied.
    EXPECT_TRUE(Act(1, Hit(1, 1, 0)));
    EXPECT_EQ(Relayed(), "1~0~100_1:2:0,1,-3:0,0,4_1.2_50#1#1#0#0.12");
    // A stale counter is refused the same way.
    EXPECT_TRUE(Act(0, Hit(0, 2, 0)));
    EXPECT_EQ(Relayed(), "0~0~100_1:2:0,1,-3:0,0,4_1.2_50#2#1#0#0.12");
    // A landing from the side that hit last is refused.
    EXPECT_TRUE(Act(0, Hit(0, 1, 0)));
    EXPECT_EQ(Relayed(), Hit(0, 1, 0));
    EXPECT_TRUE(Act(0, Landing(0, false, 1, 0)));
    EXPECT_EQ(Relayed(), "0~1~0_1_1_0.5,0,-2##1#1#0");

    // Rally 1: seat 0 wins.
    EXPECT_TRUE(Act(1, Landing(1, true, 1, 0)));
    EXPECT_EQ(Relayed(), "1~1~1_1_1_0.5,0,-2_0_1_0##1#0#0");
    // A second landing for the same rally is refused, under the room's own counters.
    EXPECT_TRUE(Act(1, Landing(1, true, 1, 0)));
    EXPECT_EQ(Relayed(), "1~1~1_1_1_0.5,0,-2##1#1#1");
    // Rally 2: the winner serves; seat 1 wins.
    EXPECT_TRUE(Act(0, Hit(0, 2, 1)));
    EXPECT_EQ(Relayed(), Hit(0, 2, 1));
    EXPECT_TRUE(Act(1, Hit(1, 3, 1)));
    EXPECT_EQ(Relayed(), Hit(1, 3, 1));
    EXPECT_TRUE(Act(0, Landing(0, true, 3, 1)));
    EXPECT_EQ(Relayed(), "0~1~1_1_1_0.5,0,-2_0_1_1##3#0#1");
    // Rally 3: seat 1 serves, seat 0 wins.
    EXPECT_TRUE(Act(1, Hit(1, 4, 2)));
    EXPECT_EQ(Relayed(), Hit(1, 4, 2));
    EXPECT_TRUE(Act(0, Landing(0, false, 4, 2)));
    EXPECT_EQ(Relayed(), "0~1~0_1_1_0.5,0,-2_0_2_1##4#0#2");
    // Greetings and stamps pass verbatim, also in the middle of a match.
    EXPECT_TRUE(Act(1, "1~5~3"));
    EXPECT_EQ(Relayed(), "1~5~3");
    EXPECT_TRUE(Act(0, "0~4~2"));
    EXPECT_EQ(Relayed(), "0~4~2");
    // Rally 4 ends the "3_1" match at 3 to 1.
    EXPECT_TRUE(Act(0, Hit(0, 5, 3)));
    EXPECT_EQ(Relayed(), Hit(0, 5, 3));
    EXPECT_TRUE(Act(1, Landing(1, true, 5, 3)));
    const std::string last = Relayed();
    EXPECT_EQ(last, "1~1~1_1_1_0.5,0,-2_1_3_1#1516_1484_0_1_3_1_0_0#5#0#3");
    const auto winner = api.Players()->Find(devices[0].id);
    const auto loser = api.Players()->Find(devices[1].id);
    ASSERT_TRUE(winner && loser);
    EXPECT_EQ(winner->rate, 1516);
    EXPECT_EQ(winner->countWin, 1);
    EXPECT_EQ(winner->countAll, 1);
    EXPECT_EQ(loser->rate, 1484);
    EXPECT_EQ(loser->countWin, 0);
    // The result data appears in the command that ends the match only; after it hits are refused.
    EXPECT_TRUE(Act(1, Hit(1, 6, 4)));
    EXPECT_EQ(Relayed(), "1~0~100_1:2:0,1,-3:0,0,4_1.2_50#6#1#4#0.12");
    // No result broadcast at a normal end.
    EXPECT_EQ(devices[0].client->Count(rawhub::OnResult), 0u);
}

TEST_F(RoomServiceTest, AShotOutOnTheReceivingHalfGivesTheReceiverThePointAsTheDevicesScoreIt) {
    Pair();
    StartMatch();
    // Seat 0 serves and its shot falls on seat 1's half but out: seat 1's device writes the
    // point to its opponent (the side it fell on) with the out flag, and both boards give it
    // to seat 1.
    EXPECT_TRUE(Act(0, Hit(0, 1, 0)));
    EXPECT_EQ(Relayed(), Hit(0, 1, 0));
    EXPECT_TRUE(Act(1, "1~1~1_0_1_2.9,0,2##1#0#0"));
    EXPECT_EQ(Relayed(), "1~1~1_0_1_2.9,0,2_0_0_1##1#0#0");
    // Seat 1 serves into the net: out and net together leave the point where it fell.
    EXPECT_TRUE(Act(1, Hit(1, 2, 1)));
    EXPECT_EQ(Relayed(), Hit(1, 2, 1));
    EXPECT_TRUE(Act(0, "0~1~1_0_0_0,1,0##2#0#1"));
    EXPECT_EQ(Relayed(), "0~1~1_0_0_0,1,0_0_0_2##2#0#1");
}

TEST_F(RoomServiceTest, ResignationGivesTheOtherSeatTheWin) {
    Pair();
    StartMatch();
    EXPECT_TRUE(Act(0, "0~2~"));
    EXPECT_EQ(Relayed(), "0~2~1484_1516_1_1_0_0_1_0");
}

TEST_F(RoomServiceTest, AShotRefusedFiveTimesAtOneTurnEndsTheMatchAsTheSendersResignation) {
    Pair();
    StartMatch();
    // Seat 1 keeps claiming the serve that is seat 0's.
    for (int attempt = 1; attempt <= 5; ++attempt) {
        SCOPED_TRACE(attempt);
        EXPECT_TRUE(Act(1, Hit(1, 1, 0)));
        EXPECT_EQ(Relayed(), "1~0~100_1:2:0,1,-3:0,0,4_1.2_50#1#1#0#0.12") << "relayed with the error mark";
    }
    EXPECT_EQ(Relayed(), "1~2~1516_1484_0_1_0_0_1_0");
    EXPECT_TRUE(Act(0, Hit(0, 1, 0)));
    EXPECT_EQ(Relayed(), "0~0~100_1:2:0,1,-3:0,0,4_1.2_50#1#1#0#0.12") << "no shot is taken after the end";
}

TEST_F(RoomServiceTest, RefusesForgedIndexForeignIdsUnregisteredPlayersAndUnboundCalls) {
    Pair();
    StartMatch();
    auto& a = *devices[0].client;
    // A forged player index: false, never relayed.
    EXPECT_FALSE(Act(0, "1~4~0"));
    EXPECT_TRUE(Act(0, "0~4~1"));
    EXPECT_EQ(NextCommand(1), "0~4~1");
    EXPECT_EQ(NextCommand(0), "0~4~1");

    const struct {
        const char* what;
        std::string roomId;
        std::string generateId;
        int status;
    } Cases[] = {
        {"foreign room id", "room-elsewhere", devices[0].id, 7},
        {"another member's id", devices[0].roomId, devices[1].id, 7},
    };
    for (const auto& c : Cases) {
        const auto answer = a.Answer(a.ActCall(c.roomId, c.generateId, "0~4~1"));
        ASSERT_TRUE(answer) << c.what;
        EXPECT_EQ(answer->kind, Message::Kind::Error) << c.what;
        EXPECT_EQ(answer->status, c.status) << c.what;
    }
    // Another platform number is another member.
    const auto platform = a.Answer(a.Call(rawhub::Act, [&](rawhub::Pk& p) {
        p.pack_array(4);
        p.pack(devices[0].roomId);
        p.pack(devices[0].id);
        p.pack(1);
        p.pack("0~4~1");
    }));
    ASSERT_TRUE(platform);
    EXPECT_EQ(platform->status, 7);
    // A second Join on a bound stream.
    const auto again = a.Answer(a.JoinCall(devices[0].id, "again", "0", "3_1"));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->status, 7);
    // Bad arguments and unknown kinds.
    for (const std::string bad : {"x~4~1", "0~9~1", "0~5~7", "0~4~x", "0~0~a#1#0"}) {
        const auto answer = a.Answer(a.ActCall(devices[0].roomId, devices[0].id, bad));
        ASSERT_TRUE(answer) << bad;
        EXPECT_EQ(answer->status, 3) << bad;
    }

    // A stream without a member is served Join, Comeback and CheckConnection only.
    Device stranger = Connect("gid-stranger-04");
    const auto ready = stranger.client->Answer(stranger.client->ReadyCall(devices[0].roomId, stranger.id, true));
    ASSERT_TRUE(ready);
    EXPECT_EQ(ready->status, 7);
    const auto probe = stranger.client->Answer(stranger.client->Call(rawhub::CheckConnection, [&](rawhub::Pk& p) { p.pack(stranger.id); }));
    ASSERT_TRUE(probe);
    EXPECT_EQ(probe->kind, Message::Kind::Answer);
    EXPECT_EQ(rawhub::At(probe->value, 0).as<std::string>(), "ok");
    // Only registered ids join.
    auto unregistered = std::make_unique<rawhub::Client>(rooms->Port());
    const auto refused = unregistered->Answer(unregistered->JoinCall("gid-not-registered", "n", "0", "3_1"));
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 3);
    const auto badRule = stranger.client->Answer(stranger.client->JoinCall(stranger.id, "n", "0", "3_x"));
    ASSERT_TRUE(badRule);
    EXPECT_EQ(badRule->status, 3);

    bool logged = false;
    for (const auto& line : rooms->LogLines()) logged = logged || line.find("player index 1 refused") != std::string::npos;
    EXPECT_TRUE(logged);
    // The match goes on.
    EXPECT_TRUE(Act(0, Hit(0, 1, 0)));
    EXPECT_EQ(NextCommand(1), Hit(0, 1, 0));
}

TEST_F(RoomServiceTest, BothRetriesResetTheMatchForTwoNewSetUpReadys) {
    Pair();
    StartMatch();
    EXPECT_TRUE(Act(1, "1~2~"));
    Relayed();
    // Before the rematch is agreed a set-up Ready waits.
    const auto wait = devices[0].client->Answer(devices[0].client->ReadyCall(devices[0].roomId, devices[0].id, true));
    ASSERT_TRUE(wait);
    EXPECT_EQ(rawhub::At(wait->value, 1).as<int>(), 2);
    for (int seat : {0, 1}) {
        auto& d = devices[seat];
        const auto ack = d.client->Answer(d.client->ReadyCall(d.roomId, d.id, false));
        ASSERT_TRUE(ack);
        EXPECT_EQ(ack->value.type, msgpack::type::NIL);
        EXPECT_TRUE(Act(seat, std::to_string(seat) + "~3~1"));
        const auto echo = devices[0].client->Broadcast(rawhub::OnAct);
        ASSERT_TRUE(echo);
        EXPECT_EQ(rawhub::Commands(*echo), std::vector<std::string>{std::to_string(seat) + "~3~1"});
        if (seat == 1) {
            // The echo of the second request no longer reports both members ready.
            const auto& members = rawhub::Members(*echo);
            EXPECT_EQ(rawhub::MemberConnectType(members.via.array.ptr[0]), 0);
        }
        devices[1].client->Broadcast(rawhub::OnAct);
    }
    StartMatch();
    EXPECT_TRUE(Act(0, Hit(0, 1, 0)));
    EXPECT_EQ(Relayed(), Hit(0, 1, 0));
    // Each match spent its life once.
    EXPECT_EQ(api.Players()->Find(devices[0].id)->life, 100);
    EXPECT_EQ(api.Players()->Find(devices[1].id)->life, 100);
}

TEST_F(RoomServiceTest, GarbageOversizeAndUnknownMethodsLeaveAPlayingRoomUntouched) {
    Pair();
    StartMatch();
    Device other = Connect("gid-other-00005");

    other.client->SendRaw(std::string("\xc1\xff garbage", 10));
    const auto alive = other.client->Answer(other.client->Call(rawhub::CheckConnection, [&](rawhub::Pk& p) { p.pack(other.id); }));
    ASSERT_TRUE(alive);
    EXPECT_EQ(alive->kind, Message::Kind::Answer);
    const auto unknown = other.client->Answer(other.client->Call(12345, [](rawhub::Pk& p) { p.pack_nil(); }));
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->status, 3);

    rawhub::Client unknownPath(rooms->Port(), "/IRoomHub/Other");
    ASSERT_TRUE(unknownPath.WaitDone());
    EXPECT_EQ(unknownPath.FinalStatus().error_code(), grpc::StatusCode::UNIMPLEMENTED);

    rawhub::Client oversize(rooms->Port());
    oversize.SendRaw(std::string(70 * 1024, 'x'));
    ASSERT_TRUE(oversize.WaitDone());
    EXPECT_EQ(oversize.FinalStatus().error_code(), grpc::StatusCode::RESOURCE_EXHAUSTED);

    Device longName = Connect("gid-longname-06");
    longName.client->JoinCall(longName.id, std::string(65, 'n'), "0", "3_1");
    ASSERT_TRUE(longName.client->WaitDone());

    EXPECT_TRUE(Act(0, Hit(0, 1, 0)));
    EXPECT_EQ(Relayed(), Hit(0, 1, 0));
}

TEST_F(RoomServiceTest, ACommandOverTwoKilobytesClosesItsStream) {
    Pair();
    StartMatch();
    devices[1].client->ActCall(devices[1].roomId, devices[1].id, "1~4~" + std::string(2100, '1'));
    ASSERT_TRUE(devices[1].client->WaitDone());
    EXPECT_EQ(devices[1].client->FinalStatus().error_code(), grpc::StatusCode::INVALID_ARGUMENT);
}

TEST_F(RoomServiceTest, InjectedBytesReachTheMembersStreamAsSent) {
    Pair();
    const std::string bytes("\x92\xce\x12\x34\x56\x78\xc0", 7);
    ASSERT_TRUE(rooms->InjectFrame(devices[1].id, bytes));
    const auto m = devices[1].client->WaitFor([&](const rawhub::Message& x) { return x.raw == bytes; });
    EXPECT_TRUE(m);
    EXPECT_FALSE(rooms->InjectFrame("gid-nobody", bytes));
}

TEST_F(RoomServiceTest, CheckAliveAnswersTrueForTheBoundMember) {
    Pair();
    auto& a = *devices[0].client;
    const auto own = a.Answer(a.CheckAliveCall(devices[0].id));
    ASSERT_TRUE(own);
    EXPECT_TRUE(own->value.via.boolean);
    const auto foreign = a.Answer(a.CheckAliveCall(devices[1].id));
    ASSERT_TRUE(foreign);
    EXPECT_EQ(foreign->status, 7);
}

}  // namespace
