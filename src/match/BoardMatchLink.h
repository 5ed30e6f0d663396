#pragma once

// What the battle board asks of the match around it, one small interface per neighbour so each
// neighbour can answer for itself: the match controller (rules, play time, the end of the
// match), the scoreboard (the handicap) and the court gimmicks. The methods carry the names of
// the neighbours' own operations.

// The match controller's part.
class BoardMatchLink {
public:
    virtual ~BoardMatchLink() = default;
    // The stage's points per game and games per match (the controller's pointCount and
    // maxGameCount).
    virtual void SetMatchRules(int pointCount, int maxGameCount) = 0;
    // Seconds of game time played in this match (GetPlayTime).
    virtual float GetPlayTime() const = 0;
    // The match is over (battleEnd).
    virtual bool BattleEnd() const = 0;
    // Starts the end of the match with the win number: 0 the player won, 1 the CPU did.
    virtual void Result(int winNumber) = 0;
};

// The scoreboard's part.
class BoardScoreLink {
public:
    virtual ~BoardScoreLink() = default;
    // Every game starts with pointHandicap points for the CPU (player1Handicap set) or the player.
    virtual void ScoreHandicapSet(bool player1Handicap, int pointHandicap) = 0;
};

// The court gimmicks' part.
class BoardGimmickLink {
public:
    virtual ~BoardGimmickLink() = default;
    virtual void GimmickInitialize(int gimmickTypeNum) = 0;
    // The gimmicks' object is shown (a stage without a gimmick hides it).
    virtual bool GimmickShown() const = 0;
    virtual void GimmickUpdate() = 0;
    // Hands the rally's stock to its winner; the outputs are both sides' bonus points.
    virtual void GetAddAcore(bool pointIsPlayer1, int& player1Score, int& player2Score) = 0;
};
