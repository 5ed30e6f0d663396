// A match in a visible window, as the player has it: the match renders at three quarters of the
// screen into a picture drawn scaled to the window, so the window keeps its size through the
// match and after it, the whole window shows the match, and the mouse still lands on the
// buttons it points at.
#include <gtest/gtest.h>

#include <cmath>

#include "MatchStart.h"
#include "VisibleWindowFixture.h"
#include "app/GameBoot.h"
#include "app/TitleManager.h"
#include "match/controller/GameController.h"
#include "match/controller/MatchScenePieces.h"
#include "match/look/CourtLook.h"
#include "match/modes/BonusResult.h"
#include "match/modes/TutorialManager.h"
#include "match/racket/Racket.h"
#include "match/shuttle/Shuttle.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/Transform.h"
#include "platform/ui/RectTransform.h"

namespace {

class MatchWindowTest : public VisibleWindowFixture {
protected:
    void SetUp() override {
        VisibleWindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        GameBoot::AtLoad();
        // The title has taken the window's size as the game's full screen.
        Frame();
        TitleManager::ScreenFix = true;
        TitleManager::ScreenWidth = host->ScreenWidth();
        TitleManager::ScreenHeight = host->ScreenHeight();
    }

    MatchScenePieces& Pieces() {
        platform::GameObject* root = platform::GameObject::Find("GameController");
        EXPECT_NE(root, nullptr);
        return *static_cast<MatchScenePieces*>(root->GetComponent<GameController>()->pieces);
    }

    platform::Vector2 CentreOf(platform::GameObject& object) {
        return object.GetComponent<platform::ui::RectTransform>()->ScreenRect().Center();
    }

    // The window at its size, and its picture the match's over the whole of it: the scoreboard's
    // band reaches the window's top right corner, the court's sky its right edge.
    void ExpectTheWholeWindowShowsTheGame(const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(window->WindowWidth(), WindowWidth);
        EXPECT_EQ(window->WindowHeight(), WindowHeight);
        ASSERT_EQ(picture.width, window->DrawableWidth());
        const std::uint8_t* corner = picture.PixelFromBottom(picture.width - 3, picture.height - 3);
        const std::uint8_t* middle = picture.PixelFromBottom(picture.width / 2, picture.height - 3);
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(corner[c], middle[c], 24) << "the top row is one picture, channel " << c;
        EXPECT_GT(corner[0] + corner[1] + corner[2], 0) << "something is drawn in the window's top right corner";
    }
};

TEST_F(MatchWindowTest, TheWindowKeepsItsSizeThroughAMatchAndAfterIt) {
    ASSERT_EQ(host->ScreenWidth(), WindowWidth);
    MatchStart::StartMatch(GameController::BattleType::BonusMode);
    for (int frame = 0; frame < 120; ++frame) {
        Frame();
        ASSERT_EQ(window->WindowWidth(), WindowWidth) << "frame " << frame;
        ASSERT_EQ(window->WindowHeight(), WindowHeight) << "frame " << frame;
    }
    EXPECT_EQ(host->ScreenWidth(), WindowWidth * 3 / 4) << "the match renders at three quarters";
    ExpectTheWholeWindowShowsTheGame("in the match");
    SavePicture("window_match");

    // The stage ends; its back button, pressed through the window, leads to the title.
    BonusResult& result = *Pieces().bonusResult;
    result.ResultSet(3);
    Frame();
    platform::Transform* back = result.GetTransform().Find("BonusBackButton");
    ASSERT_NE(back, nullptr);
    ClickAt(CentreOf(back->GetGameObject()));
    for (int frame = 0; frame < 150; ++frame) {
        Frame();
        ASSERT_EQ(window->WindowWidth(), WindowWidth) << "frame " << frame << " after the match";
    }
    EXPECT_EQ(platform::SceneManager::GetActiveScene().name, "Title");
    EXPECT_EQ(host->ScreenWidth(), WindowWidth) << "the title renders at the window's size again";
    ExpectTheWholeWindowShowsTheGame("at the title after the match");
    SavePicture("window_title_after");
}

TEST_F(MatchWindowTest, TheFirstTutorialStepsNextButtonTakesAPressThroughTheScaledWindow) {
    MatchStart::StartTutorial(1);
    Frames(120);
    TutorialManager& tutorial = *Pieces().tutorialManager;
    ASSERT_TRUE(tutorial.tutorialTapFilter->ActiveInHierarchy());
    ClickAt({host->ScreenWidth() * 0.5f, host->ScreenHeight() * 0.5f});
    EXPECT_FALSE(tutorial.tutorialTapFilter->ActiveSelf()) << "the tap started the step";
    Frames(90);
    tutorial.clearCount = tutorial.clearMaxCount - 1;
    tutorial.TutorialCount(true);
    Frame();
    ASSERT_TRUE(tutorial.nextButton->ActiveInHierarchy());
    SavePicture("window_tutorial_next");
    ClickAt(CentreOf(*tutorial.nextButton));
    EXPECT_EQ(tutorial.NowTutorialType(), TutorialManager::TutorialType::SideHit) << "the press leads to the second step";
}

}  // namespace

namespace {

bool Inside(platform::Rect r, platform::Vector2 p, float margin) {
    return p.x > r.x - margin && p.x < r.XMax() + margin && p.y > r.y - margin && p.y < r.YMax() + margin;
}

TEST_F(MatchWindowTest, TheTutorialsPanelsNeverCoverTheShuttlesPathOrTheHitZone) {
    MatchStart::StartTutorial(1);
    Frames(90);
    TutorialManager& tutorial = *Pieces().tutorialManager;
    ClickAt({host->ScreenWidth() * 0.5f, host->ScreenHeight() * 0.5f});
    // The rally played on both sides by the CPU's logic, the step's next button up as once
    // the step is cleared, and the card sliding away.
    GameController& game = *Pieces().gameController;
    game.player1->isCpu = true;
    tutorial.clearCount = tutorial.clearMaxCount - 1;
    tutorial.TutorialCount(true);
    const platform::Camera& camera = *game.player1->mainCamera;
    int seen = 0;
    for (int frame = 0; frame < 60 * 15; ++frame) {
        Frame();
        Shuttle& shuttle = *Pieces().shuttle;
        if (!shuttle.GetGameObject().ActiveInHierarchy()) continue;
        const platform::Vector3 s = camera.WorldToScreenPoint(shuttle.GetTransform().Position());
        if (s.z <= 0.0f || s.x < 0 || s.y < 0 || s.x > host->ScreenWidth() || s.y > host->ScreenHeight()) continue;
        ++seen;
        // The hit zone's ring is a little over the swipe's box round the shuttle.
        const float zone = shuttle.hitCheckObje && shuttle.hitCheckObje->ActiveInHierarchy()
                               ? std::abs(camera.WorldToScreenPoint(shuttle.GetTransform().Position() + platform::Vector3{0.33f, 0.0f, 0.0f}).x - s.x)
                               : 4.0f;
        for (platform::GameObject* panel : {tutorial.nextButton.Get(), tutorial.descriptionMoveObje.Get()}) {
            if (!panel || !panel->ActiveInHierarchy()) continue;
            const platform::Rect r = panel->GetComponent<platform::ui::RectTransform>()->ScreenRect();
            EXPECT_FALSE(Inside(r, {s.x, s.y}, zone)) << panel->Name() << " covers the shuttle at (" << s.x << ", " << s.y
                                                      << ") in frame " << frame;
        }
    }
    EXPECT_GT(seen, 300) << "the rally was in view";
}

}  // namespace
