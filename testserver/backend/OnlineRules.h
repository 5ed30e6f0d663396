#pragma once

#include <cstdint>

#include "PlayerBackend.h"

namespace testserver {

// The server's rules for online records: life that comes back over time, the rate after a
// match, and the grade held for a number of wins.
namespace OnlineRules {

constexpr int LifeMax = 300;
constexpr int LifeRecoverySeconds = 100;  // one point per period
constexpr int LifeUseCount = 100;         // a match's cost
// A video refill grants the server's own amount, whatever the client asks for, a few times a day.
constexpr int VideoRecoveryValue = 100;
constexpr int VideoDailyMax = 5;
constexpr int EloK = 32;

// Applies the life regained up to `now`: whole periods since the anchor are added (up to the
// maximum) and the anchor moves forward by them; at the maximum the anchor is `now`.
void SettleLife(OnlinePlayer& player, std::int64_t now);
// Life the player holds at `now`.
int LifeAt(OnlinePlayer player, std::int64_t now);
// Spends a match's life (never below 0). A full gauge starts counting from `now`.
void SpendLife(OnlinePlayer& player, std::int64_t now);
void FillLife(OnlinePlayer& player, std::int64_t now);
// A video refill; false when today's refills are used up (nothing changes then).
bool AddVideoLife(OnlinePlayer& player, std::int64_t now);

struct Rates {
    int rate0 = 0;
    int rate1 = 0;
};
// Elo with K 32 and a floor of 0; `winner` is the seat (0 or 1) that won.
Rates RatesAfter(int rate0, int rate1, int winner);
// Records a finished match for one player.
void CountMatch(OnlinePlayer& player, int newRate, bool won);

// The grade number for a number of online wins (the game's grade table).
int GradeFromCountWin(int countWin);
// The league number (from 1) for a rate (the game's built-in league table).
int LeagueFromRate(int rate);

}  // namespace OnlineRules

}  // namespace testserver
