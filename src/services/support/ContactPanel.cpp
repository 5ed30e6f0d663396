#include "services/support/ContactPanel.h"

#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "services/support/ContactManager.h"
#include "services/support/SupportUiParts.h"

namespace ContactPanel {
namespace {

using platform::GameObject;

// Over the settings screen and its tutorial picker.
constexpr int kSortingOrder = 20;

}  // namespace

ContactManager* Build(GameObject& parent) {
    const UiLookParts::Screen s = UiLookParts::CurrentScreen();
    const auto [dialog, frame] = SupportUiParts::Dialog("ContactDialog", parent, s, 0.9f, 0.62f);
    dialog->AddComponent<platform::ui::Canvas>()->SetSortingOrder(kSortingOrder);
    auto* contact = dialog->AddComponent<ContactManager>();
    platform::Handle<ContactManager> self = contact;
    contact->_titleText = SupportUiParts::Line("TitleText", *frame, s, 0.0f, 0.26f, 0.8f, 1.0f, 0.036f);
    contact->_descriptionText = SupportUiParts::Line("DescriptionText", *frame, s, 0.0f, 0.18f, 0.84f, 2.2f, 0.022f);

    GameObject* choice = GameObject::Create("CategoryDropdown", &frame->GetTransform());
    UiLookParts::Place(*choice, s, 0.0f, 0.08f, 0.6f, 0.055f);
    UiLookParts::Panel(*choice, SupportUiParts::kWhite);
    auto* dropdown = choice->AddComponent<platform::ui::Dropdown>();
    dropdown->OnValueChanged().AddListener([self](int) {
        if (ContactManager* c = self.Get()) c->ChangeDropDown();
    });
    contact->_dropdown = dropdown;

    contact->_exampleMailAddressText = SupportUiParts::Line("ExampleText", *frame, s, 0.0f, 0.01f, 0.8f, 1.0f, 0.022f);
    platform::ui::InputField* input = SupportUiParts::InputBox("MailInput", *frame, s, 0.0f, -0.06f, 0.74f, 0.06f);
    input->OnValueChanged().AddListener([self](const std::string&) {
        if (ContactManager* c = self.Get()) c->OnValueChangedInputField();
    });
    contact->_gmailInputField = input;
    contact->_errorText = SupportUiParts::Line("ErrorText", *frame, s, 0.0f, -0.125f, 0.8f, 1.0f, 0.024f,
                                               SupportUiParts::kErrorInk);

    SupportUiParts::TextButton("SendButton", *frame, s, -0.2f, -0.22f, 0.34f, "9801")->OnClick().AddListener([self] {
        if (ContactManager* c = self.Get()) c->OpenMailer();
    });
    // The button lives inside the panel, so the panel outlives every press.
    GameObject* panel = dialog;
    SupportUiParts::TextButton("CloseButton", *frame, s, 0.2f, -0.22f, 0.34f, "9802")->OnClick().AddListener([panel] {
        panel->SetActive(false);
    });
    return contact;
}

}  // namespace ContactPanel
