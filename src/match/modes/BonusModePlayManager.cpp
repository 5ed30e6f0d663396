/*
 * Keeps the bonus stage stocked with targets by cloning one hidden template. Starting the stage
 * appends a clone for each slot in order, so on an empty list a slot's number is also its index. A
 * target that is going away calls back with that number, and a fresh clone takes over its entry.
 * Each clone is placed at once but gets its slot and kind a frame later.
 */
#include "match/modes/BonusModePlayManager.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "match/modes/BonusTargetParent.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Services.h"

void BonusModePlayManager::BonusModeStartSet() {
    GetGameObject().SetActive(true);
    if (bonusTargetParentOriginal) bonusTargetParentOriginal->GetGameObject().SetActive(false);
    for (int i = 0; i < maxTargetCount; ++i) StartIns(i);
}

// The upper bound of the draw is exclusive: slot 1 gives 2 + 0 or 2 + 1, and any other slot gives
// 0 or 1.
int BonusModePlayManager::GetScoreType(int num) {
    return (num == 1 ? 2 : 0) + platform::Services::Random().Range(0, 2);
}

void BonusModePlayManager::StartIns(int num) { bonusTargetParents.emplace_back(InsTarget(num, GetScoreType(num))); }

void BonusModePlayManager::VanishIns(int num) {
    BonusTargetParent* target = InsTarget(num, GetScoreType(num));
    if (num >= 0 && num < static_cast<int>(bonusTargetParents.size())) {
        // Overwriting in place keeps the other slots' indices valid. If the copy failed, the slot
        // holds an empty handle.
        bonusTargetParents[num] = target;
    } else {
        platform::Log::Error("BonusModePlayManager: no slot " + std::to_string(num) + " to refill");
    }
}

BonusTargetParent* BonusModePlayManager::InsTarget(int num, int scoreType) {
    BonusTargetParent* original = bonusTargetParentOriginal.Get();
    if (!original) {
        platform::Log::Error("BonusModePlayManager: the scene has no target template");
        return nullptr;
    }
    platform::GameObject& source = original->GetGameObject();
    platform::GameObject* copy = platform::Object::Instantiate(&source, source.GetTransform().Parent());
    BonusTargetParent* clone = copy ? copy->GetComponent<BonusTargetParent>() : nullptr;
    if (!clone) {
        platform::Log::Error("BonusModePlayManager: the copy of the target template has no target");
        return nullptr;
    }
    clone->TakeCopiedParts(*original);
    // Slots beyond the placed ones start where the last placed one does.
    constexpr int kPlaced = static_cast<int>(std::size(kSlotHeights));
    // Placed while setup is still pending. The clamp keeps the table lookup in range: slot 5
    // becomes index 1 and starts at -0.4.
    copy->GetTransform().SetPosition({0.0f, kSlotHeights[std::clamp(num, 0, kPlaced - 1)], 0.0f});
    copy->GetTransform().SetLocalScale(source.GetTransform().LocalScale());
    copy->SetActive(true);
    StartCoroutine(TargetSetWait(clone, num, scoreType));
    return clone;
}

// Takes a handle, not a raw pointer, so a clone destroyed during the waited frame reads as null
// and is skipped.
platform::Coroutine BonusModePlayManager::TargetSetWait(platform::Handle<BonusTargetParent> clone, int num,
                                                        int scoreType) {
    co_await platform::NextFrame{};
    if (BonusTargetParent* target = clone.Get()) target->BonusTargetSet(num, scoreType);
}
