#pragma once

#include "platform/ui/Graphic.h"

// An invisible area that still catches presses (to make a control's touch area bigger): a
// graphic whose mesh is emptied after it is built, so it draws nothing.
class ButtonExpansion : public platform::CopyableComponent<ButtonExpansion, platform::ui::Graphic> {
public:
    int VertexCount() const override { return 0; }
};
