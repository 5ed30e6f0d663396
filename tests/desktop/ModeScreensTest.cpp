// The tutorial, board and bonus screens as a person plays them in the window: every button
// the mode's screens show answers the mouse, and leaving a finished mode comes back to the
// launcher, which stands in for the screens a match returns to.
#include <gtest/gtest.h>

#include "DesktopTestFixture.h"
#include "MatchStart.h"
#include "app/GameBoot.h"
#include "data/DialogOpenClose.h"
#include "data/Language.h"
#include "data/Localization.h"
#include "match/modes/BoardManager.h"
#include "match/modes/BonusResult.h"
#include "match/controller/GameController.h"
#include "match/controller/MatchScenePieces.h"
#include "match/court/PlayEffect.h"
#include "match/look/CourtLook.h"
#include "match/modes/TutorialManager.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/Transform.h"
#include "platform/ui/Label.h"
#include "platform/ui/Picture.h"
#include "platform/ui/RectTransform.h"

namespace {

// Each test starts one mode through MatchStart, lets game time pass in steps, and then checks the
// live scene objects, the drawn pixels, or both. Pieces gives access to the running match, so a
// test can jump to a late state, such as a cleared step or a finished stage, by setting it
// directly and then go on with real clicks. Tests that leave a mode end in
// ExpectBackAtTheLauncher. The layout tests compare screen rectangles and sampled pixels, with y
// counted upwards from the bottom of the screen.
class ModeScreensTest : public DesktopTestFixture {
protected:
    void SetUp() override {
        DesktopTestFixture::SetUp();
        GameBoot::AtLoad();
    }

    // Needs a match already started, since it finds the controller by its object's name. The
    // lookup is repeated on each call, so nothing is kept from one scene to the next. The cast
    // relies on the controller's pieces being a MatchScenePieces.
    MatchScenePieces& Pieces() {
        platform::GameObject* root = platform::GameObject::Find("GameController");
        EXPECT_NE(root, nullptr);
        return *static_cast<MatchScenePieces*>(root->GetComponent<GameController>()->pieces);
    }

    // Presses the centre of the object's rectangle on screen instead of calling its handler, so
    // the way from the mouse to the button is tested too.
    void ClickOn(platform::GameObject& object) {
        ClickAt(object.GetComponent<platform::ui::RectTransform>()->ScreenRect().Center());
    }
    void ClickOn(platform::GameObject* parent, const char* child) {
        platform::Transform* found = parent->GetTransform().Find(child);
        // A fatal assertion leaves only this helper: the calling test runs on without the click,
        // and its later checks may fail as a consequence.
        ASSERT_NE(found, nullptr) << child;
        ClickOn(found->GetGameObject());
    }

