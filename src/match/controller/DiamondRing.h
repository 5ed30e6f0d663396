#pragma once

#include "platform/Component.h"
#include "platform/Coroutine.h"

class GameController;
namespace platform {
class Animator;
class Transform;
}  // namespace platform

// A diamond ring floating over the court in a free battle. A shot of the player that passes
// through it pays the ring's diamonds into the wallet; the ring then plays its collect
// animation and goes. The match controller places rings and runs their hit test.
class DiamondRing : public platform::CopyableComponent<DiamondRing> {
public:
    // Names of the ring's children that hold its two animations, so a copy finds its own.
    static constexpr const char* GetRingAnimationName = "GetRingAnimation";
    static constexpr const char* RingVanishAnimationName = "RingVanishAnimation";
    // The shuttle collects the ring within these distances of its centre.
    static constexpr float kHitDepth = 0.3f;
    static constexpr float kHitWidth = 0.5f;
    static constexpr float kHitHeight = 0.5f;

    int getDiamondCount = 50;
    GameController* gameController = nullptr;
    // The shuttle's transform.
    platform::Transform* shuttle = nullptr;
    platform::Animator* getRingAnimation = nullptr;
    platform::Animator* ringVanishAnimation = nullptr;
    bool getDiamondCheck = false;

    // Draws the ring's diamonds from the server-set range.
    void Initialize();
    void HitCheckUpdate();
    void GetDiamond();
    // Finds the two animations among this ring's own children (a copy keeps the template's).
    void BindAnimations();
    // The diamonds of a ring for the server-set range lo..hi: a negative bound counts as 0;
    // with hi above lo any value from lo to hi, otherwise lo or lo + 1.
    static int DrawDiamondCount(int lo, int hi);

private:
    platform::Coroutine GetDiamondAction();
};
