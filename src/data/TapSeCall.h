#pragma once

#include "data/SoundName.h"
#include "platform/Component.h"
#include "platform/ui/PointerHandlers.h"

// Plays an effect when its object is clicked; with once set, only on the first click.
class TapSeCall : public platform::CopyableComponent<TapSeCall>, public platform::ui::PointerClickHandler {
public:
    SoundName::Se se = static_cast<SoundName::Se>(SoundName::None);
    bool reset = false;  // the editor's clear switch; nothing at run time
    bool once = false;
    bool called = false;

    void OnPointerClick(const platform::ui::PointerEventData& data) override;
};
