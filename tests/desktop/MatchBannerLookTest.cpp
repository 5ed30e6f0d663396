// The match's banners and captions as the desktop window draws them: a played banner shows as
// its coloured strip with its caption, and every caption of the look is the text table's in
// the current language, following a change of language.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "DesktopTestFixture.h"
#include "data/Localization.h"
#include "match/controller/GameController.h"
#include "match/controller/MatchScenePieces.h"
#include "match/court/PlayEffect.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/ui/Label.h"
#include "platform/ui/Picture.h"
#include "platform/ui/RectTransform.h"

namespace {

using platform::Color;
using platform::GameObject;

// Plays banner effects in a running free battle and checks them as the window's pixels and as
// label text. StartFreeBattle comes first, since it fills the two pointers through which the tests
// reach PlayEffect and the pause dialog. A banner is started by a call on PlayEffect and a frame
// is stepped before its rectangle is read. Those rectangles then serve as pixel positions in the
// drawn pictures, with y counted upwards from the bottom of the screen.
class MatchBannerLookTest : public DesktopTestFixture {
protected:
    // Hands its results over through the fields, because gtest's ASSERT macros need a function
    // that returns void.
    void StartFreeBattle() {
        controller = BuildFreeBattle();
        ASSERT_NE(controller, nullptr);
        // The cast is unchecked: it relies on BuildFreeBattle having set the controller's pieces
        // to a MatchScenePieces.
        pieces = static_cast<MatchScenePieces*>(controller->pieces);
        ASSERT_NE(pieces->playEffect, nullptr);
    }

    static platform::Rect ScreenRectOf(const GameObject& object) {
        return object.GetComponent<platform::ui::RectTransform>()->ScreenRect();
    }
    // Null when there is no "Caption" under the object, and also when that caption has no Label.
    static const platform::ui::Label* CaptionOf(const GameObject& object) {
        const platform::Transform* caption = object.GetTransform().Find("Caption");
        return caption ? caption->GetGameObject().GetComponent<platform::ui::Label>() : nullptr;
    }

    // Pixels of the rectangle (a margin in) that differ between the two pictures.
    static int Changed(const desktop::Image& before, const desktop::Image& after, platform::Rect r, int* inside) {
        int changed = 0;
        *inside = 0;
        // Both ends are cut to whole pixels before the margin: a strip from y 100 to 150 is
        // compared on rows 102 to 147. A rectangle four pixels high or less leaves inside at 0.
        for (int y = static_cast<int>(r.y) + 2; y < static_cast<int>(r.YMax()) - 2; ++y) {
            for (int x = static_cast<int>(r.x) + 2; x < static_cast<int>(r.XMax()) - 2; ++x) {
                const platform::Vector2 p{static_cast<float>(x), static_cast<float>(y)};
                ++*inside;
                // The comparison adds 1 or 0; differences within the 0.05 tolerance do not count
                // as a change.
                changed += !Near(PixelAt(before, p), PixelAt(after, p), 0.05f);
            }
        }
        return changed;
    }

