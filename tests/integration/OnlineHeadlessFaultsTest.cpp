// Two devices, two processes, and what goes wrong between them in a running match: one device
// frozen by the system (SIGSTOP) until the service gives the match to the other by its
// absence, then thawed; and bytes on one device's stream that are no message of the room's,
// or a message of the wrong shape, which that device logs and gets past.
#include <signal.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "OnlineClientProcess.h"
#include "OnlineServiceResults.h"
#include "online/room/RoomHubClient.h"
#include "platform/HubMessageCodec.h"

namespace {

using namespace std::chrono_literals;

class OnlineHeadlessFaultsTest : public OnlineClientsFixture {
protected:
    // Short enough that a frozen device is given up within seconds, long enough that a device
    // that runs answers every check in time.
    void Configure(testserver::room::RoomServiceOptions& options) override {
        options.checkAlivePeriod = 500ms;
        options.noResponseMax = 4;
        options.comebackGrace = 3000ms;
    }

    // Both paired and past the first landing: the match is running.
    void StartAMatch(int aliceSeed, int bobSeed) {
        ASSERT_TRUE(StartClient(alice, {.name = "Alice", .seed = aliceSeed, .seconds = 360}));
        ASSERT_TRUE(alice.WaitFor("online join waiting"));
        ASSERT_TRUE(StartClient(bob, {.name = "Bob", .seed = bobSeed, .seconds = 360}));
        ASSERT_TRUE(alice.WaitFor("online landing seat=", 90.0));
        ASSERT_TRUE(bob.WaitFor("online landing seat=", 30.0));
        room = alice.Room();
        ASSERT_FALSE(room.empty());
        ASSERT_EQ(bob.Room(), room);
    }

    bool ServiceLogged(const std::string& fragment) const {
        for (const std::string& line : rooms->LogLines())
            if (line.find(fragment) != std::string::npos) return true;
        return false;
    }

    std::string room;
};

TEST_F(OnlineHeadlessFaultsTest, AFrozenDeviceLosesByAbsenceAndAfterThawingEndsOnItsResultOrTheTitle) {
    StartAMatch(11, 12);
    if (HasFatalFailure()) return;
    const int bobSeat = bob.Seat();
    const int aliceSeat = alice.Seat();
    ASSERT_NE(bobSeat, aliceSeat);
    ASSERT_TRUE(bob.Signal(SIGSTOP));

    // The service stops hearing Bob, waits its grace for him, and gives Alice the match.
    ASSERT_TRUE(alice.WaitFor("online opponent left", 60.0));
    EXPECT_TRUE(ServiceLogged("room " + room + " seat " + std::to_string(bobSeat) + ": no answer to"));
    EXPECT_TRUE(ServiceLogged("room " + room + " seat " + std::to_string(bobSeat) + ": did not come back, loses"));
    const std::vector<ServiceResult> results = ServiceResults(*rooms, room);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].winner, aliceSeat);
    // Alice is on her result screen, the winner, and told her opponent left; then she leaves
    // and her run ends by itself.
    const std::string out = alice.Output();
    const std::size_t result = out.find("online result match=1 ");
    ASSERT_NE(result, std::string::npos);
    EXPECT_LT(result, out.find("online opponent left"));
    // "win" names the side that won: 0 this device.
    EXPECT_EQ(IntField(alice.LineAfter("online result match=1 "), "win"), 0);
    EXPECT_EQ(IntField(alice.LineAfter("online result match=1 "), "rate"), results[0].RateOf(aliceSeat));
    const std::optional<int> aliceExit = alice.WaitForExit(60.0);
    ASSERT_TRUE(aliceExit.has_value()) << "Alice's run ends by itself";
    EXPECT_EQ(*aliceExit, 0);
    EXPECT_TRUE(alice.Has("online final "));

    // Thawed, Bob finds the match gone: he ends on his result screen or on the title, by
    // himself, neither crashing nor held under a cover until his run gives up.
    ASSERT_TRUE(bob.Signal(SIGCONT));
    const std::optional<int> bobExit = bob.WaitForExit(120.0);
    ASSERT_TRUE(bobExit.has_value()) << "Bob's run ends by itself";
    EXPECT_EQ(*bobExit, 0) << "not a crash (-1) nor a run that gave up on the way (1)";
    const std::string bobOut = bob.Output();
    EXPECT_EQ(bobOut.find("online stopped in"), std::string::npos);
    EXPECT_EQ(bobOut.find("online still in"), std::string::npos) << "no screen held him";
    const bool onResult = bobOut.find("online result match=1 ") != std::string::npos;
    const std::size_t lastScene = bobOut.rfind("online scene ");
    const bool onTitle = lastScene != std::string::npos && bobOut.compare(lastScene, 19, "online scene Title\n") == 0;
    EXPECT_TRUE(onResult || onTitle) << "he ends on his result screen or the title";
    EXPECT_EQ(bobOut.find("online rematch match=2"), std::string::npos);
    EXPECT_NE(bobOut.find("online final "), std::string::npos);
}

