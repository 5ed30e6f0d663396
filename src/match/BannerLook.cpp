#include "match/BannerLook.h"

#include "data/Localization.h"
#include "match/PlayEffect.h"
#include "match/UiLookParts.h"
#include "platform/Color.h"
#include "platform/GameObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/Picture.h"

namespace BannerLook {
namespace {

using platform::Color;
using platform::GameObject;
using UiLookParts::Screen;

constexpr Color kTextColor{1.0f, 1.0f, 1.0f, 1.0f};
// The banners' own text size and a strip's height, as shares of the screen's height.
constexpr float kHeadline = 0.045f;
constexpr float kLine = 0.03f;
constexpr float kStrip = 0.08f;

// Heights of the strips' centres (shares of the screen from its middle, up positive). The
// banners keep to the sky and the far court, leaving the player's half clear for the swipe:
// the match's start and the game's and match's end high up, the point above the score calls,
// the changes low over the net. All stay clear of the scoreboard along the top.
constexpr float kStartY = 0.2f;
constexpr float kPointY = 0.28f;
constexpr float kCallY = 0.16f;
constexpr float kEndY = 0.16f;
constexpr float kChangeEndY = 0.04f;
constexpr float kServeChangeY = -0.06f;
// The racket flashes: just under the scoreboard for the far side, above the screen's bottom
// for the player's side.
constexpr float kFarFlashY = 0.355f;
constexpr float kNearFlashY = -0.42f;

// A strip across the screen in the colour; returns its object, or null without the banner.
GameObject* Strip(const platform::Handle<platform::Animator>& banner, Screen s, float y, float height, float width,
                  Color color) {
    if (!banner) return nullptr;
    GameObject& object = banner->GetGameObject();
    UiLookParts::Place(object, s, 0.0f, y, width, height);
    UiLookParts::Panel(object, color);
    // A banner lies over the court while play goes on: swipes pass through it.
    object.GetComponent<platform::ui::Picture>()->SetRaycastTarget(false);
    return &object;
}

// The banner's caption, a line at y inside its strip (from the strip's centre).
platform::ui::Label* Headline(GameObject* strip, Screen s, float y = 0.0f) {
    return strip ? UiLookParts::Caption(*strip, s, 0.0f, y, 0.96f, kHeadline, kTextColor) : nullptr;
}

// A text the game writes into the banner (a name, the CPU's level), a line inside its strip.
void TextLine(const platform::Handle<platform::ui::Label>& label, Screen s, float y) {
    if (!label) return;
    UiLookParts::Place(label->GetGameObject(), s, 0.0f, y, 0.96f, kLine * 1.4f);
    UiLookParts::DressLabel(*label.Get(), s, kLine, kTextColor);
}

}  // namespace

void Dress(PlayEffect& e) {
    const Screen s = UiLookParts::CurrentScreen();
    Localization::SetLocalizationText("9021", Headline(Strip(e.userPoint, s, kPointY, kStrip, 1.0f, {0.96f, 0.56f, 0.10f, 0.92f}), s));
    Localization::SetLocalizationText("9023", Headline(Strip(e.deuce, s, kCallY, kStrip, 1.0f, {0.52f, 0.30f, 0.84f, 0.92f}), s));
    Localization::SetLocalizationText("9024", Headline(Strip(e.gamePoint, s, kCallY, kStrip, 1.0f, {0.90f, 0.32f, 0.18f, 0.92f}), s));
    Localization::SetLocalizationText("9025", Headline(Strip(e.matchPoint, s, kCallY, kStrip, 1.0f, {0.80f, 0.08f, 0.22f, 0.94f}), s));
    Localization::SetLocalizationText("9022", Headline(Strip(e.changeEnd, s, kChangeEndY, kStrip, 1.0f, {0.18f, 0.40f, 0.86f, 0.92f}), s));
    Localization::SetLocalizationText("9028", Headline(Strip(e.serveChange, s, kServeChangeY, kStrip, 1.0f, {0.08f, 0.58f, 0.58f, 0.92f}), s));

    // The game's and match's end: the caption over the winner's name.
    Localization::SetLocalizationText("9026", Headline(Strip(e.gameWonBy, s, kEndY, 0.12f, 1.0f, {0.14f, 0.58f, 0.30f, 0.94f}), s, 0.028f));
    TextLine(e.winPlayerText, s, -0.03f);
    Localization::SetLocalizationText("9027", Headline(Strip(e.matchWonBy, s, kEndY, 0.12f, 1.0f, {0.84f, 0.62f, 0.08f, 0.96f}), s, 0.028f));
    TextLine(e.winWatchPlayerText, s, -0.03f);

    // The match's start: the caption over the CPU's level and the match's length.
    Localization::SetLocalizationText("9029", Headline(Strip(e.gameStart, s, kStartY, 0.16f, 1.0f, {0.12f, 0.20f, 0.46f, 0.94f}), s, 0.04f));
    TextLine(e.cpuLevelText, s, -0.012f);
    TextLine(e.gameTimeText, s, -0.052f);

    // The hit flashes: translucent, so the racket under them still shows.
    Strip(e.racketHit, s, kNearFlashY, 0.025f, 0.7f, {1.0f, 0.92f, 0.35f, 0.7f});
    Strip(e.racketHit2, s, kFarFlashY, 0.015f, 0.5f, {1.0f, 0.45f, 0.55f, 0.7f});
}

}  // namespace BannerLook
