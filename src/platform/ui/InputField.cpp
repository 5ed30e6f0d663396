/*
 * Holds the text of an entry field, cuts it to the character limit and announces changes and the
 * end of an edit. A click sets the focus and registers the field with the event system; EndEdit,
 * reached from there or from disabling, clears the focus.
 */
#include "platform/ui/InputField.h"

#include "platform/Host.h"
#include "platform/ui/EventSystem.h"

namespace platform::ui {

std::string InputField::Limit(std::string text) const {
    if (characterLimit_ <= 0) return text;
    // Count UTF-8 characters: continuation bytes (10xxxxxx) do not start one.
    int characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        if (characters == characterLimit_) {
            // Cuts only where a character starts, so none is split: with limit 2, "aéb" (4 bytes)
            // is cut at byte 3 and leaves "aé".
            text.resize(i);
            break;
        }
        ++characters;
    }
    return text;
}

int InputField::CharacterCount() const {
    int characters = 0;
    for (const char c : text_)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++characters;
    return characters;
}

std::string InputField::DisplayText() const {
    if (contentType_ == ContentType::Standard) return text_;
    return std::string(static_cast<std::size_t>(CharacterCount()), '*');
}

void InputField::SetText(std::string text) {
    std::string limited = Limit(std::move(text));
    // Compared after the cut, so typing past a full limit raises no event.
    if (limited == text_) return;
    text_ = std::move(limited);
    onValueChanged_.Invoke(text_);
}

void InputField::SetTextWithoutNotify(std::string text) { text_ = Limit(std::move(text)); }

void InputField::EndEdit() {
    if (!focused_) return;
    // Cleared before the event, so a listener that calls EndEdit again does not raise it twice.
    focused_ = false;
    onEndEdit_.Invoke(text_);
}

void InputField::OnPointerClick(const PointerEventData&) {
    if (!IsInteractable()) return;
    // Must come before BeginEdit, whose listeners may ask for EditingField, which reports only a
    // focused field.
    focused_ = true;
    if (Host* host = Host::Current()) host->Ui().BeginEdit(*this);
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    EndEdit();
}

}  // namespace platform::ui
