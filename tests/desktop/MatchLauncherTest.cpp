// The desktop game's launcher: every offline mode is offered, the free battle with its choices,
// and each button opens the match scene in its mode.
#include <gtest/gtest.h>

#include <SDL.h>

#include "DesktopTestFixture.h"
#include "MatchLauncher.h"
#include "app/GameBoot.h"
#include "data/MstData.h"
#include "data/SaveData.h"
#include "desktop/DesktopInput.h"
#include "match/modes/BoardManager.h"
#include "match/controller/GameController.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"

namespace {

platform::ui::Button* ButtonNamed(const char* name) {
    platform::GameObject* o = platform::GameObject::Find(name);
    return o ? o->GetComponent<platform::ui::Button>() : nullptr;
}

class MatchLauncherTest : public DesktopTestFixture {};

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
    ASSERT_EQ(cpu->Options().size(), MstData::CpuMsts().size());
    ASSERT_EQ(length->Options().size(), MstData::FreeBattleMsts().size());
    cpu->SetValue(4);
    length->SetValue(2);

    // A mouse click on the button, as the player makes it.
    ClickAt(free->GetComponent<platform::ui::RectTransform>()->ScreenRect().Center());
    EXPECT_EQ(platform::SceneManager::GetActiveScene().name, "Game");
    EXPECT_EQ(SaveData::FreeLastSelectNumber(), 4);
    EXPECT_EQ(SaveData::FreeLastSelectGameTime(), 2);
    EXPECT_EQ(GameController::BattleTypeSet, GameController::BattleType::FreeBattle);
    platform::GameObject* root = platform::GameObject::Find("GameController");
    ASSERT_NE(root, nullptr);
    StepSeconds(1.0);
    const GameController* game = root->GetComponent<GameController>();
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
    EXPECT_EQ(level->Options().size() * stage->Options().size(), MstData::BoardMsts().size());
    EXPECT_EQ(stage->Options().front(), "Stage 1") << "a stage without a gimmick has its number only";
    level->SetValue(10);
    ASSERT_EQ(stage->Options().size(), 10u);
    EXPECT_EQ(stage->Value(), 0) << "a new level starts at its first stage";
    EXPECT_EQ(stage->Options()[7].rfind("Stage 108 ", 0), 0u) << stage->Options()[7];
    EXPECT_GT(stage->Options()[7].size(), std::string("Stage 108 ").size()) << "named with its gimmick";
    stage->SetValue(7);
    ClickAt(ButtonNamed("BoardButton")->GetComponent<platform::ui::RectTransform>()->ScreenRect().Center());
    EXPECT_EQ(platform::SceneManager::GetActiveScene().name, "Game");
    EXPECT_EQ(BoardManager::BoardId, 108);
}

TEST_F(MatchLauncherTest, OpensTheSaveDataDialogsWithPasswordsDrawnMasked) {
    // A registered player: opening the dialogs then needs no server.
    SaveData::SetGenerateId("0123456789abcdef");
    GameBoot::AtLoad();
    MatchLauncher::Register();
    platform::SceneManager::LoadScene(MatchLauncher::SceneName);
    Step(2);
    ClickAt(ButtonNamed("SaveDataButton")->GetComponent<platform::ui::RectTransform>()->ScreenRect().Center());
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
    EXPECT_EQ(pass->DisplayText(), "********");
    Screenshot("save-data-register");

    // The close button takes the dialog away; the receive dialog opens the same way.
    ClickAt(form->GetTransform().Find("CloseButton")->GetGameObject().GetComponent<platform::ui::RectTransform>()->ScreenRect().Center());
    Step(1);
    EXPECT_EQ(platform::GameObject::Find("SaveDataDialog(Clone)"), nullptr);
    ClickAt(ButtonNamed("ReceiveDataButton")->GetComponent<platform::ui::RectTransform>()->ScreenRect().Center());
    ASSERT_NE(platform::GameObject::Find("SaveDataReceptionDialog(Clone)"), nullptr);
    Screenshot("save-data-receive");
}

}  // namespace
