#pragma once

#include <vector>

#include "app/rackets/RacketSetBase.h"
#include "platform/GameObject.h"

class RacketSelectManager;
class RacketStatusCheck;

// One racket tile of the selection list: shown only for a racket the player owns, with its
// chosen and equipped frames and the effects of its rarity.
class RacketSelectNode : public RacketSetBase {
public:
    int nodeNumber = 0;
    platform::Handle<RacketSelectManager> racketSelectManager;
    platform::Handle<platform::GameObject> selectFrame;
    platform::Handle<platform::GameObject> setFrame;
    platform::Handle<::RacketStatusCheck> racketStatusCheck;
    // By rarity; an entry may be missing (null).
    std::vector<platform::Handle<platform::GameObject>> rarityEffectBack;
    std::vector<platform::Handle<platform::GameObject>> rarityEffectFront;
    bool activeOn = false;

    void SetNodeNumber(int number) { nodeNumber = number; }
    int GetLevel() const { return level; }
    int GetSkillLevel() const { return skillLevel; }

    using RacketSetBase::RacketDataSet;
    void RacketDataSet(const RacketMst& row) override;
    void DataUpdate() override { RacketSetBase::DataUpdate(); }
    // A tap on the tile chooses it.
    void NodeSelect();
    // The details button.
    void RacketStatusCheck();
    void SelectRacketFrame(int chosen, int equipped);
};