TEST_F(OnlineHeadlessFaultsTest, BytesThatAreNoMessageOfTheRoomAreLoggedAndTheMatchStillEndsAlike) {
    StartAMatch(13, 14);
    if (HasFatalFailure()) return;
    const std::string bobId = GenerateIdOf(bob);
    ASSERT_FALSE(bobId.empty());
    // Not MessagePack at all.
    ASSERT_TRUE(rooms->InjectFrame(bobId, std::string("\xC1\x93\x01", 3)));
    // A well-formed broadcast of the room's own, whose argument is no act at all.
    ASSERT_TRUE(rooms->InjectFrame(bobId, std::string("\x92\xCE\x34\x21\x60\xDC\xA3\x61\x62\x63", 10)));
    // A broadcast no client knows.
    const std::vector<std::uint8_t> nil{0xC0};
    const auto unknown = platform::HubMessageCodec::EncodeBroadcast(424242, nil);
    ASSERT_TRUE(rooms->InjectFrame(bobId, std::string(unknown.begin(), unknown.end())));
    // An act whose argument is an empty array, and a result that is no result.
    const auto emptyAct = platform::HubMessageCodec::EncodeBroadcast(
        ServiceDefinition::RoomHubClient::OnActMethodId, std::vector<std::uint8_t>{0x90});
    ASSERT_TRUE(rooms->InjectFrame(bobId, std::string(emptyAct.begin(), emptyAct.end())));
    const auto oddResult = platform::HubMessageCodec::EncodeBroadcast(
        ServiceDefinition::RoomHubClient::OnResultMethodId, std::vector<std::uint8_t>{0x2A});
    ASSERT_TRUE(rooms->InjectFrame(bobId, std::string(oddResult.begin(), oddResult.end())));

    ASSERT_TRUE(bob.WaitFor("a message of 3 bytes does not read", 10.0)) << "Bob logs the bytes that do not read";
    ASSERT_TRUE(bob.WaitFor("the broadcast OnAct does not read", 10.0)) << "and the act that is none";

    // The match goes on to its end, both with the service's points.
    ASSERT_TRUE(alice.WaitFor("online final ", 300.0));
    ASSERT_TRUE(bob.WaitFor("online final ", 60.0));
    const std::vector<ServiceResult> results = ServiceResults(*rooms, room);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(alice.LineAfter("online final "), results[0].Lists() + " matches=1");
    EXPECT_EQ(bob.LineAfter("online final "), alice.LineAfter("online final "));
    // Nobody left the match: one may see the other go only from the result screen.
    for (const OnlineClientProcess* device : {&alice, &bob}) {
        const std::string out = device->Output();
        const std::size_t left = out.find("online opponent left");
        if (left != std::string::npos) {
            EXPECT_GT(left, out.find("online result match=1 "));
        }
        EXPECT_NE(out.find("online result match=1 "), std::string::npos);
    }
    EXPECT_FALSE(alice.Has("does not read")) << "only Bob's stream carried the bytes";
    const std::optional<int> aliceExit = alice.WaitForExit(30.0);
    const std::optional<int> bobExit = bob.WaitForExit(30.0);
    ASSERT_TRUE(aliceExit.has_value());
    ASSERT_TRUE(bobExit.has_value());
    EXPECT_EQ(*aliceExit, 0);
    EXPECT_EQ(*bobExit, 0);
}

}  // namespace
