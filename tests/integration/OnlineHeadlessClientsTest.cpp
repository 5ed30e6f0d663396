// Two devices, two processes: the headless game in its online mode, each with its own data
// folder, against the local API server and room service started here. Each signs up, walks
// from the title to the online lobby, answers the name dialog and starts a random match by the
// pointer; the service pairs them, both start play, send their stamp and play a whole match,
// whose points both devices end with as the service kept them; then both leave.
#include <regex>
#include <string>

#include "OnlineClientProcess.h"

namespace {

using OnlineHeadlessClientsTest = OnlineClientsFixture;

TEST_F(OnlineHeadlessClientsTest, TwoNewPlayersReachTheLobbyByThePointerArePairedAndPlayAWholeMatch) {
    ASSERT_TRUE(StartClient(alice, {.name = "Alice", .seed = 1}));
    // The first waits alone in a room; the second joins it.
    ASSERT_TRUE(alice.WaitFor("online join waiting"));
    ASSERT_TRUE(StartClient(bob, {.name = "Bob", .seed = 2}));

    for (OnlineClientProcess* device : {&alice, &bob}) {
        // The title, the lobby and the name dialog, each through its button.
        EXPECT_TRUE(device->WaitFor("online title online"));
        EXPECT_TRUE(device->Has("online lobby random match"));
        EXPECT_TRUE(device->WaitFor("online name "));
        EXPECT_TRUE(device->WaitFor("online start seat="));
        EXPECT_TRUE(device->WaitFor("online stamp"));
    }
    // One room, a seat each.
    const std::string aliceJoin = alice.LineAfter("online join room=");
    const std::string bobJoin = bob.LineAfter("online join room=");
    ASSERT_FALSE(aliceJoin.empty());
    ASSERT_FALSE(bobJoin.empty());
    const std::string room = aliceJoin.substr(0, aliceJoin.find(' '));
    EXPECT_EQ(bobJoin.substr(0, bobJoin.find(' ')), room);
    EXPECT_NE(aliceJoin, bobJoin) << "the seats differ";
    const std::string aliceId = GenerateIdOf(alice);
    EXPECT_FALSE(aliceId.empty()) << "the service seats Alice where she says";
    EXPECT_NE(aliceId, GenerateIdOf(bob));

    // Each sees the other's stamp relayed, and the first landing with the service's lists.
    ASSERT_TRUE(alice.WaitFor("online landing seat="));
    ASSERT_TRUE(bob.WaitFor("online landing seat="));
    const std::regex otherStamp("online command seat=[01] kind=5 turn=0 scoreTurn=0\n");
    EXPECT_TRUE(std::regex_search(alice.Output(), otherStamp)) << "Alice saw Bob's stamp";
    EXPECT_TRUE(std::regex_search(bob.Output(), otherStamp)) << "Bob saw Alice's stamp";
    EXPECT_EQ(alice.LineAfter("online landing seat="), bob.LineAfter("online landing seat="))
        << "both devices got the same first landing";
    // Both hold their own store, with the name they gave.
    EXPECT_TRUE(std::filesystem::exists(folder / "Alice"));
    EXPECT_TRUE(std::filesystem::exists(folder / "Bob"));
    EXPECT_NE(alice.Output().find("tap NameDialog/Frame/OkButton\n"), std::string::npos);
    EXPECT_EQ(alice.Output().find("refused, switched off"), std::string::npos);

    // The whole match: both end with the points the service kept, in seat order.
    ASSERT_TRUE(alice.WaitFor("online final ", 150.0));
    ASSERT_TRUE(bob.WaitFor("online final ", 60.0));
    const std::string aliceFinal = alice.LineAfter("online final ");
    EXPECT_EQ(aliceFinal, bob.LineAfter("online final "));
    EXPECT_NE(aliceFinal.find("matches=1"), std::string::npos) << aliceFinal;
    std::string serviceEnd;
    for (const std::string& line : rooms->LogLines())
        if (line.find("match over, seat") != std::string::npos) serviceEnd = line;
    ASSERT_FALSE(serviceEnd.empty());
    // The service's result: senteRate_goteRate_winner_..._sentePoints_gotePoints_type_change.
    const std::regex result(R"(wins: -?\d+_-?\d+_\d+_.*_([\d,]+)_([\d,]+)_\d+_\d+$)");
    std::smatch lists;
    ASSERT_TRUE(std::regex_search(serviceEnd, lists, result)) << serviceEnd;
    EXPECT_EQ(aliceFinal, "sente=" + lists[1].str() + " gote=" + lists[2].str() + " matches=1");
    // One left first; the other saw it on its result screen, or left as well.
    EXPECT_TRUE(alice.Has("online leave"));
    EXPECT_TRUE(bob.Has("online leave"));
}

TEST_F(OnlineHeadlessClientsTest, OneAsksForARematchTheOtherLeavesAndTheFirstSeesItsOpponentLeft) {
    ASSERT_TRUE(StartClient(alice, {.name = "Alice", .seed = 3, .matches = 2}));
    ASSERT_TRUE(alice.WaitFor("online join waiting"));
    ASSERT_TRUE(StartClient(bob, {.name = "Bob", .seed = 4}));
    ASSERT_TRUE(alice.WaitFor("online final ", 150.0));
    ASSERT_TRUE(bob.WaitFor("online final ", 30.0));
    const std::string out = alice.Output();
    // Alice asks for the rematch as soon as her result screen offers it; Bob leaves as soon as
    // his does, so she may see him go before her press: either way she is told he left.
    const std::size_t left = out.find("online opponent left");
    ASSERT_NE(left, std::string::npos) << "the opponent left on the result screen";
    const std::size_t asked = out.find("online rematch asked");
    if (asked != std::string::npos) {
        EXPECT_LT(asked, left);
    }
    EXPECT_EQ(out.find("online rematch match=2"), std::string::npos) << "no second match without the opponent";
    EXPECT_NE(out.find("online leave", left), std::string::npos);
    EXPECT_EQ(alice.LineAfter("online final "), bob.LineAfter("online final "));
}

}  // namespace
