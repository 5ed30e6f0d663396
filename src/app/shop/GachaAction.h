#pragma once

#include <vector>

#include "data/GachaMst.h"
#include "platform/Component.h"

// The draw of the gacha section: one racket at a time from a pool, uniformly among the
// rackets that the copies already owned and those drawn in the same purchase keep below the
// top skill level.
class GachaAction : public platform::Component {
public:
    const GachaMst* gachaMst = nullptr;
    std::vector<int> getRacketIds;

    // One draw against the ids drawn so far in the purchase: a racket id, or 0 when none can
    // be drawn.
    int GachaStart(const GachaMst& row, const std::vector<int>& drawn);
    // The pool's ids, in pool order, that one more draw may give.
    static std::vector<int> Candidates(const GachaMst& row, const std::vector<int>& drawn);
};