    GameController* controller = nullptr;
    MatchScenePieces* pieces = nullptr;
};

TEST_F(MatchBannerLookTest, APlayedBannerShowsAsItsStripAcrossTheScreenWithItsCaption) {
    StartFreeBattle();
    StepSeconds(2.0);  // past the match's start banner
    PlayEffect& banners = *pieces->playEffect;
    GameObject& deuce = banners.deuce->GetGameObject();
    // The banner has to be hidden in the first picture, or the comparison below would have no
    // change to find.
    ASSERT_FALSE(deuce.ActiveInHierarchy());
    const desktop::Image before = Draw();

    banners.DeuceEffe();
    Step();
    Screenshot("match_banner_deuce");
    const desktop::Image shown = Draw();
    const platform::Rect strip = ScreenRectOf(deuce);
    EXPECT_GE(strip.width, Width - 1.0f) << "across the screen";
    EXPECT_GT(strip.height, 30.0f);
    int inside = 0;
    // Whole-number arithmetic: of 1000 compared pixels at least 901 must have changed. Being
    // strict, it also fails for a strip too small to hold a compared pixel.
    EXPECT_GT(Changed(before, shown, strip, &inside), inside * 9 / 10) << "the strip is not drawn";
    // Drawn in the strip's own colour around its caption.
    const Color expected = deuce.GetComponent<platform::ui::Picture>()->GetColor();
    // Six pixels in from the strip's lower left corner, clear of the caption. The colour is kept
    // as the reference for the check after the banner has hidden.
    const Color drawn = PixelAt(shown, {strip.x + 6.0f, strip.y + 6.0f});
    EXPECT_TRUE(SameHue(drawn, expected));
    const platform::ui::Label* caption = CaptionOf(deuce);
    ASSERT_NE(caption, nullptr);
    EXPECT_FALSE(caption->Text().empty());

    // Once played, it hides and the court shows again (play went on meanwhile, so the court
    // itself may have moved: the strip's colour is what must be gone).
    StepSeconds(2.0);
    EXPECT_FALSE(deuce.ActiveInHierarchy());
    const desktop::Image after = Draw();
    // Walks one row, at the height where the reference colour was taken, and counts the pixels
    // still in that colour.
    int stripColoured = 0;
    for (float x = strip.x + 2.0f; x < strip.XMax() - 2.0f; x += 1.0f) {
        stripColoured += Near(PixelAt(after, {x, strip.y + 6.0f}), drawn, 0.04f);
    }
    // A few pixels of the court may happen to match: for a strip 540 wide up to 53 are accepted.
    EXPECT_LT(stripColoured, static_cast<int>(strip.width) / 10);
}

TEST_F(MatchBannerLookTest, TheNameTextsSitInsideTheirBanners) {
    StartFreeBattle();
    PlayEffect& banners = *pieces->playEffect;
    banners.GameWonByEffe("You");
    banners.GameStartEffe("CPU LV.3", "5");
    Step();
    // Pairs each banner with the labels that belong in it; the handles are pointed to, not copied.
    const std::pair<const platform::Handle<platform::Animator>*, std::vector<const platform::ui::Label*>> cases[] = {
        {&banners.gameWonBy, {banners.winPlayerText.Get()}},
        {&banners.gameStart, {banners.cpuLevelText.Get(), banners.gameTimeText.Get()}},
    };
    for (const auto& [banner, labels] : cases) {
        const platform::Rect strip = ScreenRectOf((*banner)->GetGameObject());
        const platform::Rect caption = ScreenRectOf(CaptionOf((*banner)->GetGameObject())->GetGameObject());
        for (const platform::ui::Label* label : labels) {
            ASSERT_NE(label, nullptr);
            const platform::Rect r = ScreenRectOf(label->GetGameObject());
            EXPECT_GE(r.y, strip.y);
            EXPECT_LE(r.YMax(), strip.YMax());
            // With y counted upwards, a text is below the caption when its top edge is no higher
            // than the caption's bottom edge, give or take a pixel.
            EXPECT_LE(r.YMax(), caption.y + 1.0f) << "under the caption";
            EXPECT_GE(label->FontSize(), 14);
        }
    }
}

TEST_F(MatchBannerLookTest, CaptionsAreTheTextTablesInTheCurrentLanguage) {
    StartFreeBattle();
    const PlayEffect& banners = *pieces->playEffect;
    GameObject* pause = controller->pauseDialog.Get();
    ASSERT_NE(pause, nullptr);
    // A banner's, a dialog heading's and a button's caption, with their keys.
    const std::pair<const GameObject*, const char*> captions[] = {
        {&banners.deuce->GetGameObject(), "9023"},
        {&banners.serveChange->GetGameObject(), "9028"},
        {pause, "9008"},
        {&pause->GetTransform().Find("PauseReset")->GetGameObject(), "9010"},
    };
    const Localization& table = Localization::Instance();
    for (const char* language : {"Japanese", "English", "Chinese"}) {
        // No frame is stepped before the captions are read, so they have to follow the new
        // language at once.
        Localization::Initialize(language);
        const int column = Localization::GetLanguageIndex(language);
        for (const auto& [object, key] : captions) {
            SCOPED_TRACE(std::string(language) + " " + key);
            const platform::ui::Label* caption = CaptionOf(*object);
            ASSERT_NE(caption, nullptr);
            EXPECT_FALSE(caption->Text().empty());
            EXPECT_EQ(caption->Text(), table.TextIn(key, column));
        }
    }
    // Literal texts as a second check: the comparison with the table alone would also pass if the
    // table gave the wrong language to both sides.
    Localization::Initialize("Japanese");
    EXPECT_EQ(CaptionOf(banners.deuce->GetGameObject())->Text(), "デュース");
    Localization::Initialize("English");
    EXPECT_EQ(CaptionOf(banners.deuce->GetGameObject())->Text(), "Deuce");
}

}  // namespace
