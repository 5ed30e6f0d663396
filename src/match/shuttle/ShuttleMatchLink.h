#pragma once

// What the shuttle asks of the match around it: whether the player is in online play
// (OnlineManager::OnlineFlg), the debug switch (GameController::IsDebug), whether this match's
// hits count in the statistics (GameController::HitDataCountCheck), and the online match's
// smash counter (OnlineGameController::Instance->SmashCount). The match controller implements
// it; a shuttle without one plays offline and counts nothing.
class ShuttleMatchLink {
public:
    virtual ~ShuttleMatchLink() = default;
    virtual bool OnlineFlg() const = 0;
    virtual bool IsDebug() const = 0;
    virtual bool HitDataCountCheck() const = 0;
    // Adds 1 to the running online match's smash count (nothing without a coordinator).
    virtual void OnlineSmashCountAdd() = 0;
};
