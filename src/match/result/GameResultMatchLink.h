#pragma once

#include "match/result/ResultMatchLink.h"

class GameController;

// The result dialog's view of the match scene: the mode the selection screen chose, the board
// stage, the scene's reward-video placement (AdReward::Instance), and in a match against
// another player the online manager's summaries of both players.
class GameResultMatchLink : public ResultMatchLink {
public:
    GameController* gameController = nullptr;

    bool IsFreeBattle() const override;
    bool IsBoard() const override;
    int BoardId() const override;
    void RewardStart(Action rewardAction, Action startAction, Action closeAction) override;
    std::optional<ResultOnlineData> OnlineData() const override;
    int LeagueIdFromRate(int rate) const override;
};
