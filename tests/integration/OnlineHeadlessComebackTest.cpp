// Two devices, two processes, one of which loses its way into the running match: its stream
// is ended by the room service, or the app is killed and started again on its data folder.
// Either way it comes back into the same room, to the board the service keeps, without
// spending another life, and the match is played to the end with both devices holding the
// service's points.
#include <signal.h>

#include <map>
#include <regex>
#include <string>
#include <vector>

#include "OnlineClientProcess.h"

namespace {

// The device's "board ..." lines by the rally count they start with.
std::map<int, std::string> Boards(const std::string& out) {
    std::map<int, std::string> boards;
    const std::regex line(R"(online board scoreTurn=(\d+) ([^\n]*))");
    for (auto it = std::sregex_iterator(out.begin(), out.end(), line); it != std::sregex_iterator(); ++it)
        boards.emplace(std::stoi((*it)[1].str()), (*it)[0].str());
    return boards;
}

// The first "board ..." line after the fragment (empty when there is none).
std::string BoardAfter(const std::string& out, const std::string& fragment) {
    const std::size_t at = out.find(fragment);
    if (at == std::string::npos) return "";
    const std::size_t board = out.find("online board scoreTurn=", at);
    if (board == std::string::npos) return "";
    return out.substr(board, out.find('\n', board) - board);
}

int ScoreTurnOf(const std::string& board) {
    const std::size_t at = board.find("scoreTurn=");
    return at == std::string::npos ? -1 : std::atoi(board.c_str() + at + 10);
}

class OnlineHeadlessComebackTest : public OnlineClientsFixture {
protected:
    // The service's lists of the match's end, as the final line writes them.
    std::string ServiceFinal() const {
        std::string serviceEnd;
        for (const std::string& line : rooms->LogLines())
            if (line.find("match over, seat") != std::string::npos) serviceEnd = line;
        const std::regex result(R"(wins: -?\d+_-?\d+_\d+_.*_([\d,]+)_([\d,]+)_\d+_\d+$)");
        std::smatch lists;
        if (!std::regex_search(serviceEnd, lists, result)) return "no result in: " + serviceEnd;
        return "sente=" + lists[1].str() + " gote=" + lists[2].str() + " matches=1";
    }

    int LifeOf(const std::string& generateId) const {
        const auto player = api.Players()->Find(generateId);
        return player ? player->life : -1;
    }

