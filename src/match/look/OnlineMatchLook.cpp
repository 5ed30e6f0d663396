/*
 * Places and colours the online match's filter, corner buttons and notices, and gives the buttons
 * and notices captions from the text table. Dress takes each object from the controller and passes
 * dialogs to Notice for a centred panel, then to ButtonAt for the named buttons inside. Both
 * helpers accept null and do nothing, so a scene built without some of these objects is still
 * dressed as far as it goes.
 */
#include "match/look/OnlineMatchLook.h"

#include "data/Localization.h"
#include "data/UiLookParts.h"
#include "match/look/CourtLook.h"
#include "online/OnlineGameController.h"
#include "platform/Color.h"
#include "platform/GameObject.h"
#include "platform/Host.h"
#include "platform/Transform.h"
#include "platform/ui/Label.h"
#include "platform/ui/Picture.h"

namespace OnlineMatchLook {
namespace {

using platform::Color;
using platform::GameObject;
using UiLookParts::Caption;
using UiLookParts::Panel;
using UiLookParts::Place;
using UiLookParts::Screen;

constexpr Color kCaptionColor{0.12f, 0.12f, 0.14f, 1.0f};
constexpr Color kButtonTextColor{1.0f, 1.0f, 1.0f, 1.0f};
constexpr float kButtonWidth = 0.36f;
constexpr float kButtonHeight = 0.07f;
constexpr float kButtonText = 0.028f;
constexpr float kCaptionText = 0.032f;
// The corner buttons hang just under the scoreboard band, whose side's points they would
// otherwise cover, and above the connection panel below them.
constexpr float kCornerButtonY = 0.5f - CourtLook::kScoreBandHeight - kButtonHeight * 0.5f - 0.005f;

// A null parent and a name that isn't found end the same way, with no button dressed, so callers
// pass objects on unchecked.
void ButtonAt(GameObject* parent, const char* name, const char* key, Screen s, float x, float y, float width) {
    platform::Transform* found = parent ? parent->GetTransform().Find(name) : nullptr;
    if (!found) return;
    GameObject& button = found->GetGameObject();
    Place(button, s, x, y, width, kButtonHeight);
    Panel(button, UiLookParts::kButtonColor);
    Localization::SetLocalizationText(key, Caption(button, s, 0.0f, 0.0f, width, kButtonText, kButtonTextColor));
}

// A panel in the middle of the screen with a line of text at its top.
void Notice(GameObject* panel, const char* key, Screen s, float height) {
    if (!panel) return;
    Place(*panel, s, 0.0f, 0.0f, 0.8f, height);
    Panel(*panel, UiLookParts::kPanelColor);
    // The text's centre stays 0.06 below the panel's top edge whatever the height: 0.3 gives 0.09
    // and 0.16 gives 0.02.
    Localization::SetLocalizationText(key, Caption(*panel, s, 0.0f, height * 0.5f - 0.06f, 0.74f, kCaptionText, kCaptionColor));
}

}  // namespace

void Dress(OnlineGameController& c) {
    // With no current host, nothing is touched, not even the screen size.
    if (!platform::Host::Current()) return;
    const Screen s = UiLookParts::CurrentScreen();
    if (GameObject* filter = c.readyFilter.Get()) {
        Place(*filter, s, 0.0f, 0.0f, 1.0f, 1.0f);
        Panel(*filter, UiLookParts::kFilterColor);
    }
    // The give-up button sits in the top left corner, clear of the scoreboard and the court.
    if (GameObject* giveUp = c.giveUpButton.Get()) {
        // Centred at -0.38 and 0.2 wide, the button spans -0.48 to -0.28, a margin of 0.02 from
        // the screen's left edge at -0.5.
        Place(*giveUp, s, -0.38f, kCornerButtonY, 0.2f, kButtonHeight);
        ButtonAt(giveUp, "GiveUpOpen", "10450", s, 0.0f, 0.0f, 0.2f);
    }
    GameObject* question = c.giveUpDialog.Get();
    Notice(question, "10451", s, 0.3f);
    ButtonAt(question, "GiveUpYes", "10452", s, 0.0f, 0.0f, kButtonWidth);
    // The two answers are 0.07 high and 0.09 apart, which leaves 0.02 between them and 0.025 below
    // the lower one in the 0.3 panel.
    ButtonAt(question, "GiveUpNo", "10453", s, 0.0f, -0.09f, kButtonWidth);
    Notice(c.disconnectLoseDialog.Get(), "10454", s, 0.2f);
    Notice(c.netWaitingDialog.Get(), "10455", s, 0.16f);
    Notice(c.netEnemyFoundDialog.Get(), "10456", s, 0.16f);
    if (GameObject* pause = c.netWaitingPauseButton.Get()) {
        // Shares the give-up button's slot, so the two would overlap if shown together.
        Place(*pause, s, -0.38f, kCornerButtonY, 0.2f, kButtonHeight);
        ButtonAt(pause, "NetWaitingPauseOpen", "10457", s, 0.0f, 0.0f, 0.2f);
    }
    GameObject* pauseDialog = c.netWaitingPauseDialog.Get();
    // The heading reuses the text key of the button in the corner.
    Notice(pauseDialog, "10457", s, 0.3f);
    ButtonAt(pauseDialog, "NetWaitingPauseClose", "10458", s, 0.0f, 0.0f, kButtonWidth);
    ButtonAt(pauseDialog, "ResetButton", "10459", s, 0.0f, -0.09f, kButtonWidth);
}

}  // namespace OnlineMatchLook
