// A match in a visible window, as the player has it: the match renders at three quarters of the
// screen into a picture drawn scaled to the window, so the window keeps its size through the
// match and after it, the whole window shows the match, and the mouse still lands on the
// buttons it points at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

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

namespace {

// A player that sees only the window's picture: it looks for the hit zone's pink ring and the
// white shuttle inside it, and swipes the mouse up through the shuttle when it finds them. The
// match's own state is read only to score its returns.
class PictureSwipePlayer {
public:
    struct Found {
        bool zone = false;
        platform::Vector2 shuttle;  // in the picture's pixels, from the bottom left
    };

    static bool ZonePink(const std::uint8_t* p) {
        const int r = p[0], g = p[1], b = p[2];
        return r > 110 && g * 4 < r && b * 20 > r * 9 && b * 20 < r * 19;
    }

    static Found Look(const desktop::Image& image) {
        Found found;
        int count = 0;
        int x0 = image.width, x1 = -1, y0 = image.height, y1 = -1;
        for (int y = 0; y < image.height; y += 2) {
            for (int x = 0; x < image.width; x += 2) {
                if (!ZonePink(image.PixelFromBottom(x, y))) continue;
                ++count;
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
        }
        if (count < 40) return found;
        found.zone = true;
        found.shuttle = {(x0 + x1) * 0.5f, (y0 + y1) * 0.5f};
        // The shuttle: the white inside the ring, nearest its middle.
        float sx = 0.0f, sy = 0.0f;
        int white = 0;
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const std::uint8_t* p = image.PixelFromBottom(x, y);
                if (p[0] > 200 && p[1] > 200 && p[2] > 190) {
                    sx += static_cast<float>(x);
                    sy += static_cast<float>(y);
                    ++white;
                }
            }
        }
        if (white > 3) found.shuttle = {sx / static_cast<float>(white), sy / static_cast<float>(white)};
        return found;
    }
};

class PictureSwipeTest : public MatchWindowTest {
protected:
    struct Score {
        int chances = 0;
        int returned = 0;
    };

    platform::Vector2 ToScreen(platform::Vector2 picturePoint) const {
        return {picturePoint.x * static_cast<float>(host->ScreenWidth()) / static_cast<float>(picture.width),
                picturePoint.y * static_cast<float>(host->ScreenHeight()) / static_cast<float>(picture.height)};
    }

    // Plays for the seconds by the picture alone; counts the chances the match gave (the shuttle
    // in reach of a swipe) and the ones returned (a hit of side 1 counted in that chance).
    Score Play(double seconds) {
        Score score;
        bool wasInReach = false;
        int hitsAtChance = 0;
        int swipeLeft = 0;
        platform::Vector2 aim;
        constexpr int SwipeFrames = 5;
        constexpr float SwipeReach = 80.0f;  // picture pixels either side of the shuttle
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0); ++frame) {
            if (swipeLeft > 0) {
                const float t = 1.0f - static_cast<float>(swipeLeft - 1) / (SwipeFrames - 1);
                Mouse(SDL_MOUSEMOTION, ToScreen({aim.x, aim.y - SwipeReach + 2.0f * SwipeReach * t}));
                if (--swipeLeft == 0) Mouse(SDL_MOUSEBUTTONUP, ToScreen({aim.x, aim.y + SwipeReach}));
            }
            const desktop::Image& seen = Frame();
            // Scoring, from the match.
            GameController& game = *Pieces().gameController;
            Shuttle& shuttle = *Pieces().shuttle;
            const bool inReach = shuttle.hitCheckObje && shuttle.hitCheckObje->ActiveInHierarchy();
            if (inReach && !wasInReach) {
                ++score.chances;
                hitsAtChance = game.player1->rallyHitCount;
            }
            if (wasInReach && !inReach && game.player1->rallyHitCount > hitsAtChance) ++score.returned;
            wasInReach = inReach;
            // The player, from the picture.
            if (swipeLeft == 0) {
                const PictureSwipePlayer::Found found = PictureSwipePlayer::Look(seen);
                if (found.zone) {
                    aim = found.shuttle;
                    Mouse(SDL_MOUSEBUTTONDOWN, ToScreen({aim.x, aim.y - SwipeReach}));
                    swipeLeft = SwipeFrames;
                }
            }
        }
        return score;
    }
};

TEST_F(PictureSwipeTest, APlayerWhoSeesOnlyThePictureReturnsMostShuttlesInTheTutorialsFirstStep) {
    MatchStart::StartTutorial(1);
    Frames(90);
    ClickAt({host->ScreenWidth() * 0.5f, host->ScreenHeight() * 0.5f});
    const Score score = Play(40.0);
    std::printf("tutorial step 1: %d of %d reachable shuttles returned\n", score.returned, score.chances);
    SavePicture("picture_player_tutorial");
    ASSERT_GE(score.chances, 4);
    EXPECT_GT(score.returned * 2, score.chances);
}

TEST_F(PictureSwipeTest, APlayerWhoSeesOnlyThePictureReturnsMostShuttlesOfCpu1InAFreeBattle) {
    MatchStart::StartFreeBattle(0, 11);
    Frames(60);
    const Score score = Play(40.0);
    std::printf("free battle against CPU 1: %d of %d reachable shuttles returned\n", score.returned, score.chances);
    SavePicture("picture_player_free_battle");
    ASSERT_GE(score.chances, 4);
    EXPECT_GT(score.returned * 2, score.chances);
}

}  // namespace
