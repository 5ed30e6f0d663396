// The desktop game's launcher: every offline mode is offered, the free battle with its choices,
// and each button opens the match scene in its mode.
#include <gtest/gtest.h>

#include <SDL.h>

#include "DesktopTestFixture.h"
#include "MatchLauncher.h"
#include "app/GameBoot.h"
#include "app/MainScene.h"
#include "data/MstData.h"
#include "data/SaveData.h"
#include "data/Language.h"
#include "data/Localization.h"
#include "data/TextFormat.h"
#include "desktop/DesktopInput.h"
#include "desktop/DropdownList.h"
#include "match/modes/BoardManager.h"
#include "match/controller/GameController.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Label.h"
#include "platform/ui/Picture.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"

namespace {

// Works the launcher the way a player does: controls are found by object name, clicked at the
// centre of their screen rectangle, and the outcome is read from the active scene, the saved
// selection and the static mode and board fields. GameBoot::AtLoad and MatchLauncher::Register run
// before the scene is loaded, and two frames pass before a control is looked up. Single presses go
// through the fixture's ClickAt; lists, wheel turns and drags go through the test class's own
// DesktopInput, which takes SDL events and is applied to the host once a frame.
platform::ui::Button* ButtonNamed(const char* name) {
    platform::GameObject* o = platform::GameObject::Find(name);
    return o ? o->GetComponent<platform::ui::Button>() : nullptr;
}

// Null both when no object has the name and when the object has no Dropdown, so one assertion
// covers the two cases.
platform::ui::Dropdown* DropdownNamed(const char* name) {
    platform::GameObject* o = platform::GameObject::Find(name);
    return o ? o->GetComponent<platform::ui::Dropdown>() : nullptr;
}

// Takes any component and measures the RectTransform on the same object, which has to exist.
platform::Rect RectOf(const platform::Component& c) { return c.GetComponent<platform::ui::RectTransform>()->ScreenRect(); }

// Holds one DesktopInput for the whole test, so that a press, the moves after it and the release,
// sent in separate frames, make up one gesture.
class MatchLauncherTest : public DesktopTestFixture {
protected:
    // May be called again within a test, as the language test does for each language; the scene is
    // then loaded afresh.
    void OpenLauncher() {
        GameBoot::AtLoad();
        MatchLauncher::Register();
        platform::SceneManager::LoadScene(MatchLauncher::SceneName);
        Step(2);
        // A new DesktopInput forgets any press or position left from an earlier opening. The
        // assignment replaces the whole object, so the window size has to be set again after it.
        mouse = desktop::DesktopInput();
        mouse.SetWindowSize(Width, Height, Width, Height);
    }

    // The player's mouse, kept across frames (a drag spans several).
    void Mouse(Uint32 type, platform::Vector2 at) {
        // Rectangles count y from the bottom of the window and SDL counts it from the top: in a
        // window 960 high, y 4 is sent as 955.
        mouse.HandleEvent(MouseEvent(type, static_cast<int>(at.x), Height - 1 - static_cast<int>(at.y)));
        Frame();
    }
    void Frame() {
        // The input is applied before the step, so the event just handled is seen in this very
        // frame.
        mouse.Apply(*host);
        Step();
    }
    // Press and release each run a frame of their own, so the interface sees the button held for
    // one frame.
    void Click(platform::Vector2 at) {
        Mouse(SDL_MOUSEBUTTONDOWN, at);
        Mouse(SDL_MOUSEBUTTONUP, at);
    }
    // Sends the notches as one event in one frame. Negative counts move towards the end of a list.
    void Wheel(int notches) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = notches;
        mouse.HandleEvent(e);
        Frame();
    }
    // A drag over the open list from its bottom entry to its top one.
    void DragListUp(const platform::ui::Dropdown& dropdown) {
        // The list follows the pointer, so pulling upwards brings later entries into view.
        const platform::Rect list = desktop::DropdownList::ListRect(dropdown);
        const platform::Vector2 from{list.Center().x, list.y + 4.0f};
        Mouse(SDL_MOUSEBUTTONDOWN, from);
        for (int step = 1; step <= 8; ++step) {
            // Eight equal moves, a frame each. In a list 408 high they are 50 pixels apart and run
            // from 4 above the bottom edge to 4 below the top edge, exactly where the button is
            // released, so the release adds no movement.
            Mouse(SDL_MOUSEMOTION, from + platform::Vector2{0.0f, (list.height - 8.0f) * static_cast<float>(step) / 8.0f});
        }
        Mouse(SDL_MOUSEBUTTONUP, {from.x, list.YMax() - 4.0f});
    }

