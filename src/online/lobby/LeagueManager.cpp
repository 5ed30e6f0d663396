/*
 * Finds leagues by rate through the same ThresholdTable lookups that serve the grades. Built-in
 * rows fill an empty table at first use, and SetLeagueMaster puts the server's rows in their
 * place. After ResetStatics the built-in rows apply again until a new list arrives.
 */
#include "online/lobby/LeagueManager.h"

#include <algorithm>

#include "online/lobby/ThresholdTable.h"
#include "platform/Log.h"
#include "platform/StaticState.h"

namespace {

std::vector<LeagueManager::League>& Table() {
    static std::vector<LeagueManager::League> table;
    return table;
}

const bool kStaticsRegistered = platform::StaticState::Register([] { LeagueManager::ResetStatics(); });

std::int32_t RateOf(const LeagueManager::League& l) { return l.rate; }

}  // namespace

const std::vector<LeagueManager::League>& LeagueManager::LeagueMaster() {
    (void)kStaticsRegistered;
    auto& table = Table();
    if (table.empty()) {
        table = {{1, 0, "レギュラー"}, {2, 100, "ブロンズ"}, {3, 500, "シルバー"}, {4, 1500, "ゴールド"}, {5, 2000, "プラチナ"}};
    }
    return table;
}

// Chosen here: a server list that leaves no row (empty, or only nil rows) keeps the table as it
// is, so every lookup has a row to give.
void LeagueManager::SetLeagueMaster(const std::vector<std::shared_ptr<LeagueDateDto>>& list) {
    // Collected apart from the live table, so a list that is turned down has changed nothing.
    std::vector<League> rows;
    for (const auto& dto : list) {
        if (!dto) {
            platform::Log::Error("LeagueManager.SetLeagueMaster: a nil league row is skipped");
            continue;
        }
        // Ids 1, 2, 2 leave two rows, and the order is the one received: nothing is sorted here.
        const bool repeated = std::any_of(rows.begin(), rows.end(), [&](const League& l) { return l.id == dto->league_id; });
        if (repeated) continue;
        rows.push_back(League{dto->league_id, dto->rate, dto->grade_name.value_or(std::string())});
    }
    if (rows.empty()) {
        platform::Log::Error("LeagueManager.SetLeagueMaster: the server sent no league rows; the table is kept");
        (void)LeagueMaster();
        return;
    }
    // References to single rows taken from LeagueMaster earlier are invalid after this.
    Table() = std::move(rows);
}

LeagueManager::League LeagueManager::GetFromRate(std::int32_t rate) { return ThresholdTable::RowFor(LeagueMaster(), rate, RateOf); }

// In the built-in table a rate of 1600 needs 400 more, as the next row starts at 2000.
std::int32_t LeagueManager::GetNextNeedRate(std::int32_t rate) {
    return ThresholdTable::StillNeeded(LeagueMaster(), rate, RateOf);
}

void LeagueManager::GetLeagueRange(std::int32_t row, std::int32_t& minNum, std::int32_t& maxNum, bool& maxLeague) {
    ThresholdTable::Range(LeagueMaster(), row, minNum, maxNum, maxLeague, RateOf, "LeagueManager.GetLeagueRange");
}

void LeagueManager::ResetStatics() { Table().clear(); }
