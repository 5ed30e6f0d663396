/*
 * Keeps a player's life against the clock and turns a match result into new rates and counts,
 * working only on the record and time passed in. Life is not ticked: the record holds a count and
 * an anchor time, and SettleLife converts the time between into points before life is read, spent
 * or refilled by video. After a match, RatesAfter yields both new rates and CountMatch stores one
 * player's.
 */
#include "OnlineRules.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace testserver::OnlineRules {

void SettleLife(OnlinePlayer& player, std::int64_t now) {
    if (player.lifeAnchor == 0) player.lifeAnchor = now;
    if (player.life >= LifeMax) {
        player.lifeAnchor = now;
        return;
    }
    const std::int64_t elapsed = now - player.lifeAnchor;
    // A clock that stands still or steps back changes nothing, so life is never taken away here.
    if (elapsed <= 0) return;
    // With life 50, anchor 1000 and now 1250, two periods give life 52 and anchor 1200; the 50
    // seconds left over count towards the next point.
    const std::int64_t periods = std::min<std::int64_t>(elapsed / LifeRecoverySeconds, LifeMax - player.life);
    player.life += static_cast<int>(periods);
    player.lifeAnchor = player.life >= LifeMax ? now : player.lifeAnchor + periods * LifeRecoverySeconds;
}

int LifeAt(OnlinePlayer player, std::int64_t now) {
    SettleLife(player, now);
    return player.life;
}

void SpendLife(OnlinePlayer& player, std::int64_t now) {
    SettleLife(player, now);
    const bool wasFull = player.life >= LifeMax;
    // Too little life is not refused here: 40 simply becomes 0.
    player.life = std::max(0, player.life - LifeUseCount);
    // The anchor is when the count was last spent; a gauge below the maximum keeps its
    // running period, a full one starts counting now.
    if (wasFull) player.lifeAnchor = now;
}

void FillLife(OnlinePlayer& player, std::int64_t now) {
    player.life = LifeMax;
    player.lifeAnchor = now;
}

bool AddVideoLife(OnlinePlayer& player, std::int64_t now) {
    SettleLife(player, now);
    const std::int64_t day = now / 86400;
    if (player.videoDay != day) {
        player.videoDay = day;
        player.videoCount = 0;
    }
    if (player.videoCount >= VideoDailyMax) return false;
    ++player.videoCount;
    player.life = std::min(LifeMax, player.life + VideoRecoveryValue);
    if (player.life >= LifeMax) player.lifeAnchor = now;
    return true;
}

Rates RatesAfter(int rate0, int rate1, int winner) {
    // Equal rates expect 0.5, so a win at 1500 each gives 1516 and 1484; beating 1900 from 1500
    // gains 29.
    const double expected0 = 1.0 / (1.0 + std::pow(10.0, (rate1 - rate0) / 400.0));
    const double score0 = winner == 0 ? 1.0 : 0.0;
    const double change = EloK * (score0 - expected0);
    return Rates{std::max(0, static_cast<int>(std::lround(rate0 + change))),
                 std::max(0, static_cast<int>(std::lround(rate1 - change)))};
}

void CountMatch(OnlinePlayer& player, int newRate, bool won) {
    player.rate = newRate;
    ++player.countAll;
    if (won) {
        ++player.countWin;
        ++player.winConsecutive;
    } else {
        player.winConsecutive = 0;
    }
}

int GradeFromCountWin(int countWin) {
    static constexpr std::array<int, 15> Wins = {0, 1, 6, 16, 36, 76, 136, 211, 311, 461, 661, 911, 1261, 1861, 2861};
    int grade = 0;
    // The thresholds rise, so the last one reached stands: 20 wins pass 0, 1, 6 and 16, which is
    // grade 3.
    for (int i = 0; i < static_cast<int>(Wins.size()); ++i)
        if (Wins[i] <= countWin) grade = i;
    return grade;
}

int LeagueFromRate(int rate) {
    static constexpr std::array<int, 5> Rates = {0, 100, 500, 1500, 2000};
    int league = 1;
    for (int i = 0; i < static_cast<int>(Rates.size()); ++i)
        if (Rates[i] <= rate) league = i + 1;
    return league;
}

}  // namespace testserver::OnlineRules
