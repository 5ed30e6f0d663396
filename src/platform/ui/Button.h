#pragma once

#include "platform/Event.h"
#include "platform/ui/Selectable.h"

namespace platform::ui {

// A push button: a click (press and release over it) raises onClick while it is interactable.
class Button : public Selectable, public PointerClickHandler {
public:
    Event<>& OnClick() { return onClick_; }
    void OnPointerClick(const PointerEventData& data) override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Button>(*this); }

private:
    Event<> onClick_;
};

}  // namespace platform::ui
