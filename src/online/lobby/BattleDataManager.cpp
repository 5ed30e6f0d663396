#include "online/lobby/BattleDataManager.h"

#include "online/OnlineDto.h"

void BattleDataManager::SaveBattleData(bool, const OnlineDto&, const OnlineDto&, const std::vector<int>&,
                                       const std::vector<int>&, const std::vector<bool>&, int, int, int) {}
