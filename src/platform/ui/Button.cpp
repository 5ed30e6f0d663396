/*
 * Turns a routed click into the button's event, and drops it while the button is not interactable.
 */
#include "platform/ui/Button.h"

namespace platform::ui {

void Button::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) onClick_.Invoke();
}

}  // namespace platform::ui
