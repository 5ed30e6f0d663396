/*
 * Creates the named child objects that the support dialogs are put together from and leaves their
 * look to UiLookParts. Each builder hangs a new object under the given parent, sizes it in screen
 * shares and returns the part the caller goes on to fill or bind. TextButton is Button plus a
 * caption from the text table.
 */
#include "services/support/SupportUiParts.h"

#include "data/Localization.h"
#include "platform/ui/RectTransform.h"

namespace SupportUiParts {
namespace {

using platform::GameObject;

constexpr float kButtonHeight = 0.06f;
constexpr float kButtonText = 0.026f;

GameObject* Child(const char* name, GameObject& parent) { return GameObject::Create(name, &parent.GetTransform()); }

}  // namespace

DialogParts Dialog(const char* name, GameObject& parent, UiLookParts::Screen s, float width, float height) {
    GameObject* dialog = Child(name, parent);
    dialog->AddComponent<platform::ui::RectTransform>()->SetStretch(true);
    // Both children are made before DialogFrame runs, which is handed the dialog alone. The filter
    // comes first among the siblings, the frame after it.
    Child("Back Filter", *dialog);
    Child("Frame", *dialog);
    GameObject* frame =
        UiLookParts::DialogFrame(*dialog, s, width, height, UiLookParts::kPanelColor, UiLookParts::kFilterColor);
    // The dialog is already off when the caller fills the frame, so a half-built dialog does not
    // appear.
    dialog->SetActive(false);
    return {dialog, frame};
}

// Pass caption to get the label for later text changes; with null the label is still made, but not
// handed back. It takes 95% of the button's width, 0.323 for a button of 0.34.
platform::ui::Button* Button(const char* name, GameObject& parent, UiLookParts::Screen s, float x, float y, float width,
                             platform::ui::Label** caption) {
    GameObject* button = Child(name, parent);
    UiLookParts::Place(*button, s, x, y, width, kButtonHeight);
    UiLookParts::Panel(*button, UiLookParts::kButtonColor);
    platform::ui::Label* label = UiLookParts::Caption(*button, s, 0.0f, 0.0f, width * 0.95f, kButtonText, kWhite);
    if (caption) *caption = label;
    return button->AddComponent<platform::ui::Button>();
}

platform::ui::Button* TextButton(const char* name, GameObject& parent, UiLookParts::Screen s, float x, float y,
                                 float width, const char* key) {
    platform::ui::Label* caption = nullptr;
    platform::ui::Button* button = Button(name, parent, s, x, y, width, &caption);
    Localization::SetLocalizationText(key, caption);
    return button;
}

platform::ui::Label* Line(const char* name, GameObject& parent, UiLookParts::Screen s, float x, float y, float width,
                          float lines, float sizeShare, platform::Color color) {
    GameObject* object = Child(name, parent);
    auto* label = object->AddComponent<platform::ui::Label>();
    // Each line takes 1.4 times the text size, so 2.2 lines at 0.026 give a box about 0.08 tall.
    UiLookParts::Place(*object, s, x, y, width, sizeShare * 1.4f * lines);
    UiLookParts::DressLabel(*label, s, sizeShare, color);
    return label;
}

platform::ui::InputField* InputBox(const char* name, GameObject& parent, UiLookParts::Screen s, float x, float y,
                                   float width, float height) {
    GameObject* object = Child(name, parent);
    UiLookParts::Place(*object, s, x, y, width, height);
    UiLookParts::Panel(*object, kWhite);
    return object->AddComponent<platform::ui::InputField>();
}

}  // namespace SupportUiParts
