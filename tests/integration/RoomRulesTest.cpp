// The room service's rules without a network: game and match scoring with the landing
// suffix and the restore record, the rate after a match, and life over time.
#include <gtest/gtest.h>

#include "backend/OnlineRules.h"
#include "room/HubFrame.h"
#include "room/MatchScore.h"
#include "room/RoomCommand.h"

namespace {

using testserver::OnlinePlayer;
using testserver::room::MatchScore;
namespace Rules = testserver::OnlineRules;

TEST(RoomRules, GameIsWonAtThePointsWithTwoAheadOrAtThirty) {
    const struct {
        int points;
        std::vector<int> rallyWinners;
        bool over;
        std::string sente, gote;
    } Cases[] = {
        {3, {0, 0, 0}, true, "3", "0"},
        {3, {0, 1, 0, 1}, false, "2", "2"},       // deuce: no lead of 2
        {3, {0, 1, 0, 1, 0, 0}, true, "4", "2"},
        {21, std::vector<int>(20, 0), false, "20", "0"},
    };
    for (const auto& c : Cases) {
        MatchScore match({c.points, 1});
        for (int w : c.rallyWinners) {
            match.Hit(match.SideToHit());
            match.Land(w);
        }
        EXPECT_EQ(match.Over(), c.over) << c.sente;
        EXPECT_EQ(match.GameList(0), c.sente);
        EXPECT_EQ(match.GameList(1), c.gote);
    }
    // At 29 all the thirtieth point wins the game outright.
    MatchScore thirty({21, 1});
    for (int i = 0; i < 29; ++i) {
        thirty.Land(0);
        thirty.Land(1);
    }
    thirty.Land(1);
    EXPECT_TRUE(thirty.Over());
    EXPECT_EQ(thirty.Winner(), 1);
}

TEST(RoomRules, MatchNeedsOverHalfTheGamesAndTheRallyWinnerServes) {
    MatchScore match({3, 3});
    for (int i = 0; i < 3; ++i) match.Land(1);
    EXPECT_FALSE(match.Over());
    EXPECT_EQ(match.GameList(1), "3,0");
    EXPECT_EQ(match.Server(), 1);
    EXPECT_EQ(match.LandingSuffix(), "_0_0,0_3,0");
    match.Hit(1);
    match.Land(0);
    EXPECT_EQ(match.SideToHit(), 0);
    EXPECT_EQ(match.RestoreRecord(), "0_1_0_0,1_3,0_1_4");
    for (int i = 0; i < 2; ++i) match.Land(1);
    EXPECT_FALSE(match.Over());
    EXPECT_EQ(match.GameList(1), "3,2");
    // The second game of three decides it: no third game is started.
    match.Land(1);
    EXPECT_TRUE(match.Over());
    EXPECT_EQ(match.GameList(0), "0,1");
    EXPECT_EQ(match.GameList(1), "3,3");
    EXPECT_EQ(match.Winner(), 1);
}

TEST(RoomRules, RulesAndCommandTextsAreReadStrictly) {
    EXPECT_TRUE(MatchScore::ParseRule("3_1"));
    EXPECT_EQ(MatchScore::ParseRule("21_3")->games, 3);
    for (const char* bad : {"", "3", "3_", "_1", "0_1", "3_0", "31_1", "3_1_1", "a_b"}) EXPECT_FALSE(MatchScore::ParseRule(bad)) << bad;
    const auto c = testserver::room::RoomCommand::Read("1~1~p##12#0#7");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->playerIndex, 1);
    EXPECT_EQ(c->kind, 1);
    EXPECT_EQ(c->payload, "p##12#0#7");
    EXPECT_TRUE(testserver::room::RoomCommand::Read("0~2~"));
    EXPECT_FALSE(testserver::room::RoomCommand::Read("0"));
    EXPECT_FALSE(testserver::room::RoomCommand::Read("x~1~"));
    EXPECT_FALSE(testserver::room::RoomCommand::Read("0~1~2~3~4~5~6~7~8~9~10"));
    EXPECT_TRUE(testserver::room::RoomCommand::Read("0~1~2~3~4~5~6~7~8~9"));
}

TEST(RoomRules, EloWithK32AndAFloorOfZero) {
    const auto even = Rules::RatesAfter(1500, 1500, 0);
    EXPECT_EQ(even.rate0, 1516);
    EXPECT_EQ(even.rate1, 1484);
    const auto upset = Rules::RatesAfter(1200, 1600, 0);
    EXPECT_EQ(upset.rate0, 1229);
    EXPECT_EQ(upset.rate1, 1571);
    const auto floor = Rules::RatesAfter(5, 2000, 1);
    EXPECT_EQ(floor.rate0, 5);
    EXPECT_EQ(Rules::RatesAfter(10, 10, 1).rate0, 0);
}

