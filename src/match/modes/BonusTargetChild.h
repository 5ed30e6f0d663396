#pragma once

#include "platform/Animator.h"
#include "platform/Component.h"
#include "platform/Coroutine.h"
#include "platform/Object.h"
#include "platform/ui/Picture.h"

class BonusTargetParent;

// One kind of bonus-stage target: its picture, its appear and vanish animation and the points
// a hit scores. A target shows exactly one of its kinds.
class BonusTargetChild : public platform::CopyableComponent<BonusTargetChild> {
public:
    // ---- scene data, in declaration order ----
    int getScore = 1;
    platform::Handle<BonusTargetParent> parent;
    platform::Handle<platform::Animator> targetAnimator;  // bool parameter "vanish"
    platform::Handle<platform::ui::Picture> targetImage;

    platform::Animator* TargetAnimator() const { return targetAnimator.Get(); }
    // The hit radius: half the picture's local scale on x (0 without a picture).
    float GetTargetSize() const;

    // Plays the vanish animation; once it has left the state it was in, the parent is removed.
    void VanishSet();

private:
    platform::Coroutine VanishEnd();
};
