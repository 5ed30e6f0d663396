#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "FormBody.h"
#include "Reply.h"

namespace testserver {

// The stand-in server's rankings: points per player (all time and this season) under the
// name and ranking password the player last posted, online records for the rate ranking, and
// season rewards waiting to be collected. Not thread-safe: the API server calls it under its lock.
class RankingBoard {
public:
    struct Entry {
        std::string name;
        std::string password;
        std::int64_t points = 0;
        std::int64_t seasonPoints = 0;
        int icon = 0;
        int countWin = 0;
        int rate = 0;
        bool posted = false;  // has posted points (or 0 to register) at least once
    };
    struct SeasonReward {
        int getDiamond = 0;
        int resetCheckValue = 0;
        int rankingNum = 0;
    };

    // Longest list a ranking reply holds.
    static constexpr std::size_t MaxRows = 100;

    // True when the route is a ranking action; the reply is then in `reply`. `known` tells
    // whether a generated id belongs to a registered player.
    bool Answer(const std::string& route, const Fields& fields, const std::function<bool(const std::string&)>& known,
                Reply& reply);

    void SetOnlineRecord(const std::string& generateId, int rate, int countWin, int icon);
    // The player's next reward check reports a new season with this reward, once.
    void SetSeasonReward(const std::string& generateId, SeasonReward reward);
    void StartNewSeason();
    std::optional<Entry> Find(const std::string& generateId) const;

private:
    Reply PointAd(const std::string& id, const Fields& fields);
    Reply Check(const std::string& id, const Fields& fields) const;
    Reply RewardCheck(const std::string& id);
    Reply RateRanking(const std::string& id, const Fields& fields) const;
    // Rows of the entries that pass `filter`, best first by `score`, and the asker's own row.
    Reply Rows(const std::string& id, const std::function<bool(const Entry&)>& filter,
               const std::function<std::int64_t(const Entry&)>& score) const;
    Reply Row(const std::string& id, const Entry& entry, std::int64_t score) const;

    std::map<std::string, Entry> entries_;
    std::map<std::string, SeasonReward> rewards_;
};

}  // namespace testserver
