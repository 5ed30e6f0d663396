#pragma once

#include "platform/Event.h"
#include "platform/ui/Selectable.h"

namespace platform::ui {

// An on/off switch: a click flips it and raises onValueChanged with the new value.
class Toggle : public Selectable, public PointerClickHandler {
public:
    bool IsOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on) { isOn_ = on; }
    Event<bool>& OnValueChanged() { return onValueChanged_; }
    void OnPointerClick(const PointerEventData& data) override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Toggle>(*this); }

private:
    bool isOn_ = false;
    Event<bool> onValueChanged_;
};

}  // namespace platform::ui
