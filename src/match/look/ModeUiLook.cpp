#include "match/look/ModeUiLook.h"

#include "data/DialogOpenClose.h"
#include "data/Localization.h"
#include "match/modes/BoardManager.h"
#include "match/modes/BonusResult.h"
#include "match/modes/GimmickCheck.h"
#include "match/modes/GimmickManager.h"
#include "match/controller/MatchScenePieces.h"
#include "match/look/StateSlide.h"
#include "match/modes/TutorialManager.h"
#include "data/UiLookParts.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/ui/Label.h"
#include "platform/ui/Picture.h"
#include "platform/ui/RectTransform.h"

namespace ModeUiLook {
namespace {

using platform::Color;
using platform::GameObject;
using UiLookParts::Screen;
using UiLookParts::kButtonColor;
using UiLookParts::kFilterColor;
using UiLookParts::kPanelColor;

constexpr Color kDarkText{0.12f, 0.12f, 0.14f, 1.0f};
constexpr Color kLightText{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kJudgeText{1.0f, 0.9f, 0.25f, 1.0f};
constexpr Color kCoverColor{0.0f, 0.0f, 0.0f, 0.35f};
constexpr Color kGaugeBack{0.75f, 0.75f, 0.78f, 1.0f};
constexpr Color kGaugeGained{0.55f, 0.85f, 1.0f, 1.0f};
constexpr Color kGaugeFill{0.15f, 0.45f, 0.95f, 1.0f};
// How far the description card's face slides down, in screen heights: from its place in the
// lower part of the screen to below the bottom edge.
constexpr float kCardSlide = 0.45f;

GameObject* Find(GameObject* parent, const char* name) {
    platform::Transform* found = parent ? parent->GetTransform().Find(name) : nullptr;
    return found ? &found->GetGameObject() : nullptr;
}

// A button with its caption; the caption's label is returned for the caller to give its text.
platform::ui::Label* ButtonLook(GameObject& button, Screen s, float x, float y, float width) {
    UiLookParts::Place(button, s, x, y, width, 0.07f);
    UiLookParts::Panel(button, kButtonColor);
    return UiLookParts::Caption(button, s, 0.0f, 0.0f, width, 0.028f, kLightText);
}

void DressTutorial(TutorialManager& tutorial, Screen s) {
    // The step's title stays on screen under the count, small enough not to cover the play.
    UiLookParts::PlaceLabel(tutorial.startTitleText.Get(), s, 0.0f, 0.3f, 0.9f, 0.03f, kLightText);
    // The description card is the object its animation plays on; its face slides down off the
    // screen once the tap has started the step, out of the way of the player's swipes.
    if (platform::Animator* card = tutorial.descriptionAnimation.Get()) {
        UiLookParts::Place(card->GetGameObject(), s, 0.0f, -0.3f, 0.92f, 0.2f);
        if (GameObject* face = tutorial.descriptionMoveObje.Get()) {
            UiLookParts::Place(*face, s, 0.0f, 0.0f, 0.92f, 0.2f);
            UiLookParts::Panel(*face, kPanelColor);
            auto* slide = face->AddComponent<StateSlide>();
            slide->animator = card;
            slide->state = "In";
            slide->to = {0.0f, -kCardSlide * s.h};
        }
    }
    UiLookParts::PlaceLabel(tutorial.desTitleText.Get(), s, 0.0f, 0.065f, 0.86f, 0.032f, kDarkText);
    if (platform::ui::Label* text = tutorial.desText.Get()) {
        UiLookParts::DressLabel(*text, s, 0.024f, kDarkText);
        UiLookParts::Place(text->GetGameObject(), s, 0.0f, -0.025f, 0.86f, 0.12f);
    }
    UiLookParts::PlaceLabel(tutorial.countText.Get(), s, 0.0f, 0.35f, 0.3f, 0.04f, kLightText);
    UiLookParts::PlaceLabel(tutorial.stateText.Get(), s, 0.0f, 0.12f, 0.9f, 0.055f, kJudgeText);
    if (GameObject* cover = tutorial.tutorialTapFilter.Get()) {
        UiLookParts::Panel(*cover, kCoverColor);
        Localization::SetLocalizationText("9501", UiLookParts::Caption(*cover, s, 0.0f, 0.0f, 0.9f, 0.04f, kLightText));
    }
    // The next button in the upper right corner under the stamina gauge, beside the count: the
    // shuttle's flights and the hit zone stay in the middle and the lower part of the screen.
    if (GameObject* next = tutorial.nextButton.Get()) {
        UiLookParts::Place(*next, s, 0.33f, 0.355f, 0.3f, 0.06f);
        UiLookParts::Panel(*next, kButtonColor);
        UiLookParts::PlaceLabel(tutorial.nextText.Get(), s, 0.0f, 0.0f, 0.3f, 0.028f, kLightText);
    }
    if (DialogOpenClose* end = tutorial.tutorialEndDialog.Get()) {
        GameObject& dialog = end->GetGameObject();
        UiLookParts::Place(dialog, s, 0.0f, 0.0f, 1.0f, 1.0f);
        UiLookParts::DialogFrame(dialog, s, 0.8f, 0.3f, kPanelColor, kFilterColor);
        Localization::SetLocalizationText("9502", UiLookParts::Caption(dialog, s, 0.0f, 0.07f, 0.7f, 0.04f, kDarkText));
        if (GameObject* button = Find(&dialog, "TutorialEndButton"))
            Localization::SetLocalizationText("9503", ButtonLook(*button, s, 0.0f, -0.07f, 0.4f));
    }
}

// The mission line under the scoreboard (its condition or the time left), the gimmick's panel
// under that, and the experience dialog above the result after a won stage.
void DressBoard(BoardManager& board, Screen s) {
    UiLookParts::PlaceLabel(board.conditionCheckText.Get(), s, 0.0f, 0.35f, 0.9f, 0.022f, kLightText);
    UiLookParts::PlaceLabel(board.restTimeCheckText.Get(), s, 0.0f, 0.35f, 0.4f, 0.03f, kLightText);
    if (GimmickManager* gimmicks = board.gimmickManager) {
        UiLookParts::PlaceLabel(gimmicks->stockPointText.Get(), s, 0.0f, 0.3f, 0.4f, 0.03f, kLightText);
        if (GameObject* panel = gimmicks->suttleChangeUiParent.Get()) {
            if (GameObject* text = Find(panel, "SpeedChangeText")) {
                auto* label = text->GetComponent<platform::ui::Label>();
                UiLookParts::PlaceLabel(label, s, 0.0f, 0.3f, 0.4f, 0.03f, kLightText);
                if (label) label->SetText(GimmickCheck::GetGimmickName(GimmickList::SpeedChange));
            }
        }
    }
    if (GameObject* dialog = board.resultExpDialog.Get()) {
        UiLookParts::Place(*dialog, s, 0.0f, 0.3f, 0.88f, 0.14f);
        UiLookParts::Panel(*dialog, kPanelColor);
        Localization::SetLocalizationText("9507", UiLookParts::Caption(*dialog, s, -0.18f, 0.035f, 0.45f, 0.026f, kDarkText));
        UiLookParts::PlaceLabel(board.levelText.Get(), s, 0.22f, 0.035f, 0.3f, 0.035f, kDarkText);
        // The gained part under the filling part, both filling from the left over a grey bar.
        GameObject* bar = GameObject::Create("GaugeBack", &dialog->GetTransform());
        bar->GetTransform().SetSiblingIndex(0);
        UiLookParts::Place(*bar, s, 0.0f, -0.03f, 0.78f, 0.025f);
        UiLookParts::Panel(*bar, kGaugeBack);
        for (platform::ui::Picture* gauge : {board.addMeter.Get(), board.meter.Get()}) {
            if (!gauge) continue;
            UiLookParts::Place(gauge->GetGameObject(), s, 0.0f, -0.03f, 0.78f, 0.025f);
            gauge->SetKind(platform::ui::Picture::Kind::Filled);
            gauge->SetColor(gauge == board.meter.Get() ? kGaugeFill : kGaugeGained);
        }
    }
}

void DressBonusResult(BonusResult& result, Screen s) {
    GameObject& screen = result.GetGameObject();
    UiLookParts::Place(screen, s, 0.0f, 0.0f, 0.85f, 0.38f);
    UiLookParts::Panel(screen, kPanelColor);
    Localization::SetLocalizationText("9504", UiLookParts::Caption(screen, s, 0.0f, 0.13f, 0.8f, 0.04f, kDarkText));
    Localization::SetLocalizationText("9505", UiLookParts::Caption(screen, s, -0.17f, 0.05f, 0.4f, 0.03f, kDarkText));
    UiLookParts::PlaceLabel(result.scoreText.Get(), s, 0.2f, 0.05f, 0.3f, 0.035f, kDarkText);
    Localization::SetLocalizationText("9506", UiLookParts::Caption(screen, s, -0.17f, -0.02f, 0.4f, 0.03f, kDarkText));
    UiLookParts::PlaceLabel(result.rewardNumText.Get(), s, 0.2f, -0.02f, 0.3f, 0.035f, kDarkText);
    if (GameObject* button = Find(&screen, "BonusBackButton"))
        Localization::SetLocalizationText("9503", ButtonLook(*button, s, 0.0f, -0.12f, 0.4f));
}

}  // namespace

void Dress(MatchScenePieces& pieces) {
    const Screen s = UiLookParts::CurrentScreen();
    if (s.w <= 0.0f || s.h <= 0.0f) return;
    if (pieces.tutorialManager) DressTutorial(*pieces.tutorialManager, s);
    if (pieces.boardManager) DressBoard(*pieces.boardManager, s);
    if (pieces.bonusResult) DressBonusResult(*pieces.bonusResult, s);
}

}  // namespace ModeUiLook
