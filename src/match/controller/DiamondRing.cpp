/*
 * Pays out a ring's diamonds once when the shuttle enters the box around it, then removes the
 * ring. BindAnimations has to run before Initialize, which draws the amount and switches both
 * animators off. HitCheckUpdate is then polled from outside, and a hit leads through GetDiamond to
 * a coroutine that destroys the object.
 */
#include "match/controller/DiamondRing.h"

#include <algorithm>
#include <cmath>

#include "data/SaveData.h"
#include "data/ServerSave.h"
#include "data/WaitForAnimation.h"
#include "match/controller/GameController.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/Services.h"
#include "platform/Transform.h"

namespace {

platform::Animator* ChildAnimator(platform::Transform& root, const char* name) {
    platform::Transform* child = root.Find(name);
    return child ? child->GetGameObject().GetComponent<platform::Animator>() : nullptr;
}

void SetAnimationsEnabled(DiamondRing& ring, bool enabled) {
    if (ring.getRingAnimation) ring.getRingAnimation->SetEnabled(enabled);
    if (ring.ringVanishAnimation) ring.ringVanishAnimation->SetEnabled(enabled);
}

}  // namespace

int DiamondRing::DrawDiamondCount(int lo, int hi) {
    // The range is set on the server: a negative bound would take diamonds from the wallet.
    lo = std::max(lo, 0);
    // Both bounds are clamped before they are compared: -2..3 draws from 0 to 3, while -3..-1
    // becomes 0..0 and gives 0 or 1.
    hi = std::max(hi, 0);
    platform::RandomSource& random = platform::Services::Random();
    if (hi > lo) return random.RangeInclusive(lo, hi);
    return lo + random.Range(0, 2);
}

void DiamondRing::BindAnimations() {
    getRingAnimation = ChildAnimator(GetTransform(), GetRingAnimationName);
    ringVanishAnimation = ChildAnimator(GetTransform(), RingVanishAnimationName);
}

void DiamondRing::Initialize() {
    getDiamondCount = DrawDiamondCount(ServerSave::DiamondRingMinGetDiamont(), ServerSave::DiamondRingMaxGetDiamont());
    // Animators that are still unbound are skipped here, so they would keep whatever state they
    // had.
    SetAnimationsEnabled(*this, false);
    getDiamondCheck = false;
}

void DiamondRing::HitCheckUpdate() {
    if (getDiamondCheck || !shuttle) return;
    const platform::Vector3 d = shuttle->Position() - GetTransform().Position();
    if (std::fabs(d.z) <= kHitDepth && std::fabs(d.x) <= kHitWidth && std::fabs(d.y) <= kHitHeight) {
        // Set before paying, because the ring lives on while its animation plays and later polls
        // must not pay again.
        getDiamondCheck = true;
        GetDiamond();
    }
}

void DiamondRing::GetDiamond() {
    SaveData::DiamondAdd(getDiamondCount);
    if (gameController) gameController->SetGetDiamondAdd(getDiamondCount);
    SetAnimationsEnabled(*this, true);
    StartCoroutine(GetDiamondAction());
}

platform::Coroutine DiamondRing::GetDiamondAction() {
    co_await WaitForAnimation(getRingAnimation, 0);
    platform::Object::Destroy(&GetGameObject());
}
