// Bringing a list item to the middle of its viewport: jumps, smooth scrolls, clamping at
// the ends, the vertical speed scale and a stopped game clock.
#include "data/ScrollSet.h"
#include "platform/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "support/HostTestFixture.h"

namespace {

using platform::GameObject;
using platform::Vector2;
using platform::ui::RectTransform;
using platform::ui::ScrollView;

// A 400 x 300 viewport over a 2000 x 2000 content, both placed by their lower-left corner, so
// the content's position is the offset of its corner from the viewport's.
class ScrollSetTest : public HostTestFixture {
protected:
    // Builds canvas, viewport and content in that order, since each is the parent of the next.
    // With both pivots at the lower-left corner, the centring target on an axis is half the
    // viewport minus the item's position.
    void SetUp() override {
        HostTestFixture::SetUp();
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<platform::ui::Canvas>();
        canvas->AddComponent<RectTransform>()->SetStretch(true);
        GameObject* viewObject = GameObject::Create("List", &canvas->GetTransform());
        auto* viewRect = viewObject->AddComponent<RectTransform>();
        viewRect->SetSizeDelta({400.0f, 300.0f});
        viewRect->SetPivot({0.0f, 0.0f});
        view = viewObject->AddComponent<ScrollView>();
        GameObject* contentObject = GameObject::Create("Content", &viewObject->GetTransform());
        content = contentObject->AddComponent<RectTransform>();
        content->SetSizeDelta({2000.0f, 2000.0f});
        content->SetPivot({0.0f, 0.0f});
        view->SetContent(content);
        scroller = GameObject::Create("ScrollSet")->AddComponent<ScrollSet>();
        Step();
    }
    void TearDown() override {
        // The time scale is global, so a test that fails while the clock is stopped would
        // otherwise leave later tests frozen.
        platform::Time::SetTimeScale(1.0f);
        HostTestFixture::TearDown();
    }

    // The item is a child of the content, whose pivot is its corner, so x and y are measured from
    // that corner and move along with the content.
    GameObject* Item(float x, float y) {
        GameObject* item = GameObject::Create("Item", &content->GetTransform());
        item->GetTransform().SetLocalPosition({x, y, 0.0f});
        return item;
    }

