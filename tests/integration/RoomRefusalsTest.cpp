// The room service believes nothing a client sends: landings the devices could not read or
// that are not expected are refused without scoring or carrying the sender's numbers, a
// reader that stops reading is ended as dropped before it costs memory, a player has one seat,
// and every call with a call number gets an answer. Raw clients on 127.0.0.1; each device's
// board is kept with the game's own command and landing readers.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <functional>
#include <iostream>
#include <thread>

#include "RoomServiceFixture.h"
#include "backend/PlayerBackend.h"
#include "online/match/OnlineRallyText.h"
#include "online/match/ReproductionAction.h"

namespace {

using rawhub::Message;

// What a device's board takes from the relayed commands: a landing it can read, at its own
// landing count, scores; anything else leaves the board as it was.
struct Board {
    int scoreTurn = 0;
    std::vector<int> sente;
    std::vector<int> gote;
    bool over = false;

    void Take(const std::string& text) {
        ReproductionAction action;
        if (action.SetStringFormat(text) != ReproductionAction::Read || action.commandType != CommandType::FallHit) return;
        if (action.error == 1 || action.scoreTurn != scoreTurn) return;
        const auto landing = OnlineRallyText::ParseRelayedLanding(action.point.value_or(std::string()), 1);
        if (!landing) return;
        sente = landing->sente;
        gote = landing->gote;
        over = landing->matchOver;
        ++scoreTurn;
    }
    bool operator==(const Board&) const = default;
};

class RoomRefusalsTest : public RoomServiceFixture {
protected:
    // Relayed to both alike; each device's board takes it.
    std::string Relay() {
        const std::string text = Relayed();
        for (auto& board : boards) board.Take(text);
        EXPECT_EQ(boards[0], boards[1]) << text;
        return text;
    }

    // One rally: seat 0 serves, seat 1 lets it fall and reports the point to seat 0.
    void RallyToSeatZero() {
        ++hits;
        ASSERT_TRUE(Act(0, Hit(0, hits, landings)));
        Relay();
        ASSERT_TRUE(Act(1, Landing(1, true, hits, landings)));
        Relay();
        ++landings;
        ASSERT_EQ(boards[0].scoreTurn, landings);
    }

