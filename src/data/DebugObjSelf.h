#pragma once

#include "platform/Component.h"

// Marks a debug-only object: it shows only while the game's debug switch is on, and the
// switch is off in every build, so such objects stay hidden.
class DebugObjSelf : public platform::CopyableComponent<DebugObjSelf> {
public:
    // The match controller's debug switch; off.
    static constexpr bool IsDebug = false;

protected:
    void Start() override;
};
