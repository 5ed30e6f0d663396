#pragma once

// What an achievement pays, kept as its integer value.
enum class RewardType : int {
    Diamond = 0,
    Coin = 1,
    Racket = 2,
};
