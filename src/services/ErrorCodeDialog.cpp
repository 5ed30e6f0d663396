/*
 * Builds the error dialog in two stages. RegisterTemplate hands the resources a builder that lays
 * out canvas, frame, label and button on a root object; Create later instantiates that template,
 * finds the dialog component on it and writes the code into the label. Registration therefore has
 * to come before the first Create. A click on the button reaches ChangeScene through a handle, and
 * the isFirst flag lets one click start the fade to the title.
 */
#include "services/ErrorCodeDialog.h"

#include <string>

#include "data/Localization.h"
#include "data/SceneChange.h"
#include "data/SceneName.h"
#include "data/UiLookParts.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace {

// Over every screen but the loading overlay.
constexpr int DialogSortingOrder = 900;
// The button's caption in the text table.
constexpr const char* BackToTitleKey = "9640";

}  // namespace

ErrorCodeDialog* ErrorCodeDialog::Create(int errorCode) {
    const platform::Prefab* prefab = platform::Resources::LoadTemplate(ResourceName);
    if (!prefab) return nullptr;
    platform::GameObject* object = prefab->Instantiate();
    auto* dialog = object ? object->GetComponent<ErrorCodeDialog>() : nullptr;
    if (!dialog) {
        platform::Log::Error("ErrorCodeDialog: the template has no dialog component");
        return nullptr;
    }
    // An empty label handle only costs the text, and the dialog is still returned. Code 12 reads
    // "Error Code : 12".
    if (auto* label = dialog->_errorCodeText.Get()) label->SetText("Error Code : " + std::to_string(errorCode));
    return dialog;
}

void ErrorCodeDialog::ChangeScene() {
    // The flag drops on the first call, so repeated taps while the fade runs don't start another
    // scene change.
    if (isFirst) SceneChange::FadeInOut(SceneName::Title);
    isFirst = false;
}

void ErrorCodeDialog::RegisterTemplate() {
    platform::Resources::RegisterTemplate(ResourceName, [](platform::GameObject& root) {
        namespace ui = platform::ui;
        const UiLookParts::Screen s = UiLookParts::CurrentScreen();
        root.AddComponent<ui::Canvas>()->SetSortingOrder(DialogSortingOrder);
        root.AddComponent<ui::RectTransform>()->SetStretch(true);
        auto* dialog = root.AddComponent<ErrorCodeDialog>();

        platform::GameObject::Create("Back Filter", &root.GetTransform());
        platform::GameObject::Create("Frame", &root.GetTransform());
        platform::GameObject* frame = UiLookParts::DialogFrame(root, s, 0.8f, 0.3f, {0.97f, 0.97f, 0.95f, 1.0f},
                                                               {0.0f, 0.0f, 0.0f, 0.6f});
        // Without a frame the text and the button hang directly from the root, so both are still
        // made.
        platform::GameObject* parent = frame ? frame : &root;
        platform::GameObject* text = platform::GameObject::Create("ErrorCodeText", &parent->GetTransform());
        auto* label = text->AddComponent<ui::Label>();
        UiLookParts::PlaceLabel(label, s, 0.0f, 0.05f, 0.7f, 0.035f, {0.1f, 0.1f, 0.1f, 1.0f});
        dialog->_errorCodeText = label;

        platform::GameObject* buttonObject = platform::GameObject::Create("Button", &parent->GetTransform());
        UiLookParts::Place(*buttonObject, s, 0.0f, -0.07f, 0.4f, 0.07f);
        UiLookParts::Panel(*buttonObject, {0.25f, 0.45f, 0.85f, 1.0f});
        auto* button = buttonObject->AddComponent<ui::Button>();
        ui::Label* caption = UiLookParts::Caption(*buttonObject, s, 0.0f, 0.0f, 0.38f, 0.03f, {1.0f, 1.0f, 1.0f, 1.0f});
        Localization::SetLocalizationText(BackToTitleKey, caption);
        // The listener keeps a handle and asks it for the dialog on each click, so a click does
        // nothing once the handle no longer yields one.
        platform::Handle<ErrorCodeDialog> self = dialog;
        button->OnClick().AddListener([self] {
            if (ErrorCodeDialog* owner = self.Get()) owner->ChangeScene();
        });
    });
}
