// The UI model on screen: labels in a CJK font, panels with their fill, groups fading, the
// drawing order of canvases, clipping scroll views and the controls' own marks.
#include <functional>
#include <string>

#include "DesktopTestFixture.h"
#include "DesktopTestScene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Label.h"
#include "platform/ui/Picture.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Toggle.h"

namespace {

using platform::Color;
using platform::GameObject;
using platform::Rect;
using platform::Vector2;
namespace ui = platform::ui;

// The camera clears to this colour, so a pixel that still matches it tells the tests that no UI
// was drawn there.
constexpr Color Sky = DesktopTestScene::Sky;

class UiRendererTest : public DesktopTestFixture {
protected:
    // An empty canvas (the camera made in SetUp shows only sky behind it).
    GameObject* Canvas(int sortingOrder = 0) {
        GameObject* root = GameObject::Create("Canvas");
        root->AddComponent<ui::Canvas>()->SetSortingOrder(sortingOrder);
        root->AddComponent<ui::RectTransform>()->SetStretch(true);
        return root;
    }
    // The position is an offset from the parent's centre with y pointing up, as the sampled points
    // below assume. Tests add a group or a control to the returned object, and its Picture serves
    // as the background.
    GameObject* Panel(const char* name, GameObject& parent, Vector2 position, Vector2 size, Color color) {
        GameObject* o = MakeUi(name, parent.GetTransform(), position, size);
        o->AddComponent<ui::Picture>()->SetColor(color);
        return o;
    }
    static Rect ScreenRect(GameObject& o) { return o.GetComponent<ui::RectTransform>()->ScreenRect(); }
    // Pixels in the rectangle that pass the test.
    static int Count(const desktop::Image& image, Rect r, const std::function<bool(Color)>& test) {
        // The end edges are exclusive and fractional edges are cut to whole pixels. Nothing clips
        // the rectangle to the image, so it has to lie on the screen.
        int n = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.YMax()); ++y) {
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.XMax()); ++x) {
                n += test(PixelAt(image, {static_cast<float>(x), static_cast<float>(y)})) ? 1 : 0;
            }
        }
        return n;
    }
    // A 320 x 80 label in the middle of the screen, 40 pixels high.
    GameObject* Title(const char* text) {
        GameObject* o = MakeUi("Title", Canvas()->GetTransform(), {0, 0}, {320, 80});
        auto* label = o->AddComponent<ui::Label>();
        label->SetFontSize(40);
        label->SetText(text);
        return o;
    }
    // Picks out near-white text. The sky has to fail this test, since an empty label's rectangle
    // is expected to hold no bright pixel at all.
    static bool Bright(Color c) { return c.r > 0.85f && c.g > 0.85f && c.b > 0.85f; }

    void SetUp() override {
        DesktopTestFixture::SetUp();
        GameObject* eye = GameObject::Create("Main Camera");
        eye->SetTag("MainCamera");
        eye->AddComponent<platform::Camera>()->SetBackgroundColor(Sky);
    }
};

TEST_F(UiRendererTest, LabelsDrawJapaneseAndChineseText) {
    GameObject* o = Title("羽毛球 バドミントン");
    Step();
    const desktop::Image drawn = Draw();
    // A pixel count alone could also be met by placeholder marks, so the font is asked for the
    // glyphs as well.
    for (char32_t c : {U'羽', U'毛', U'球', U'バ', U'ド'}) EXPECT_TRUE(ui->Font().HasGlyph(c)) << static_cast<int>(c);
    EXPECT_GT(Count(drawn, ScreenRect(*o), Bright), 200);
    EXPECT_EQ(ui->LastStats().labels, 1);

    // Redrawn without a Step, so the renderer has to take the new text straight from the label.
    // The zero count also shows that the bright pixels above came from the text.
    o->GetComponent<ui::Label>()->SetText("");
    EXPECT_EQ(Count(Draw(), ScreenRect(*o), Bright), 0);
}

TEST_F(UiRendererTest, WithoutTheCjkFontLabelsFallBackToTheBuiltInFont) {
    // The only font path given does not exist, and the error has to be logged while the renderer
    // is being constructed, before anything is drawn.
    ui = std::make_unique<desktop::UiRenderer>(std::vector<std::string>{"/nonexistent/NotoSansCJK-Regular.ttc"});
    EXPECT_TRUE(log.ContainsError("no Japanese/Chinese font"));
    EXPECT_FALSE(ui->Font().HasCjkFace());
    GameObject* o = Title("Score 12 得点");
    Step();
    EXPECT_GT(Count(Draw(), ScreenRect(*o), Bright), 100);
}

