/*
 * Picks one racket at a time from a pool, leaving the stored data unchanged. The caller adds each
 * result to drawn before asking for the next.
 */
#include "app/shop/GachaAction.h"

#include <algorithm>

#include "app/shop/RacketGrant.h"
#include "data/SaveData.h"
#include "platform/Services.h"

std::vector<int> GachaAction::Candidates(const GachaMst& row, const std::vector<int>& drawn) {
    std::vector<int> ids;
    for (int id : row.racketIds) {
        // If the top level were 5, a racket at level 3 could be drawn twice more in one purchase.
        const auto already = static_cast<int>(std::count(drawn.begin(), drawn.end(), id));
        if (already + SaveData::GetRacketSkillLevel(id) < RacketGrant::MaxSkillLevel) ids.push_back(id);
    }
    return ids;
}

int GachaAction::GachaStart(const GachaMst& row, const std::vector<int>& drawn) {
    gachaMst = &row;
    getRacketIds = Candidates(row, drawn);
    if (getRacketIds.empty()) return 0;
    const int index = platform::Services::Random().Range(0, static_cast<int>(getRacketIds.size()));
    return getRacketIds[static_cast<std::size_t>(index)];
}