TEST(RoomRules, LifeComesBackOnePointAPeriodAndAMatchCostsAHundred) {
    OnlinePlayer p;
    p.life = 100;
    p.lifeAnchor = 1000;
    EXPECT_EQ(Rules::LifeAt(p, 1250), 102);
    EXPECT_EQ(Rules::LifeAt(p, 1000 + 20000), 300);
    EXPECT_EQ(Rules::LifeAt(p, 970), 100);  // an anchor ahead of the clock adds nothing

    OnlinePlayer full;
    Rules::SpendLife(full, 5000);
    EXPECT_EQ(full.life, 200);
    EXPECT_EQ(full.lifeAnchor, 5000);
    // A running period keeps its anchor.
    Rules::SpendLife(full, 5050);
    EXPECT_EQ(full.life, 100);
    EXPECT_EQ(full.lifeAnchor, 5000);
    Rules::SpendLife(full, 5060);
    Rules::SpendLife(full, 5070);
    EXPECT_EQ(full.life, 0);
}

TEST(RoomRules, GradesAndLeaguesFollowTheGamesTables) {
    EXPECT_EQ(Rules::GradeFromCountWin(0), 0);
    EXPECT_EQ(Rules::GradeFromCountWin(5), 1);
    EXPECT_EQ(Rules::GradeFromCountWin(6), 2);
    EXPECT_EQ(Rules::GradeFromCountWin(2861), 14);
    EXPECT_EQ(Rules::LeagueFromRate(99), 1);
    EXPECT_EQ(Rules::LeagueFromRate(100), 2);
    EXPECT_EQ(Rules::LeagueFromRate(1500), 4);
    EXPECT_EQ(Rules::LeagueFromRate(2000), 5);
}

std::string Bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) out += static_cast<char>(v);
    return out;
}

TEST(RoomFraming, FramesMatchTheHubsByteLayout) {
    using namespace testserver::room;
    EXPECT_EQ(BroadcastFrame(Method::OnCheckAlive, [](Packer& p) { p.pack_nil(); }), Bytes({0x92, 0xCE, 0x56, 0xBF, 0x1D, 0x49, 0xC0}));
    EXPECT_EQ(AnswerFrame(7, Method::Act, [](Packer& p) { p.pack(true); }), Bytes({0x93, 0x07, 0xD2, 0x8F, 0xD4, 0xDD, 0x2B, 0xC3}));
    EXPECT_EQ(ErrorFrame(3, 13, "d", "m"), Bytes({0x94, 0x03, 0x0D, 0xA1, 0x64, 0xA1, 0x6D}));

    IncomingCall call;
    std::string error;
    const std::string ready = Bytes({0x93, 0x05, 0xCE, 0x0B, 0xCA, 0x32, 0x94, 0x94, 0xA2, 0x52, 0x31, 0xA3, 0x67, 0x69, 0x64, 0x00, 0xC3});
    ASSERT_TRUE(ReadCall(ready, call, error)) << error;
    EXPECT_EQ(call.callNumber, 5);
    EXPECT_EQ(call.methodId, Method::Ready);
    std::string roomId, id;
    std::int64_t platform = -1;
    bool requestInit = false;
    EXPECT_TRUE(ReadText(call.argument, 0, roomId) && ReadText(call.argument, 1, id) && ReadInt(call.argument, 2, platform) &&
                ReadBool(call.argument, 3, requestInit));
    EXPECT_EQ(roomId, "R1");
    EXPECT_EQ(id, "gid");
    EXPECT_EQ(platform, 0);
    EXPECT_TRUE(requestInit);

    // A call without an answer, and what is not a call.
    ASSERT_TRUE(ReadCall(Bytes({0x92, 0x01, 0xC0}), call, error));
    EXPECT_FALSE(call.callNumber);
    for (const std::string& bad : {Bytes({0xC1}), Bytes({0x91, 0x01}), Bytes({0x93, 0xA1, 0x78, 0x01, 0xC0}), Bytes({0x92, 0x01, 0xC0, 0x00}),
                                  Bytes({0xDD, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00})})
        EXPECT_FALSE(ReadCall(bad, call, error));
}

}  // namespace
