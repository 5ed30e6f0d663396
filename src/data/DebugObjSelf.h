#pragma once

#include "platform/Component.h"

// Marks a debug-only object: it shows only while the game's debug switch
// (GameController::IsDebug) is on when it starts, and the switch is off in the product, so
// such objects stay hidden.
class DebugObjSelf : public platform::CopyableComponent<DebugObjSelf> {
protected:
    void Start() override;
};
