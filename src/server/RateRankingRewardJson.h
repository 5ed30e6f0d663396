#pragma once

#include <cstdint>
#include <tuple>

#include "server/MessagePackObjectBase.h"

// The season-reward reply of the rate ranking: diamonds awarded, the value the season-reward
// dialog shows, the player's final rank (0 unranked) and whether a new season has begun (1).
class RateRankingRewardJson : public QM3::Mvc::Core::MessagePackObjectBase {
public:
    RateRankingRewardJson() = default;
    RateRankingRewardJson(std::int32_t get_diamond, std::int32_t reset_check_value, std::int32_t ranking_num,
                          std::int32_t season_change)
        : get_diamond(get_diamond),
          reset_check_value(reset_check_value),
          ranking_num(ranking_num),
          season_change(season_change) {}

    std::int32_t get_diamond = 0;
    std::int32_t reset_check_value = 0;
    std::int32_t ranking_num = 0;
    std::int32_t season_change = 0;

    static constexpr auto MessagePackKeys() {
        return std::make_tuple(&RateRankingRewardJson::error, &RateRankingRewardJson::get_diamond,
                               &RateRankingRewardJson::reset_check_value, &RateRankingRewardJson::ranking_num,
                               &RateRankingRewardJson::season_change);
    }
};
