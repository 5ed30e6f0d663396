// The online objects of the match scene as the desktop window draws them: the give-up button
// in a top corner, its question with both answers on a panel, and the waiting match's notice.
#include <gtest/gtest.h>

#include <string>

#include "DesktopTestFixture.h"
#include "data/UiLookParts.h"
#include "match/controller/GameController.h"
#include "online/OnlineGameController.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace {

// Builds a free battle, switches on the online objects by hand and measures how they are laid out
// and drawn, so no opponent or connection is set up by the tests. The objects are reached through
// the match controller's onlineGameController. RectOf gives an object's rectangle in screen pixels
// and needs a RectTransform on it; Inside then compares two such rectangles.
platform::Rect RectOf(const platform::GameObject& object) {
    return object.GetComponent<platform::ui::RectTransform>()->ScreenRect();
}

// Touching edges count as inside, so a panel exactly as wide as the screen still fits.
bool Inside(platform::Rect r, platform::Rect outer) {
    return r.x >= outer.x && r.XMax() <= outer.XMax() && r.y >= outer.y && r.YMax() <= outer.YMax();
}

class OnlineMatchLookTest : public DesktopTestFixture {
protected:
    // Null until a test builds its battle; the fixture itself never deletes it.
    GameController* controller = nullptr;
};

TEST_F(OnlineMatchLookTest, TheGiveUpQuestionShowsBothAnswersOnItsPanel) {
    controller = BuildFreeBattle();
    ASSERT_NE(controller, nullptr);
    OnlineGameController* coordinator = controller->onlineGameController;
    ASSERT_NE(coordinator, nullptr);
    StepSeconds(1.0);
    coordinator->giveUpButton->SetActive(true);
    coordinator->giveUpDialog->SetActive(true);
    // The step lets the newly shown objects take effect before they are drawn and measured.
    Step();
    Screenshot("match_online_give_up");
    const desktop::Image image = Draw();
    const platform::Rect panel = RectOf(*coordinator->giveUpDialog.Get());
    EXPECT_GT(panel.width, Width * 0.6f);
    // Inside the rounding of its corner.
    EXPECT_TRUE(Near(PixelAt(image, {panel.x + 8, panel.y + 8}), UiLookParts::kPanelColor, 0.01f));
    // Each answer must lie wholly on the panel, be more than 30 pixels high and carry a caption
    // that is not empty.
    for (const char* name : {"GiveUpYes", "GiveUpNo"}) {
        platform::Transform* found = coordinator->giveUpDialog->GetTransform().Find(name);
        ASSERT_NE(found, nullptr) << name;
        const platform::Rect r = RectOf(found->GetGameObject());
        EXPECT_TRUE(Inside(r, panel)) << name;
        EXPECT_GT(r.height, 30.0f) << name;
        const platform::Transform* caption = found->Find("Caption");
        ASSERT_NE(caption, nullptr) << name;
        EXPECT_FALSE(caption->GetGameObject().GetComponent<platform::ui::Label>()->Text().empty()) << name;
    }
    const platform::Rect button = RectOf(*coordinator->giveUpButton.Get());
    EXPECT_TRUE(Inside(button, {0.0f, 0.0f, static_cast<float>(Width), static_cast<float>(Height)}));
    // y is the button's lower edge, so the whole button lies in the top fifth: above 800 on a
    // screen 1000 high.
    EXPECT_GT(button.y, Height * 0.8f);  // in the top part of the screen
}

TEST_F(OnlineMatchLookTest, TheWaitingNoticeFitsTheScreen) {
    controller = BuildFreeBattle();
    ASSERT_NE(controller, nullptr);
    OnlineGameController* coordinator = controller->onlineGameController;
    StepSeconds(1.0);
    coordinator->netWaitingDialog->SetActive(true);
    // The pause button is shown for the picture only; the checks below measure the notice and its
    // caption.
    coordinator->netWaitingPauseButton->SetActive(true);
    Step();
    Screenshot("match_online_waiting");
    const platform::Rect panel = RectOf(*coordinator->netWaitingDialog.Get());
    EXPECT_TRUE(Inside(panel, {0.0f, 0.0f, static_cast<float>(Width), static_cast<float>(Height)}));
    const platform::Transform* caption = coordinator->netWaitingDialog->GetTransform().Find("Caption");
    ASSERT_NE(caption, nullptr);
    // The caption is held to the panel rather than the screen, so text spilling over the notice's
    // edge fails even where the screen has room.
    EXPECT_TRUE(Inside(RectOf(caption->GetGameObject()), panel));
}

}  // namespace