    desktop::DesktopInput mouse;
};

TEST_F(MatchLauncherTest, OffersTheFreeBattleAndOpensItWithTheChosenOpponentAndLength) {
    GameBoot::AtLoad();
    MatchLauncher::Register();
    platform::SceneManager::LoadScene(MatchLauncher::SceneName);
    Step(2);
    for (const char* name : {"TutorialButton", "BoardButton", "BonusButton"}) {
        ASSERT_NE(ButtonNamed(name), nullptr) << name;
        EXPECT_TRUE(ButtonNamed(name)->Interactable()) << name;
    }
    platform::ui::Button* free = ButtonNamed("FreeBattleButton");
    ASSERT_NE(free, nullptr);
    EXPECT_TRUE(free->Interactable());
    Screenshot("launcher");

    auto* cpu = platform::GameObject::Find("CpuChoice")->GetComponent<platform::ui::Dropdown>();
    auto* length = platform::GameObject::Find("LengthChoice")->GetComponent<platform::ui::Dropdown>();
    // A choice's index is used as the row number in the master data, so the lists need one option
    // for each row.
    ASSERT_EQ(cpu->Options().size(), MstData::CpuMsts().size());
    ASSERT_EQ(length->Options().size(), MstData::FreeBattleMsts().size());
    cpu->SetValue(4);
    length->SetValue(2);

    // A mouse click on the button, as the player makes it.
    ClickAt(free->GetComponent<platform::ui::RectTransform>()->ScreenRect().Center());
    // The match scene is expected as soon as ClickAt returns, with no further frames stepped.
    EXPECT_EQ(platform::SceneManager::GetActiveScene().name, "Game");
    // The saved number is the index in the list, counted from 0, and not the opponent's id.
    EXPECT_EQ(SaveData::FreeLastSelectNumber(), 4);
    EXPECT_EQ(SaveData::FreeLastSelectGameTime(), 2);
    EXPECT_EQ(GameController::BattleTypeSet, GameController::BattleType::FreeBattle);
    platform::GameObject* root = platform::GameObject::Find("GameController");
    ASSERT_NE(root, nullptr);
    StepSeconds(1.0);
    const GameController* game = root->GetComponent<GameController>();
    // Shows that the chosen length reached the match itself and not just the save: the point count
    // must be that of row 2.
    EXPECT_EQ(game->pointCount, MstData::FreeBattleMsts()[2].pointCount);
}

TEST_F(MatchLauncherTest, OpensTheTutorialTheBoardAndTheBonusStage) {
    GameBoot::AtLoad();
    MatchLauncher::Register();
    const struct {
        const char* button;
        GameController::BattleType mode;
    } cases[] = {{"TutorialButton", GameController::BattleType::Tutorial},
                 {"BoardButton", GameController::BattleType::Board},
                 {"BonusButton", GameController::BattleType::BonusMode}};
    // The launcher is loaded again on every pass, because the pass before has left the match scene
    // active.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        platform::SceneManager::LoadScene(MatchLauncher::SceneName);
        Step(2);
        platform::ui::Button* button = ButtonNamed(c.button);
        ASSERT_NE(button, nullptr);
        ClickAt(button->GetComponent<platform::ui::RectTransform>()->ScreenRect().Center());
        EXPECT_EQ(platform::SceneManager::GetActiveScene().name, "Game");
        EXPECT_EQ(GameController::BattleTypeSet, c.mode);
        StepSeconds(0.5);
        // Looked up after half a second of play, so the mode has also got through its first
        // frames.
        EXPECT_NE(platform::GameObject::Find("GameController"), nullptr);
    }
}

