/*
 * Builds the contact form in code and connects its widgets to a contact manager. The header's
 * Build calls MakeDialog, adds the manager to the returned object and then calls Wire, which needs
 * both the dialog's frame and the manager in place. Wire stores the widgets in the manager's
 * handles, and listeners carry edits and presses back to it. BuildSampleScene puts the same panel
 * on a canvas of its own and opens it.
 */
#include "services/support/ContactPanel.h"

#include "platform/Host.h"
#include "platform/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Picture.h"
#include "platform/ui/RectTransform.h"
#include "services/support/ContactManagerUiSample.h"
#include "services/support/SupportUiParts.h"

namespace ContactPanel {
namespace {

using platform::GameObject;

// Over the settings screen and its tutorial picker.
constexpr int kSortingOrder = 20;
constexpr platform::Color kBackdrop{0.10f, 0.16f, 0.24f, 1.0f};

}  // namespace

// The frame is not returned: Wire finds it again by its name, "Frame".
GameObject& MakeDialog(GameObject& parent) {
    const auto [dialog, frame] =
        SupportUiParts::Dialog("ContactDialog", parent, UiLookParts::CurrentScreen(), 0.9f, 0.62f);
    dialog->AddComponent<platform::ui::Canvas>()->SetSortingOrder(kSortingOrder);
    return *dialog;
}

void Wire(QM::ContactManagerBase& contact) {
    const UiLookParts::Screen s = UiLookParts::CurrentScreen();
    GameObject* dialog = &contact.GetGameObject();
    // The result of Find is used without a check, so contact must sit on an object made by
    // MakeDialog.
    GameObject* frame = &dialog->GetTransform().Find("Frame")->GetGameObject();
    // The listeners capture this handle, not the reference, so one that runs after the manager is
    // gone gets null and does nothing.
    platform::Handle<QM::ContactManagerBase> self = &contact;
    contact._titleText = SupportUiParts::Line("TitleText", *frame, s, 0.0f, 0.26f, 0.8f, 1.0f, 0.036f);
    contact._descriptionText = SupportUiParts::Line("DescriptionText", *frame, s, 0.0f, 0.18f, 0.84f, 2.2f, 0.022f);

    GameObject* choice = GameObject::Create("CategoryDropdown", &frame->GetTransform());
    UiLookParts::Place(*choice, s, 0.0f, 0.08f, 0.6f, 0.055f);
    UiLookParts::Panel(*choice, SupportUiParts::kWhite);
    auto* dropdown = choice->AddComponent<platform::ui::Dropdown>();
    dropdown->OnValueChanged().AddListener([self](int) {
        if (QM::ContactManagerBase* c = self.Get()) c->ChangeDropDown();
    });
    contact._dropdown = dropdown;

    contact._exampleMailAddressText = SupportUiParts::Line("ExampleText", *frame, s, 0.0f, 0.01f, 0.8f, 1.0f, 0.022f);
    platform::ui::InputField* input = SupportUiParts::InputBox("MailInput", *frame, s, 0.0f, -0.06f, 0.74f, 0.06f);
    input->OnValueChanged().AddListener([self](const std::string&) {
        if (QM::ContactManagerBase* c = self.Get()) c->OnValueChangedInputField();
    });
    contact._gmailInputField = input;
    contact._errorText = SupportUiParts::Line("ErrorText", *frame, s, 0.0f, -0.125f, 0.8f, 1.0f, 0.024f,
                                              SupportUiParts::kErrorInk);

    SupportUiParts::OnClick(SupportUiParts::TextButton("SendButton", *frame, s, -0.2f, -0.22f, 0.34f, "9801"), &contact,
                            [](QM::ContactManagerBase& c) { c.OpenMailer(); });
    // The button lives inside the panel, so the panel outlives every press.
    SupportUiParts::TextButton("CloseButton", *frame, s, 0.2f, -0.22f, 0.34f, "9802")->OnClick().AddListener([dialog] {
        // Closing only hides the object. Showing it again enables the manager, whose OnEnable runs
        // Initialize and refills the labels and the drop-down.
        dialog->SetActive(false);
    });
}

void BuildSampleScene() {
    platform::Host* host = platform::Host::Current();
    // Leaving before BeginBuild keeps the begin and end calls paired.
    if (!host) return;
    host->BeginBuild();
    GameObject* root = GameObject::Create("ContactSampleCanvas");
    root->AddComponent<platform::ui::Canvas>();
    root->AddComponent<platform::ui::RectTransform>()->SetStretch(true);
    GameObject* back = GameObject::Create("Backdrop", &root->GetTransform());
    back->AddComponent<platform::ui::RectTransform>()->SetStretch(true);
    back->AddComponent<platform::ui::Picture>()->SetColor(kBackdrop);
    // The panel is activated last, once Wire has set the handles, because enabling it runs
    // Initialize, which fills the labels through them.
    Build<ContactManagerUiSample>(*root)->GetGameObject().SetActive(true);
    host->EndBuild();
}

}  // namespace ContactPanel
