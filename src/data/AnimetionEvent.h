#pragma once

#include <string_view>

#include "platform/Component.h"

// Lets an animation change scene: its "TitleScene" event goes to the title screen behind the
// fade cover.
class AnimetionEvent : public platform::CopyableComponent<AnimetionEvent> {
public:
    void TitleScene();
    void OnAnimationEvent(std::string_view functionName) override;
};