TEST_F(MatchLauncherTest, ChoosesAnyBoardStageByLevelAndPlace) {
    GameBoot::AtLoad();
    MatchLauncher::Register();
    platform::SceneManager::LoadScene(MatchLauncher::SceneName);
    Step(2);
    auto* level = platform::GameObject::Find("BoardLevelChoice")->GetComponent<platform::ui::Dropdown>();
    auto* stage = platform::GameObject::Find("BoardStageChoice")->GetComponent<platform::ui::Dropdown>();
    // The product covers the whole table only if every level has the same number of stages.
    EXPECT_EQ(level->Options().size() * stage->Options().size(), MstData::BoardMsts().size());
    const std::string stage1 = TextFormat::Format(Localization::GetText("9608"), 1);
    EXPECT_EQ(stage->Options().front(), stage1) << "a stage without a gimmick has its number only";
    // Index 10 is the eleventh level. With ten stages to a level it holds stages 101 to 110. The
    // stage list is read straight afterwards, so it has to be refilled during this call.
    level->SetValue(10);
    ASSERT_EQ(stage->Options().size(), 10u);
    EXPECT_EQ(stage->Value(), 0) << "a new level starts at its first stage";
    // The space at the end belongs to the check: it must follow the number, and the gimmick's name
    // comes after it.
    const std::string stage108 = TextFormat::Format(Localization::GetText("9608"), 108) + " ";
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // test for a prefix.
    EXPECT_EQ(stage->Options()[7].rfind(stage108, 0), 0u) << stage->Options()[7];
    EXPECT_GT(stage->Options()[7].size(), stage108.size()) << "named with its gimmick";
    stage->SetValue(7);
    ClickAt(ButtonNamed("BoardButton")->GetComponent<platform::ui::RectTransform>()->ScreenRect().Center());
    EXPECT_EQ(platform::SceneManager::GetActiveScene().name, "Game");
    // Board ids count from 1 across all levels: ten full levels and the eighth stage, index 7,
    // give 10 * 10 + 8 = 108.
    EXPECT_EQ(BoardManager::BoardId, 108);
}

TEST_F(MatchLauncherTest, TheWheelReachesTheLastOpponentAndAClickPlaysIt) {
    OpenLauncher();
    platform::ui::Dropdown* cpu = DropdownNamed("CpuChoice");
    ASSERT_NE(cpu, nullptr);
    Click(RectOf(*cpu).Center());
    ASSERT_TRUE(cpu->IsExpanded());
    const platform::Rect list = desktop::DropdownList::ListRect(*cpu);
    EXPECT_GE(list.y, 0.0f) << "the list stays inside the window";
    // Makes sure that the list really has to scroll; if every opponent fitted, the wheel would
    // prove nothing.
    EXPECT_LT(desktop::DropdownList::VisibleCount(*cpu), static_cast<int>(cpu->Options().size()));
    // Fifty notches at once are meant to run into the end of the list, and the check below shows
    // that it stops there with the last entry at the bottom.
    Wheel(-50);
    // Asked for after the wheel has turned, since an entry's rectangle depends on how far the list
    // is scrolled.
    const platform::Rect last = desktop::DropdownList::EntryRect(*cpu, static_cast<int>(cpu->Options().size()) - 1);
    EXPECT_NEAR(last.y, list.y, 0.5f) << "the last opponent is the list's bottom entry";
    Screenshot("launcher-opponents-scrolled");
    Click(last.Center());
    EXPECT_FALSE(cpu->IsExpanded());
    // The caption carries the opponent's id from the master data, while the save below holds the
    // index.
    EXPECT_EQ(cpu->CaptionText(), TextFormat::Format(Localization::GetText("9610"), MstData::CpuMsts().back().id));
    ClickAt(RectOf(*ButtonNamed("FreeBattleButton")).Center());
    EXPECT_EQ(platform::SceneManager::GetActiveScene().name, "Game");
    EXPECT_EQ(SaveData::FreeLastSelectNumber(), static_cast<int>(MstData::CpuMsts().size()) - 1);
}

