/*
 * Plays points, games and whole matches on a scoreboard and checks the rules, the texts and the
 * panel's timing. Initialize sets the points and games to play, AddScoreCheck raises the running
 * score, and GameGetCheck has to follow to close a won game and move to the next. GameEndNumber
 * then names the winner of the match, or 2 while it is undecided. The table test instead fills in
 * a bare manager's values by hand, so that the rule for winning a game is tested alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/controller/ScoreManager.h"
#include "platform/GameObject.h"
#include "support/HostTestFixture.h"

namespace {

using platform::GameObject;

class ScoreManagerTest : public HostTestFixture {
protected:
    void SetUp() override {
        // The base set-up comes first, because MakeBoard needs the host.
        HostTestFixture::SetUp();
        MakeBoard();
    }

    // A fresh scoreboard with all its labels and animators.
    void MakeBoard() {
        host->BeginBuild();  // wakes once every reference is set, as a loaded scene does
        GameObject* board = GameObject::Create("Score");
        manager = board->AddComponent<ScoreManager>();
        auto label = [&](const char* name) {
            return GameObject::Create(name, &board->GetTransform())->AddComponent<platform::ui::Label>();
        };
        manager->player1ScoreText = label("P1Score");
        manager->player2ScoreText = label("P2Score");
        manager->player1GameText = label("P1Game");
        manager->player2GameText = label("P2Game");
        manager->player1OldScoreText = label("P1OldScore");
        manager->player2OldScoreText = label("P2OldScore");
        manager->player1OldGameText = label("P1OldGame");
        manager->player2OldGameText = label("P2OldGame");
        // The panel is not placed under the board, so hiding it doesn't switch off the object the
        // manager runs on.
        panel = GameObject::Create("Panel")->AddComponent<platform::Animator>();
        manager->score = panel;
        auto animator = [&](const char* name) { return GameObject::Create(name)->AddComponent<platform::Animator>(); };
        manager->leftScoreAnimator = animator("LeftScore");
        manager->rightScoreAnimator = animator("RightScore");
        manager->leftGameAnimator = animator("LeftGame");
        manager->rightGameAnimator = animator("RightGame");
        host->EndBuild();
    }

    bool PanelShown() const { return panel->GetGameObject().ActiveSelf(); }
    // Plays points into the running game until the scores read p1 - p2 (from 0 - 0 or the
    // starting points), alternating so no intermediate score wins.
    void PlayTo(int p1, int p2) {
        // PlayTo(23, 21) goes up in turns to 21-21, then 22-21 and 23-21, so the two-point lead
        // appears only at the end. GameGetCheck is left to the caller. Targets may not exceed 99,
        // where the shown score stops and the loop would never finish.
        while (manager->Player1Score() < p1 || manager->Player2Score() < p2) {
            if (manager->Player1Score() < p1) manager->AddScoreCheck(true, 1);
            if (manager->Player2Score() < p2) manager->AddScoreCheck(false, 1);
        }
    }

    ScoreManager* manager = nullptr;
    platform::Animator* panel = nullptr;
};

}  // namespace

TEST_F(ScoreManagerTest, GameRulesTable) {
    struct Case {
        int gamePoint;
        bool gimmick;
        int p1, p2;
        int expected;  // 0 player 1 wins the game, 1 player 2, 2 nobody
    };
    // A game is won with the game's points and a lead of two, or by reaching the cap. To 21, 21-20
    // stays open and 22-20 wins, while 30-29 wins by the cap. With the gimmick the cap is 99, so
    // 30-29 stays open and 99-98 wins.
    const Case cases[] = {
        {21, false, 21, 19, 0},  {21, false, 21, 20, 2}, {21, false, 22, 20, 0}, {21, false, 19, 21, 1},
        {21, false, 20, 21, 2},  {21, false, 29, 28, 2}, {21, false, 30, 29, 0}, {21, false, 29, 30, 1},
        {21, true, 30, 29, 2},   {21, true, 98, 97, 2},  {21, true, 99, 98, 0},  {21, true, 98, 99, 1},
        {21, true, 25, 23, 0},   {5, false, 5, 3, 0},    {5, false, 5, 4, 2},    {3, false, 0, 3, 1},
        {11, false, 12, 10, 0},  {11, false, 10, 11, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.gamePoint) + (c.gimmick ? " board " : " ") + std::to_string(c.p1) + "-" +
                     std::to_string(c.p2));
        // This manager has no labels or animators, so the check has to work without them.
        ScoreManager rules;
        rules.gamePoint = c.gamePoint;
        rules.maxGame = 3;
        // Initialize isn't called here, so the three game entries it would normally prepare are
        // filled in by hand.
        rules.SetPlayer1GameScores({0, 0, 0});
        rules.SetPlayer2GameScores({0, 0, 0});
        rules.SetPlayer1Score(c.p1);
        rules.SetPlayer2Score(c.p2);
        EXPECT_EQ(rules.GameGetCheck(c.gimmick), c.expected != 2);
        // An assertion that stops the test, because the first entry of GameGetIsPlayer1 is read
        // next and exists only once a game has been won.
        ASSERT_EQ(rules.GetGameCount(), c.expected == 2 ? 0 : 1);
        if (c.expected != 2) {
            EXPECT_EQ(rules.GameGetIsPlayer1[0], c.expected == 0);
        }
        // The pure test agrees with the scoreboard's.
        EXPECT_EQ(ScoreManager::GameGetPlayerCheck(c.p1, c.p2, c.gamePoint,
                                                   c.gimmick ? ScoreManager::kGimmickPointCap : ScoreManager::kPointCap),
                  c.expected);
    }
}

TEST_F(ScoreManagerTest, BestOfThreeMovesGameByGameAndDecidesOnTheSecondWin) {
    manager->Initialize(21, 3);
    EXPECT_EQ(manager->Player1GameScores(), (std::vector<int>{0, 0, 0}));
    EXPECT_FALSE(PanelShown());

    PlayTo(21, 19);
    EXPECT_EQ(manager->player1ScoreText->Text(), "21");
    ASSERT_TRUE(manager->GameGetCheck(false));
    EXPECT_EQ(manager->NowGame(), 1);
    EXPECT_EQ(manager->Player1Score(), 0);
    EXPECT_EQ(manager->Player2Score(), 0);
    // One win of three leaves the match undecided; the second win decides it.
    EXPECT_EQ(manager->GameEndNumber(), 2);
    EXPECT_EQ(manager->player1GameText->Text(), "1");
    EXPECT_EQ(manager->player1OldGameText->Text(), "0");
    EXPECT_EQ(manager->player1ScoreText->Text(), "0");
    // The old label keeps the score before the change, 21, while the current label already shows
    // the new game's 0.
    EXPECT_EQ(manager->player1OldScoreText->Text(), "21");
    EXPECT_TRUE(manager->leftGameAnimator->Enabled());
    EXPECT_FALSE(manager->rightGameAnimator->Enabled());

    PlayTo(15, 21);
    ASSERT_TRUE(manager->GameGetCheck(false));
    EXPECT_EQ(manager->GameEndNumber(), 2);
    EXPECT_EQ(manager->GetPlayerGameCount(true), 1);
    EXPECT_EQ(manager->GetPlayerGameCount(false), 1);
    EXPECT_EQ(manager->NowGame(), 2);

    PlayTo(23, 21);
    ASSERT_TRUE(manager->GameGetCheck(false));
    // The last game keeps its scores.
    EXPECT_EQ(manager->NowGame(), 2);
    EXPECT_EQ(manager->Player1Score(), 23);
    EXPECT_EQ(manager->GameEndNumber(), 0);
    EXPECT_EQ(manager->GameGetIsPlayer1, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(manager->Player1GameScores(), (std::vector<int>{21, 15, 23}));
    EXPECT_EQ(manager->Player2GameScores(), (std::vector<int>{19, 21, 21}));
    // 21 + 15 + 23 = 59 against 19 + 21 + 21 = 61: player 1 wins the match with fewer points,
    // because games decide it and not the sum.
    EXPECT_EQ(manager->Player1AllPoint(), 59);
    EXPECT_EQ(manager->Player2AllPoint(), 61);
}

TEST_F(ScoreManagerTest, OneGameMatchIsDecidedByItsOnlyGame) {
    for (bool player1Wins : {true, false}) {
        // The first pass leaves a finished match behind, so the second winner gets a new board.
        MakeBoard();
        manager->Initialize(5, 1);
        PlayTo(player1Wins ? 5 : 2, player1Wins ? 2 : 5);
        ASSERT_TRUE(manager->GameGetCheck(false));
        EXPECT_EQ(manager->GameEndNumber(), player1Wins ? 0 : 1);
    }
}

TEST_F(ScoreManagerTest, HandicapGivesEveryGameItsStartingPoints) {
    manager->Initialize(21, 3);
    manager->ScoreHandicapSet(true, 5);  // player 2 starts every game ahead
    EXPECT_EQ(manager->Player2GameScores(), (std::vector<int>{5, 5, 5}));
    EXPECT_EQ(manager->Player1GameScores(), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(manager->Player2Score(), 5);
    EXPECT_EQ(manager->player2ScoreText->Text(), "5");

    // Player 2 already stands at 5, so only player 1 scores here.
    PlayTo(21, 5);
    ASSERT_TRUE(manager->GameGetCheck(false));
    EXPECT_EQ(manager->Player1Score(), 0);
    // The next game begins at 5 and not at 0, since the handicap was written into every game's
    // entry beforehand.
    EXPECT_EQ(manager->Player2Score(), 5);
    EXPECT_EQ(manager->Player2GameScores(), (std::vector<int>{5, 5, 5}));

    MakeBoard();
    manager->Initialize(21, 3);
    // With false the points go to player 1. The 20 leaves him one short of the game's 21.
    manager->ScoreHandicapSet(false, 20);
    EXPECT_EQ(manager->Player1GameScores(), (std::vector<int>{20, 20, 20}));
    EXPECT_EQ(manager->Player1Score(), 20);
}

TEST_F(ScoreManagerTest, ShownScoreStopsAt99WhileTheGameKeepsTheTrueSum) {
    manager->Initialize(35, 1);
    // Two integers choose the form that adds to both sides at once; a bool first chooses the form
    // with a side and an amount.
    manager->AddScoreCheck(96, 95);
    // Both sides are past 35, but 96-95 is a lead of one and below the cap of 99, so the game goes
    // on.
    EXPECT_FALSE(manager->GameGetCheck(true));
    manager->AddScoreCheck(8, 0);  // a gimmick bonus takes player 1 to 104
    EXPECT_EQ(manager->Player1Score(), 99);
    EXPECT_EQ(manager->player1ScoreText->Text(), "99");
    // 96 + 8 = 104 is kept for the game and for the match total, while the score that is read and
    // shown is held at 99.
    EXPECT_EQ(manager->Player1GameScores()[0], 104);
    EXPECT_EQ(manager->Player1AllPoint(), 104);
    EXPECT_TRUE(manager->GameGetCheck(true));
    EXPECT_EQ(manager->GameEndNumber(), 0);
}

TEST_F(ScoreManagerTest, NothingAddedMeansNoPanel) {
    manager->Initialize(21, 3);
    Step();
    manager->AddScoreCheck(true, 0);
    // The first argument's type picks the form: here 0 and -3 are amounts for the two sides,
    // whereas true and 0 above are a side and its amount.
    manager->AddScoreCheck(0, -3);
    manager->AddScoreCheck(-1, 0);
    Step();
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(manager->Player1Score(), 0);
    EXPECT_EQ(manager->Player2Score(), 0);
    EXPECT_FALSE(manager->leftScoreAnimator->Enabled());

    // In the two-side form a negative value counts as nothing while the other side scores.
    manager->AddScoreCheck(-2, 3);
    EXPECT_EQ(manager->Player1Score(), 0);
    EXPECT_EQ(manager->Player2Score(), 3);
    EXPECT_TRUE(PanelShown());
    EXPECT_TRUE(manager->rightScoreAnimator->Enabled());
    EXPECT_FALSE(manager->leftScoreAnimator->Enabled());
}

TEST_F(ScoreManagerTest, PanelShowsForThreeAndAHalfSecondsFromTheLastPoint) {
    manager->Initialize(21, 3);
    manager->AddScoreCheck(true, 1);
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(manager->player1OldScoreText->Text(), "0");
    EXPECT_EQ(manager->player1ScoreText->Text(), "1");
    StepSeconds(2.0);
    // This point starts the 3.5 s again, so the panel doesn't close 3.5 s after the first one.
    manager->AddScoreCheck(false, 1);
    EXPECT_EQ(manager->player2OldScoreText->Text(), "0");
    EXPECT_EQ(manager->player2ScoreText->Text(), "1");
    StepSeconds(3.4);
    EXPECT_TRUE(PanelShown());  // 5.4 s after the first point, 3.4 s after the second
    // The first scorer's animator also stays on until the panel closes, although only the other
    // side scored last.
    EXPECT_TRUE(manager->leftScoreAnimator->Enabled());
    // That makes 3.6 s since the second point. The checks at 3.4 and 3.6 s enclose the limit with
    // 0.1 s on each side, enough to absorb frame rounding.
    StepSeconds(0.2);
    EXPECT_FALSE(PanelShown());
    EXPECT_FALSE(manager->scoreActiveControl);
    EXPECT_FALSE(manager->leftScoreAnimator->Enabled());
    EXPECT_FALSE(manager->rightScoreAnimator->Enabled());
}

TEST_F(ScoreManagerTest, ForcedEndGivesEveryGameToOneSide) {
    manager->Initialize(11, 3);
    manager->AddScoreCheck(false, 4);
    manager->ForcedWin();
    // Games that were never begun are decided too, and player 2's 4 points are wiped from the
    // running one.
    EXPECT_EQ(manager->GameGetIsPlayer1, (std::vector<bool>{true, true, true}));
    EXPECT_EQ(manager->Player1GameScores(), (std::vector<int>{11, 11, 11}));
    EXPECT_EQ(manager->Player2GameScores(), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(manager->GameEndNumber(), 0);
    EXPECT_EQ(manager->player1GameText->Text(), "3");

    // A forced end replaces an earlier result, even a finished one: player 2 now has 3 x 11 = 33
    // points.
    manager->ForcedLose();
    EXPECT_EQ(manager->GameEndNumber(), 1);
    EXPECT_EQ(manager->Player2AllPoint(), 33);
}