TEST_F(UiRendererTest, PicturesFillTheirShareAndGroupsFadeThem) {
    GameObject* root = Canvas();
    GameObject* gauge = Panel("Stamina", *root, {0, 100}, {200, 40}, {1, 0, 0, 1});
    auto* fill = gauge->GetComponent<ui::Picture>();
    fill->SetKind(ui::Picture::Kind::Filled);
    fill->SetFillAmount(0.5f);
    GameObject* faded = Panel("Faded", *root, {0, -100}, {200, 40}, {0, 1, 0, 1});
    auto* group = faded->AddComponent<ui::CanvasGroup>();
    Step();
    const Rect g = ScreenRect(*gauge);
    const Rect f = ScreenRect(*faded);

    struct Case {
        float groupAlpha;
        Color faded;
    };
    // A group mixes its content with what lies behind it: alpha * colour + (1 - alpha) * sky. At
    // 0.5, pure green gives 0.5 + 0.5 * Sky.g in green, and half the sky's value in red and blue.
    // The gauge is outside the group and must look the same in each pass.
    for (const Case& c : {Case{1.0f, {0, 1, 0, 1}}, Case{0.5f, {Sky.r * 0.5f, 0.5f + Sky.g * 0.5f, Sky.b * 0.5f, 1}}, Case{0.0f, Sky}}) {
        group->SetAlpha(c.groupAlpha);
        const desktop::Image image = Draw();
        // The 200-pixel gauge is filled from the left up to 100 pixels, so the samples at 50 and
        // 150 fall on either side of the edge.
        EXPECT_TRUE(Near(PixelAt(image, {g.x + g.width * 0.25f, g.Center().y}), {1, 0, 0, 1}, 0.02f));
        EXPECT_TRUE(Near(PixelAt(image, {g.x + g.width * 0.75f, g.Center().y}), Sky, 0.02f));
        EXPECT_TRUE(Near(PixelAt(image, f.Center()), c.faded, 0.03f)) << "group alpha " << c.groupAlpha;
    }
}

TEST_F(UiRendererTest, HigherCanvasesDrawOverLowerOnesWhateverTheirPlaceInTheTree) {
    // The canvas meant to be on top is created first, so drawing in creation order would put the
    // backdrop over the dialog and fail at the centre.
    GameObject* top = Canvas(5);
    GameObject* bottom = Canvas(0);
    Panel("Dialog", *top, {0, 0}, {100, 100}, {1, 0, 0, 1});
    Panel("Backdrop", *bottom, {0, 0}, {300, 300}, {0, 0, 1, 1});
    GameObject* child = Panel("Badge", *bottom, {100, 100}, {60, 60}, {0, 1, 0, 1});
    Step();
    const desktop::Image image = Draw();
    // From the centre the dialog reaches 50 pixels and the backdrop 150, while the badge covers 70
    // to 130 on both axes. The three samples see dialog over backdrop, badge over backdrop and,
    // 120 to the left, the backdrop alone.
    EXPECT_TRUE(Near(PixelAt(image, {Width / 2.0f, Height / 2.0f}), {1, 0, 0, 1}, 0.02f));
    EXPECT_TRUE(Near(PixelAt(image, ScreenRect(*child).Center()), {0, 1, 0, 1}, 0.02f));  // later sibling over earlier
    EXPECT_TRUE(Near(PixelAt(image, {Width / 2.0f - 120, Height / 2.0f}), {0, 0, 1, 1}, 0.02f));
}

TEST_F(UiRendererTest, ScrollViewsClipTheirContent) {
    GameObject* root = Canvas();
    GameObject* view = MakeUi("List", root->GetTransform(), {0, 0}, {120, 120});
    auto* scroll = view->AddComponent<ui::ScrollView>();
    GameObject* content = Panel("Content", *view, {0, 0}, {120, 400}, {1, 1, 0, 1});
    scroll->SetContent(content->GetComponent<ui::RectTransform>());
    Step();
    const desktop::Image image = Draw();
    const Rect v = ScreenRect(*view);
    EXPECT_TRUE(Near(PixelAt(image, {v.Center().x - 30, v.Center().y}), {1, 1, 0, 1}, 0.02f));
    // The content is 280 pixels taller than the view, so some of it must lie outside. The samples
    // 40 pixels beyond the top and bottom edges look for that overrun.
    EXPECT_TRUE(Near(PixelAt(image, {v.Center().x, v.YMax() + 40}), Sky, 0.02f));
    EXPECT_TRUE(Near(PixelAt(image, {v.Center().x, v.y - 40}), Sky, 0.02f));
    // The position bar sits at the right edge of the view.
    EXPECT_FALSE(Near(PixelAt(image, {v.XMax() - 2, v.Center().y}), {1, 1, 0, 1}, 0.05f));
}

