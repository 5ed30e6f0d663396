/*
 * Keeps a chosen index valid against a changing list of texts and runs the list's open state. A
 * click toggles the list, while Choose closes it and hands the index to SetValue, the one place
 * that raises the change event.
 */
#include "platform/ui/Dropdown.h"

#include <algorithm>

namespace platform::ui {

int Dropdown::Clamp(int value) const {
    if (options_.empty()) return 0;
    return std::clamp(value, 0, static_cast<int>(options_.size()) - 1);
}

void Dropdown::SetOptions(std::vector<std::string> options) {
    options_ = std::move(options);
    // The index is kept, not the text: index 5 becomes 2 when three options are set, and no event
    // tells of it.
    value_ = Clamp(value_);
}

void Dropdown::AddOptions(const std::vector<std::string>& options) {
    options_.insert(options_.end(), options.begin(), options.end());
}

void Dropdown::ClearOptions() {
    options_.clear();
    value_ = 0;
}

void Dropdown::SetValue(int value) {
    int v = Clamp(value);
    // Compared after clamping, so with three options and value 2, SetValue(9) raises nothing.
    if (v == value_) return;
    value_ = v;
    onValueChanged_.Invoke(v);
}

std::string Dropdown::CaptionText() const {
    return options_.empty() ? std::string() : options_[static_cast<std::size_t>(value_)];
}

void Dropdown::Choose(int index) {
    if (!expanded_ || !IsInteractable()) return;
    // Closed before SetValue, so listeners find the list already closed, and picking the current
    // entry still closes it.
    expanded_ = false;
    SetValue(index);
}

void Dropdown::OnPointerClick(const PointerEventData&) {
    if (!IsInteractable()) return;
    expanded_ = !expanded_;
    if (expanded_) listScroll_ = static_cast<float>(value_);
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    expanded_ = false;
}

}  // namespace platform::ui
