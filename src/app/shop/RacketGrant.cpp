/*
 * Reads and writes racket levels in SaveData, which holds all the state used here.
 */
#include "app/shop/RacketGrant.h"

#include <algorithm>

#include "data/SaveData.h"

namespace RacketGrant {

int Give(int racketId) {
    if (SaveData::GetRacketLevel(racketId) <= 0) {
        SaveData::SetRacketLevel(racketId, 1);
        SaveData::SetRacketSkillLevel(racketId, 1);
        return 1;
    }
    // The clamp keeps the result in 1 to 10: a stored 10 becomes 11 and is cut back to 10.
    const int skill = std::clamp(SaveData::GetRacketSkillLevel(racketId) + 1, 1, MaxSkillLevel);
    SaveData::SetRacketSkillLevel(racketId, skill);
    return skill;
}

bool BelowMax(int racketId) { return SaveData::GetRacketSkillLevel(racketId) < MaxSkillLevel; }

}  // namespace RacketGrant
