// The tutorial, board and bonus screens as a person plays them in the window: every button
// the mode's screens show answers the mouse, and leaving a finished mode comes back to the
// launcher, which stands in for the screens a match returns to.
#include <gtest/gtest.h>

#include "DesktopTestFixture.h"
#include "MatchLauncher.h"
#include "app/GameBoot.h"
#include "data/DialogOpenClose.h"
#include "data/Language.h"
#include "data/Localization.h"
#include "match/modes/BoardManager.h"
#include "match/modes/BonusResult.h"
#include "match/controller/GameController.h"
#include "match/controller/MatchScenePieces.h"
#include "match/modes/TutorialManager.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/Transform.h"
#include "platform/ui/Label.h"
#include "platform/ui/Picture.h"
#include "platform/ui/RectTransform.h"

namespace {

class ModeScreensTest : public DesktopTestFixture {
protected:
    void SetUp() override {
        DesktopTestFixture::SetUp();
        GameBoot::AtLoad();
        MatchLauncher::Register();
    }

    MatchScenePieces& Pieces() {
        platform::GameObject* root = platform::GameObject::Find("GameController");
        EXPECT_NE(root, nullptr);
        return *static_cast<MatchScenePieces*>(root->GetComponent<GameController>()->pieces);
    }

    void ClickOn(platform::GameObject& object) {
        ClickAt(object.GetComponent<platform::ui::RectTransform>()->ScreenRect().Center());
    }
    void ClickOn(platform::GameObject* parent, const char* child) {
        platform::Transform* found = parent->GetTransform().Find(child);
        ASSERT_NE(found, nullptr) << child;
        ClickOn(found->GetGameObject());
    }

    // The match left for the launcher's stand-in of that screen.
    void ExpectBackAtTheLauncher(const char* screen) {
        StepSeconds(2.0);
        EXPECT_EQ(platform::SceneManager::GetActiveScene().name, screen);
        EXPECT_NE(platform::GameObject::Find("FreeBattleButton"), nullptr);
    }
};

TEST_F(ModeScreensTest, TheTutorialIsPlayedWithTheMouseFromTheTapToTheTitle) {
    MatchLauncher::StartTutorial(5);
    StepSeconds(2.0);
    TutorialManager& tutorial = *Pieces().tutorialManager;
    ASSERT_TRUE(tutorial.tutorialTapFilter->ActiveInHierarchy()) << "the step waits for a tap";
    Screenshot("tutorial_tap");
    ClickAt({Width * 0.5f, Height * 0.5f});
    EXPECT_FALSE(tutorial.tutorialTapFilter->ActiveSelf()) << "a click anywhere starts the step";
    auto* face = tutorial.descriptionMoveObje->GetComponent<platform::ui::RectTransform>();
    EXPECT_GT(face->ScreenRect().y + face->ScreenRect().height, 0.0f) << "the card is still on screen as it starts to go";
    StepSeconds(1.0);
    EXPECT_LE(face->ScreenRect().y + face->ScreenRect().height, 0.0f) << "the card has slid off the bottom";
    Screenshot("tutorial_play");

    // The step cleared, its next button leads on; after the last step the final dialog opens.
    tutorial.clearCount = tutorial.clearMaxCount;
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
    Language::NowLanguage = Language::LANGUAGE::English;
    Localization::Initialize("English");
    MatchLauncher::StartMatch(GameController::BattleType::BonusMode);
    StepSeconds(1.0);
    BonusResult& result = *Pieces().bonusResult;
    result.ResultSet(3);
    Step();
    Screenshot("bonus_result");
    EXPECT_EQ(result.rewardNumText->Text(), "30");
    bool captioned = false;
    for (int i = 0; i < result.GetTransform().ChildCount(); ++i) {
        const auto* label = result.GetTransform().GetChild(i)->GetGameObject().GetComponent<platform::ui::Label>();
        captioned |= label && label->Text() == "Bonus stage";
    }
    EXPECT_TRUE(captioned) << "the screen's caption comes from the text table";
    ClickOn(&result.GetGameObject(), "BonusBackButton");
    ExpectBackAtTheLauncher("Title");
}

TEST_F(ModeScreensTest, TheBoardsExperienceDialogFillsItsGaugeAfterAWin) {
    MatchLauncher::StartBoardStage(1);
    StepSeconds(1.0);
    BoardManager& board = *Pieces().boardManager;
    board.ExpAdd();
    board.WinResult();
    // The gauge starts two seconds after the result opened and fills a point a frame.
    StepSeconds(3.2);
    ASSERT_TRUE(board.resultExpDialog->ActiveInHierarchy());
    EXPECT_GT(board.meter->FillAmount(), 0.0f);
    EXPECT_GE(board.addMeter->FillAmount(), board.meter->FillAmount()) << "the gained part runs ahead of the filling";
    const desktop::Image image = Draw();
    Screenshot("board_experience");
    // The filling part is drawn from the gauge's left end.
    const platform::Rect gauge = board.meter->GetComponent<platform::ui::RectTransform>()->ScreenRect();
    const platform::Color left = PixelAt(image, {gauge.x + 2.0f, gauge.y + gauge.height * 0.5f});
    EXPECT_GT(left.b, left.r + 0.3f) << "a blue filling at the gauge's left end";
}

}  // namespace
