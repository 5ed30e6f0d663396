/*
 * Joins the game scores into one list, then lets the winner number choose the sentence around it;
 * an undecided match gets no coin count.
 */
#include "MatchSummary.h"

std::string FreeBattleSummary(const FreeBattleOutcome& outcome) {
    std::string scores;
    for (const auto& [player, opponent] : outcome.games) {
        if (!scores.empty()) scores += ", ";
        scores += std::to_string(player) + "-" + std::to_string(opponent);
    }
    // Stopped before any game was recorded, the sentence still needs a score.
    if (scores.empty()) scores = "0-0";
    switch (outcome.winNumber) {
        case 0: return "You won " + scores + " against " + outcome.opponent + "; +" + std::to_string(outcome.coins) + " coins";
        case 1: return "You lost " + scores + " to " + outcome.opponent + "; +" + std::to_string(outcome.coins) + " coins";
        default: return "Stopped at " + scores + " against " + outcome.opponent + ", before the match was decided";
    }
}
