#pragma once

#include <memory>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "server/MessagePackObjectBase.h"
#include "server/RankingDto2.h"

// The point-ranking reply: the all-time and the season rankings (each nil when the server
// sends none) and the asking player's own row of each.
class RankingJson2 : public QM3::Mvc::Core::MessagePackObjectBase {
public:
    using RankingList = std::optional<std::vector<std::shared_ptr<RankingDto2>>>;

    RankingJson2() = default;
    RankingJson2(RankingList rankingAll, RankingList rankingSeason, std::shared_ptr<RankingDto2> userDate,
                 std::shared_ptr<RankingDto2> userDateSeason)
        : rankingAll(std::move(rankingAll)),
          rankingSeason(std::move(rankingSeason)),
          userDate(std::move(userDate)),
          userDateSeason(std::move(userDateSeason)) {}

    RankingList rankingAll;
    RankingList rankingSeason;
    std::shared_ptr<RankingDto2> userDate;
    std::shared_ptr<RankingDto2> userDateSeason;

    static constexpr auto MessagePackKeys() {
        return std::make_tuple(&RankingJson2::error, &RankingJson2::rankingAll, &RankingJson2::rankingSeason,
                               &RankingJson2::userDate, &RankingJson2::userDateSeason);
    }
};
