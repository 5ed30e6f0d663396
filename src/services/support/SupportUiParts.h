#pragma once

#include <string>

#include "match/look/UiLookParts.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"

// The pieces the support dialogs (review prompt, rating dialog, contact panel) are made of:
// a dialog that dims the screen behind its panel, captioned buttons, text lines and an input
// box, each placed at shares of the screen from its parent's centre.
namespace SupportUiParts {

inline constexpr platform::Color kInk{0.12f, 0.12f, 0.14f, 1.0f};
inline constexpr platform::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr platform::Color kErrorInk{0.85f, 0.15f, 0.15f, 1.0f};

// A hidden dialog named name under parent: the "Back Filter" that dims (and holds presses on)
// everything behind it and the "Frame" panel of the given size, which holds its content.
struct DialogParts {
    platform::GameObject* dialog;
    platform::GameObject* frame;
};
DialogParts Dialog(const char* name, platform::GameObject& parent, UiLookParts::Screen s, float width, float height);
// A button with a caption label; the caption's text is the caller's (see Caption).
platform::ui::Button* Button(const char* name, platform::GameObject& parent, UiLookParts::Screen s, float x, float y,
                             float width, platform::ui::Label** caption = nullptr);
// A button whose caption comes from the text table.
platform::ui::Button* TextButton(const char* name, platform::GameObject& parent, UiLookParts::Screen s, float x, float y,
                                 float width, const char* key);
// A text line named name, lines tall, in the panel's dark ink.
platform::ui::Label* Line(const char* name, platform::GameObject& parent, UiLookParts::Screen s, float x, float y,
                          float width, float lines, float sizeShare = 0.026f, platform::Color color = kInk);
// A white box that takes typed text.
platform::ui::InputField* InputBox(const char* name, platform::GameObject& parent, UiLookParts::Screen s, float x,
                                   float y, float width, float height);

// Runs action on the owner at each press, while the owner lives.
template <typename Owner, typename F>
void OnClick(platform::ui::Button* button, Owner* owner, F action) {
    platform::Handle<Owner> self = owner;
    button->OnClick().AddListener([self, action] {
        if (Owner* o = self.Get()) action(*o);
    });
}

}  // namespace SupportUiParts