    // The match left for the launcher's stand-in of that screen.
    void ExpectBackAtTheLauncher(const char* screen) {
        StepSeconds(2.0);
        EXPECT_EQ(platform::SceneManager::GetActiveScene().name, screen);
        // The scene's name alone would not show that the launcher stands in for it; this button
        // does.
        EXPECT_NE(platform::GameObject::Find("FreeBattleButton"), nullptr);
    }
};

TEST_F(ModeScreensTest, TheTutorialIsPlayedWithTheMouseFromTheTapToTheTitle) {
    // Starts straight at step 5, the one whose next button opens the final dialog.
    MatchStart::StartTutorial(5);
    StepSeconds(2.0);
    TutorialManager& tutorial = *Pieces().tutorialManager;
    ASSERT_TRUE(tutorial.tutorialTapFilter->ActiveInHierarchy()) << "the step waits for a tap";
    Screenshot("tutorial_tap");
    ClickAt({Width * 0.5f, Height * 0.5f});
    EXPECT_FALSE(tutorial.tutorialTapFilter->ActiveSelf()) << "a click anywhere starts the step";
    auto* face = tutorial.descriptionMoveObje->GetComponent<platform::ui::RectTransform>();
    // y is the card's lower edge, so y plus height is its upper edge. A card 300 high is partly
    // visible at y = -200 (upper edge 100) and gone at y = -300 (upper edge 0).
    EXPECT_GT(face->ScreenRect().y + face->ScreenRect().height, 0.0f) << "the card is still on screen as it starts to go";
    StepSeconds(1.0);
    EXPECT_LE(face->ScreenRect().y + face->ScreenRect().height, 0.0f) << "the card has slid off the bottom";
    Screenshot("tutorial_play");

    // The step cleared, its next button leads on; after the last step the final dialog opens.
    tutorial.clearCount = tutorial.clearMaxCount;
    // The count was written straight into its field, so the button is shown by hand as well.
    tutorial.nextButton->SetActive(true);
    Step();
    ClickOn(*tutorial.nextButton);
    platform::GameObject& dialog = tutorial.tutorialEndDialog->GetGameObject();
    ASSERT_TRUE(dialog.ActiveInHierarchy());
    StepSeconds(0.5);
    Screenshot("tutorial_end");
    ClickOn(&dialog, "TutorialEndButton");
    ExpectBackAtTheLauncher("Title");
}

TEST_F(ModeScreensTest, TheBonusStagesEndScreenShowsItsPayoutInTheLanguageAndLeadsBack) {
    // The language and its text table are set before the match starts, because the caption is
    // compared with its English wording below.
    Language::NowLanguage = Language::LANGUAGE::English;
    Localization::Initialize("English");
    MatchStart::StartMatch(GameController::BattleType::BonusMode);
    StepSeconds(1.0);
    BonusResult& result = *Pieces().bonusResult;
    // Opens the end screen without playing the stage. The 3 passed here must come out as a payout
    // of 30.
    result.ResultSet(3);
    Step();
    Screenshot("bonus_result");
    EXPECT_EQ(result.rewardNumText->Text(), "30");
    bool captioned = false;
    for (int i = 0; i < result.GetTransform().ChildCount(); ++i) {
        // The caption is looked for among the direct children by its text. Children without a
        // label give null and are passed over.
        const auto* label = result.GetTransform().GetChild(i)->GetGameObject().GetComponent<platform::ui::Label>();
        captioned |= label && label->Text() == "Bonus stage";
    }
    EXPECT_TRUE(captioned) << "the screen's caption comes from the text table";
    ClickOn(&result.GetGameObject(), "BonusBackButton");
    ExpectBackAtTheLauncher("Title");
}

TEST_F(ModeScreensTest, TheBoardsExperienceDialogFillsItsGaugeAfterAWin) {
    MatchStart::StartBoardStage(1);
    StepSeconds(1.0);
    BoardManager& board = *Pieces().boardManager;
    board.ExpAdd();
    board.WinResult();
    // The gauge starts two seconds after the result opened and fills a point a frame.
    StepSeconds(3.2);
    ASSERT_TRUE(board.resultExpDialog->ActiveInHierarchy());
    EXPECT_GT(board.meter->FillAmount(), 0.0f);
    // Equality is allowed, since the two amounts meet once the filling has caught up with the
    // gained part.
    EXPECT_GE(board.addMeter->FillAmount(), board.meter->FillAmount()) << "the gained part runs ahead of the filling";
    const desktop::Image image = Draw();
    Screenshot("board_experience");
    // The filling part is drawn from the gauge's left end.
    const platform::Rect gauge = board.meter->GetComponent<platform::ui::RectTransform>()->ScreenRect();
    // Two pixels in from the left end and halfway up, where even a short filling already covers
    // the sample.
    const platform::Color left = PixelAt(image, {gauge.x + 2.0f, gauge.y + gauge.height * 0.5f});
    EXPECT_GT(left.b, left.r + 0.3f) << "a blue filling at the gauge's left end";
}

platform::Rect RectOf(const platform::GameObject& o) { return o.GetComponent<platform::ui::RectTransform>()->ScreenRect(); }

// The comparisons are strict, so rectangles that only share an edge do not overlap: one ending at
// x = 10 and one starting at x = 10 are clear of each other.
bool Overlap(platform::Rect a, platform::Rect b) { return a.x < b.XMax() && b.x < a.XMax() && a.y < b.YMax() && b.y < a.YMax(); }

// Some pixel on the label's middle row is light: its text is drawn and not covered.
bool TextShows(const desktop::Image& image, const platform::GameObject& label) {
    const platform::Rect r = RectOf(label);
    for (float x = r.x; x < r.XMax(); x += 1.0f) {
        const platform::Color c = PixelAt(image, {x, r.Center().y});
        // All three channels must be high, so a bright but coloured pixel such as (1, 0.9, 0.2)
        // does not pass for text.
        if (c.r > 0.85f && c.g > 0.85f && c.b > 0.85f) return true;
    }
    return false;
}

TEST_F(ModeScreensTest, TheTutorialsCounterAndTitleStayClearOfTheScoreboardAndTheHitFlash) {
    MatchStart::StartTutorial(1);
    StepSeconds(2.0);
    TutorialManager& tutorial = *Pieces().tutorialManager;
    ClickAt({Width * 0.5f, Height * 0.5f});
    StepSeconds(1.5);
    // The opponent's hit flashes while the count is shown.
    Pieces().playEffect->RacketHitEffe(false);
    Step();
    // Passing false to RacketHitEffe is expected to light racketHit2. If it stayed hidden, the
    // overlap checks below would prove nothing, hence the assertion.
    platform::GameObject& flash = Pieces().playEffect->racketHit2->GetGameObject();
    ASSERT_TRUE(flash.ActiveInHierarchy());
    Screenshot("tutorial_counter_and_flash");
    const desktop::Image image = Draw();
    platform::GameObject& count = tutorial.countText->GetGameObject();
    platform::GameObject& title = tutorial.startTitleText->GetGameObject();
    ASSERT_TRUE(count.ActiveInHierarchy());
    EXPECT_EQ(tutorial.countText->Text(), "0/3");
    // The flash's first child, where it has one, is the part measured; otherwise the flash's own
    // rectangle is used.
    platform::GameObject* strip = flash.GetTransform().ChildCount() > 0 ? &flash.GetTransform().GetChild(0)->GetGameObject() : &flash;
    // The band is the top fraction of the screen. With a height of 1000 and a fraction of 0.1 it
    // would run from y = 900 to 1000.
    const platform::Rect band{0.0f, Height * (1.0f - CourtLook::kScoreBandHeight), static_cast<float>(Width), Height * CourtLook::kScoreBandHeight};
    for (platform::GameObject* text : {&count, &title}) {
        SCOPED_TRACE(text->Name());
        EXPECT_FALSE(Overlap(RectOf(*text), RectOf(*strip)));
        EXPECT_FALSE(Overlap(RectOf(*text), band));
        EXPECT_TRUE(TextShows(image, *text));
    }
    // The tutorial counts its own points: no match length on the scoreboard.
    for (const auto& length : Pieces().gameController->gameTimeText) EXPECT_FALSE(length->GetGameObject().ActiveInHierarchy());
}

TEST_F(ModeScreensTest, TheBonusStageShowsNoMatchLengthAndItsLineCallInAFramedInset) {
    MatchStart::StartMatch(GameController::BattleType::BonusMode);
    StepSeconds(2.0);
    GameController& game = *Pieces().gameController;
    for (const auto& length : game.gameTimeText) EXPECT_FALSE(length->GetGameObject().ActiveInHierarchy());
    // A call: the shuttle came down on the far court.
    game.shuttleFallShadow->GetTransform().SetPosition({1.0f, 0.0f, 4.0f});
    game.ShadowFallActive(true);
    Step();
    ASSERT_TRUE(game.wipeImage->ActiveInHierarchy()) << "the inset's frame shows with the call";
    // The inset's camera hangs under the shadow, so moving the shadow to the landing point moves
    // the camera with it.
    platform::Transform* eye = game.shuttleFallShadow->GetTransform().Find("WipeCamera");
    ASSERT_NE(eye, nullptr);
    const platform::Rect inset = eye->GetGameObject().GetComponent<platform::Camera>()->PixelRect();
    Screenshot("bonus_line_call");
    const desktop::Image image = Draw();
    // White just outside each of the inset's four edges, all round it.
    for (float f = 0.1f; f < 1.0f; f += 0.2f) {
        // f takes 0.1, 0.3, 0.5, 0.7 and 0.9, which gives five samples along each edge and keeps
        // clear of the corners.
        const float x = inset.x + f * inset.width;
        const float y = inset.y + f * inset.height;
        // The samples lie just beyond the inset's own picture: for an inset from y = 100 to 200
        // they are at 201 and 98.
        for (platform::Vector2 p : {platform::Vector2{x, inset.YMax() + 1.0f}, platform::Vector2{x, inset.y - 2.0f},
                                    platform::Vector2{inset.x - 2.0f, y}, platform::Vector2{inset.XMax() + 1.0f, y}}) {
            EXPECT_TRUE(Near(PixelAt(image, p), platform::Color::White(), 0.05f)) << "no frame at (" << p.x << ", " << p.y << ")";
        }
    }
    // Under the scoreboard's band, inside the screen.
    EXPECT_LE(inset.YMax(), Height * (1.0f - CourtLook::kScoreBandHeight));
    EXPECT_LE(inset.XMax(), static_cast<float>(Width));
    // Ending the call must take the frame away too, or an empty frame would stay on the screen.
    game.ShadowFallActive(false);
    Step();
    EXPECT_FALSE(game.wipeImage->ActiveInHierarchy());
}

}  // namespace
