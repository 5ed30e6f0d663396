#pragma once

#include <vector>

#include "platform/Animator.h"
#include "platform/Component.h"
#include "platform/Coroutine.h"
#include "platform/Object.h"

class BonusMatchLink;
class BonusModePlayManager;
class BonusTargetChild;
class Shuttle;

// One live bonus-stage target in its slot: it shows one kind, moves along its path once the
// kind's appear animation has played, and scores when the player's shot passes through it.
// Its hit test runs on its own frame callback, beside the match controller's step.
class BonusTargetParent : public platform::CopyableComponent<BonusTargetParent> {
public:
    // Half depth of the hit box across the plane of the target.
    static constexpr float kHitDepth = 0.3f;
    // How much faster each kind moves along its path.
    static constexpr float kSpeedPerKind = 0.05f;
    static constexpr float kDestroyWait = 0.1f;

    // ---- scene data and state, in declaration order ----
    BonusModePlayManager* bonusModeManager = nullptr;
    BonusMatchLink* gameController = nullptr;
    Shuttle* shuttle = nullptr;
    platform::Handle<platform::Animator> moveAnimator;
    std::vector<platform::Handle<BonusTargetChild>> bonusTargetChildren;
    int number = 0;
    platform::Handle<BonusTargetChild> nowTarget;
    bool checkStart = false;
    bool getScoreCheck = false;
    int scoreType = 0;

    // Sets a new target up in its slot with its kind.
    void BonusTargetSet(int num, int type);
    // The target was hit: it stops, scores its points and vanishes.
    void Vanish();
    // Starts the removal: the slot gets a new target and this one goes.
    void DestroySet();

    // A copy of a template keeps the template's references; this points the copy's parts
    // (the movement, the kinds and their pictures) at its own tree.
    void TakeCopiedParts(const BonusTargetParent& original);

protected:
    void Update() override;

private:
    platform::Coroutine MoveStartWait();
    platform::Coroutine DestroyWait();
    bool ShuttleInside() const;
};
