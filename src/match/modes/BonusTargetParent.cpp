/*
 * Runs one target from its setup to its replacement. Setup shows the chosen kind and holds the
 * movement back until the appear animation is over, while the hit test already runs each frame.
 * The first hit latches getScoreCheck, stops the movement, adds the points and starts the vanish
 * animation. When that ends, the shown kind calls DestroySet, which after a short delay has the
 * manager refill the slot and then destroys this object.
 */
#include "match/modes/BonusTargetParent.h"

#include <algorithm>
#include <cmath>

#include "data/WaitForAnimation.h"
#include "match/modes/BonusMatchLink.h"
#include "match/modes/BonusModePlayManager.h"
#include "match/modes/BonusTargetChild.h"
#include "match/controller/CopiedTreePart.h"
#include "match/shuttle/Shuttle.h"
#include "platform/GameObject.h"

void BonusTargetParent::TakeCopiedParts(const BonusTargetParent& original) {
    const platform::GameObject& from = original.GetGameObject();
    platform::GameObject& to = GetGameObject();
    moveAnimator = CopiedTreePart(from, to, original.moveAnimator);
    bonusTargetChildren.clear();
    for (const auto& originalChild : original.bonusTargetChildren) {
        // Every handle still points into the template's tree here, so each one is swapped for its
        // counterpart in the copy. Without this the copy would animate and hide the template's
        // parts.
        platform::Handle<BonusTargetChild> child = CopiedTreePart(from, to, originalChild);
        if (child && originalChild) {
            child->parent = this;
            child->targetAnimator = CopiedTreePart(from, to, originalChild->targetAnimator);
            child->targetImage = CopiedTreePart(from, to, originalChild->targetImage);
        }
        // A part with no counterpart is pushed too, so an index still means the same kind as in
        // the template.
        bonusTargetChildren.push_back(child);
    }
}

void BonusTargetParent::BonusTargetSet(int num, int type) {
    GetGameObject().SetActive(true);
    number = num;
    scoreType = type;
    if (bonusTargetChildren.empty()) {
        // With no kinds there is nothing to show or hit, so the target goes without asking the
        // manager for a replacement.
        platform::Object::Destroy(&GetGameObject());
        return;
    }
    for (const auto& child : bonusTargetChildren)
        if (child) child->GetGameObject().SetActive(false);
    const int last = static_cast<int>(bonusTargetChildren.size()) - 1;
    // The kind is used as an index and held in range: with three kinds, type 3 shows the last one,
    // index 2.
    nowTarget = bonusTargetChildren[std::clamp(type, 0, last)];
    if (nowTarget) nowTarget->GetGameObject().SetActive(true);
    if (moveAnimator) moveAnimator->SetEnabled(false);
    StartCoroutine(MoveStartWait());
    checkStart = true;
}

platform::Coroutine BonusTargetParent::MoveStartWait() {
    co_await WaitForAnimation(nowTarget ? nowTarget->TargetAnimator() : nullptr, 0);
    // A target hit while it was still appearing stays where it was hit while it vanishes.
    if (getScoreCheck) co_return;
    if (platform::Animator* move = moveAnimator.Get()) {
        move->SetEnabled(true);
        // Kind 0 moves at normal speed and kind 3 at 1 + 0.05 × 3 = 1.15 times that.
        move->SetSpeed(1.0f + kSpeedPerKind * static_cast<float>(scoreType));
    }
}

bool BonusTargetParent::ShuttleInside() const {
    if (!shuttle || !nowTarget) return false;
    // The path moves the animator's object and not this root, so the distance is measured from
    // there when it exists.
    const platform::Transform& mover = moveAnimator ? moveAnimator->GetTransform() : GetTransform();
    const platform::Vector3 d = shuttle->GetTransform().Position() - mover.Position();
    const float radius = nowTarget->GetTargetSize();
    // The test is a box, not a circle: a picture scaled to 0.8 accepts up to 0.4 on x and on y
    // separately.
    return std::fabs(d.z) <= kHitDepth && std::fabs(d.x) <= radius && std::fabs(d.y) <= radius;
}

void BonusTargetParent::Update() {
    if (!checkStart || getScoreCheck) return;
    if (!gameController || !gameController->NowHitIsPlayer1()) return;
    // Only a shot in flight scores: a shuttle lying on the court after the player's shot, or
    // placed for the next serve, is no hit.
    if (!shuttle || !shuttle->MoveCheck()) return;
    if (!ShuttleInside()) return;
    getScoreCheck = true;
    Vanish();
}

void BonusTargetParent::Vanish() {
    if (moveAnimator) moveAnimator->SetEnabled(false);
    BonusTargetChild* shown = nowTarget.Get();
    if (bonusModeManager && shown) bonusModeManager->nowScore += shown->getScore;
    // The shown kind calls DestroySet when its animation ends; with no kind shown, nothing would,
    // so the removal starts here.
    if (shown) {
        shown->VanishSet();
    } else {
        DestroySet();
    }
}

void BonusTargetParent::DestroySet() { StartCoroutine(DestroyWait()); }

platform::Coroutine BonusTargetParent::DestroyWait() {
    co_await platform::WaitForSeconds{kDestroyWait};
    // The refill passes this target's slot number, so the slot's entry already refers to the new
    // target when this one is destroyed.
    if (bonusModeManager) bonusModeManager->VanishIns(number);
    platform::Object::Destroy(&GetGameObject());
}
