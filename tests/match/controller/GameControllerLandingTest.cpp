/*
 * Checks what follows a landing: who gets the point, how long the rally's end is held back, who
 * serves next, and how a decided match is paid, counted and shown. Most tests run a match on a
 * recorder that stands in for the scoreboard and dialogs; they set its answers, such as the
 * decided winner, before the rally ends and read afterwards what the match reported. LandServe
 * plays a whole serve up to the point, while other tests call the rally's end directly. Tests that
 * loop over cases restart the host and replace the recorder, so that no points or saved counts
 * carry over.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "data/SaveData.h"
#include "match/controller/GameControllerTestStand.h"
#include "match/controller/MatchScenePieces.h"
#include "match/result/Result.h"
#include "online/OnlineGameController.h"
#include "platform/Transform.h"

namespace {

using Mode = GameController::BattleType;
// Two and a half frames, about 0.04 s, allow a wait to end a frame or two late. The expected waits
// are whole seconds apart, so they cannot be mistaken for each other.
constexpr double kFrameSlack = 2.5 / 60.0;

}  // namespace

// The point is found in two steps: the half the shuttle fell on gives a provisional winner, then
// the out and net calls confirm it or turn it round. Player 1's shot at z = 3 is provisionally
// his; in, it stays his, and out, it goes to player 2. At z = -1 it is already player 2's point,
// and the out call leaves it so.
TEST(GameControllerLanding, LandingOutNetAndHitterGiveThePoint) {
    struct Case {
        const char* name;
        float z;
        bool out, net, hitterIsPlayer1;
        bool pointIsPlayer1;
    };
    const Case cases[] = {
        {"p1's shot in on p2's half", 3.0f, false, false, true, true},
        {"p1's shot out on p2's half", 3.0f, true, false, true, false},
        {"p1's shot off the net back on its own half", -1.0f, true, true, true, false},
        // Never flipped: a short serve must not score for the server.
        {"p1's shot down on its own half without the net", -1.0f, true, false, true, false},
        {"p2's shot in on p1's half", -3.0f, false, false, false, false},
        {"p2's shot out on p1's half", -3.0f, true, false, false, true},
        {"p2's shot off the net back on its own half", 1.0f, true, true, false, true},
        {"p2's shot down on its own half without the net", 1.0f, true, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // After a hit the turn is the other side's.
        const bool provisional = GameController::FallPointIsPlayer1(c.z, !c.hitterIsPlayer1);
        EXPECT_EQ(GameController::ConfirmedPointIsPlayer1(provisional, c.out, c.net, c.hitterIsPlayer1),
                  c.pointIsPlayer1);
    }
    // On the net plane the point goes against the side whose turn it is.
    EXPECT_TRUE(GameController::FallPointIsPlayer1(0.0f, false));
    EXPECT_FALSE(GameController::FallPointIsPlayer1(0.0f, true));
}

// Adds a way to play one serve to a chosen landing place, so that a test can give the spot and
// read back the delay.
class GameControllerLandingTest : public GameControllerTest {
protected:
    // Serves player 1's rally, hits the serve and lands it at the point; returns the seconds
    // until the rally's end reaches the scoreboard (-1 when not within 5 s).
    double LandServe(platform::Vector3 at, bool hitterIsPlayer1 = true) {
        GameController& game = *controller;
        SecondsUntilServe();
        game.AreaCheck();
        game.HitAction(hitterIsPlayer1);
        // One frame passes between the hit and the move, so the match has taken in the hit before
        // the shuttle is put down.
        Step();
        // The place has to be set before the landing is signalled, because the landing is judged
        // by where the shuttle is.
        game.GetShuttle()->SetPosition(at);
        pieces.landed = true;
        // A test may land several serves on one recorder, so only a point beyond those already
        // there ends the wait.
        const std::size_t before = pieces.points.size();
        for (int frame = 1; frame <= 300; ++frame) {
            Step();
            // The landing is signalled for one frame only; left on, it would report the same
            // landing again in the following frames.
            pieces.landed = false;
            // The first frame is the one that sees the landing, so a point recorded in it means no
            // wait. A point in frame 61 gives 60 frames, or 1.0 s.
            if (pieces.points.size() > before) return (frame - 1) * FrameTime;
        }
        return -1.0;
    }
};

// Two separate waits show here: 1 s when the serve passes to the other side, and 2 s for the line
// call with its inset picture. A clear point for the server has neither and reaches the scoreboard
// at once.
TEST_F(GameControllerLandingTest, InsetAndServeChangeWaitBeforeTheRallyEnds) {
    struct Case {
        const char* name;
        platform::Vector3 at;
        bool pointIsPlayer1;
        double seconds;
        bool inset;
    };
    // Player 1 serves from the right court into player 2's diagonal box (x < 0, z > 0).
    const Case cases[] = {
        {"in, the server keeps the serve", {-1.3f, 0.0f, 4.0f}, true, 0.0, false},
        {"far out, the serve passes over", {-1.3f, 0.0f, 8.0f}, false, 1.0, false},
        {"beside the centre line, the line call", {-0.2f, 0.0f, 4.0f}, true, 2.0, true},
        {"own half, never flipped", {-1.3f, 0.0f, -1.0f}, false, 1.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RestartHost();
        // Without a new recorder the last case's points would still be in the list when this case
        // reads it.
        pieces = MatchPiecesRecorder{};
        GameController& game = StartMatch(Mode::FreeBattle);
        EXPECT_NEAR(LandServe(c.at), c.seconds, kFrameSlack);
        EXPECT_EQ(game.LastPointIsPlayer1(), c.pointIsPlayer1);
        ASSERT_FALSE(pieces.points.empty());
        EXPECT_EQ(pieces.points.back(), c.pointIsPlayer1);
        if (c.inset) {
            EXPECT_TRUE(game.wipeImage && game.wipeImage->ActiveSelf());
        }
        // The rally's winner serves next.
        EXPECT_EQ(game.serverIsPlayer1, c.pointIsPlayer1);
    }
}

TEST_F(GameControllerLandingTest, OnlyThePlayersOutsCountAndRalliesAreCounted) {
    GameController& game = StartMatch(Mode::FreeBattle);
    // Player 1 serves this one out: it counts as his out, his serve and a rally, but not as a
    // point won on his serve.
    LandServe({-1.3f, 0.0f, 8.0f});
    EXPECT_EQ(SaveData::PlayDataOutCount(), 1);
    EXPECT_EQ(SaveData::PlayDataRallyCheckCount(), 1);
    EXPECT_EQ(SaveData::PlayDataServeCout(), 1);
    EXPECT_EQ(SaveData::PlayDataGetPointCoutIsServe(), 0);
    // Player 2 serves now; its shot out on player 1's half is player 1's point, not an out of his.
    LandServe({1.3f, 0.0f, -8.0f}, false);
    EXPECT_TRUE(game.LastPointIsPlayer1());
    EXPECT_EQ(SaveData::PlayDataOutCount(), 1);
    EXPECT_EQ(SaveData::PlayDataRallyCheckCount(), 2);
}

TEST_F(GameControllerLandingTest, ADecidedMatchPaysThenOpensTheResult2Point7SecondsLater) {
    struct Case {
        int win;
        int winCount;
    };
    // The winner's number is 0 for player 1 and 1 for the CPU, so only 0 may raise the count of
    // wins.
    for (const Case& c : {Case{0, 1}, Case{1, 0}}) {
        SCOPED_TRACE(c.win);
        RestartHost();
        pieces = MatchPiecesRecorder{};
        SaveData::SetFreeLastSelectNumber(9);
        GameController& game = StartMatch(Mode::FreeBattle);
        const int cpuRankingPoint = game.getRankingPoint;
        const int winsBefore = SaveData::PlayDataWinCount();
        // The answer must be in place before the landing, because the rally's end asks the
        // scoreboard whether the match is decided.
        pieces.gameEnd = c.win;
        pieces.allPoint = 15;
        // The landing place has to agree with the winner: z = 4.0 is in and gives player 1 the
        // point, z = 8.0 is out and gives it to the CPU.
        LandServe(c.win == 0 ? platform::Vector3{-1.3f, 0.0f, 4.0f} : platform::Vector3{-1.3f, 0.0f, 8.0f});
        ASSERT_EQ(pieces.paid.size(), 1u);
        // The pay is the CPU's ranking point times all points of the match, 15 here. It is booked
        // at the rally's end, while the dialog is still closed.
        EXPECT_EQ(pieces.paid[0], (std::pair<int, int>{c.win, cpuRankingPoint * 15}));
        EXPECT_EQ(game.WinNumber(), c.win);
        EXPECT_TRUE(game.battleEnd);
        EXPECT_EQ(game.LastHistoryResult(), c.win);
        EXPECT_EQ(SaveData::PlayDataWinCount() - winsBefore, c.winCount);
        EXPECT_TRUE(pieces.opened.empty());
        // The two steps stand on either side of the 2.7 s: at 2.6 s the dialog must still be
        // closed, at 2.8 s it must have opened.
        StepSeconds(2.6);
        EXPECT_TRUE(pieces.opened.empty());
        StepSeconds(0.2);
        EXPECT_EQ(pieces.opened, std::vector<int>{c.win});
        // No second landing or serve after the end.
        const int turn = game.nowTurn;
        StepSeconds(3.0);
        EXPECT_EQ(game.nowTurn, turn);
    }
}

// The history takes 0 or 1 for a played-out match, by winner, and 2 for one that was left. Each
// exit leaves the match, so each case starts from a new host.
TEST_F(GameControllerLandingTest, PauseExitsReportTheMatchAsLeft) {
    struct Case {
        const char* name;
        void (GameController::*button)();
    };
    const Case cases[] = {
        {"free select", &GameController::PauseFreeMove},
        {"reset", &GameController::PauseReset},
        {"title", &GameController::PauseTitle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RestartHost();
        pieces = MatchPiecesRecorder{};
        GameController& game = StartMatch(Mode::FreeBattle);
        SecondsUntilServe();
        game.PauseAction(true);
        (game.*c.button)();
        StepSeconds(2.0);
        EXPECT_EQ(game.LastHistoryResult(), 2);
    }
}

// Moving on from level 3 stores level 4 and counts the match once in each of the three battle
// counters. A history result of -1 means that nothing was reported.
TEST_F(GameControllerLandingTest, RetryAndNextLevelCountTheMatchAndMoveTheCpuOn) {
    GameController& game = StartMatch(Mode::FreeBattle);
    SaveData::SetFreeLastSelectNumber(3);
    game.NextLevel();
    StepSeconds(2.0);
    EXPECT_EQ(SaveData::FreeLastSelectNumber(), 4);
    EXPECT_EQ(SaveData::FreeBattleCount(), 1);
    EXPECT_EQ(SaveData::DailyFreeBattleCount(), 1);
    EXPECT_EQ(SaveData::BattleAllCount(), 1);
    // The result dialog's buttons report nothing more to the history.
    EXPECT_EQ(game.LastHistoryResult(), -1);
}

TEST_F(GameControllerLandingTest, StoredCountersAtTheirTopStayThereInsteadOfWrapping) {
    GameController& game = StartMatch(Mode::FreeBattle);
    constexpr int Top = std::numeric_limits<int>::max();
    SaveData::SetFreeBattleCount(Top);
    // This counter starts one below the top, so it proves that counting still goes on up to the
    // limit. The others start at the limit, where one more would overflow the int.
    SaveData::SetDailyFreeBattleCount(Top - 1);
    SaveData::SetBattleAllCount(Top);
    SaveData::SetPlayDataRallyCheckCount(Top);
    game.SceneReset();
    game.RallyEnd(true);
    EXPECT_EQ(SaveData::FreeBattleCount(), Top);
    EXPECT_EQ(SaveData::DailyFreeBattleCount(), Top);
    EXPECT_EQ(SaveData::BattleAllCount(), Top);
    EXPECT_EQ(SaveData::PlayDataRallyCheckCount(), Top);
}

TEST_F(GameControllerLandingTest, AGameRallyEndAddsThePointOrEndsTheDecidedMatch) {
    GameController& game = StartMatch(Mode::FreeBattle);
    game.GameRallyEnd(false);
    EXPECT_EQ(pieces.points, std::vector<bool>{false});
    // A winner's number of 2 means the match is still undecided. The deciding rally below is added
    // to the scoreboard as well, before or along with the match's end.
    EXPECT_EQ(game.WinNumber(), 2);
    pieces.gameEnd = 0;
    game.GameRallyEnd(true);
    EXPECT_EQ(pieces.points, (std::vector<bool>{false, true}));
    EXPECT_EQ(game.WinNumber(), 0);
}

TEST_F(GameControllerLandingTest, TheWaitingMatchNeverScores) {
    GameController& game = StartMatch(Mode::None);
    game.onlineGameController->netWaiting = true;
    // No point ever comes, so LandServe runs its full 5 s and its -1 is not looked at. In a scored
    // match this out would pass the serve to player 2, so an unchanged server shows that it did
    // not count.
    LandServe({-1.3f, 0.0f, 8.0f});
    StepSeconds(1.0);
    EXPECT_TRUE(pieces.points.empty());
    EXPECT_TRUE(game.serverIsPlayer1);
}

TEST_F(GameControllerLandingTest, TheBonusStageEndsAtTheFirstRallyEndAfterItsTime) {
    GameController& game = StartMatch(Mode::BonusMode);
    // One second short of the limit the rally's end lets the stage go on. Further down, a time of
    // exactly the limit is already enough to end it.
    game.playTime = GameController::kBonusModePlayTime - 1.0f;
    game.RallyEnd(true);
    EXPECT_FALSE(game.battleEnd);
    StepSeconds(3.0);
    game.playTime = GameController::kBonusModePlayTime;
    game.RallyEnd(true);
    EXPECT_TRUE(game.battleEnd);
    // The stage is over at once, but its result is shown only in a later frame, so the count is
    // still 0 here.
    EXPECT_EQ(pieces.bonusResults, 0);
    Step(2);
    EXPECT_EQ(pieces.bonusResults, 1);
    EXPECT_TRUE(pieces.points.empty());
}

TEST_F(GameControllerLandingTest, ABoardMatchDecidedWithGimmickPointsWaitsBeforeItsEnd) {
    struct Case {
        std::pair<int, int> bonus;
        double seconds;
    };
    for (const Case& c : {Case{{0, 0}, 0.0}, Case{{2, 0}, 2.0}}) {
        SCOPED_TRACE(c.seconds);
        RestartHost();
        pieces = MatchPiecesRecorder{};
        GameController& game = StartMatch(Mode::Board);
        pieces.boardBonus = c.bonus;
        pieces.gameEnd = 0;
        game.RallyEnd(true);
        Step();
        // Without gimmick points the match is decided within the single frame stepped above. With
        // two of them it must still be open, and is decided only after the 2 s.
        EXPECT_EQ(game.WinNumber() == 0, c.seconds == 0.0);
        StepSeconds(c.seconds + 0.1);
        EXPECT_EQ(game.WinNumber(), 0);
        EXPECT_EQ(pieces.paid.size(), 1u);
    }
}

// The match scene's own pieces: the scoreboard, the result dialog and its match link.
TEST_F(GameControllerTest, TheSceneResultPaysTheWalletAndOpensItsDialog) {
    // This test builds the real scene instead of using the recorder, so the mode is set by hand
    // before the build.
    GameController::BattleTypeSet = Mode::FreeBattle;
    MainScene::Build();
    GameController& game = *GameScene::Build();
    Step();
    // Twelve points for player 1 give the result something to pay, even though the match is then
    // ended as a loss.
    for (int i = 0; i < 12; ++i) game.Pieces().AddScoreCheck(true, 1);
    const int coinsBefore = SaveData::Coin();
    game.Result(1);
    auto* scene = dynamic_cast<MatchScenePieces*>(&game.Pieces());
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(scene->result, nullptr);
    EXPECT_GT(scene->result->getCoin, 0);
    // The coins reach the wallet within the call to Result. The dialog follows after its usual
    // delay, so it is inactive now and open 2.8 s later.
    EXPECT_EQ(SaveData::Coin(), coinsBefore + scene->result->getCoin);
    ASSERT_TRUE(scene->result->resultDialog);
    EXPECT_FALSE(scene->result->resultDialog->ActiveSelf());
    StepSeconds(2.8);
    EXPECT_TRUE(scene->result->resultDialog->ActiveSelf());
    EXPECT_EQ(game.LastHistoryResult(), 1);
}

TEST_F(GameControllerLandingTest, TheTutorialJudgesItsStepAndServesWithoutScoring) {
    for (const bool serveStep : {true, false}) {
        SCOPED_TRACE(serveStep);
        RestartHost();
        pieces = MatchPiecesRecorder{};
        GameController& game = StartMatch(Mode::Tutorial);
        pieces.tutorialServe = serveStep;
        game.RallyEnd(false);
        EXPECT_EQ(pieces.tutorialCounts, std::vector<bool>{false});
        EXPECT_TRUE(pieces.points.empty());
        // The step chooses the server, not the rally's outcome: in a serve step player 1 serves
        // again although he has just lost the rally.
        EXPECT_EQ(game.serverIsPlayer1, serveStep);
    }
}
