#pragma once

#include <vector>

class OnlineDto;

// The stored history of the player's last online matches, one text line per match.
class BattleDataManager {
public:
    // Builds the line of a finished match and puts it first, shifting the older ones down.
    static void SaveBattleData(bool win, const OnlineDto& userDto, const OnlineDto& enemyDto,
                               const std::vector<int>& player1GameScores, const std::vector<int>& player2GameScores,
                               const std::vector<bool>& gameGetIsSente, int userRate, int enemyRate, int endType);
};
