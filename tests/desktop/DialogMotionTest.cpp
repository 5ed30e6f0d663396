// A dialog's opening and closing on screen: the motion its frame's "Open" and "Close" states
// stand for, and a dialog drawn smaller and fainter while it opens than once open.
#include <gtest/gtest.h>

#include <functional>

#include "DesktopTestFixture.h"
#include "DesktopTestScene.h"
#include "data/DialogOpenClose.h"
#include "desktop/DialogMotion.h"
#include "platform/Animator.h"
#include "platform/Time.h"
#include "platform/ui/Picture.h"
#include "platform/ui/RectTransform.h"

namespace {

using desktop::DialogPose;
using desktop::DrawMotion;
using platform::Color;
using platform::GameObject;
using platform::Rect;
namespace DialogMotion = desktop::DialogMotion;
namespace ui = platform::ui;

TEST(DialogMotionPose, OpeningGrowsAndFadesInClosingRunsItBackwards) {
    struct Case {
        const char* state;
        float t;
        float scale;
        float alpha;
    };
    // Eased out: three quarters of the way at half time.
    const Case cases[] = {
        {"Open", 0.0f, 0.8f, 0.0f},   {"Open", 0.5f, 0.95f, 0.75f}, {"Open", 1.0f, 1.0f, 1.0f},
        {"Open", 3.0f, 1.0f, 1.0f},   {"Open", -1.0f, 0.8f, 0.0f},  {"Close", 0.0f, 1.0f, 1.0f},
        {"Close", 0.5f, 0.95f, 0.75f}, {"Close", 1.0f, 0.8f, 0.0f}, {"Close", 2.0f, 0.8f, 0.0f},
        {"Play", 0.3f, 1.0f, 1.0f},   {"", 0.0f, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.state) + " at " + std::to_string(c.t));
        const DialogPose pose = DialogMotion::Pose(c.state, c.t);
        EXPECT_NEAR(pose.scale, c.scale, 1e-5f);
        EXPECT_NEAR(pose.alpha, c.alpha, 1e-5f);
    }
    // Never backwards while it opens.
    float last = 0.0f;
    for (int i = 0; i <= 20; ++i) {
        const float alpha = DialogMotion::Pose("Open", i / 20.0f).alpha;
        EXPECT_GE(alpha, last);
        last = alpha;
    }
}

TEST(DialogMotionPose, APoseScalesAboutItsCentreAndNestedDialogsCompose) {
    const Rect dialog{100.0f, 200.0f, 200.0f, 100.0f};
    const DrawMotion half = DrawMotion{}.Then({0.5f, 0.4f}, dialog.Center());
    const Rect drawn = half.Apply(dialog);
    EXPECT_FLOAT_EQ(drawn.width, 100.0f);
    EXPECT_FLOAT_EQ(drawn.height, 50.0f);
    EXPECT_FLOAT_EQ(drawn.Center().x, dialog.Center().x);
    EXPECT_FLOAT_EQ(drawn.Center().y, dialog.Center().y);
    EXPECT_FLOAT_EQ(half.fade, 0.4f);
    // A dialog inside it: its own pose first, then the outer one.
    const Rect inner{150.0f, 225.0f, 100.0f, 50.0f};
    const DrawMotion both = half.Then({0.5f, 0.5f}, inner.Center());
    const Rect twice = both.Apply(inner);
    EXPECT_FLOAT_EQ(twice.width, 25.0f);
    EXPECT_FLOAT_EQ(twice.Center().x, half.Apply(inner.Center()).x);
    EXPECT_FLOAT_EQ(both.fade, 0.2f);
}

class DialogMotionTest : public DesktopTestFixture {
protected:
    static constexpr Color Red{0.95f, 0.1f, 0.1f, 1.0f};

    void SetUp() override {
        DesktopTestFixture::SetUp();
        DialogOpenClose::RegisterAnimations();
        MakeSkyCamera();
        GameObject* canvas = MakeCanvas();
        // A dialog over the whole screen with the two children every dialog opens through: a
        // half-dark filter over the screen behind it and its frame, a red panel in the middle.
        dialog = MakeUi("Dialog", canvas->GetTransform(), {0, 0}, {0, 0});
        dialog->GetComponent<ui::RectTransform>()->SetStretch(true);
        dialog->SetActive(false);
        MakeUi("Back Filter", dialog->GetTransform(), {0, 0}, {0, 0})->GetComponent<ui::RectTransform>()->SetStretch(true);
        filter()->AddComponent<ui::Picture>()->SetColor({0.0f, 0.0f, 0.0f, 0.5f});
        MakeUi("Frame", dialog->GetTransform(), {0, 0}, {240, 240})->AddComponent<ui::Picture>()->SetColor(Red);
        openClose = dialog->AddComponent<DialogOpenClose>();
    }

    GameObject* filter() const { return &dialog->GetTransform().Find("Back Filter")->GetGameObject(); }

    static bool Reddish(Color c) { return c.r > 0.5f && c.g < 0.35f && c.b < 0.35f; }
    // The red pixels drawn, and how red the reddest is.
    struct Seen {
        int pixels = 0;
        float strongest = 0.0f;
    };
    Seen Look() {
        const desktop::Image image = Draw();
        Seen seen;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                const Color c = PixelAt(image, {static_cast<float>(x), static_cast<float>(y)});
                if (!Reddish(c)) continue;
                ++seen.pixels;
                seen.strongest = std::max(seen.strongest, c.r - c.g);
            }
        }
        return seen;
    }
    // The sky's brightness in a corner the dialog never reaches: the filter darkens it.
    float CornerSky() { return PixelAt(Draw(), {4.0f, 4.0f}).b; }

    GameObject* dialog = nullptr;
    DialogOpenClose* openClose = nullptr;
};

TEST_F(DialogMotionTest, ADialogDrawsSmallerAndFainterWhileItOpensAndClosesThanOnceOpen) {
    openClose->Open();
    Step(7);  // about half of the opening
    const Seen opening = Look();
    const float openingSky = CornerSky();
    Step(30);
    const Seen open = Look();
    const float openSky = CornerSky();
    EXPECT_NEAR(open.pixels, 240 * 240, 240 * 8) << "the open dialog at its full size";
    EXPECT_GT(opening.pixels, 0) << "half open, the dialog already shows";
    EXPECT_LT(opening.pixels, open.pixels * 0.95f);
    EXPECT_LT(opening.strongest, open.strongest - 0.05f) << "fainter while it opens";
    EXPECT_GT(openingSky, openSky + 0.05f) << "the filter fades in with it";

    openClose->End();
    Step(7);
    const Seen closing = Look();
    EXPECT_LT(closing.pixels, open.pixels * 0.95f);
    EXPECT_LT(closing.strongest, open.strongest - 0.05f);
    Step(15);  // the closing played, the dialog not yet switched off: nothing shows
    EXPECT_TRUE(dialog->ActiveInHierarchy());
    EXPECT_EQ(Look().pixels, 0);
}

TEST_F(DialogMotionTest, ADialogOpenedWhileTheGameClockStandsStillShowsAtOnce) {
    platform::Time::SetTimeScale(0.0f);
    openClose->Open();
    Step(2);
    EXPECT_NEAR(Look().pixels, 240 * 240, 240 * 8);
    platform::Time::SetTimeScale(1.0f);
}

}  // namespace
