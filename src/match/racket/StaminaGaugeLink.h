#pragma once

#include "platform/Component.h"

// What a racket feeds its side's stamina bar. The gauge component implements it; hiding the
// gauge hides its object.
class StaminaGaugeLink : public platform::Component {
public:
    virtual void MaxStaminaSet(float max) = 0;
    virtual void NowStaminaSet(float now, int colorType) = 0;
    virtual void SoonGaugeSet(float now) = 0;
    virtual void StaminaGaugeUpdate() = 0;
    virtual void RecoveryMaxMeterSet(float percent) = 0;
    virtual void GameEndSet() = 0;
};