TEST_F(MatchLauncherTest, ADragReachesTheLastBoardLevelAndAClickPlaysItsLastStage) {
    OpenLauncher();
    platform::ui::Dropdown* level = DropdownNamed("BoardLevelChoice");
    platform::ui::Dropdown* stage = DropdownNamed("BoardStageChoice");
    ASSERT_NE(level, nullptr);
    ASSERT_NE(stage, nullptr);
    Click(RectOf(*level).Center());
    ASSERT_TRUE(level->IsExpanded());
    const int levels = static_cast<int>(level->Options().size());
    ASSERT_LT(desktop::DropdownList::VisibleCount(*level), levels) << "the board's levels do not all fit";
    // One drag moves the pointer by the list's height less 8 pixels, which need not be enough, so
    // it is repeated; the assertion on the last entry shows that three reach the end.
    for (int drag = 0; drag < 3; ++drag) DragListUp(*level);
    // The release lands on an entry, but after a drag it must not count as a click, which would
    // choose that entry and close the list.
    EXPECT_TRUE(level->IsExpanded()) << "a drag scrolls and picks nothing";
    const platform::Rect last = desktop::DropdownList::EntryRect(*level, levels - 1);
    // An assertion that stops the test, because the click that follows is aimed at this entry.
    ASSERT_NEAR(last.y, desktop::DropdownList::ListRect(*level).y, 0.5f);
    Click(last.Center());
    EXPECT_EQ(level->Value(), levels - 1);

    Click(RectOf(*stage).Center());
    ASSERT_TRUE(stage->IsExpanded());
    // Counted after the level has been chosen, as the choice of level decides which stages are
    // listed.
    const int stages = static_cast<int>(stage->Options().size());
    Wheel(-10);
    Click(desktop::DropdownList::EntryRect(*stage, stages - 1).Center());
    EXPECT_EQ(stage->Value(), stages - 1);
    ClickAt(RectOf(*ButtonNamed("BoardButton")).Center());
    EXPECT_EQ(platform::SceneManager::GetActiveScene().name, "Game");
    // Ids count from 1 without gaps, so the last stage's id equals the number of rows.
    EXPECT_EQ(BoardManager::BoardId, static_cast<int>(MstData::BoardMsts().size()));
}

TEST_F(MatchLauncherTest, CaptionsAndChoicesFitTheirBoxesInEveryLanguage) {
    for (Language::LANGUAGE language : {Language::LANGUAGE::Japanese, Language::LANGUAGE::English, Language::LANGUAGE::Chinese}) {
        SCOPED_TRACE(Language::Name(language));
        // The language is set both here and in the text table before the launcher opens, so that
        // the scene is built in it.
        Language::NowLanguage = language;
        Localization::Initialize(Language::Name(language));
        OpenLauncher();
        // Proves that the new language has reached the launcher; otherwise the fit would be
        // measured on the wrong texts.
        EXPECT_EQ(platform::GameObject::Find("BonusButton")->GetTransform().GetChild(0)->GetGameObject().GetComponent<platform::ui::Label>()->Text(), Localization::GetText("9504"));
        // The statistics belong to the last drawing, so the launcher is drawn before they are
        // read.
        Draw();
        EXPECT_EQ(ui->LastStats().overflowingTexts, 0);
        // The longest choices: a gimmick stage's name, open in its list.
        DropdownNamed("BoardLevelChoice")->SetValue(10);
        platform::ui::Dropdown* stage = DropdownNamed("BoardStageChoice");
        // Index 9 is the level's tenth stage. It is set without notifying, so only the dropdown
        // itself changes before its list is opened.
        stage->SetValueWithoutNotify(9);
        Click(RectOf(*stage).Center());
        ASSERT_TRUE(stage->IsExpanded());
        Screenshot("launcher-stages-" + Language::Name(language));
        EXPECT_EQ(ui->LastStats().overflowingTexts, 0);
    }
}

