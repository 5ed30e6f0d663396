#pragma once

#include "platform/Component.h"
#include "platform/ui/PointerHandlers.h"

namespace platform::ui {

// Base of the controls a player presses. A control refuses presses when it is not interactable
// itself or under a group that is not; being hidden or covered is the event routing's part.
class Selectable : public Component, public PointerDownHandler, public PointerUpHandler {
public:
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    // Interactable, active and enabled, and no group above turns it off.
    bool IsInteractable() const;
    // Held down by the pointer now.
    bool IsPressed() const { return pressed_; }

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;

protected:
    void OnDisable() override { pressed_ = false; }

private:
    bool interactable_ = true;
    bool pressed_ = false;
};

}  // namespace platform::ui