    ScrollView* view = nullptr;
    RectTransform* content = nullptr;
    ScrollSet* scroller = nullptr;
};

struct WarpCase {
    const char* name;
    bool horizontal;
    float itemAt;    // on the moving axis
    float expected;  // content position on that axis
};

TEST_F(ScrollSetTest, AJumpCentresTheItemOrStopsAtAnEnd) {
    // The content may move between viewport minus content size and 0: 400 - 2000 = -1600 across
    // and 300 - 2000 = -1700 up. An item at x = 1950 asks for 200 - 1950 = -1750 and stops at
    // -1600; one at x = 100 asks for +100 and stops at 0.
    const WarpCase cases[] = {
        {"horizontal middle", true, 1000.0f, 200.0f - 1000.0f},
        {"horizontal past the far end", true, 1950.0f, -1600.0f},
        {"horizontal before the start", true, 100.0f, 0.0f},
        {"vertical middle", false, 800.0f, 150.0f - 800.0f},
        {"vertical past the far end", false, 1990.0f, -1700.0f},
    };
    for (const WarpCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The view is shared by the cases, so position and movement type are reset each time.
        // Starting from Elastic makes both the switch to Clamped and the way back visible.
        content->SetAnchoredPosition({0.0f, 0.0f});
        view->SetMovement(ScrollView::MovementType::Elastic);
        // The item sits 40 off on the other axis, where the content must nevertheless stay at 0.
        GameObject* item = c.horizontal ? Item(c.itemAt, 40.0f) : Item(40.0f, c.itemAt);
        if (c.horizontal) {
            scroller->AdjusHorizontalWarp(view, item);
        } else {
            scroller->AdjusVerticalWarp(view, item);
        }
        EXPECT_EQ(content->AnchoredPosition(), Vector2(0.0f, 0.0f));  // the jump waits for the next frame
        Step();
        const Vector2 p = content->AnchoredPosition();
        EXPECT_FLOAT_EQ(c.horizontal ? p.x : p.y, c.expected);
        EXPECT_FLOAT_EQ(c.horizontal ? p.y : p.x, 0.0f);
        // Clamped lasts through the frame of the jump, and the previous type returns one frame
        // later.
        EXPECT_EQ(view->Movement(), ScrollView::MovementType::Clamped);
        Step();
        EXPECT_EQ(view->Movement(), ScrollView::MovementType::Elastic);
    }
}

TEST_F(ScrollSetTest, ASmoothScrollStepsByFrameTimeTimesSpeedAndLandsExactlyOnTheTarget) {
    GameObject* item = Item(500.0f, 40.0f);  // target x = 200 - 500 = -300
    scroller->AdjusHorizontalScroll(view, item, 600.0f);  // 10 units a frame
    Step();
    EXPECT_NEAR(content->AnchoredPosition().x, -10.0f, 1e-3f);
    // Together with the first step this makes 29 steps of 600 / 60 = 10 units, so 290 of the 300
    // units are covered.
    Step(28);
    EXPECT_NEAR(content->AnchoredPosition().x, -290.0f, 1e-2f);
    EXPECT_EQ(view->Movement(), ScrollView::MovementType::Clamped);
    Step();
    // The comparison is exact, so the last step has to place the content on the target itself and
    // not leave a rounding remainder.
    EXPECT_EQ(content->AnchoredPosition(), Vector2(-300.0f, 0.0f));
    EXPECT_EQ(view->Movement(), ScrollView::MovementType::Clamped);
    Step();
    EXPECT_EQ(view->Movement(), ScrollView::MovementType::Elastic);
}

TEST_F(ScrollSetTest, AnItemAlreadyCentredEndsAfterTheFirstStep) {
    content->SetAnchoredPosition({-300.0f, 0.0f});
    // Half the viewport minus 500 is -300, where the content already stands, so no distance is
    // left and one frame is enough before the movement type is restored.
    scroller->AdjusHorizontalScroll(view, Item(500.0f, 40.0f), 5.0f);
    Step();
    EXPECT_EQ(content->AnchoredPosition(), Vector2(-300.0f, 0.0f));
    Step();
    EXPECT_EQ(view->Movement(), ScrollView::MovementType::Elastic);
}

TEST_F(ScrollSetTest, TheSameSpeedScrollsAVerticalListAHundredTimesAsFar) {
    scroller->AdjusHorizontalScroll(view, Item(1000.0f, 0.0f), 6.0f);
    Step();
    // Content moves in the negative direction to reveal items further along, so the sign is
    // flipped to get a distance.
    const float horizontalStep = -content->AnchoredPosition().x;
    content->SetAnchoredPosition({0.0f, 0.0f});
    // The horizontal scroll is still far from its target and would keep moving the content during
    // the vertical measurement.
    scroller->StopAllCoroutines();
    scroller->AdjusVerticalScroll(view, Item(0.0f, 1000.0f), 6.0f);
    Step();
    const float verticalStep = -content->AnchoredPosition().y;
    // At 60 frames a second, speed 6 gives 6 / 60 = 0.1 units across, while the vertical factor of
    // 100 gives 10 units.
    EXPECT_NEAR(horizontalStep, 0.1f, 1e-5f);
    EXPECT_NEAR(verticalStep, 10.0f, 1e-3f);
}

TEST_F(ScrollSetTest, WhileTheGameClockIsStoppedASmoothScrollMakesNoProgress) {
    platform::Time::SetTimeScale(0.0f);
    scroller->AdjusVerticalScroll(view, Item(0.0f, 1000.0f), 6.0f);
    // The scroll does start, as the Clamped type below shows, but a frame time of zero makes every
    // step zero long.
    Step(30);
    EXPECT_EQ(content->AnchoredPosition(), Vector2(0.0f, 0.0f));
    EXPECT_EQ(view->Movement(), ScrollView::MovementType::Clamped);
    platform::Time::SetTimeScale(1.0f);
    // The target is 850 units away at 10 units a frame, so 85 frames reach it and 120 leave room
    // for restoring the movement type.
    Step(120);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 150.0f - 1000.0f);
    EXPECT_EQ(view->Movement(), ScrollView::MovementType::Elastic);
}

TEST_F(ScrollSetTest, AListWithoutContentOrAMissingItemIsLoggedAndLeftAlone) {
    view->SetContent(nullptr);
    // The item can still be made because the fixture keeps its own pointer to the content, apart
    // from the view's.
    scroller->AdjusHorizontalWarp(view, Item(10.0f, 0.0f));
    Step(2);
    EXPECT_TRUE(log.ContainsError("content is missing"));
    view->SetContent(content);
    scroller->AdjusVerticalScroll(view, nullptr, 1.0f);
    Step(2);
    EXPECT_TRUE(log.ContainsError("item to show is missing"));
    // Neither failed request may move the content or leave the view in Clamped.
    EXPECT_EQ(content->AnchoredPosition(), Vector2(0.0f, 0.0f));
    EXPECT_EQ(view->Movement(), ScrollView::MovementType::Elastic);
}

}  // namespace