TEST_F(MatchLauncherTest, AWideOrTallWindowKeepsThePortraitLayoutBetweenBars) {
    OpenLauncher();
    // The launcher's own background colour, repeated here as a literal: a change of it there has
    // to be made here too.
    const platform::Color backdrop{0.10f, 0.16f, 0.24f, 1.0f};
    const struct {
        int width, height;
    } sizes[] = {{900, 640}, {360, 900}};
    // Both sizes leave a layout of 360 x 640. At 900 x 640 the height limits it, 640 * 9 / 16 =
    // 360, with bars 270 wide at the sides; at 360 x 900 the width does, with bars 130 high above
    // and below.
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
        host->SetScreenSize(size.width, size.height, false);
        Step();
        const platform::Rect panel = RectOf(*platform::GameObject::Find("Backdrop")->GetComponent<platform::ui::Picture>());
        EXPECT_NEAR(panel.width / panel.height, 9.0f / 16.0f, 0.01f);
        // The larger of the two ratios is 1 when the layout touches the window's edges in one
        // direction: at 900 x 640 they are 0.4 and 1.
        EXPECT_NEAR(std::max(panel.width / static_cast<float>(size.width), panel.height / static_cast<float>(size.height)), 1.0f, 0.01f)
            << "as large as fits";
        EXPECT_NEAR(panel.Center().x, static_cast<float>(size.width) * 0.5f, 1.0f);
        EXPECT_NEAR(panel.Center().y, static_cast<float>(size.height) * 0.5f, 1.0f);
        Screenshot("launcher-" + std::to_string(size.width) + "x" + std::to_string(size.height));
        const desktop::Image image = Draw();
        EXPECT_TRUE(Near(PixelAt(image, {panel.x + 4.0f, panel.Center().y}), backdrop));
        // The bar beside (or below) the layout is not the launcher's.
        const platform::Vector2 bar = size.width > size.height ? platform::Vector2{panel.x * 0.5f, panel.Center().y}
                                                               : platform::Vector2{panel.Center().x, panel.y * 0.5f};
        // Sampled in the middle of a bar: at 900 x 640 the layout starts at x 270, so the pixel is
        // at x 135.
        EXPECT_FALSE(Near(PixelAt(image, bar), backdrop));
        const platform::Rect button = RectOf(*ButtonNamed("FreeBattleButton"));
        EXPECT_TRUE(panel.Contains(button.Center()));
        // The button takes 840 of the layout's 1080 units, so in a layout 360 pixels wide it is
        // 280 wide. The share has to stay the same at every window size.
        EXPECT_NEAR(button.width / panel.width, 840.0f / 1080.0f, 0.01f);
    }
}

TEST_F(MatchLauncherTest, TheSettingsButtonOpensTheSettingsScreen) {
    GameBoot::AtLoad();
    MatchLauncher::Register();
    platform::SceneManager::LoadScene(MatchLauncher::SceneName);
    Step(2);
    ClickAt(ButtonNamed("SettingsButton")->GetComponent<platform::ui::RectTransform>()->ScreenRect().Center());
    Step(2);
    EXPECT_EQ(platform::SceneManager::GetActiveScene().name, "Setting");
    EXPECT_NE(platform::GameObject::Find("SettingCanvas"), nullptr);
}

TEST_F(MatchLauncherTest, ShowsTheSignedInPlayerMaskedOrOffline) {
    GameBoot::AtLoad();
    MatchLauncher::Register();
    // Loads the launcher anew for each reading, so the label shows the player stored at that
    // moment.
    const auto shown = [this] {
        platform::SceneManager::LoadScene(MatchLauncher::SceneName);
        Step(2);
        return platform::GameObject::Find("SignedInLabel")->GetComponent<platform::ui::Label>()->Text();
    };
    EXPECT_EQ(shown(), "offline");
    // Written straight into the store, with no sign-in. Of the id just the first four characters
    // may appear on the label, followed by three stars.
    store.SetString("QM.User.GenerateId.Key", "5d83be10296f30e7a5565936e39ca026");
    EXPECT_EQ(shown(), "Player 5d83***");
}

