/*
 * Fills the slots of a multiple draw's result with a picture, a details trigger and rarity
 * effects, matching ids to slots by position. While doing so it finds the highest rarity, which it
 * passes to Present at the end.
 */
#include "app/shop/ElevenGachaPlayAnimation.h"

#include <algorithm>

#include "app/rackets/RacketStatusCheck.h"
#include "data/ModelInfomation.h"
#include "data/MstData.h"

void ElevenGachaPlayAnimation::GachaPlaySet(const std::vector<int>& racketIds, bool oneMore) {
    const auto& rows = MstData::RacketMsts();
    const ModelInfomation* catalogue = ModelInfomation::Instance();
    int highest = 0;
    for (std::size_t k = 0; k < racketIds.size(); ++k) {
        const int id = racketIds[k];
        const int number = MstData::RacketMstNumberFromId(id);
        // An id that has no row counts as rarity 0, so it can't raise the highest.
        const int rarity = number >= 0 && number < static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(number)].rarity : 0;
        highest = std::max(highest, rarity);
        for (const ElevenRacketEffectSet& set : elevenRacketEffectSets) {
            // Each list is checked against its own length, so an id beyond the slots is not shown
            // but still counts towards the highest rarity.
            if (k < set.rarityEffects.size()) set.rarityEffects[k].ParticleSet(rarity);
        }
        if (k < resultRacketIcons.size()) {
            if (auto* icon = resultRacketIcons[k].Get(); icon && catalogue) icon->SetSprite(catalogue->GetRacketSprite(id));
        }
        if (k < racketStatusCheck.size()) {
            if (auto* check = racketStatusCheck[k].Get()) check->Initialize(id);
        }
    }
    Present(highest, oneMore);
}
