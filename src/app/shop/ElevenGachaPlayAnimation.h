#pragma once

#include <vector>

#include "app/shop/GachaPlayAnimation.h"
#include "data/EffeSet.h"

// One row of rarity effects of the eleven result: one effect record per slot.
struct ElevenRacketEffectSet {
    std::vector<EffeSet> rarityEffects;
};

// The result of an eleven draw: a picture, a details trigger and effects per slot, and the
// rarity objects of the rarest racket drawn.
class ElevenGachaPlayAnimation : public GachaResultBase {
public:
    std::vector<platform::Handle<RacketStatusCheck>> racketStatusCheck;
    std::vector<platform::Handle<platform::ui::Picture>> resultRacketIcons;
    std::vector<ElevenRacketEffectSet> elevenRacketEffectSets;

    void GachaPlaySet(const std::vector<int>& racketIds, bool oneMore);
};