TEST_F(MatchLauncherTest, OpensTheSaveDataDialogsWithPasswordsDrawnMasked) {
    // A registered player: opening the dialogs then needs no server.
    SaveData::SetGenerateId("0123456789abcdef");
    GameBoot::AtLoad();
    MatchLauncher::Register();
    platform::SceneManager::LoadScene(MatchLauncher::SceneName);
    Step(2);
    ClickAt(ButtonNamed("SaveDataButton")->GetComponent<platform::ui::RectTransform>()->ScreenRect().Center());
    // The dialog is a copy made while the game runs, and such copies have "(Clone)" added to their
    // name.
    platform::GameObject* dialog = platform::GameObject::Find("SaveDataDialog(Clone)");
    ASSERT_NE(dialog, nullptr);
    ClickAt(dialog->GetTransform().Find("Panel/Entry/EntryButton")->GetGameObject().GetComponent<platform::ui::RectTransform>()->ScreenRect().Center());
    platform::GameObject* form = &dialog->GetTransform().Find("RegisterDialog")->GetGameObject();
    ASSERT_TRUE(form->ActiveSelf());
    auto* id = form->GetTransform().Find("IdInput/Field")->GetGameObject().GetComponent<platform::ui::InputField>();
    auto* pass = form->GetTransform().Find("PassInput/Field")->GetGameObject().GetComponent<platform::ui::InputField>();
    id->SetText("player1");
    pass->SetText("secret12");
    Step(2);
    EXPECT_EQ(id->DisplayText(), "player1");
    // One star for each of the eight characters typed, while the id above stays readable.
    EXPECT_EQ(pass->DisplayText(), "********");
    Screenshot("save-data-register");

    // The close button takes the dialog away; the receive dialog opens the same way.
    ClickAt(form->GetTransform().Find("CloseButton")->GetGameObject().GetComponent<platform::ui::RectTransform>()->ScreenRect().Center());
    // A frame is stepped before the dialog is looked up again, so that its removal has taken
    // effect.
    Step(1);
    EXPECT_EQ(platform::GameObject::Find("SaveDataDialog(Clone)"), nullptr);
    ClickAt(ButtonNamed("ReceiveDataButton")->GetComponent<platform::ui::RectTransform>()->ScreenRect().Center());
    ASSERT_NE(platform::GameObject::Find("SaveDataReceptionDialog(Clone)"), nullptr);
    Screenshot("save-data-receive");
}

TEST_F(MatchLauncherTest, TheRacketButtonOpensTheRacketScreenAndItsBackButtonReturns) {
    GameBoot::AtLoad();
    MatchLauncher::Register();
    MainScene::Build();
    platform::SceneManager::LoadScene(MatchLauncher::SceneName);
    Step(2);
    platform::ui::Button* rackets = ButtonNamed("RacketButton");
    ASSERT_NE(rackets, nullptr);
    ClickAt(rackets->GetComponent<platform::ui::RectTransform>()->ScreenRect().Center());
    // Three seconds let the change of scene finish; it is not expected right after the click, as
    // the match is.
    StepSeconds(3.0);
    EXPECT_EQ(platform::SceneManager::GetActiveScene().name, "RacketSelect");
    Step(5);
    ClickAt(platform::GameObject::Find("BackButton")->GetComponent<platform::ui::RectTransform>()->ScreenRect().Center());
    StepSeconds(3.0);
    EXPECT_EQ(platform::SceneManager::GetActiveScene().name, "Title");
    // The scene's name alone would not show that the launcher is back, so one of its buttons is
    // looked up as well.
    EXPECT_NE(ButtonNamed("RacketButton"), nullptr);
}

}  // namespace
