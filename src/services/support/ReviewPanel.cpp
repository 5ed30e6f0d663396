/*
 * Builds the review prompt as one canvas root that carries the ReviewManager, four hidden dialogs
 * and a debug button. Each helper makes one dialog, stores the objects and labels it creates in
 * the manager's fields and binds the buttons to the manager's methods. The rating dialog differs:
 * its buttons go to a RateDialog component of its own. Build adds the manager before it calls the
 * helpers, because they write into it. All positions are screen shares from the centre of the
 * parent, with positive y upward.
 */
#include "services/support/ReviewPanel.h"

#include "data/Localization.h"
#include "match/controller/GameController.h"
#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "services/RateDialog.h"
#include "services/ReviewManager.h"
#include "services/support/SupportUiParts.h"

namespace ReviewPanel {
namespace {

using platform::GameObject;
using UiLookParts::Screen;

// Above the result and every other dialog of the screen.
constexpr int kSortingOrder = 30;
constexpr float kButtonWidth = 0.34f;

using SupportUiParts::OnClick;

// No text is set here. The message and both captions are handed over as labels, so the wording has
// to come through the manager's fields.
void BuildQuestion(ReviewManager& review, GameObject& root, Screen s) {
    const auto [dialog, frame] = SupportUiParts::Dialog("ReviewDialog", root, s, 0.84f, 0.3f);
    review.dialog1 = dialog;
    review.secondRateMeesageText = SupportUiParts::Line("MessageText", *frame, s, 0.0f, 0.06f, 0.78f, 2.2f, 0.032f);
    platform::ui::Label* yes = nullptr;
    platform::ui::Label* no = nullptr;
    OnClick(SupportUiParts::Button("YesButton", *frame, s, -0.2f, -0.08f, kButtonWidth, &yes), &review,
            [](ReviewManager& r) { r.DialogPositive1(); });
    OnClick(SupportUiParts::Button("NoButton", *frame, s, 0.2f, -0.08f, kButtonWidth, &no), &review,
            [](ReviewManager& r) { r.Dialognegative1(); });
    review.secondRateButtonYText = yes;
    review.secondRateButtonNoText = no;
}

// The captions have fixed text keys, so the manager keeps only the dialog and the input field that
// holds the typed comment.
void BuildComment(ReviewManager& review, GameObject& root, Screen s) {
    const auto [dialog, frame] = SupportUiParts::Dialog("CommentDialog", root, s, 0.86f, 0.34f);
    review.dialog2 = dialog;
    Localization::SetLocalizationText("9803", SupportUiParts::Line("Caption", *frame, s, 0.0f, 0.12f, 0.8f, 1.0f, 0.028f));
    review.inputField = SupportUiParts::InputBox("CommentInput", *frame, s, 0.0f, 0.03f, 0.78f, 0.08f);
    OnClick(SupportUiParts::TextButton("SendButton", *frame, s, -0.2f, -0.1f, kButtonWidth, "9801"), &review,
            [](ReviewManager& r) { r.DialogPositive2(); });
    OnClick(SupportUiParts::TextButton("CancelButton", *frame, s, 0.2f, -0.1f, kButtonWidth, "9804"), &review,
            [](ReviewManager& r) { r.Dialognegative2(); });
}

void BuildThanks(ReviewManager& review, GameObject& root, Screen s) {
    const auto [dialog, frame] = SupportUiParts::Dialog("ThanksDialog", root, s, 0.84f, 0.26f);
    review.dialog3 = dialog;
    Localization::SetLocalizationText("9805", SupportUiParts::Line("Caption", *frame, s, 0.0f, 0.04f, 0.8f, 2.2f, 0.026f));
    OnClick(SupportUiParts::TextButton("CloseButton", *frame, s, 0.0f, -0.08f, kButtonWidth, "9802"), &review,
            [](ReviewManager& r) { r.DialogPositive3(); });
}

// The presses bypass the manager, which keeps just the dialog object; RateDialog sits on that same
// object and dies with it.
void BuildRating(ReviewManager& review, GameObject& root, Screen s) {
    const auto [dialog, frame] = SupportUiParts::Dialog("RateDialog", root, s, 0.88f, 0.44f);
    auto* rate = dialog->AddComponent<RateDialog>();
    review.rateDialog = dialog;
    rate->titleText = SupportUiParts::Line("TitleText", *frame, s, 0.0f, 0.17f, 0.8f, 1.0f, 0.034f);
    // Room for 4.4 lines: 0.024 * 1.4 * 4.4 is about 0.148, so the text spans y -0.014 to 0.134,
    // between the title above and the rate button, whose top edge is at -0.04.
    rate->messageText = SupportUiParts::Line("MessageText", *frame, s, 0.0f, 0.06f, 0.82f, 4.4f, 0.024f);
    OnClick(SupportUiParts::Button("RateButton", *frame, s, 0.0f, -0.07f, 0.6f, &rate->rateButtonText), rate,
            [](RateDialog& d) { d.RatePositive(); });
    OnClick(SupportUiParts::TextButton("NoButton", *frame, s, -0.2f, -0.16f, kButtonWidth, "9806"), rate,
            [](RateDialog& d) { d.RateNegative(); });
    OnClick(SupportUiParts::TextButton("LaterButton", *frame, s, 0.2f, -0.16f, kButtonWidth, "9807"), rate,
            [](RateDialog& d) { d.RateNeutral(); });
}

}  // namespace

ReviewManager* Build(GameObject& parent) {
    const Screen s = UiLookParts::CurrentScreen();
    GameObject* root = GameObject::Create("ReviewManager", &parent.GetTransform());
    root->AddComponent<platform::ui::Canvas>()->SetSortingOrder(kSortingOrder);
    root->AddComponent<platform::ui::RectTransform>()->SetStretch(true);
    auto* review = root->AddComponent<ReviewManager>();
    BuildQuestion(*review, *root, s);
    BuildComment(*review, *root, s);
    BuildThanks(*review, *root, s);
    BuildRating(*review, *root, s);
    // In a corner, out of the way of the result's buttons.
    platform::ui::Button* debug = SupportUiParts::TextButton("DialogDebugButton", *root, s, 0.36f, 0.45f, 0.24f, "9808");
    OnClick(debug, review, [](ReviewManager& r) { r.DialogDebugButton(); });
    // The button is built in either case and merely switched off; the flag is read once, at build
    // time.
    debug->GetGameObject().SetActive(GameController::IsDebug);
    return review;
}

}  // namespace ReviewPanel
