#pragma once

#include <memory>
#include <tuple>
#include <utility>

#include "server/MessagePackObjectBase.h"
#include "server/RankingJson2.h"

// The rate-ranking reply: the rows (each row's points are its rate) and the asking player's own.
class RateRankingJson : public QM3::Mvc::Core::MessagePackObjectBase {
public:
    RateRankingJson() = default;
    RateRankingJson(RankingJson2::RankingList rateRankingDtoList, std::shared_ptr<RankingDto2> userData)
        : rateRankingDtoList(std::move(rateRankingDtoList)), userData(std::move(userData)) {}

    RankingJson2::RankingList rateRankingDtoList;
    std::shared_ptr<RankingDto2> userData;

    static constexpr auto MessagePackKeys() {
        return std::make_tuple(&RateRankingJson::error, &RateRankingJson::rateRankingDtoList, &RateRankingJson::userData);
    }
};
