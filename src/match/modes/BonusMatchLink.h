#pragma once

// What the bonus stage reads of the match controller: whether the player made the last hit
// (nowHitIsPlayer1). The controller implements it.
class BonusMatchLink {
public:
    virtual ~BonusMatchLink() = default;
    virtual bool NowHitIsPlayer1() const = 0;
};