    // Pairs the two, lets both see the first landing and a rally's first shot after it.
    void PlayUntilARallyRuns() {
        ASSERT_TRUE(StartClient(alice, {.name = "Alice", .seed = 5, .seconds = 200}));
        ASSERT_TRUE(alice.WaitFor("online join waiting"));
        ASSERT_TRUE(StartClient(bob, {.name = "Bob", .seed = 6, .seconds = 200}));
        ASSERT_TRUE(alice.WaitFor("online landing seat=", 90.0));
        ASSERT_TRUE(bob.WaitFor("online landing seat=", 30.0));
        // The next serve is hit: the rally is open.
        const std::size_t seen = bob.Output().size();
        const std::regex hit("online command seat=[01] kind=0 ");
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!std::regex_search(bob.Output().substr(seen), hit)) {
            ASSERT_LT(std::chrono::steady_clock::now(), until) << "no shot after the first landing";
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    // Both play to the end and hold the service's points.
    // Bots' rallies run long at deuce; a loaded machine stretches them further.
    void ExpectTheMatchEndsAlike(const OnlineClientProcess& stayer, const OnlineClientProcess& comer,
                                 double seconds = 300.0) {
        ASSERT_TRUE(stayer.WaitFor("online final ", seconds));
        ASSERT_TRUE(comer.WaitFor("online final ", 60.0));
        const std::string final = stayer.LineAfter("online final ");
        EXPECT_EQ(final, comer.LineAfter("online final "));
        EXPECT_EQ(final, ServiceFinal());
        EXPECT_FALSE(comer.Has("online stopped in")) << "the device that came back did not give up";
    }

    // The board the comer came back to is the stayer's at that rally; so is every later one.
    void ExpectTheBoardRestored(const OnlineClientProcess& stayer, const OnlineClientProcess& comer) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (BoardAfter(comer.Output(), "online comeback ").empty() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        const std::string back = BoardAfter(comer.Output(), "online comeback ");
        ASSERT_FALSE(back.empty()) << "a board after the comeback";
        const int turn = ScoreTurnOf(back);
        EXPECT_GT(turn, 0) << "not the match's start again: " << back;
        // The stayer's serve of that rally may become playable a moment after the comer's.
        while (!Boards(stayer.Output()).count(turn) && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        const auto stayerBoards = Boards(stayer.Output());
        ASSERT_TRUE(stayerBoards.count(turn)) << back;
        EXPECT_EQ(back, stayerBoards.at(turn));
        const auto comerBoards = Boards(comer.Output().substr(comer.Output().find("online comeback ")));
        for (const auto& [at, line] : comerBoards) {
            if (stayerBoards.count(at)) {
                EXPECT_EQ(line, stayerBoards.at(at));
            }
        }
        EXPECT_EQ(comer.Output().find("棋譜の復元なし"), std::string::npos);
    }
};

TEST_F(OnlineHeadlessComebackTest, ADroppedStreamComesBackToTheRestoredBoardWithoutSpendingALife) {
    PlayUntilARallyRuns();
    const std::string bobId = GenerateIdOf(bob);
    ASSERT_FALSE(bobId.empty());
    const int lifeBefore = LifeOf(bobId);
    const std::string bobLife = bob.LineAfter("online life count=");
    ASSERT_FALSE(bobLife.empty());

    ASSERT_TRUE(rooms->DropStream(bobId));
    ASSERT_TRUE(bob.WaitFor("online reconnect", 30.0));
    ASSERT_TRUE(bob.WaitFor("online comeback ", 30.0));

    // Same room and seat; the match goes on from where the service holds it.
    const std::string out = bob.Output();
    const std::regex joinLine("online join room=[^\n]*");
    int joins = 0;
    for (auto it = std::sregex_iterator(out.begin(), out.end(), joinLine); it != std::sregex_iterator(); ++it, ++joins)
        EXPECT_EQ(it->str(), "online join room=" + bob.Room() + " seat=" + std::to_string(bob.Seat()));
    EXPECT_GE(joins, 2) << "joined again after the return";
    ExpectTheBoardRestored(alice, bob);
    ExpectTheMatchEndsAlike(alice, bob);

    // The return cost nothing: neither on the service nor on the device.
    EXPECT_EQ(LifeOf(bobId), lifeBefore);
    const std::regex lifeLine("online life count=(\\d+)");
    std::vector<std::string> lives;
    for (auto it = std::sregex_iterator(out.begin(), out.end(), lifeLine); it != std::sregex_iterator(); ++it)
        lives.push_back((*it)[1].str());
    ASSERT_GE(lives.size(), 2u) << "a life line at the start and at the return";
    for (const std::string& life : lives) EXPECT_EQ(life, bobLife);
    EXPECT_EQ(out.find("強制タイトル"), std::string::npos);
}

class OnlineHeadlessKilledTest : public OnlineHeadlessComebackTest {
protected:
    // The restart signs in and walks the title again: more than the default wait.
    void Configure(testserver::room::RoomServiceOptions& options) override {
        options.comebackGrace = std::chrono::milliseconds(60000);
    }
};

TEST_F(OnlineHeadlessKilledTest, AKilledDeviceStartedAgainTakesUpItsMatchFromItsStoredRoom) {
    PlayUntilARallyRuns();
    const std::string room = bob.Room();
    const int seat = bob.Seat();
    const std::string bobId = GenerateIdOf(bob);
    ASSERT_FALSE(room.empty());
    const int lifeBefore = LifeOf(bobId);

    ASSERT_TRUE(bob.Signal(SIGKILL));
    ASSERT_TRUE(bob.Reap());
    ASSERT_TRUE(StartClient(bob, {.name = "Bob", .seed = 6, .seconds = 200}));

    // The stored room id is where the restart goes: the same room, the same seat.
    ASSERT_TRUE(bob.WaitFor("online title stored room=", 60.0));
    EXPECT_EQ(bob.LineAfter("online title stored room="), room);
    ASSERT_TRUE(bob.WaitFor("online comeback ", 60.0));
    EXPECT_EQ(bob.Room(), room);
    EXPECT_EQ(bob.Seat(), seat);
    EXPECT_FALSE(bob.Has("online lobby random match")) << "no new match was asked for";
    ExpectTheBoardRestored(alice, bob);
    ExpectTheMatchEndsAlike(alice, bob);
    EXPECT_EQ(LifeOf(bobId), lifeBefore);
    for (const std::string& line : rooms->LogLines())
        EXPECT_EQ(line.find("did not come back"), std::string::npos) << "came back in time: " << line;
}

// A return at the very start of a match: the room may not have started play yet, or only
// just. Either way the device that came back agrees with the room on who serves and at which
// turn, and the match is played to its end.
class OnlineHeadlessEarlyReturnTest : public OnlineHeadlessComebackTest,
                                      public ::testing::WithParamInterface<const char*> {};

TEST_P(OnlineHeadlessEarlyReturnTest, AStreamDroppedAtTheStartComesBackAgreeingWithTheRoom) {
    ASSERT_TRUE(StartClient(alice, {.name = "Alice", .seed = 7, .seconds = 540}));
    ASSERT_TRUE(alice.WaitFor("online join waiting"));
    ASSERT_TRUE(StartClient(bob, {.name = "Bob", .seed = 8, .seconds = 540}));
    ASSERT_TRUE(bob.WaitFor(GetParam(), 90.0));
    const std::string bobId = GenerateIdOf(bob);
    ASSERT_FALSE(bobId.empty());
    ASSERT_TRUE(rooms->DropStream(bobId));
    ExpectTheMatchEndsAlike(alice, bob, 480.0);
    for (const OnlineClientProcess* device : {&alice, &bob}) {
        EXPECT_FALSE(device->Has("自分の手がエラー")) << "a shot the room did not expect";
    }
    for (const std::string& line : rooms->LogLines())
        EXPECT_EQ(line.find("out of turn"), std::string::npos) << line;
}

INSTANTIATE_TEST_SUITE_P(BeforeAndAfterTheFirstServe, OnlineHeadlessEarlyReturnTest,
                         ::testing::Values("online join room=", "kind=0 turn=1 "));

// A player's device keeps what the last run left in its folder (stored room, markers): the
// same two devices started again on their folders meet and play a second match to its end.
TEST_F(OnlineHeadlessComebackTest, TheSameTwoDevicesStartedAgainOnTheirFoldersPlayASecondMatch) {
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        ASSERT_TRUE(StartClient(alice, {.name = "Alice", .seed = 9, .seconds = 360}));
        ASSERT_TRUE(alice.WaitFor("online join waiting", 90.0));
        ASSERT_TRUE(StartClient(bob, {.name = "Bob", .seed = 10, .seconds = 360}));
        ASSERT_TRUE(alice.WaitFor("online final ", 300.0));
        ASSERT_TRUE(bob.WaitFor("online final ", 60.0));
        EXPECT_EQ(alice.LineAfter("online final "), bob.LineAfter("online final "));
        EXPECT_EQ(alice.LineAfter("online final "), ServiceFinal());
        EXPECT_FALSE(alice.Has("online stopped in"));
        EXPECT_FALSE(bob.Has("online stopped in"));
        ASSERT_TRUE(alice.WaitForExit(30.0).has_value());
        ASSERT_TRUE(bob.WaitForExit(30.0).has_value());
    }
}

// A device that keeps sending shots the room cannot take does not go round the title and the
// room for ever: it gives the match up, and the other device ends on its result.
TEST_F(OnlineHeadlessComebackTest, ADeviceWhoseShotsAreAlwaysOutOfTurnGivesUpAndTheOtherEndsOnItsResult) {
    ASSERT_TRUE(StartClient(alice, {.name = "Alice", .seed = 11, .seconds = 200}));
    ASSERT_TRUE(alice.WaitFor("online join waiting"));
    ASSERT_TRUE(StartClient(bob, {.name = "Bob", .seed = 12, .seconds = 200, .shotsOutOfTurn = true}));
    ASSERT_TRUE(alice.WaitFor("online result ", 120.0));
    ASSERT_TRUE(alice.WaitFor("online final ", 60.0));
    EXPECT_TRUE(alice.Has("win=0")) << "the one who kept its turns wins";
    bool ended = false;
    for (const std::string& line : rooms->LogLines())
        ended = ended || line.find("match over, seat " + std::to_string(alice.Seat()) + " wins") != std::string::npos;
    EXPECT_TRUE(ended) << "the room gave the match to the device that kept its turns";
}

}  // namespace
