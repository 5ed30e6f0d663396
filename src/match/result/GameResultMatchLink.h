#pragma once

#include "match/result/ResultMatchLink.h"

class GameController;

// The result dialog's view of the match scene: the mode the selection screen chose, the board
// stage, and the scene's reward-video placement (AdReward::Instance). Online records are not
// part of this build, so the dialog always plays the offline result.
class GameResultMatchLink : public ResultMatchLink {
public:
    GameController* gameController = nullptr;

    bool IsFreeBattle() const override;
    bool IsBoard() const override;
    int BoardId() const override;
    void RewardStart(Action rewardAction, Action startAction, Action closeAction) override;
};
