#pragma once

#include "platform/Component.h"

// What the court gimmicks need of the match's shuttle: where it is (its object's position)
// and the speed change a speed target gives it. The shuttle component implements it.
class GimmickShuttleLink : public platform::Component {
public:
    // Faster (speedUp) or slower for the rest of the rally.
    virtual void MoveSpeedChange(bool speedUp) = 0;
};
