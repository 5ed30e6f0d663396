#pragma once

#include <memory>

#include "match/modes/GimmickBase.h"
#include "platform/Animator.h"
#include "platform/Object.h"

// A speed target: the shuttle passing it flies faster for the rest of the rally, or, for
// about one target in ten, slower. Each look (faster, slower) has its own animation.
class ShuttleChangeGimmick : public GimmickBase {
public:
    bool isSpeedUp = true;
    int downPercent = 10;  // percent chance of a slowing target
    platform::Handle<platform::Animator> speedUp;
    platform::Handle<platform::Animator> speedDown;
    bool hitCheck = false;

    std::unique_ptr<platform::Component> Clone() const override { return CloneAs<ShuttleChangeGimmick>(); }

    void ShuttleChangeGimmickSet(GimmickManager* manager, Shuttle* targetShuttle);
    void GimmickUpdate() override;
    void ShuttleHitAction() override;

protected:
    void Awake() override;
};
