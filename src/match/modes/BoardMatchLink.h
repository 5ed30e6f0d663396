#pragma once

// What the battle board asks of the match controller: the stage's rules, the play time, whether
// the match is over, and the end of the match. The controller implements it.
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
