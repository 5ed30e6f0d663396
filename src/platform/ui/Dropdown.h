#pragma once

#include <string>
#include <vector>

#include "platform/Event.h"
#include "platform/ui/Selectable.h"

namespace platform::ui {

// A choice among texts. A click opens or closes the list; Choose picks an entry of the open
// list. The value is kept inside the options (0 when there are none).
class Dropdown : public Selectable, public PointerClickHandler {
public:
    const std::vector<std::string>& Options() const { return options_; }
    void SetOptions(std::vector<std::string> options);
    void AddOptions(const std::vector<std::string>& options);
    void ClearOptions();
    int Value() const { return value_; }
    void SetValue(int value);
    void SetValueWithoutNotify(int value) { value_ = Clamp(value); }
    // The text of the chosen entry, empty without options.
    std::string CaptionText() const;
    bool IsExpanded() const { return expanded_; }
    // Picks an entry of the open list (ignored when closed or not interactable) and closes it.
    void Choose(int index);
    // How far the open list is scrolled, in entries from its first: a renderer that shows only
    // part of a long list keeps it here. Opening the list scrolls it to the chosen entry.
    float ListScroll() const { return listScroll_; }
    void SetListScroll(float entries) { listScroll_ = entries; }
    Event<int>& OnValueChanged() { return onValueChanged_; }
    void OnPointerClick(const PointerEventData& data) override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Dropdown>(*this); }

protected:
    void OnDisable() override;

private:
    int Clamp(int value) const;
    std::vector<std::string> options_;
    int value_ = 0;
    bool expanded_ = false;
    float listScroll_ = 0.0f;
    Event<int> onValueChanged_;
};

}  // namespace platform::ui
