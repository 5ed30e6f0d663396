/*
 * Checks how a serve is prepared and how the turn moves once play runs: the service court, the
 * pause and its banners, the change of ends, and the handover at the net. The place and the wait
 * are static rules and are tested from tables. The other tests start a match, write the score into
 * the recorder that stands in for the scoreboard, call ServeSet and run frames until the serve is
 * ready. The score has to be written before ServeSet, and a test that times a serve must first let
 * the opening one finish.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "data/SaveData.h"
#include "match/controller/GameControllerTestStand.h"
#include "match/racket/Racket.h"
#include "platform/Transform.h"

namespace {

using Mode = GameController::BattleType;
// Two and a half frames, about 0.04 s, of tolerance; the shortest step between the waits tested
// here is 0.5 s.
constexpr double kFrameSlack = 2.5 / 60.0;

}  // namespace

// An even score serves from the right court and an odd one from the left. Player 2 faces the other
// way, so his right is towards smaller x: from the anchor at 0.5, player 1 with 4 points stands at
// 1.807, and so does player 2 with 3, on his left.
TEST(GameControllerServePosition, SideAndScoreParityChooseTheServiceCourt) {
    struct Case {
        bool serverIsPlayer1;
        int serverScore;
        float x;
        bool right;
    };
    // Anchor at x = 0.5; half a service court is 2.614 / 2 = 1.307.
    const Case cases[] = {
        {true, 0, 0.5f + 1.307f, true},   {true, 1, 0.5f - 1.307f, false},  {true, 4, 0.5f + 1.307f, true},
        {false, 0, 0.5f - 1.307f, true},  {false, 3, 0.5f + 1.307f, false}, {false, 20, 0.5f - 1.307f, true},
    };
    for (const Case& c : cases) {
        // Starting from the wrong answer makes the check below fail if the function leaves its
        // output untouched.
        bool right = !c.right;
        const platform::Vector3 p = GameController::ServePosition({0.5f, 1.0f, -4.0f}, c.serverIsPlayer1,
                                                                  c.serverScore, 2.614f, right);
        EXPECT_NEAR(p.x, c.x, 1e-5f) << c.serverIsPlayer1 << " " << c.serverScore;
        EXPECT_FLOAT_EQ(p.y, 1.0f);
        EXPECT_FLOAT_EQ(p.z, -4.0f);
        EXPECT_EQ(right, c.right);
    }
}

TEST(GameControllerServeWait, BannersGameChangesAndTheServerSetThePause) {
    struct Case {
        bool banner;
        bool gameChange;
        bool online;
        bool player1Serves;
        float wait;
    };
    // Offline the wait starts from 0.5 s for player 1's serve and 1.0 s for player 2's; online it
    // starts from 0. A game change replaces that start with 2.5 s, and a banner adds 1.5 s to
    // either. So a banner with a game change takes 2.5 + 1.5 = 4.0 s, whoever serves.
    const Case cases[] = {
        {false, false, false, true, 0.5f}, {false, false, false, false, 1.0f}, {true, false, false, true, 2.0f},
        {true, false, false, false, 2.5f}, {false, true, false, true, 2.5f},   {true, true, false, false, 4.0f},
        {false, false, true, true, 0.0f},  {true, false, true, false, 1.5f},   {false, true, true, true, 2.5f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(GameController::ServeReadyWait(c.banner, c.gameChange, c.online, c.player1Serves), c.wait)
            << c.banner << c.gameChange << c.online << c.player1Serves;
    }
}

TEST_F(GameControllerTest, ServeStandsInTheCourtOfTheServersScore) {
    GameController& game = StartMatch(Mode::FreeBattle);
    SecondsUntilServe();
    const platform::Vector3 anchor = game.player2ServePos->Position();
    // Three is odd, so player 2 serves from his left court, which lies towards larger x: the
    // anchor plus 1.307.
    pieces.p2 = 3;
    game.ServeSet(false, false, true);
    EXPECT_FALSE(game.ServeIsRight());
    ASSERT_FALSE(pieces.servePositions.empty());
    EXPECT_NEAR(pieces.servePositions.back().x, anchor.x + 1.307f, 1e-5f);
    EXPECT_TRUE(pieces.Shown("ServeChange"));
    // The camera looks at player 2's serve from deep in player 1's half, mirrored.
    EXPECT_NEAR(pieces.cameraTargets.back().x, -(anchor.x + 1.307f), 1e-5f);
    EXPECT_FLOAT_EQ(pieces.cameraTargets.back().z, -7.0f);
}

TEST_F(GameControllerTest, LaterServesWaitTheirPauseAndBanners) {
    struct Case {
        const char* name;
        int p1, p2, nowGame, p1Games;
        bool nextIsPlayer1;
        bool gameChange;
        double seconds;
        const char* banner;
    };
    // Each sum is a fixed 1.5 s, then 1.5 s if a banner is due, then the server's own wait. Deuce
    // before player 1's serve thus takes 3.5 s. After a game the 2.5 s covers everything,
    // including the notice of the winner.
    const Case cases[] = {
        {"plain, player", 3, 2, 0, 0, true, false, 1.5 + 0.5, nullptr},
        {"plain, CPU", 2, 3, 0, 0, false, false, 1.5 + 1.0, nullptr},
        {"deuce", 20, 20, 0, 0, true, false, 1.5 + 1.5 + 0.5, "Deuce"},
        {"match point", 20, 19, 2, 1, true, false, 1.5 + 1.5 + 0.5, "MatchPoint"},
        {"game point", 20, 19, 0, 0, true, false, 1.5 + 1.5 + 0.5, "GamePoint"},
        {"after a game", 0, 0, 1, 1, true, true, 1.5 + 2.5, "GameWonBy You"},
        {"change of ends", 11, 8, 2, 1, true, false, 1.5 + 1.5 + 0.5, "ChangeEnd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RestartHost();
        // The match length is taken over when the match starts, so it has to be saved first. The
        // two asserts below stop the case if the rules differ.
        SaveData::SetFreeLastSelectGameTime(11);  // 21 points over 3 games
        pieces = MatchPiecesRecorder{};
        GameController& game = StartMatch(Mode::FreeBattle);
        ASSERT_EQ(game.pointCount, 21);
        ASSERT_EQ(game.maxGameCount, 3);
        // Runs the opening serve to its end, so that the time measured later belongs to the new
        // serve alone.
        SecondsUntilServe();
        pieces.p1 = c.p1, pieces.p2 = c.p2, pieces.nowGame = c.nowGame, pieces.p1Games = c.p1Games;
        pieces.banners.clear();
        game.ServeSet(c.nextIsPlayer1, c.gameChange, false);
        EXPECT_NEAR(SecondsUntilServe(), c.seconds, kFrameSlack);
        if (c.banner) {
            EXPECT_TRUE(pieces.Shown(c.banner)) << c.banner;
        } else {
            // A change of server may show its own banner, which does not lengthen the wait.
            EXPECT_TRUE(pieces.banners.empty() || pieces.banners == std::vector<std::string>{"ServeChange"});
        }
    }
}

TEST_F(GameControllerTest, ChangeOfEndsOnlyInTheLastGameAtHalfWayWhileLeading) {
    SaveData::SetFreeLastSelectGameTime(11);
    GameController& game = StartMatch(Mode::FreeBattle);
    struct Case {
        int points, games, nowGame, p1, p2;
        bool side;
        bool change;
    };
    // The game number counts from 0, so 2 is the last of three. The side asked about must be ahead
    // and exactly on the mark: 11 of 21 or 3 of 5. At 12 - 9 the moment has passed, at 11 - 11
    // nobody leads, and a game to 3 points has no change at 2 - 0.
    const Case cases[] = {
        {21, 3, 2, 11, 9, true, true},   {21, 3, 2, 9, 11, false, true},  {21, 3, 2, 11, 11, true, false},
        {21, 3, 2, 11, 12, true, false}, {21, 3, 2, 12, 9, true, false},  {21, 3, 1, 11, 9, true, false},
        {21, 3, 2, 11, 9, false, false}, {3, 3, 2, 2, 0, true, false},    {5, 1, 0, 3, 1, true, true},
    };
    for (const Case& c : cases) {
        game.pointCount = c.points;
        game.maxGameCount = c.games;
        pieces.nowGame = c.nowGame, pieces.p1 = c.p1, pieces.p2 = c.p2;
        EXPECT_EQ(game.CourtChange(c.side), c.change)
            << c.points << "/" << c.games << " game " << c.nowGame << " " << c.p1 << "-" << c.p2 << " " << c.side;
    }
}

TEST_F(GameControllerTest, OneGameMatchCallsEveryGamePointAMatchPoint) {
    GameController& game = StartMatch(Mode::FreeBattle);
    game.pointCount = 5;
    game.maxGameCount = 1;
    // In a game to 5, player 2's fourth point leaves him one short, and with a single game that
    // decides the match. At 1 - 2 both are further away, so no banner is due.
    pieces.p1 = 1, pieces.p2 = 4;
    pieces.banners.clear();
    EXPECT_TRUE(game.PointEffectCheck());
    EXPECT_TRUE(pieces.Shown("MatchPoint"));
    pieces.p1 = 1, pieces.p2 = 2;
    EXPECT_FALSE(game.PointEffectCheck());
}

TEST_F(GameControllerTest, ChairsChangeSidesWithTheEnds) {
    GameController& game = StartMatch(Mode::FreeBattle);
    SecondsUntilServe();
    const platform::Vector3 before = game.chair->Position();
    const float yawBefore = game.chair->LocalEulerAngles().y;
    game.ServeSet(true, true, false);
    SecondsUntilServe();
    EXPECT_NEAR(game.chair->Position().x, -before.x, 1e-5f);
    // Adding 360 before the remainder keeps the difference from going negative: a turn from 270 to
    // 90 gives 180, just as one from 90 to 270 does.
    EXPECT_NEAR(std::fmod(game.chair->LocalEulerAngles().y - yawBefore + 360.0f, 360.0f), 180.0f, 1e-3f);
}

TEST_F(GameControllerTest, ANewerServeReplacesOneStillBeingPrepared) {
    GameController& game = StartMatch(Mode::FreeBattle);
    SecondsUntilServe();
    ASSERT_EQ(game.nowTurn, 1);
    game.ServeSet(false, false, false);
    // One second is less than the 2.5 s this serve needs, so it is still being prepared when the
    // next one is asked for.
    StepSeconds(1.0);
    EXPECT_TRUE(game.rallyEnd);
    game.ServeSet(true, false, false);
    StepSeconds(5.0);
    // The 5 s are long enough for both serves to finish. Had the first one lived on, it would have
    // counted a third turn.
    EXPECT_EQ(game.nowTurn, 2);
    EXPECT_TRUE(game.serverIsPlayer1);
    EXPECT_FALSE(game.rallyEnd);
}

TEST_F(GameControllerTest, TheTurnPassesWhenTheShuttleCrossesTheNet) {
    GameController& game = StartMatch(Mode::FreeBattle);
    SecondsUntilServe();
    platform::Transform* shuttle = game.GetShuttle();
    ASSERT_NE(shuttle, nullptr);
    shuttle->SetPosition({0.0f, 1.0f, -4.0f});
    game.HitAction(true);
    // The hit closes hitting for both sides until the shuttle has crossed; otherwise the same side
    // could strike it twice.
    EXPECT_FALSE(game.hitCheck);
    // The receiver starts to run towards the hitter's aim.
    EXPECT_TRUE(game.player2->moveChase);
    EXPECT_TRUE(game.serveEndCheck);
    EXPECT_EQ(game.rallyCount, 1);
    EXPECT_EQ(pieces.moveStarts, std::vector<bool>{true});
    Step();
    EXPECT_TRUE(game.hitIsPlayer1);
    EXPECT_FALSE(game.hitCheck);

    // A shuttle that touched the net never hands the turn over.
    pieces.isNet = true;
    // The shuttle is now on player 2's half, but with the net touched the turn stays where it was.
    // Clearing the flag at the same position hands it over in the next frame.
    shuttle->SetPosition({0.0f, 1.0f, 0.5f});
    Step();
    EXPECT_TRUE(game.hitIsPlayer1);
    pieces.isNet = false;
    Step();
    EXPECT_FALSE(game.hitIsPlayer1);
    EXPECT_TRUE(game.hitCheck);
    // Never the hit zone for player 2's turn.
    EXPECT_FALSE(pieces.hitZone);

    game.HitAction(false);
    EXPECT_EQ(game.rallyCount, 2);
    EXPECT_EQ(pieces.moveStarts, (std::vector<bool>{true, false}));
    // The last hitter changes with the hit itself, while the turn, hitIsPlayer1, follows only when
    // the shuttle crosses the net.
    EXPECT_FALSE(game.nowHitIsPlayer1);
    shuttle->SetPosition({0.0f, 1.0f, -0.5f});
    Step();
    EXPECT_TRUE(game.hitIsPlayer1);
    EXPECT_TRUE(game.hitCheck);
}

TEST_F(GameControllerTest, HitZoneShowsOnlyForThePlayerWithinReach) {
    GameController& game = StartMatch(Mode::FreeBattle);
    SecondsUntilServe();
    // The zone needs three things together: player 1's turn, hitting allowed and the shuttle
    // within reach. The lines below take away the second and then the first, and each alone hides
    // it.
    game.ReachCheckChange(true);
    EXPECT_TRUE(pieces.hitZone);
    game.HitChange(false);
    EXPECT_FALSE(pieces.hitZone);
    game.hitIsPlayer1 = false;
    game.HitChange(true);
    EXPECT_FALSE(pieces.hitZone);
}

TEST_F(GameControllerTest, PlayerHitsCountOnlyInCountedMatches) {
    struct Case {
        Mode mode;
        int counted;
    };
    for (const Case c : {Case{Mode::FreeBattle, 1}, Case{Mode::Tutorial, 0}, Case{Mode::BonusMode, 0}}) {
        RestartHost();
        SaveData::SetShuttleHitCount(0);
        SaveData::SetPlayDataHitCount(0);
        pieces = MatchPiecesRecorder{};
        GameController& game = StartMatch(c.mode);
        // One hit from each side: where hits are counted, the totals must be 1 and not 2, since
        // only player 1's go into his saved counts.
        game.HitAction(true);
        game.HitAction(false);
        EXPECT_EQ(SaveData::ShuttleHitCount(), c.counted) << static_cast<int>(c.mode);
        EXPECT_EQ(SaveData::PlayDataHitCount(), c.counted);
        // The hit's type is passed on once in each of these modes, also where the saved counts
        // stay at 0.
        EXPECT_EQ(pieces.hitTypeCounts, 1);
    }
}
