/*
 * Stores the switch's new value before raising its event, and raises nothing when it is unchanged.
 */
#include "platform/ui/Toggle.h"

namespace platform::ui {

void Toggle::SetIsOn(bool on) {
    if (isOn_ == on) return;
    isOn_ = on;
    onValueChanged_.Invoke(on);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

}  // namespace platform::ui
