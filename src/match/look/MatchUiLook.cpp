#include "match/look/MatchUiLook.h"

#include "data/DialogOpenClose.h"
#include "data/Localization.h"
#include "data/TextFormat.h"
#include "match/look/BannerLook.h"
#include "match/controller/GameController.h"
#include "match/controller/MatchScenePieces.h"
#include "match/result/MedalDialog.h"
#include "match/result/Result.h"
#include "match/result/ResultScore.h"
#include "data/UiLookParts.h"
#include "platform/Color.h"
#include "platform/GameObject.h"
#include "platform/Animator.h"
#include "platform/Host.h"
#include "platform/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/Picture.h"
#include "platform/ui/RectTransform.h"

namespace MatchUiLook {
namespace {

using platform::Color;
using platform::GameObject;
using UiLookParts::Caption;
using UiLookParts::DressLabel;
using UiLookParts::Panel;
using UiLookParts::Place;
using UiLookParts::PlaceLabel;
using UiLookParts::Screen;
using UiLookParts::kButtonColor;
using UiLookParts::kFilterColor;
using UiLookParts::kPanelColor;

constexpr Color kCaptionColor{0.12f, 0.12f, 0.14f, 1.0f};
constexpr Color kButtonTextColor{1.0f, 1.0f, 1.0f, 1.0f};
// The doubled-coins mark.
constexpr Color kBonusColor{0.95f, 0.55f, 0.10f, 1.0f};
// The cover that holds presses until the medal pop-up opens: unseen (a picture takes presses
// whatever its alpha).
constexpr Color kHoldColor{0.0f, 0.0f, 0.0f, 0.0f};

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

// The dialog's text sizes, in screen heights.
constexpr float kTitleText = 0.04f;
constexpr float kLineText = 0.028f;
// The score table's columns: the player's points on the left, the opponent's on the right,
// the game's name between them.
constexpr float kPlayerColumn = -0.26f;
constexpr float kOpponentColumn = 0.26f;
constexpr float kNumberWidth = 0.2f;
constexpr float kRowCaptionWidth = 0.3f;
constexpr float kRowStep = 0.036f;
// The games won come first under the names, then a row per game played: a short match leaves
// no gap inside the table.
constexpr float kCountsY = 0.012f;

// One outcome's table: its title (who won), the two sides' names, the games each side won and a
// row per game. Laid out from the table's centre.
void DressScoreTable(ResultScore& table, platform::ui::Label* playerName, platform::ui::Label* enemyName, Screen s,
                     const char* titleKey) {
    GameObject& panel = table.GetGameObject();
    Place(panel, s, 0.0f, 0.14f, 0.8f, 0.24f);
    Localization::SetLocalizationText(titleKey, PanelCaption(panel, s, 0.0f, 0.095f, 0.7f, 0.036f));
    // Offline the heads say "you" and "opponent"; an online result writes the names over them.
    PlaceLabel(playerName, s, kPlayerColumn, 0.05f, kNumberWidth + 0.06f, 0.022f, kCaptionColor);
    PlaceLabel(enemyName, s, kOpponentColumn, 0.05f, kNumberWidth + 0.06f, 0.022f, kCaptionColor);
    if (playerName) playerName->SetText(Localization::GetText("9016"));
    if (enemyName) enemyName->SetText(Localization::GetText("9017"));
    for (int row = 0; row < ResultScore::kRows; ++row) {
        const auto i = static_cast<std::size_t>(row);
        platform::ui::CanvasGroup* line = table.scores[i].Get();
        if (!line) continue;
        const float y = kCountsY - kRowStep * static_cast<float>(row + 1);
        Place(line->GetGameObject(), s, 0.0f, y, 0.8f, kRowStep);
        platform::ui::Label* name = PanelCaption(line->GetGameObject(), s, 0.0f, 0.0f, kRowCaptionWidth, 0.022f);
        name->SetText(TextFormat::Format(Localization::GetText("9018"), row + 1));
        PlaceLabel(table.player1ScoreTexts[i].Get(), s, kPlayerColumn, 0.0f, kNumberWidth, kLineText, kCaptionColor);
        PlaceLabel(table.player2ScoreTexts[i].Get(), s, kOpponentColumn, 0.0f, kNumberWidth, kLineText, kCaptionColor);
    }
    Localization::SetLocalizationText("9019", PanelCaption(panel, s, 0.0f, kCountsY, kRowCaptionWidth, 0.022f));
    PlaceLabel(table.player1GameCountText.Get(), s, kPlayerColumn, kCountsY, kNumberWidth, 0.034f, kCaptionColor);
    PlaceLabel(table.player2GameCountText.Get(), s, kOpponentColumn, kCountsY, kNumberWidth, 0.034f, kCaptionColor);
}

// The medal pop-up in the middle of the screen: its heading, the medals won in a row, and the
// button that closes it.
void DressMedalDialog(MedalDialog& medals, Screen s) {
    GameObject& dialog = medals.GetGameObject();
    Place(dialog, s, 0.0f, 0.0f, 0.8f, 0.3f);
    Panel(dialog, kPanelColor);
    Localization::SetLocalizationText("9020", PanelCaption(dialog, s, 0.0f, 0.1f, 0.7f, kTitleText));
    constexpr Color kMedalColors[] = {{0.80f, 0.52f, 0.25f, 1.0f}, {0.75f, 0.77f, 0.80f, 1.0f}, {0.95f, 0.78f, 0.20f, 1.0f}};
    constexpr const char* kMedalKeys[] = {"9031", "9032", "9033"};
    for (std::size_t i = 0; i < medals.medals.size() && i < 3; ++i) {
        platform::ui::Picture* picture = medals.medals[i].Get();
        if (!picture) continue;
        Place(picture->GetGameObject(), s, -0.25f + 0.25f * static_cast<float>(i), 0.0f, 0.2f, 0.09f);
        picture->SetColor(kMedalColors[i]);
        Localization::SetLocalizationText(kMedalKeys[i], PanelCaption(picture->GetGameObject(), s, 0.0f, 0.0f, 0.2f, 0.024f));
    }
    Localization::SetLocalizationText("9030", Button(&dialog, "MedalCloseButton", s, 0.0f, -0.1f));
}

// The online changes, under the score table where the offline match shows its coins: the rate
// line (rise or fall: its caption, the rate counting and the difference), the perfect-bonus
// mark under its right end, and the slot that the grade change and then the league change
// take in turn. The result screen's buttons below stay clear of them.
constexpr float kOnlineY = -0.075f;
constexpr float kOnlineWidth = 0.84f;
constexpr float kChangeWidth = 0.8f;
constexpr float kRateHeight = 0.06f;
constexpr float kIconChangeHeight = 0.076f;
constexpr float kRateY = 0.065f;
constexpr float kPerfectY = 0.017f;
constexpr float kIconChangeY = -0.045f;
constexpr Color kRiseColor{0.86f, 0.93f, 1.0f, 1.0f};
constexpr Color kFallColor{1.0f, 0.89f, 0.87f, 1.0f};
constexpr Color kGradeColor{0.96f, 0.92f, 0.78f, 1.0f};
constexpr Color kRiseTextColor{0.10f, 0.52f, 0.20f, 1.0f};
constexpr Color kFallTextColor{0.78f, 0.18f, 0.14f, 1.0f};

// A change's holder at its slot and its animated frame over the whole of it, with the caption
// on the left; returns the frame.
GameObject* ChangeFrame(const platform::Animator* animator, Screen s, float y, float height, Color panel,
                       const char* captionKey) {
    if (!animator) return nullptr;
    GameObject& frame = animator->GetGameObject();
    if (platform::Transform* holder = frame.GetTransform().Parent())
        Place(holder->GetGameObject(), s, 0.0f, y, kChangeWidth, height);
    Place(frame, s, 0.0f, 0.0f, kChangeWidth, height);
    Panel(frame, panel);
    Localization::SetLocalizationText(captionKey, PanelCaption(frame, s, -0.24f, 0.0f, 0.3f, 0.024f));
    return &frame;
}

void DressRateChange(const platform::Animator* animator, platform::ui::Label* rate, platform::ui::Label* plus, Screen s,
                     bool rise) {
    if (!ChangeFrame(animator, s, kRateY, kRateHeight, rise ? kRiseColor : kFallColor, rise ? "9040" : "9041")) return;
    PlaceLabel(rate, s, 0.06f, 0.0f, 0.24f, 0.04f, kCaptionColor);
    PlaceLabel(plus, s, 0.28f, 0.0f, 0.2f, 0.03f, rise ? kRiseTextColor : kFallTextColor);
}

void DressIconChange(const platform::Animator* animator, platform::ui::Picture* before, platform::ui::Picture* after,
                     Screen s, Color panel, const char* captionKey) {
    GameObject* frame = ChangeFrame(animator, s, kIconChangeY, kIconChangeHeight, panel, captionKey);
    if (!frame) return;
    if (before) Place(before->GetGameObject(), s, 0.05f, 0.0f, 0.16f, 0.066f);
    Caption(*frame, s, 0.18f, 0.0f, 0.08f, 0.03f, kCaptionColor)->SetText("→");
    if (after) Place(after->GetGameObject(), s, 0.31f, 0.0f, 0.16f, 0.066f);
}

void DressOnlineResult(Result& result, Screen s) {
    GameObject* online = result.onlineParent.Get();
    if (!online) return;
    Place(*online, s, 0.0f, kOnlineY, kOnlineWidth, 0.18f);
    DressRateChange(result.rateUpAnimator.Get(), result.rateUpText.Get(), result.rateUpPlusText.Get(), s, true);
    DressRateChange(result.rateDownAnimator.Get(), result.rateDownText.Get(), result.rateDownPlusText.Get(), s, false);
    if (GameObject* perfect = result.ratePerfectBonus.Get()) {
        Place(*perfect, s, 0.24f, kPerfectY, 0.32f, 0.032f);
        Panel(*perfect, kBonusColor);
        Localization::SetLocalizationText("9042", Caption(*perfect, s, 0.0f, 0.0f, 0.32f, 0.02f, kButtonTextColor));
    }
    DressIconChange(result.gradeChangeAnimator.Get(), result.gradeChangeBeforeImage.Get(), result.gradeChangeAfterImage.Get(),
                    s, kGradeColor, "9043");
    DressIconChange(result.leagueUpAnimator.Get(), result.leagueUpBeforeImage.Get(), result.leagueUpAfterImage.Get(), s,
                    kRiseColor, "9044");
    DressIconChange(result.leagueDownAnimator.Get(), result.leagueDownBeforeImage.Get(), result.leagueDownAfterImage.Get(),
                    s, kFallColor, "9045");
}

// The result: the panel in the lower middle (the scoreboard stays above it) with the outcome's
// score table, the coins won (doubled, as the mark beside them says) and the wallet after them,
// the ranking points, and the footer's buttons in two rows; the medal pop-up over it.
void DressResult(Result& result, Screen s) {
    GameObject* dialog = result.resultDialog.Get();
    if (!dialog) return;
    Place(*dialog, s, 0.0f, -0.1f, 0.88f, 0.72f);
    Panel(*dialog, kPanelColor);
    Localization::SetLocalizationText("9001", PanelCaption(*dialog, s, 0.0f, 0.315f, 0.8f, kTitleText));
    constexpr const char* kTitles[] = {"9014", "9015"};
    for (std::size_t i = 0; i < result.resultScores.size() && i < 2; ++i) {
        ResultScore* table = result.resultScores[i].Get();
        if (!table) continue;
        DressScoreTable(*table, i < result.playerText.size() ? result.playerText[i].Get() : nullptr,
                        i < result.enemyText.size() ? result.enemyText[i].Get() : nullptr, s, kTitles[i]);
    }
    if (GameObject* coins = result.getCoinParent.Get()) {
        Localization::SetLocalizationText("9002", PanelCaption(*coins, s, -0.2f, -0.025f, 0.36f, kLineText));
        Number(result.getCoinText.Get(), s, 0.12f, -0.025f);
        Localization::SetLocalizationText("9003", PanelCaption(*coins, s, -0.2f, -0.075f, 0.36f, kLineText));
        Number(result.newHaveCoin.Get(), s, 0.12f, -0.075f);
        if (GameObject* bonus = result.coinBonusIcon.Get()) {
            Place(*bonus, s, 0.33f, -0.025f, 0.1f, 0.04f);
            Panel(*bonus, kBonusColor);
            Caption(*bonus, s, 0.0f, 0.0f, 0.1f, 0.026f, kButtonTextColor)->SetText("×2");
        }
    }
    if (result.pointParent) Number(result.pointText.Get(), s, 0.0f, -0.12f);
    DressOnlineResult(result, s);
    const float left = -0.2f;
    const float right = 0.2f;
    const float row1 = -0.2f;
    const float row2 = -0.29f;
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
    if (GameObject* filter = result.tapFilter.Get()) Panel(*filter, kHoldColor);
    if (MedalDialog* medals = result.medalDialog.Get()) DressMedalDialog(*medals, s);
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
