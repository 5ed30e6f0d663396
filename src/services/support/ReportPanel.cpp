/*
 * Builds the match report's interface under one root: the open button, the comment form and a
 * notice for each outcome. Build adds the ReportManager, then creates the parts, stores them in
 * its handles and routes the presses to it. The open button stays hidden until the manager's
 * Initialize decides on it, and the notices are shown by the manager's send callbacks.
 * RegisterTemplate makes all this available under a template path.
 */
#include "services/support/ReportPanel.h"

#include "data/Localization.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "services/support/ReportManager.h"
#include "services/support/SupportUiParts.h"

namespace ReportPanel {
namespace {

using platform::GameObject;
using UiLookParts::Screen;

// Over the online result's panel.
constexpr int kSortingOrder = 25;
constexpr float kButtonWidth = 0.34f;

using SupportUiParts::OnClick;

// A dialog with one line of text and a close button.
GameObject* Notice(const char* name, GameObject& root, Screen s, const char* key) {
    const auto [dialog, frame] = SupportUiParts::Dialog(name, root, s, 0.8f, 0.24f);
    Localization::SetLocalizationText(key, SupportUiParts::Line("Caption", *frame, s, 0.0f, 0.04f, 0.74f, 2.2f, 0.026f));
    // A plain copy is captured because lambdas cannot capture structured bindings before C++20.
    GameObject* shown = dialog;
    SupportUiParts::TextButton("CloseButton", *frame, s, 0.0f, -0.07f, kButtonWidth, "9802")->OnClick().AddListener([shown] {
        // The button is part of the dialog it hides, so the pointer is valid whenever a press
        // arrives.
        shown->SetActive(false);
    });
    return dialog;
}

}  // namespace

void Build(GameObject& root) {
    const Screen s = UiLookParts::CurrentScreen();
    root.AddComponent<platform::ui::Canvas>()->SetSortingOrder(kSortingOrder);
    root.AddComponent<platform::ui::RectTransform>()->SetStretch(true);
    // Added before the parts because their click handlers need its pointer. It sits on the root,
    // not on the form, so hiding the form does not disable it.
    auto* report = root.AddComponent<ReportManager>();

    // Low on the screen, below the result's own buttons; shown by Initialize.
    platform::ui::Button* open = SupportUiParts::TextButton("ReportOpenButton", root, s, 0.0f, -0.44f, 0.5f, "9809");
    OnClick(open, report, [](ReportManager& r) { r.OpenButton(); });
    open->GetGameObject().SetActive(false);
    report->reportOpenButton = &open->GetGameObject();

    const auto [dialog, frame] = SupportUiParts::Dialog("ReportDialog", root, s, 0.86f, 0.34f);
    report->reportDialog = dialog;
    Localization::SetLocalizationText("9810", SupportUiParts::Line("Caption", *frame, s, 0.0f, 0.12f, 0.8f, 1.0f, 0.028f));
    report->inputField = SupportUiParts::InputBox("CommentInput", *frame, s, 0.0f, 0.03f, 0.78f, 0.08f);
    OnClick(SupportUiParts::TextButton("SendButton", *frame, s, -0.2f, -0.1f, kButtonWidth, "9801"), report,
            [](ReportManager& r) { r.SendButton(); });
    GameObject* form = dialog;
    SupportUiParts::TextButton("CloseButton", *frame, s, 0.2f, -0.1f, kButtonWidth, "9802")->OnClick().AddListener([form] {
        // This only hides the form and does not touch the comment or the open button, so the
        // player can come back to it.
        form->SetActive(false);
    });

    report->successDialog = Notice("SuccessDialog", root, s, "9811");
    // A failed send leaves the form shown, so closing this notice brings the player back to it.
    report->failureDialog = Notice("FailureDialog", root, s, "9812");
}

// Needs to run before the template is requested by its path.
void RegisterTemplate() { platform::Resources::RegisterTemplate(TemplatePath, [](GameObject& root) { Build(root); }); }

}  // namespace ReportPanel
