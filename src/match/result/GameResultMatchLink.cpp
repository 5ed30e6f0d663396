#include "match/result/GameResultMatchLink.h"

#include <utility>

#include "match/controller/GameController.h"
#include "services/AdReward.h"

bool GameResultMatchLink::IsFreeBattle() const {
    return GameController::BattleTypeSet == GameController::BattleType::FreeBattle;
}

bool GameResultMatchLink::IsBoard() const { return GameController::BattleTypeSet == GameController::BattleType::Board; }

int GameResultMatchLink::BoardId() const { return gameController ? gameController->Pieces().BoardId() : 1; }

void GameResultMatchLink::RewardStart(Action rewardAction, Action startAction, Action closeAction) {
    if (AdReward* placement = AdReward::Instance())
        placement->RewardStart(std::move(rewardAction), std::move(startAction), std::move(closeAction));
}
