#pragma once

// What the tutorial asks of the match controller: to hold or resume the match (its pause
// flag) and to prepare the next serve. The controller implements it.
class TutorialMatchLink {
public:
    virtual ~TutorialMatchLink() = default;
    virtual void SetPause(bool pause) = 0;
    virtual void ServeSet(bool nextServeIsPlayer1, bool gameChange, bool waitSkip) = 0;
};
