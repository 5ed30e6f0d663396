#pragma once

#include "platform/Component.h"
#include "platform/Object.h"

class ATTManager;

// The first scene's start: the title music, the consent step, then the main scene. A failing
// step is logged and the main scene loads all the same.
class ATTFirst : public platform::Component {
public:
    platform::Handle<ATTManager> attManager;

protected:
    void Awake() override;
};
