#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "online/lobby/LeagueDateDto.h"

// Leagues by online rate: five rows built in, replaced by the list the server sends with the
// online user data. The table keeps the order its rows were given in.
class LeagueManager {
public:
    struct League {
        std::int32_t id = 0;    // from 1; the league's icon is numbered id - 1
        std::int32_t rate = 0;  // the least rate for the league
        std::string gradeName;  // the league's name
    };

    static const std::vector<League>& LeagueMaster();

    // Replaces the table with the server's rows, keeping the first of rows with the same id.
    static void SetLeagueMaster(const std::vector<std::shared_ptr<LeagueDateDto>>& list);
    static League GetFromRate(std::int32_t rate);
    // Rate still needed for the next league; 0 in the top league.
    static std::int32_t GetNextNeedRate(std::int32_t rate);
    // The rate range of table row `row` (league id - 1): maxNum is 0 and maxLeague true for the
    // last row.
    static void GetLeagueRange(std::int32_t row, std::int32_t& minNum, std::int32_t& maxNum, bool& maxLeague);

    static void ResetStatics();
};
