#pragma once

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/ui/PointerHandlers.h"

// Raises the scene's events when a pointer goes down and up on its control.
class TapCheck : public platform::CopyableComponent<TapCheck>,
                 public platform::ui::PointerDownHandler,
                 public platform::ui::PointerUpHandler {
public:
    platform::Event<> pointerDown;
    platform::Event<> pointerUp;

    void OnPointerDown(const platform::ui::PointerEventData&) override { pointerDown.Invoke(); }
    void OnPointerUp(const platform::ui::PointerEventData&) override { pointerUp.Invoke(); }
};
