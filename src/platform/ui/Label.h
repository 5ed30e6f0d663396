#pragma once

#include <string>

#include "platform/ui/Graphic.h"

namespace platform::ui {

// A text label. Labels do not catch presses unless made raycast targets.
class Label : public CopyableComponent<Label, Graphic> {
public:
    Label() { SetRaycastTarget(false); }
    const std::string& Text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    int FontSize() const { return fontSize_; }
    void SetFontSize(int size) { fontSize_ = size; }
    const std::string& Font() const { return font_; }
    void SetFont(std::string font) { font_ = std::move(font); }

private:
    std::string text_;
    int fontSize_ = 14;
    std::string font_;
};

}  // namespace platform::ui
