// Two devices, two processes: the headless game in its online mode, each with its own data
// folder, against the local API server and room service started here. Each signs up, walks
// from the title to the online lobby, answers the name dialog and starts a random match by the
// pointer; the service pairs them, both start play, send their stamp and play a whole match,
// whose points both devices end with as the service kept them, and whose history line shows
// both players' icons; then both leave.
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "OnlineClientProcess.h"
#include "OnlineServiceResults.h"
#include "data/MstData.h"
#include "data/SaveData.h"
#include "online/lobby/BattleDataManager.h"
#include "online/lobby/OnlineSetUpManager.h"
#include "platform/Services.h"
#include "platform/SqliteKeyValueStore.h"

namespace {

using OnlineHeadlessClientsTest = OnlineClientsFixture;

// What the device's own store holds after its run: the rate it keeps and the friend match
// length it chose (the game's own readers over the store file).
struct StoredOnline {
    int rate = 0;
    int friendLength = 0;
    std::vector<std::string> lastBattle;  // the newest battle history line, field by field
};
StoredOnline ReadStore(const std::filesystem::path& dataDir) {
    platform::SqliteKeyValueStore store((dataDir / platform::SqliteKeyValueStore::DefaultFileName).string());
    platform::Services::SetStore(&store);
    StoredOnline stored{SaveData::OnlineNowRate(), SaveData::FrendLastSelectGameTime(),
                        BattleDataManager::GetBattleDataArray(0).value_or(std::vector<std::string>{})};
    platform::Services::SetStore(nullptr);
    return stored;
}

// Each device's result line of match `match` carries the rates the service decided for its
// seat and the other's; after the last match the API server's player record holds the same.
void ExpectRatesOfTheService(const OnlineClientProcess& device, const std::string& generateId,
                             const ServiceResult& result, int match, testserver::ApiServer& api, bool last = true) {
    const std::string line = device.LineAfter("online result match=" + std::to_string(match) + " ");
    ASSERT_FALSE(line.empty()) << "no result line for match " << match;
    const int seat = device.Seat();
    ASSERT_TRUE(seat == 0 || seat == 1);
    EXPECT_EQ(IntField(line, "rate"), result.RateOf(seat)) << line;
    EXPECT_EQ(IntField(line, "enemy_rate"), result.RateOf(1 - seat)) << line;
    // "win" names the side that won: 0 this device, 1 its opponent.
    EXPECT_EQ(IntField(line, "win"), result.winner == seat ? 0 : 1) << line;
    if (!last) return;
    const std::optional<testserver::OnlinePlayer> record = api.Players()->Find(generateId);
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->rate, result.RateOf(seat));
}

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
    const std::string bobId = GenerateIdOf(bob);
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

    // The rates each device shows and keeps are the service's for its seat, as is the record
    // the API server stores for the player.
    const std::vector<ServiceResult> results = ServiceResults(*rooms, room);
    ASSERT_EQ(results.size(), 1u);
    ExpectRatesOfTheService(alice, aliceId, results[0], 1, api);
    ExpectRatesOfTheService(bob, bobId, results[0], 1, api);
    ASSERT_TRUE(alice.WaitForExit(30.0).has_value()) << "Alice's run ends by itself after she left";
    ASSERT_TRUE(bob.WaitForExit(30.0).has_value()) << "Bob's run ends by itself after he left";
    const StoredOnline aliceStore = ReadStore(folder / "Alice");
    const StoredOnline bobStore = ReadStore(folder / "Bob");
    EXPECT_EQ(aliceStore.rate, results[0].RateOf(alice.Seat()));
    EXPECT_EQ(bobStore.rate, results[0].RateOf(bob.Seat()));
    // Each history line shows both players' icons as the server holds them: its own, then the
    // opponent's.
    const std::string aliceIcon = api.Players()->Find(aliceId)->icon;
    const std::string bobIcon = api.Players()->Find(bobId)->icon;
    EXPECT_FALSE(aliceIcon.empty());
    EXPECT_FALSE(bobIcon.empty());
    ASSERT_GE(aliceStore.lastBattle.size(), 7u);
    ASSERT_GE(bobStore.lastBattle.size(), 7u);
    EXPECT_EQ(aliceStore.lastBattle[5], aliceIcon);
    EXPECT_EQ(aliceStore.lastBattle[6], bobIcon);
    EXPECT_EQ(bobStore.lastBattle[5], bobIcon);
    EXPECT_EQ(bobStore.lastBattle[6], aliceIcon);
}

