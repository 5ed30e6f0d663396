/*
 * Answers questions about the match just played from the game controller's static mode, the online
 * manager's records and the league and ad services. Nothing is cached, so each answer reflects the
 * state at the time of the call.
 */
#include "match/result/GameResultMatchLink.h"

#include <utility>

#include "match/controller/GameController.h"
#include "online/OnlineManager.h"
#include "online/lobby/LeagueManager.h"
#include "services/AdReward.h"

namespace {

// The values are matched by position, so their order must follow the field order of
// ResultOnlineRecord.
ResultOnlineRecord Record(const OnlineDto& dto) { return {dto.name, dto.rate, dto.grade, dto.count_win}; }

}  // namespace

bool GameResultMatchLink::IsFreeBattle() const {
    return GameController::BattleTypeSet == GameController::BattleType::FreeBattle;
}

bool GameResultMatchLink::IsBoard() const { return GameController::BattleTypeSet == GameController::BattleType::Board; }

// Without a controller the answer falls back to board 1.
int GameResultMatchLink::BoardId() const { return gameController ? gameController->Pieces().BoardId() : 1; }

void GameResultMatchLink::RewardStart(Action rewardAction, Action startAction, Action closeAction) {
    // Without a placement none of the three actions is called, so a caller cannot count on the
    // close action to continue.
    if (AdReward* placement = AdReward::Instance())
        placement->RewardStart(std::move(rewardAction), std::move(startAction), std::move(closeAction));
}

std::optional<ResultOnlineData> GameResultMatchLink::OnlineData() const {
    // Both players' records are needed: if either is absent, the caller gets no data rather than
    // half a result.
    if (!GameController::IsOnlineMode() || !OnlineManager::OnlineUserData || !OnlineManager::OnlineEnemyData) {
        return std::nullopt;
    }
    ResultOnlineData data;
    data.now = Record(*OnlineManager::OnlineUserData);
    // Before the room's result data the summary is both the old and the new record.
    data.old = Record(OnlineManager::OnlineUserDataOld ? *OnlineManager::OnlineUserDataOld : *OnlineManager::OnlineUserData);
    data.enemy = Record(*OnlineManager::OnlineEnemyData);
    return data;
}

int GameResultMatchLink::LeagueIdFromRate(int rate) const { return LeagueManager::GetFromRate(rate).id; }
