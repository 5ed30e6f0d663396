#pragma once

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/ui/Label.h"

// One row of a gacha's chance list: a racket's name and its chance.
class GachaPercentNode : public platform::Component {
public:
    platform::Handle<platform::ui::Label> nameText;
    platform::Handle<platform::ui::Label> percentText;
};