    Board boards[2];
    int hits = 0;
    int landings = 0;
};

TEST_F(RoomRefusalsTest, UnreadableOrUnexpectedLandingsScoreNothingAndTheMatchPlaysToItsEnd) {
    const struct {
        const char* what;
        int sender;  // seat 1 receives the serve of seat 0
        std::string point;
        std::string relayedPoint;  // what the refusal carries of it
    } Cases[] = {
        {"seven fields of the sender's own", 1, "1_1_1_0.5,0,-4_1_9_9", ""},
        {"a missing field", 1, "1_1_0.5,0,-4", ""},
        {"a flag that is no integer", 1, "1_x_1_0.5,0,-4", ""},
        {"a position of two numbers", 1, "1_1_1_0.5,-4", ""},
        {"a position beyond a float", 1, "1_1_1_0.5,0,1e39", ""},
        {"from the seat that hit last", 0, "0_1_1_0.5,0,-2", "0_1_1_0.5,0,-2"},
    };
    // Long enough a game for every case to be played inside it.
    Pair("21_1");
    StartMatch();
    for (const auto& c : Cases) {
        SCOPED_TRACE(c.what);
        ++hits;
        ASSERT_TRUE(Act(0, Hit(0, hits, landings)));
        Relay();
        const std::string seat = std::to_string(c.sender);
        EXPECT_TRUE(Act(c.sender, seat + "~1~" + c.point + "#1516_1484_0_1_3_0_0_0#" + std::to_string(hits) + "#0#" +
                                      std::to_string(landings)));
        // The error mark, no result data and the room's own counters.
        EXPECT_EQ(Relay(), seat + "~1~" + c.relayedPoint + "##" + std::to_string(hits) + "#1#" + std::to_string(landings));
        EXPECT_EQ(boards[0].scoreTurn, landings);
        // The rally is still open: the receiver's own landing ends it.
        ASSERT_TRUE(Act(1, Landing(1, true, hits, landings)));
        Relay();
        ++landings;
        ASSERT_EQ(boards[0].scoreTurn, landings);
        ASSERT_FALSE(boards[0].over);
    }
    // The match plays on to its end, both boards at the room's result.
    while (!boards[0].over && landings < 30) RallyToSeatZero();
    EXPECT_TRUE(boards[0].over);
    EXPECT_EQ(boards[0].sente, std::vector<int>{21});
    EXPECT_EQ(boards[0].gote, std::vector<int>{0});
    EXPECT_EQ(boards[0], boards[1]);
    EXPECT_EQ(boards[0].scoreTurn, landings);
    // The room scored what the boards scored: one match, won by seat 0.
    const auto winner = api.Players()->Find(devices[0].id);
    ASSERT_TRUE(winner);
    EXPECT_EQ(winner->countAll, 1);
    EXPECT_EQ(winner->countWin, 1);
}

TEST_F(RoomRefusalsTest, ALandingAtAnotherCountIsRefusedAndARefusedHitKeepsOnlyItsFiveFields) {
    Pair();
    StartMatch();
    EXPECT_TRUE(Act(0, Hit(0, 1, 0)));
    Relay();
    // The devices would drop a landing for another count, so the room does not score it.
    EXPECT_TRUE(Act(1, Landing(1, true, 1, 5)));
    EXPECT_EQ(Relay(), "1~1~1_1_1_0.5,0,-2##1#1#0");
    EXPECT_TRUE(Act(1, Landing(1, true, 1, 0)));
    EXPECT_EQ(Relay(), "1~1~1_1_1_0.5,0,-2_0_1_0##1#0#0");
    EXPECT_EQ(boards[0].scoreTurn, 1);
    // Out of turn, with fields of its own behind the five and an error mark of the sender's:
    // relayed with the room's mark and the five fields only.
    EXPECT_TRUE(Act(1, "1~0~100_1:2:0,1,-3:0,0,4_1.2_50#2#0#1#0.12#1_9_9#x~more"));
    EXPECT_EQ(Relay(), "1~0~100_1:2:0,1,-3:0,0,4_1.2_50#2#1#1#0.12");
    // A Hit whose lag the devices cannot read is not relayed at all.
    auto& d = devices[0];
    const auto unreadable = d.client->Answer(d.client->ActCall(d.roomId, d.id, Hit(0, 2, 1) + "x"));
    ASSERT_TRUE(unreadable);
    EXPECT_EQ(unreadable->status, 3);
    EXPECT_TRUE(Act(0, Hit(0, 2, 1)));
    EXPECT_EQ(Relay(), Hit(0, 2, 1));
}

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer keeps freed blocks aside for a while, so churn shows as growth.
constexpr std::size_t GrowthAllowance = 16u * 1024 * 1024;
#else
constexpr std::size_t GrowthAllowance = 6u * 1024 * 1024;
#endif

// Resident memory of this process (the service runs in it), in bytes.
std::size_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

TEST_F(RoomRefusalsTest, AReaderThatStopsIsEndedAsDroppedAndComesBack) {
    Pair();
    StartMatch();
    // Seat 1's device reads on a small window, and then not at all.
    auto slow = std::make_unique<rawhub::Client>(rooms->Port(), "/IRoomHub/Connect", rawhub::Client::SmallWindow());
    const auto onSmallWindow = slow->Answer(slow->ComebackCall(devices[1].id));
    ASSERT_TRUE(onSmallWindow);
    ASSERT_EQ(onSmallWindow->kind, Message::Kind::Answer);
    devices[1].client = std::move(slow);
    auto& sender = devices[0];
    // Seat 0 greets as fast as it can, `batches` times a hundred; every greeting is relayed to
    // both, and seat 0 reads its answers and relays as it goes (seat 1 too while it reads).
    const auto any = [](const Message&) { return true; };
    const auto greet = [&](int batches, const std::function<bool()>& enough) {
        int sent = 0;
        for (int batch = 0; batch < batches && !enough(); ++batch) {
            for (int i = 0; i < 100; ++i, ++sent) sender.client->ActCall(sender.roomId, sender.id, "0~4~1");
            for (int i = 0; i < 200; ++i)
                if (!sender.client->WaitFor(any, std::chrono::milliseconds(200))) break;
            for (int i = 0; i < 100; ++i)
                if (!devices[1].client->WaitFor(any, std::chrono::milliseconds(1))) break;
        }
        return sent;
    };
    const auto logged = [&](const char* text) {
        for (const auto& line : rooms->LogLines())
            if (line.find(text) != std::string::npos) return true;
        return false;
    };
    const auto overflowed = [&] { return logged("bytes waiting to be written, ended as dropped"); };
    // As many greetings while both read first, so that the measure below sees what the stalled
    // reader costs, not the allocator's first growth.
    greet(70, [] { return false; });
    ASSERT_FALSE(overflowed());
    devices[1].client->StopReading();
    const std::size_t before = ResidentBytes();
    ASSERT_FALSE(logged("seat 1: stream ended"));
    const int sent = greet(200, overflowed);
    ASSERT_TRUE(overflowed()) << sent << " greetings sent";
    const std::size_t after = ResidentBytes();
    std::cerr << "resident " << before << " -> " << after << " after " << sent << " greetings\n";
    // The bound keeps the service's memory within a few MiB of where it was: the megabyte that
    // waited, and gRPC's own buffers (the clients' included).
    EXPECT_LT(after, before + GrowthAllowance) << "resident " << before << " -> " << after;
    // The service ends the stalled stream as dropped at once...
    const auto ended = [&] { return logged("seat 1: stream ended"); };
    for (int wait = 0; wait < 100 && !ended(); ++wait) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(ended());
    // ...and the device learns of it as soon as it reads again.
    devices[1].client->ResumeReading();
    ASSERT_TRUE(devices[1].client->WaitDone(std::chrono::milliseconds(5000)));
    EXPECT_FALSE(devices[1].client->FinalStatus().ok());

    // Like any dropped stream: absent, and the seat is taken back with Comeback.
    devices[1].client = std::make_unique<rawhub::Client>(rooms->Port());
    const auto back = devices[1].client->Answer(devices[1].client->ComebackCall(devices[1].id));
    ASSERT_TRUE(back);
    ASSERT_EQ(back->kind, Message::Kind::Answer);
    EXPECT_EQ(rawhub::MemberRoomId(rawhub::ResultMember(*back)), devices[0].roomId);
    // Drain what seat 0 still has of the greetings, then play on.
    while (sender.client->WaitFor([](const Message&) { return true; }, std::chrono::milliseconds(300))) {
    }
    EXPECT_TRUE(Act(0, Hit(0, 1, 0)));
    EXPECT_EQ(NextCommand(1), Hit(0, 1, 0));
}

TEST_F(RoomRefusalsTest, APlayerSeatedOrWaitingCannotJoinAgain) {
    // Waiting alone, then on a second stream.
    Device waiter = Connect("gid-waiter-0007");
    JoinRoom(waiter);
    auto second = std::make_unique<rawhub::Client>(rooms->Port());
    const auto whileWaiting = second->Answer(second->JoinCall(waiter.id, "again", "0", "3_1"));
    ASSERT_TRUE(whileWaiting);
    EXPECT_EQ(whileWaiting->kind, Message::Kind::Error);
    EXPECT_EQ(whileWaiting->status, 7);
    // Once the waiter has left, a Join seats it again.
    ASSERT_TRUE(waiter.client->Answer(waiter.client->MemberCall(rawhub::Leave, waiter.roomId, waiter.id, nullptr)));
    const auto afterLeave = second->Answer(second->JoinCall(waiter.id, "again", "0", "3_1"));
    ASSERT_TRUE(afterLeave);
    EXPECT_EQ(afterLeave->kind, Message::Kind::Answer) << afterLeave->detail;
    second.reset();
    waiter.client.reset();

    // Seated in a running match, also once its stream is gone.
    Pair();
    StartMatch();
    for (const bool dropped : {false, true}) {
        SCOPED_TRACE(dropped ? "absent" : "connected");
        if (dropped) {
            ASSERT_TRUE(rooms->DropStream(devices[0].id));
        }
        rawhub::Client other(rooms->Port());
        const auto again = other.Answer(other.JoinCall(devices[0].id, "again", "0", "3_1"));
        ASSERT_TRUE(again);
        EXPECT_EQ(again->kind, Message::Kind::Error);
        EXPECT_EQ(again->status, 7);
    }
    // The seat is still its own: Comeback takes it back and the match goes on.
    devices[0].client = std::make_unique<rawhub::Client>(rooms->Port());
    const auto back = devices[0].client->Answer(devices[0].client->ComebackCall(devices[0].id));
    ASSERT_TRUE(back);
    EXPECT_EQ(rawhub::MemberRoomId(rawhub::ResultMember(*back)), devices[0].roomId);
    EXPECT_TRUE(Act(0, Hit(0, 1, 0)));
    EXPECT_EQ(NextCommand(1), Hit(0, 1, 0));
}

TEST_F(RoomRefusalsTest, EveryCallWithACallNumberIsAnswered) {
    Device d = Connect("gid-caller-0008");
    const struct {
        const char* what;
        std::function<void(rawhub::Pk&)> methodId;
    } Cases[] = {
        {"a method id over 32 bits", [](rawhub::Pk& p) { p.pack(std::int64_t{5000000000}); }},
        {"a method id under 32 bits", [](rawhub::Pk& p) { p.pack(std::int64_t{-5000000000}); }},
        {"a method id that is text", [](rawhub::Pk& p) { p.pack("Join"); }},
        {"an unknown method id", [](rawhub::Pk& p) { p.pack(12345); }},
    };
    std::int64_t number = 40;
    for (const auto& c : Cases) {
        SCOPED_TRACE(c.what);
        ++number;
        d.client->SendRaw(rawhub::Pack([&](rawhub::Pk& p) {
            p.pack_array(3);
            p.pack(number);
            c.methodId(p);
            p.pack_nil();
        }));
        const auto answer = d.client->Answer(number);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->kind, Message::Kind::Error);
        EXPECT_EQ(answer->status, 3);
    }
    // Bad arguments of every call.
    for (const std::int32_t method : {rawhub::Join, rawhub::Comeback, rawhub::CheckConnection}) {
        const auto answer = d.client->Answer(d.client->Call(method, [](rawhub::Pk& p) { p.pack(true); }));
        ASSERT_TRUE(answer) << method;
        EXPECT_EQ(answer->status, 3) << method;
    }
    // The stream still serves.
    JoinRoom(d);
    EXPECT_FALSE(d.roomId.empty());
}

}  // namespace
