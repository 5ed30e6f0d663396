#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

// One row of a ranking: the player's name, points (the rate in the rate ranking), whether the
// row is the asking player's own (1), icon number and online wins.
class RankingDto2 {
public:
    RankingDto2() = default;
    RankingDto2(std::optional<std::string> user_name, std::int32_t getpoint, std::int32_t myData, std::int32_t icon,
                std::int32_t count_win)
        : user_name(std::move(user_name)), getpoint(getpoint), myData(myData), icon(icon), count_win(count_win) {}

    std::optional<std::string> user_name;
    std::int32_t getpoint = 0;
    std::int32_t myData = 0;
    std::int32_t icon = 0;
    std::int32_t count_win = 0;

    static constexpr auto MessagePackKeys() {
        return std::make_tuple(&RankingDto2::user_name, &RankingDto2::getpoint, &RankingDto2::myData, &RankingDto2::icon,
                               &RankingDto2::count_win);
    }
};
