#pragma once

// The measure an achievement watches, kept as its integer value.
enum class AchieveType : int {
    RallyCountMax = 0,
    PlayTime = 1,  // whole hours of play
    ShuttleHit = 2,
    MedalCount = 3,
    CoinGet = 4,
    BattleCount = 5,
    LoginCount = 6,
};
