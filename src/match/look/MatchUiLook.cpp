#include "match/look/MatchUiLook.h"

#include "data/DialogOpenClose.h"
#include "data/Localization.h"
#include "match/look/BannerLook.h"
#include "match/controller/GameController.h"
#include "match/controller/MatchScenePieces.h"
#include "match/result/Result.h"
#include "match/look/UiLookParts.h"
#include "platform/Color.h"
#include "platform/GameObject.h"
#include "platform/Host.h"
#include "platform/Transform.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace MatchUiLook {
namespace {

using platform::Color;
using platform::GameObject;
using UiLookParts::Caption;
using UiLookParts::DressLabel;
using UiLookParts::Panel;
using UiLookParts::Place;
using UiLookParts::Screen;

constexpr Color kPanelColor{0.97f, 0.96f, 0.92f, 0.96f};
constexpr Color kButtonColor{0.26f, 0.55f, 0.90f, 1.0f};
constexpr Color kCaptionColor{0.12f, 0.12f, 0.14f, 1.0f};
constexpr Color kButtonTextColor{1.0f, 1.0f, 1.0f, 1.0f};
// Dims the match behind a dialog that waits for an answer.
constexpr Color kFilterColor{0.0f, 0.0f, 0.0f, 0.55f};

void Number(platform::ui::Label* label, Screen s, float x, float y) {
    if (!label) return;
    Place(label->GetGameObject(), s, x, y, 0.3f, 0.05f);
    DressLabel(*label, s, 0.035f, kCaptionColor);
}

// A heading or the caption beside a number, in the panel's dark text.
platform::ui::Label* PanelCaption(GameObject& parent, Screen s, float x, float y, float width, float sizeShare) {
    return Caption(parent, s, x, y, width, sizeShare, kCaptionColor);
}

// Button slots inside a dialog panel: two columns, rows downwards from the first row's height.
constexpr float kButtonWidth = 0.36f;
constexpr float kButtonHeight = 0.07f;
constexpr float kButtonText = 0.028f;

// Dresses the named button as a captioned panel; returns its caption for the text, or null
// when the dialog has no such button.
platform::ui::Label* Button(GameObject* dialog, const char* name, Screen s, float x, float y) {
    platform::Transform* found = dialog ? dialog->GetTransform().Find(name) : nullptr;
    if (!found) return nullptr;
    GameObject& button = found->GetGameObject();
    Place(button, s, x, y, kButtonWidth, kButtonHeight);
    Panel(button, kButtonColor);
    return Caption(button, s, 0.0f, 0.0f, kButtonWidth, kButtonText, kButtonTextColor);
}

// The result: the panel in the lower middle (the scoreboard stays above it), the coins won
// and the wallet after them, the ranking points, and the footer's buttons in two rows.
void DressResult(Result& result, Screen s) {
    GameObject* dialog = result.resultDialog.Get();
    if (!dialog) return;
    Place(*dialog, s, 0.0f, -0.06f, 0.88f, 0.52f);
    Panel(*dialog, kPanelColor);
    Localization::SetLocalizationText("9001", PanelCaption(*dialog, s, 0.0f, 0.2f, 0.8f, 0.04f));
    if (GameObject* coins = result.getCoinParent.Get()) {
        Localization::SetLocalizationText("9002", PanelCaption(*coins, s, -0.17f, 0.11f, 0.4f, 0.028f));
        Number(result.getCoinText.Get(), s, 0.22f, 0.11f);
        Localization::SetLocalizationText("9003", PanelCaption(*coins, s, -0.17f, 0.05f, 0.4f, 0.028f));
        Number(result.newHaveCoin.Get(), s, 0.22f, 0.05f);
    }
    if (result.pointParent) Number(result.pointText.Get(), s, 0.0f, -0.01f);
    const float left = -0.2f;
    const float right = 0.2f;
    const float row1 = -0.1f;
    const float row2 = -0.19f;
    GameObject* free = result.freeBattleFooter.Get();
    // The free battle's footer is the dialog's own: the result only switches it for the board
    // match's, and shows it again after a win. Left hidden, a lost free battle would open a
    // dialog with no way out of the match.
    if (free) free->SetActive(true);
    // Both footers are the offline match's: an online result hides them.
    if (result.offlineFooters.empty()) result.offlineFooters = {result.freeBattleFooter, result.battleBoardFooter};
    Localization::SetLocalizationText("9004", Button(free, "NextLevel", s, left, row1));
    Localization::SetLocalizationText("9005", Button(free, "RetryButton", s, right, row1));
    Localization::SetLocalizationText("9006", Button(free, "BackButton", s, left, row2));
    Localization::SetLocalizationText("9007", Button(free, "TitleButton", s, right, row2));
    GameObject* board = result.battleBoardFooter.Get();
    Localization::SetLocalizationText("9005", Button(board, "RetryButton", s, 0.0f, row1));
    Localization::SetLocalizationText("9006", Button(board, "BackButton", s, left, row2));
    Localization::SetLocalizationText("9007", Button(board, "TitleButton", s, right, row2));
}

// The pause: a panel in the middle with its three ways out, one under another.
void DressPause(GameObject& dialog, Screen s) {
    Place(dialog, s, 0.0f, 0.0f, 0.8f, 0.42f);
    Panel(dialog, kPanelColor);
    Localization::SetLocalizationText("9008", PanelCaption(dialog, s, 0.0f, 0.15f, 0.7f, 0.04f));
    Localization::SetLocalizationText("9009", Button(&dialog, "PauseFreeMove", s, 0.0f, 0.06f));
    Localization::SetLocalizationText("9010", Button(&dialog, "PauseReset", s, 0.0f, -0.04f));
    Localization::SetLocalizationText("9007", Button(&dialog, "PauseTitle", s, 0.0f, -0.14f));
}

// The ring-video offer at a free battle's start: the screen dimmed behind a panel with the
// question and its two answers. It opens and closes through its frame, which the desktop
// draws growing and fading in and out.
void DressRingOffer(DialogOpenClose& offer, Screen s) {
    if (GameObject* frame = UiLookParts::DialogFrame(offer.GetGameObject(), s, 0.86f, 0.34f, kPanelColor, kFilterColor))
        Localization::SetLocalizationText("9011", PanelCaption(*frame, s, 0.0f, 0.07f, 0.78f, 0.03f));
    Localization::SetLocalizationText("9012", Button(&offer.GetGameObject(), "WatchButton", s, 0.0f, -0.03f));
    Localization::SetLocalizationText("9013", Button(&offer.GetGameObject(), "CancelButton", s, 0.0f, -0.115f));
}

}  // namespace

void Dress(GameController& controller, MatchScenePieces& pieces) {
    if (!platform::Host::Current()) return;
    const Screen s = UiLookParts::CurrentScreen();
    if (pieces.result) DressResult(*pieces.result, s);
    if (controller.pauseDialog) DressPause(*controller.pauseDialog.Get(), s);
    if (controller.diamondRingAdDialog) DressRingOffer(*controller.diamondRingAdDialog, s);
    if (pieces.playEffect) BannerLook::Dress(*pieces.playEffect);
}

}  // namespace MatchUiLook