TEST_F(OnlineHeadlessClientsTest, OneAsksForARematchTheOtherLeavesAndTheFirstSeesItsOpponentLeft) {
    // The budgets leave room after a slow match for the result's rate sequence, Alice's
    // rematch press and Bob's leaving.
    ASSERT_TRUE(StartClient(alice, {.name = "Alice", .seed = 3, .matches = 2, .seconds = 200}));
    ASSERT_TRUE(alice.WaitFor("online join waiting"));
    ASSERT_TRUE(StartClient(bob, {.name = "Bob", .seed = 4, .seconds = 200}));
    ASSERT_TRUE(alice.WaitFor("online final ", 230.0));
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

TEST_F(OnlineHeadlessClientsTest, BothAskForARematchAndTheRoomPlaysASecondMatchToItsOwnResult) {
    ASSERT_TRUE(StartClient(alice, {.name = "Alice", .seed = 5, .matches = 2, .seconds = 300}));
    ASSERT_TRUE(alice.WaitFor("online join waiting"));
    ASSERT_TRUE(StartClient(bob, {.name = "Bob", .seed = 6, .matches = 2, .seconds = 300}));
    ASSERT_TRUE(alice.WaitFor("online start seat="));
    ASSERT_TRUE(bob.WaitFor("online start seat="));
    const std::string room = alice.Room();
    ASSERT_FALSE(room.empty());
    EXPECT_EQ(bob.Room(), room);
    const std::string aliceId = GenerateIdOf(alice);
    const std::string bobId = GenerateIdOf(bob);
    ASSERT_FALSE(aliceId.empty());
    ASSERT_FALSE(bobId.empty());

    ASSERT_TRUE(alice.WaitFor("online final ", 280.0));
    ASSERT_TRUE(bob.WaitFor("online final ", 60.0));
    for (OnlineClientProcess* device : {&alice, &bob}) {
        const std::string out = device->Output();
        const std::size_t first = out.find("online result match=1 ");
        const std::size_t asked = out.find("online rematch asked");
        const std::size_t again = out.find("online rematch match=2");
        const std::size_t second = out.find("online result match=2 ");
        ASSERT_NE(first, std::string::npos);
        ASSERT_NE(asked, std::string::npos) << "each asks for the rematch on the result screen";
        ASSERT_NE(again, std::string::npos) << "the rematch reloads the match";
        ASSERT_NE(second, std::string::npos) << "the second match is played to its result";
        EXPECT_LT(first, asked);
        EXPECT_LT(asked, again);
        EXPECT_LT(again, second);
        EXPECT_EQ(out.find("online rematch match=3"), std::string::npos);
        // The second match starts at the serve again, with its own stamp.
        EXPECT_NE(out.find("online start seat=", again), std::string::npos);
        EXPECT_NE(out.find("online stamp", again), std::string::npos);
        // Nobody left during the rematch: an "opponent left" may only follow the last result.
        const std::size_t left = out.find("online opponent left");
        if (left != std::string::npos) {
            EXPECT_GT(left, second);
        }
        EXPECT_NE(out.find("online leave", second), std::string::npos) << "after the last match each leaves";
    }
    // The service played both in the same room and ended each with its own result.
    const std::vector<ServiceResult> results = ServiceResults(*rooms, room);
    ASSERT_EQ(results.size(), 2u);
    const std::string aliceFinal = alice.LineAfter("online final ");
    EXPECT_EQ(aliceFinal, bob.LineAfter("online final "));
    EXPECT_EQ(aliceFinal, results[1].Lists() + " matches=2");
    bool agreed = false;
    for (const std::string& line : rooms->LogLines()) agreed = agreed || line.find("room " + room + ": rematch agreed") != std::string::npos;
    EXPECT_TRUE(agreed);
    // Each match's rates as the service decided them; the stored record is the last one's.
    for (int match = 1; match <= 2; ++match) {
        const ServiceResult& result = results[static_cast<std::size_t>(match - 1)];
        ExpectRatesOfTheService(alice, aliceId, result, match, api, match == 2);
        ExpectRatesOfTheService(bob, bobId, result, match, api, match == 2);
    }
    // Each device's first result line holds its own points of the first match too.
    const std::string firstLine = alice.LineAfter("online result match=1 ");
    EXPECT_NE(firstLine.find(results[0].Lists()), std::string::npos) << firstLine;
    ASSERT_TRUE(alice.WaitForExit(30.0).has_value());
    ASSERT_TRUE(bob.WaitForExit(30.0).has_value());
    EXPECT_EQ(ReadStore(folder / "Alice").rate, results[1].RateOf(alice.Seat()));
    EXPECT_EQ(ReadStore(folder / "Bob").rate, results[1].RateOf(bob.Seat()));
}

TEST_F(OnlineHeadlessClientsTest, TwoFriendsWithOneKeyArePairedInOneRoomUnderTheFriendMatchLength) {
    const std::string key = "court-4711";
    // Five points a game take longer than the random match's three.
    ASSERT_TRUE(StartClient(alice, {.name = "Alice", .seed = 7, .friendKey = key, .seconds = 540}));
    ASSERT_TRUE(alice.WaitFor("online join waiting"));
    ASSERT_TRUE(StartClient(bob, {.name = "Bob", .seed = 8, .friendKey = key, .seconds = 540}));
    for (OnlineClientProcess* device : {&alice, &bob}) {
        EXPECT_TRUE(device->WaitFor("online lobby friend match"));
        EXPECT_FALSE(device->Has("online lobby random match"));
        ASSERT_TRUE(device->WaitFor("online start seat="));
    }
    const std::string room = alice.Room();
    ASSERT_FALSE(room.empty());
    EXPECT_EQ(bob.Room(), room) << "one key, one room";
    EXPECT_NE(alice.Seat(), bob.Seat());

    ASSERT_TRUE(alice.WaitFor("online final ", 480.0));
    ASSERT_TRUE(bob.WaitFor("online final ", 60.0));
    ASSERT_TRUE(alice.WaitForExit(30.0).has_value());
    ASSERT_TRUE(bob.WaitForExit(30.0).has_value());
    // The rule is the friend match length the first to wait had chosen (a new player's own
    // choice, kept in the store), and the one who joined plays under the room's rule.
    const FreeBattleMst& length = MstData::FreeBattleMstAt(ReadStore(folder / "Alice").friendLength);
    const std::string rule = std::to_string(length.pointCount) + "_" + std::to_string(length.gameCount);
    EXPECT_NE(rule, OnlineSetUpManager::RandomRule) << "a friend match is not played under the random match's rule";
    const std::string aliceStart = alice.LineAfter("online start ");
    const std::string bobStart = bob.LineAfter("online start ");
    EXPECT_NE(aliceStart.find(" rule=" + rule), std::string::npos) << aliceStart;
    EXPECT_NE(bobStart.find(" rule=" + rule), std::string::npos) << bobStart;
    bool started = false;
    for (const std::string& line : rooms->LogLines())
        started = started || line.find("room " + room + ": match started, rule " + rule) != std::string::npos;
    EXPECT_TRUE(started) << "the service plays the room under that rule";
    // Played to the end under it: the service's lists, equal on both.
    const std::vector<ServiceResult> results = ServiceResults(*rooms, room);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(alice.LineAfter("online final "), results[0].Lists() + " matches=1");
    EXPECT_EQ(bob.LineAfter("online final "), alice.LineAfter("online final "));
    // A one-game rule: the winner's game ends at the rule's points, or two clear after them.
    ASSERT_EQ(length.gameCount, 1);
    const int senteGame = std::atoi(results[0].sente.c_str());
    const int goteGame = std::atoi(results[0].gote.c_str());
    const int won = results[0].winner == 0 ? senteGame : goteGame;
    const int lost = results[0].winner == 0 ? goteGame : senteGame;
    EXPECT_GE(won, length.pointCount) << results[0].Lists();
    EXPECT_TRUE(won == length.pointCount ? lost <= won - 2 : lost == won - 2) << results[0].Lists();
}

}  // namespace
