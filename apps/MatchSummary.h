#pragma once

#include <string>
#include <utility>
#include <vector>

// How a free battle ended, in the player's words, for the last line of a headless run:
// "You lost 0-21, 7-21 to CPU Lv.40; +308 coins".
struct FreeBattleOutcome {
    // 0 the player won, 1 the opponent, anything else: not decided (the run was stopped).
    int winNumber = 2;
    // Each game played, the player's points first.
    std::vector<std::pair<int, int>> games;
    std::string opponent;
    int coins = 0;
};

std::string FreeBattleSummary(const FreeBattleOutcome& outcome);
