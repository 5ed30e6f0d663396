#include "match/look/BannerLook.h"

#include "data/Localization.h"
#include "match/court/PlayEffect.h"
#include "data/UiLookParts.h"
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
// The racket flashes: just under the scoreboard's band for the far side (above the modes'
// counters, which sit lower), above the screen's bottom for the player's side.
constexpr float kFarFlashY = 0.405f;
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

// One captioned banner: where its strip lies, its colour and its caption's key and place.
struct CaptionedStrip {
    const platform::Handle<platform::Animator>* banner;
    const char* key;
    float y;
    Color color;
    float height = kStrip;
    float captionY = 0.0f;          // from the strip's centre
    float captionSize = kHeadline;  // share of the screen's height
};

void Dress(const CaptionedStrip& strip, Screen s) {
    GameObject* object = Strip(*strip.banner, s, strip.y, strip.height, 1.0f, strip.color);
    if (!object) return;
    platform::ui::Label* caption = UiLookParts::Caption(*object, s, 0.0f, strip.captionY, 0.96f, strip.captionSize, kTextColor);
    Localization::SetLocalizationText(strip.key, caption);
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
    // The game's and match's end show their caption over the winner's name, the match's start
    // over the CPU's level and the match's length.
    const CaptionedStrip strips[] = {
        {.banner = &e.userPoint, .key = "9021", .y = kPointY, .color = {0.96f, 0.56f, 0.10f, 0.92f}},
        {.banner = &e.deuce, .key = "9023", .y = kCallY, .color = {0.52f, 0.30f, 0.84f, 0.92f}},
        {.banner = &e.gamePoint, .key = "9024", .y = kCallY, .color = {0.90f, 0.32f, 0.18f, 0.92f}},
        {.banner = &e.matchPoint, .key = "9025", .y = kCallY, .color = {0.80f, 0.08f, 0.22f, 0.94f}},
        {.banner = &e.changeEnd, .key = "9022", .y = kChangeEndY, .color = {0.18f, 0.40f, 0.86f, 0.92f}},
        {.banner = &e.serveChange, .key = "9028", .y = kServeChangeY, .color = {0.08f, 0.58f, 0.58f, 0.92f}},
        {.banner = &e.gameWonBy, .key = "9026", .y = kEndY, .color = {0.14f, 0.58f, 0.30f, 0.94f}, .height = 0.12f, .captionY = 0.028f},
        {.banner = &e.matchWonBy, .key = "9027", .y = kEndY, .color = {0.84f, 0.62f, 0.08f, 0.96f}, .height = 0.12f, .captionY = 0.028f},
        {.banner = &e.gameStart, .key = "9029", .y = kStartY, .color = {0.12f, 0.20f, 0.46f, 0.94f}, .height = 0.16f, .captionY = 0.04f},
    };
    for (const CaptionedStrip& strip : strips) Dress(strip, s);
    TextLine(e.winPlayerText, s, -0.03f);
    TextLine(e.winWatchPlayerText, s, -0.03f);
    TextLine(e.cpuLevelText, s, -0.012f);
    TextLine(e.gameTimeText, s, -0.052f);

    // The hit flashes: translucent, so the racket under them still shows.
    Strip(e.racketHit, s, kNearFlashY, 0.025f, 0.7f, {1.0f, 0.92f, 0.35f, 0.7f});
    Strip(e.racketHit2, s, kFarFlashY, 0.015f, 0.5f, {1.0f, 0.45f, 0.55f, 0.7f});
}

}  // namespace BannerLook
