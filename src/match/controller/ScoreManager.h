#pragma once

#include <vector>

#include "platform/Animator.h"
#include "platform/Component.h"
#include "platform/Coroutine.h"
#include "platform/Object.h"
#include "platform/ui/Label.h"

// The match's scoreboard and its rules. It keeps the points of every game for both players
// (an entry per game, holding that player's starting points until the game is played), the
// winner of each finished game, and drives the labels and animations that show them.
//
// A game is won at the game point with a two-point lead, or outright at the cap: 30, or 99 in
// battle-board matches where court gimmicks add several points at once. The match is won with
// more than half of its games.
class ScoreManager : public platform::Component {
public:
    // What a shown score never exceeds; the game's entry keeps the true sum.
    static constexpr int kShownScoreMax = 99;
    // The caps of GameGetCheck: outright win of a game.
    static constexpr int kPointCap = 30;
    static constexpr int kGimmickPointCap = 99;
    // How long the score panel shows after a point.
    static constexpr float kScorePanelSeconds = 3.5f;

    std::vector<bool> GameGetIsPlayer1;  // winner of each finished game, in order
    int gamePoint = 21;
    int maxGame = 3;

    platform::Handle<platform::ui::Label> player1ScoreText;
    platform::Handle<platform::ui::Label> player2ScoreText;
    platform::Handle<platform::ui::Label> player1GameText;
    platform::Handle<platform::ui::Label> player2GameText;
    platform::Handle<platform::ui::Label> player1OldScoreText;
    platform::Handle<platform::ui::Label> player2OldScoreText;
    platform::Handle<platform::ui::Label> player1OldGameText;
    platform::Handle<platform::ui::Label> player2OldGameText;
    platform::Handle<platform::Animator> score;  // the panel shown for a while after each point
    platform::Handle<platform::Animator> leftScoreAnimator;
    platform::Handle<platform::Animator> rightScoreAnimator;
    platform::Handle<platform::Animator> leftGameAnimator;
    platform::Handle<platform::Animator> rightGameAnimator;
    platform::CoroutineHandle scoreActiveControl;  // the panel's display task

    int Player1Score() const { return player1Score_; }
    void SetPlayer1Score(int value) { player1Score_ = value; }
    int Player2Score() const { return player2Score_; }
    void SetPlayer2Score(int value) { player2Score_ = value; }
    // The per-game lists; online play shares these very objects.
    std::vector<int>& Player1GameScores() { return player1GameScores_; }
    const std::vector<int>& Player1GameScores() const { return player1GameScores_; }
    void SetPlayer1GameScores(std::vector<int> scores) { player1GameScores_ = std::move(scores); }
    std::vector<int>& Player2GameScores() { return player2GameScores_; }
    const std::vector<int>& Player2GameScores() const { return player2GameScores_; }
    void SetPlayer2GameScores(std::vector<int> scores) { player2GameScores_ = std::move(scores); }
    int NowGame() const { return nowGame_; }
    void SetNowGame(int value) { nowGame_ = value; }
    // Finished games.
    int GetGameCount() const { return static_cast<int>(GameGetIsPlayer1.size()); }

    // Rules and empty scores for a match of maxGame games to gamePoint.
    void Initialize(int gamePoint, int maxGame);
    // Adds points to one side and shows the panel; 0 does nothing.
    void AddScoreCheck(bool pointIsPlayer1, int addPoint);
    // Adds points to both sides (battle board); values of 0 or less count as nothing.
    void AddScoreCheck(int player1AddPoint, int player2AddPoint);
    void PlayerPointAdd(bool isPlayer1, int addPoint);
    // Tests the running game (gimmick: the cap is 99, else 30). A won game is recorded and
    // play moves on to the next game's starting points; in the last game the scores stay.
    bool GameGetCheck(bool gimmick);
    // 0 when score_1 has won the game, 1 when score_2 has, 2 when neither.
    static int GameGetPlayerCheck(int score_1, int score_2, int gamePoint, int maxPoint);
    // 0 player 1 has won the match, 1 player 2 has, 2 not decided.
    int GameEndNumber() const;
    int GetPlayerGameCount(bool player1) const;
    // A player's points over every game of the match (true sums, beyond the shown 99).
    int Player1AllPoint() const;
    int Player2AllPoint() const;
    // Every game starts with pointHandicap for player 2 (player1Handicap set) or player 1.
    void ScoreHandicapSet(bool player1Handicap, int pointHandicap);

    void ScoreTextSet();
    void ScoreCountCheck();
    void GameOldTextSet();
    void GameTextSet();
    void GameCountCheck();
    void AllCountCheck();

    // Debug: every game of the match won by player 1 (ForcedWin) or player 2.
    void ForcedWin() { ForcedGameEnd(true); }
    void ForcedLose() { ForcedGameEnd(false); }

protected:
    void OnEnable() override;

private:
    void ForcedGameEnd(bool win);
    void ScorePanelStep();
    platform::Coroutine ScoreActive();
    void SetChangeAnimationsEnabled(bool enabled);
    void ShowScorePanel(bool shown);

    int player1Score_ = 0;
    int player2Score_ = 0;
    std::vector<int> player1GameScores_;
    std::vector<int> player2GameScores_;
    int nowGame_ = 0;
};