TEST_F(UiRendererTest, AListsPositionBarLiesUnderTheCanvasesAboveIt) {
    GameObject* root = Canvas();
    GameObject* view = MakeUi("List", root->GetTransform(), {0, 0}, {120, 120});
    auto* scroll = view->AddComponent<ui::ScrollView>();
    GameObject* content = Panel("Content", *view, {0, 0}, {120, 400}, {1, 1, 0, 1});
    scroll->SetContent(content->GetComponent<ui::RectTransform>());
    GameObject* dialog = Canvas(10);
    Panel("Cover", *dialog, {0, 0}, {200, 200}, {0, 0, 1, 1});
    Step();
    const desktop::Image image = Draw();
    const Rect v = ScreenRect(*view);
    // The view reaches 60 pixels from the centre and the cover 100, so this point on the bar, at
    // 58, is under the cover. A bar drawn after all the canvases would show here instead of blue.
    EXPECT_TRUE(Near(PixelAt(image, {v.XMax() - 2, v.Center().y}), {0, 0, 1, 1}, 0.02f));
}

TEST_F(UiRendererTest, ControlsShowTheirState) {
    GameObject* root = Canvas();
    GameObject* b = Panel("Button", *root, {0, 200}, {200, 60}, {0.2f, 0.3f, 0.8f, 1});
    auto* button = b->AddComponent<ui::Button>();
    GameObject* t = Panel("Toggle", *root, {0, 50}, {200, 60}, {0.9f, 0.9f, 0.9f, 1});
    auto* toggle = t->AddComponent<ui::Toggle>();
    GameObject* d = Panel("Length", *root, {0, -100}, {200, 50}, {0.9f, 0.9f, 0.9f, 1});
    auto* dropdown = d->AddComponent<ui::Dropdown>();
    dropdown->SetOptions({"1 game", "3 games", "5 games"});
    Step();
    const Rect br = ScreenRect(*b);
    const Color normal = PixelAt(Draw(), br.Center());

    PressAt(br.Center());
    const Color pressed = PixelAt(Draw(), br.Center());
    EXPECT_LT(pressed.b, normal.b - 0.1f);
    ReleaseAt(br.Center());
    button->SetInteractable(false);
    const Color locked = PixelAt(Draw(), br.Center());
    // Greyed: far less blue over red than the live button.
    EXPECT_LT(locked.b - locked.r, normal.b - normal.r - 0.2f);

    auto checkMark = [&] {
        // The grey panel has equal channels and does not count; only clearly green pixels do. Each
        // call draws anew, so the mark must appear straight after SetIsOn without a Step.
        return Count(Draw(), ScreenRect(*t), [](Color c) { return c.g > c.r + 0.25f && c.g > c.b + 0.25f; });
    };
    EXPECT_EQ(checkMark(), 0);
    toggle->SetIsOn(true);
    EXPECT_GT(checkMark(), 20);

    const Rect dr = ScreenRect(*d);
    EXPECT_TRUE(Near(PixelAt(Draw(), {dr.Center().x, dr.y - 60}), Sky, 0.02f));
    Tap(dr.Center());
    ASSERT_TRUE(dropdown->IsExpanded());
    const desktop::Image open = Draw();
    // The list opens below with one entry per option, the chosen one marked.
    EXPECT_FALSE(Near(PixelAt(open, {dr.XMax() - 5, dr.y - 25}), Sky, 0.1f));
    // With entries as high as the 50-pixel box, the list spans 150 pixels below it: 25 falls in
    // the first entry, 125 in the third and 175 where a fourth would be.
    EXPECT_FALSE(Near(PixelAt(open, {dr.XMax() - 5, dr.y - 125}), Sky, 0.1f));
    EXPECT_TRUE(Near(PixelAt(open, {dr.XMax() - 5, dr.y - 175}), Sky, 0.02f));
    EXPECT_EQ(ui->LastStats().controls, 3);
    Screenshot("desktop_ui_controls");
}

}  // namespace
