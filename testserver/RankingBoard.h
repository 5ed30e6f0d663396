#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "FormBody.h"
#include "Reply.h"
#include "backend/Backend.h"

namespace testserver {

// The stand-in server's rankings: points per player (all time and this season) under the
// name and ranking password the player last posted, online records for the rate ranking, and
// season rewards waiting to be collected, all kept in the backend. Called inside a backend
// transaction.
class RankingBoard {
public:
    using Entry = Backend::RankingRow;
    using SeasonReward = Backend::SeasonReward;

    explicit RankingBoard(Backend& backend) : backend_(backend) {}

    // Longest list a ranking reply holds.
    static constexpr std::size_t MaxRows = 100;

    // True when the route is a ranking action; the reply is then in `reply`. `known` tells
    // whether a generated id belongs to a registered player.
    bool Answer(const std::string& route, const Fields& fields, const std::function<bool(const std::string&)>& known,
                Reply& reply);

    // The player's next reward check reports a new season with this reward, once.
    void SetSeasonReward(const std::string& generateId, SeasonReward reward);
    void StartNewSeason();
    std::optional<Entry> Find(const std::string& generateId) const;

private:
    Reply PointAd(const std::string& id, const Fields& fields);
    Reply Check(const std::string& id, const Fields& fields);
    Reply RewardCheck(const std::string& id);
    Reply RateRanking(const std::string& id, const Fields& fields);
    // Rows of the entries that pass `filter`, best first by `score`, and the asker's own row.
    Reply Rows(const std::string& id, const std::function<bool(const Entry&)>& filter,
               const std::function<std::int64_t(const Entry&)>& score);
    static Reply Row(bool mine, const Entry& entry, std::int64_t score);

    Backend& backend_;
};

}  // namespace testserver
