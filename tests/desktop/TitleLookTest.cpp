// The title screen as the desktop draws it: every caption fits in each language, the screen
// and each of its dialogs render, its buttons open the match modes, and the command line's
// match start still goes straight into the match.
#include <gtest/gtest.h>

#include <string>

#include "DesktopTestFixture.h"
#include "MatchStart.h"
#include "app/GameBoot.h"
#include "app/MainScene.h"
#include "app/TitleManager.h"
#include "app/title/ButtonTutorialManager.h"
#include "app/title/HelpCheck.h"
#include "app/title/TitleScene.h"
#include "data/Language.h"
#include "data/Localization.h"
#include "data/SaveData.h"
#include "match/controller/GameController.h"
#include "match/modes/BoardManager.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace {

// The title is opened through the normal boot and scene load, then measured: the drawing's
// statistics report captions that overflow, and rectangles and active scene names show where
// buttons lie and lead. Button lookup gives null for a missing object or one without a button, so
// callers check it before use. Language, tutorial state and battle type are global, so each test
// sets what it relies on before it opens a scene. The last test skips the title and starts matches
// from command line options.
platform::ui::Button* ButtonNamed(const char* name) {
    platform::GameObject* o = platform::GameObject::Find(name);
    return o ? o->GetComponent<platform::ui::Button>() : nullptr;
}

class TitleLookTest : public DesktopTestFixture {
protected:
    // The boot step runs again on each call and comes before the scene is loaded. Anything that
    // shapes the scene, such as the language or the tutorial state, has to be set before this
    // call.
    void Open(const char* scene) {
        GameBoot::AtLoad();
        platform::SceneManager::LoadScene(scene);
        // Long enough for a dialog's opening motion to end.
        Step(60);
    }
};

TEST_F(TitleLookTest, TheTitleAndEachDialogFitInEveryLanguage) {
    // Otherwise the tutorial offer meant for new players would cover the plain title as well.
    SaveData::SetTutorialEnd(1);
    for (Language::LANGUAGE language : {Language::LANGUAGE::Japanese, Language::LANGUAGE::English, Language::LANGUAGE::Chinese}) {
        Language::NowLanguage = language;
        // The current language and the text table are separate, so both are switched, and before
        // the scenes are opened with their captions.
        Localization::Initialize(Language::Name(language));
        for (const char* scene : {TitleScene::Name, TitleScene::TutorialOfferSampleName, TitleScene::LoginBonusSampleName,
                                  TitleScene::WalkthroughSampleName, TitleScene::HelpSampleName, TitleScene::ExitSampleName,
                                  TitleScene::BonusClosedSampleName}) {
            SCOPED_TRACE(Language::Name(language) + " " + scene);
            Open(scene);
            Draw();
            // The statistics describe the latest Draw, so each check needs its own Draw just
            // before it.
            EXPECT_EQ(ui->LastStats().overflowingTexts, 0);
            Screenshot(std::string(scene) + "-" + Language::Name(language));
        }
        // Every help page and every walkthrough step.
        Open(TitleScene::HelpSampleName);
        // The count starts at 1 because the loop above has already drawn the first page. With 5
        // pages, this turns 4 times and ends on the last.
        for (int page = 1; page < HelpCheck::PageCount; ++page) {
            SCOPED_TRACE(page);
            TitleManager::Instance()->helpCheck->HelpChange(true);
            Draw();
            EXPECT_EQ(ui->LastStats().overflowingTexts, 0);
        }
        Open(TitleScene::WalkthroughSampleName);
        // The first step was drawn above too, so three presses cover steps 1 to 3.
        for (int step = 1; step < 4; ++step) {
            SCOPED_TRACE(step);
            TitleManager::Instance()->buttonTutorialManager->NextButton();
            // The next step gets two frames to settle before its text is measured.
            Step(2);
            Draw();
            EXPECT_EQ(ui->LastStats().overflowingTexts, 0);
        }
    }
}

TEST_F(TitleLookTest, TheColumnButtonsLieInsideTheWindowAndTheRacketButtonOpensTheRackets) {
    SaveData::SetTutorialEnd(1);
    MainScene::Build();
    Open(TitleScene::Name);
    for (const char* name : {"FreeBattleButton", "BattleBoardButton", "RacketSelectButton", "SettingButton", "CoinShopButton"}) {
        SCOPED_TRACE(name);
        platform::ui::Button* button = ButtonNamed(name);
        // A missing button ends the test here, before its rectangle is read through the null
        // pointer.
        ASSERT_NE(button, nullptr);
        const platform::Rect r = button->GetComponent<platform::ui::RectTransform>()->ScreenRect();
        // The buttons are stacked in a column, so it is the height that can run out; a button that
        // touches the window's edge still passes.
        EXPECT_GE(r.y, 0.0f);
        EXPECT_LE(r.YMax(), static_cast<float>(Height));
    }
    ClickAt(ButtonNamed("RacketSelectButton")->GetComponent<platform::ui::RectTransform>()->ScreenRect().Center());
    // The scene change takes time after the click, so the active scene is read only after two
    // seconds of frames.
    StepSeconds(2.0);
    EXPECT_EQ(platform::SceneManager::GetActiveScene().name, "RacketSelect");
}

TEST_F(TitleLookTest, TheCommandLineStartsEachModeStraightIntoTheMatch) {
    GameBoot::AtLoad();
    MainScene::Build();
    const struct {
        const char* mode;
        GameController::BattleType type;
    } cases[] = {{"free", GameController::BattleType::FreeBattle},
                 {"board", GameController::BattleType::Board},
                 {"tutorial", GameController::BattleType::Tutorial},
                 {"bonus", GameController::BattleType::BonusMode}};
    // The modes run one after another in the same host, so each start must also replace the match
    // left by the one before.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        MatchRunOptions options;
        options.mode = c.mode;
        // Each mode gets the same stage and step, though only the board's stage is checked, after
        // the loop.
        options.stage = 12;
        options.step = 1;
        MatchStart::Start(options);
        Step(2);
        EXPECT_EQ(platform::SceneManager::GetActiveScene().name, "Game");
        EXPECT_EQ(GameController::BattleTypeSet, c.type);
        EXPECT_NE(platform::GameObject::Find("GameController"), nullptr);
    }
    // The board case is second, so its stage number must also survive the tutorial and bonus
    // starts that follow it.
    EXPECT_EQ(BoardManager::BoardId, 12);
}

}  // namespace
