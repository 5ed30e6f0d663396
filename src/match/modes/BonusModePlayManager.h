#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Coroutine.h"
#include "platform/Object.h"

class BonusTargetParent;

// The bonus stage's targets and score: a fixed number of slots, each always holding one live
// target copied from a hidden template, and the points scored so far.
class BonusModePlayManager : public platform::Component {
public:
    // Where each slot's target is placed before it starts along its path.
    static constexpr float kSlotHeights[] = {-1.0f, -0.4f};

    // ---- scene data and state, in declaration order ----
    int nowScore = 0;
    platform::Handle<BonusTargetParent> bonusTargetParentOriginal;
    std::vector<platform::Handle<BonusTargetParent>> bonusTargetParents;
    int maxTargetCount = 2;

    // Shows the stage and fills every slot.
    void BonusModeStartSet();
    // Adds a new target for a slot at the end of the list.
    void StartIns(int num);
    // Replaces a slot's target with a new one.
    void VanishIns(int num);
    // Copies the template into the slot; the copy is set up one frame later.
    BonusTargetParent* InsTarget(int num, int scoreType);
    // The kind drawn for a slot: 0 or 1 for slot 0, 2 or 3 for slot 1.
    int GetScoreType(int num);

private:
    platform::Coroutine TargetSetWait(platform::Handle<BonusTargetParent> clone, int num, int scoreType);
};
