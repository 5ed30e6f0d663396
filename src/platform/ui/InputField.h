#pragma once

#include <string>

#include "platform/Event.h"
#include "platform/ui/Selectable.h"

namespace platform::ui {

// A one-line text entry. A click focuses it and makes it the one field being edited (the
// event system's EditingField); typed text arrives through SetText (the keyboard of the
// desktop host or a test); EndEdit drops the focus and raises onEndEdit, as does a press
// anywhere else. A character limit above 0 cuts longer texts (counted in characters, not
// bytes).
class InputField : public Selectable, public PointerClickHandler {
public:
    // A password field keeps its text but is drawn as one "*" per character.
    enum class ContentType { Standard, Password };

    const std::string& Text() const { return text_; }
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    ContentType GetContentType() const { return contentType_; }
    void SetContentType(ContentType type) { contentType_ = type; }
    // What the screen shows of the text: the text itself, or the mask of a password field.
    std::string DisplayText() const;
    // Characters of the text, counted as the limit counts them.
    int CharacterCount() const;

    int CharacterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int limit) { characterLimit_ = limit < 0 ? 0 : limit; }
    bool IsFocused() const { return focused_; }
    void EndEdit();
    Event<const std::string&>& OnValueChanged() { return onValueChanged_; }
    Event<const std::string&>& OnEndEdit() { return onEndEdit_; }
    void OnPointerClick(const PointerEventData& data) override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<InputField>(*this); }

protected:
    void OnDisable() override;

private:
    std::string Limit(std::string text) const;
    std::string text_;
    int characterLimit_ = 0;
    ContentType contentType_ = ContentType::Standard;
    bool focused_ = false;
    Event<const std::string&> onValueChanged_;
    Event<const std::string&> onEndEdit_;
};

}  // namespace platform::ui
