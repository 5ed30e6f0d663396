#include "match/MatchUiLook.h"

#include "match/GameController.h"
#include "match/MatchScenePieces.h"
#include "match/Result.h"
#include "platform/Color.h"
#include "platform/GameObject.h"
#include "platform/Host.h"
#include "platform/Transform.h"
#include "platform/ui/Label.h"
#include "platform/ui/Picture.h"
#include "platform/ui/RectTransform.h"

namespace MatchUiLook {
namespace {

using platform::Color;
using platform::GameObject;

constexpr Color kPanelColor{0.97f, 0.96f, 0.92f, 0.96f};
constexpr Color kButtonColor{0.26f, 0.55f, 0.90f, 1.0f};
constexpr Color kCaptionColor{0.12f, 0.12f, 0.14f, 1.0f};
constexpr Color kButtonTextColor{1.0f, 1.0f, 1.0f, 1.0f};

// The screen the dialogs are laid out on, in the canvas's pixels (its scale factor is 1).
struct Screen {
    float w;
    float h;
};

platform::ui::RectTransform* RectOf(GameObject& object) {
    auto* rect = object.GetComponent<platform::ui::RectTransform>();
    return rect ? rect : object.AddComponent<platform::ui::RectTransform>();
}

// Sizes and places an object in its parent's space, at shares of the screen (x right, y up).
void Place(GameObject& object, Screen s, float x, float y, float width, float height) {
    auto* rect = RectOf(object);
    rect->SetAnchoredPosition({x * s.w, y * s.h});
    rect->SetSizeDelta({width * s.w, height * s.h});
}

void Panel(GameObject& object, Color color) {
    auto* picture = object.GetComponent<platform::ui::Picture>();
    if (!picture) picture = object.AddComponent<platform::ui::Picture>();
    picture->SetColor(color);
}

// A label's text size is a share of the screen's height.
void DressLabel(platform::ui::Label& label, Screen s, float sizeShare, Color color) {
    label.SetFontSize(static_cast<int>(sizeShare * s.h));
    label.SetColor(color);
}

// A fixed caption the look adds beside a number or on a button.
void Caption(GameObject* parent, const char* text, Screen s, float x, float y, float width, float sizeShare, Color color) {
    GameObject* object = GameObject::Create("Caption", &parent->GetTransform());
    Place(*object, s, x, y, width, sizeShare * 1.4f);
    auto* label = object->AddComponent<platform::ui::Label>();
    label->SetText(text);
    DressLabel(*label, s, sizeShare, color);
}

void Number(platform::ui::Label* label, Screen s, float x, float y) {
    if (!label) return;
    Place(label->GetGameObject(), s, x, y, 0.3f, 0.05f);
    DressLabel(*label, s, 0.035f, kCaptionColor);
}

// Button slots inside a dialog panel: two columns, rows downwards from the first row's height.
constexpr float kButtonWidth = 0.36f;
constexpr float kButtonHeight = 0.07f;
constexpr float kButtonText = 0.028f;

void Button(GameObject* dialog, const char* name, const char* text, Screen s, float x, float y) {
    platform::Transform* found = dialog ? dialog->GetTransform().Find(name) : nullptr;
    if (!found) return;
    GameObject& button = found->GetGameObject();
    Place(button, s, x, y, kButtonWidth, kButtonHeight);
    Panel(button, kButtonColor);
    Caption(&button, text, s, 0.0f, 0.0f, kButtonWidth, kButtonText, kButtonTextColor);
}

// The result: the panel in the lower middle (the scoreboard stays above it), the coins won
// and the wallet after them, the ranking points, and the footer's buttons in two rows.
void DressResult(Result& result, Screen s) {
    GameObject* dialog = result.resultDialog.Get();
    if (!dialog) return;
    Place(*dialog, s, 0.0f, -0.06f, 0.88f, 0.52f);
    Panel(*dialog, kPanelColor);
    Caption(dialog, "RESULT", s, 0.0f, 0.2f, 0.8f, 0.04f, kCaptionColor);
    if (GameObject* coins = result.getCoinParent.Get()) {
        Caption(coins, "Coins won", s, -0.17f, 0.11f, 0.4f, 0.028f, kCaptionColor);
        Number(result.getCoinText.Get(), s, 0.22f, 0.11f);
        Caption(coins, "Coins held", s, -0.17f, 0.05f, 0.4f, 0.028f, kCaptionColor);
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
    Button(free, "NextLevel", "Next level", s, left, row1);
    Button(free, "RetryButton", "Retry", s, right, row1);
    Button(free, "BackButton", "Back", s, left, row2);
    Button(free, "TitleButton", "Title", s, right, row2);
    GameObject* board = result.battleBoardFooter.Get();
    Button(board, "RetryButton", "Retry", s, 0.0f, row1);
    Button(board, "BackButton", "Back", s, left, row2);
    Button(board, "TitleButton", "Title", s, right, row2);
}

// The pause: a panel in the middle with its three ways out, one under another.
void DressPause(GameObject& dialog, Screen s) {
    Place(dialog, s, 0.0f, 0.0f, 0.8f, 0.42f);
    Panel(dialog, kPanelColor);
    Caption(&dialog, "PAUSE", s, 0.0f, 0.15f, 0.7f, 0.04f, kCaptionColor);
    Button(&dialog, "PauseFreeMove", "Select", s, 0.0f, 0.06f);
    Button(&dialog, "PauseReset", "Restart", s, 0.0f, -0.04f);
    Button(&dialog, "PauseTitle", "Title", s, 0.0f, -0.14f);
}

}  // namespace

void Dress(GameController& controller, MatchScenePieces& pieces) {
    platform::Host* host = platform::Host::Current();
    if (!host) return;
    const Screen s{static_cast<float>(host->ScreenWidth()), static_cast<float>(host->ScreenHeight())};
    if (pieces.result) DressResult(*pieces.result, s);
    if (controller.pauseDialog) DressPause(*controller.pauseDialog.Get(), s);
}

}  // namespace MatchUiLook
