#include "MatchLauncher.h"

#include <string>
#include <vector>

#include "app/MainManager.h"
#include "app/MainScene.h"
#include "data/MstData.h"
#include "data/SaveData.h"
#include "data/SceneName.h"
#include "match/modes/BoardManager.h"
#include "match/modes/GimmickCheck.h"
#include "match/modes/TutorialManager.h"
#include "match/controller/GameController.h"
#include "platform/GameObject.h"
#include "platform/Host.h"
#include "platform/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Label.h"
#include "platform/ui/Picture.h"
#include "platform/ui/RectTransform.h"
#include "platform/Resources.h"
#include "server/User.h"
#include "server/account/AccountDialogPrefabs.h"
#include "server/account/ChackUidReturn.h"
#include "server/account/TakeoverSample.h"

namespace MatchLauncher {
namespace {

using platform::GameObject;
using platform::Vector2;

// Not a real build index of the game's scenes: the launcher sits beside them.
constexpr int LauncherBuildIndex = 90;
constexpr platform::Color Backdrop{0.10f, 0.16f, 0.24f, 1.0f};
constexpr platform::Color Enabled{0.20f, 0.50f, 0.90f, 1.0f};
constexpr platform::Color ChoicePanel{0.92f, 0.94f, 0.97f, 1.0f};
constexpr platform::Color Disabled{0.35f, 0.38f, 0.42f, 1.0f};
// The board lists its stages ten to a level.
constexpr int StagesPerLevel = 10;

int BoardLevelCount() { return static_cast<int>(MstData::BoardMsts().size()) / StagesPerLevel; }

GameObject* Ui(const char* name, GameObject* parent, Vector2 position, Vector2 size) {
    GameObject* o = GameObject::Create(name, &parent->GetTransform());
    auto* rect = o->AddComponent<platform::ui::RectTransform>();
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return o;
}

platform::ui::Label* Text(const char* name, GameObject* parent, Vector2 position, const std::string& text, int size) {
    auto* label = Ui(name, parent, position, {480.0f, 60.0f})->AddComponent<platform::ui::Label>();
    label->SetText(text);
    label->SetFontSize(size);
    return label;
}

platform::ui::Button* MenuButton(const char* name, GameObject* parent, float y, const std::string& caption, bool playable) {
    GameObject* o = Ui(name, parent, {0.0f, y}, {420.0f, 80.0f});
    o->AddComponent<platform::ui::Picture>()->SetColor(playable ? Enabled : Disabled);
    auto* button = o->AddComponent<platform::ui::Button>();
    button->SetInteractable(playable);
    Text("Caption", o, {0.0f, 0.0f}, caption, 40);
    return button;
}

platform::ui::Dropdown* Choice(const char* name, GameObject* parent, float y, std::vector<std::string> options, int value) {
    GameObject* o = Ui(name, parent, {0.0f, y}, {420.0f, 70.0f});
    o->AddComponent<platform::ui::Picture>()->SetColor(ChoicePanel);
    auto* dropdown = o->AddComponent<platform::ui::Dropdown>();
    dropdown->SetOptions(std::move(options));
    dropdown->SetValueWithoutNotify(value);
    return dropdown;
}

// Two drop-downs side by side on one row: side -1 on the left, 1 on the right.
platform::ui::Dropdown* HalfChoice(const char* name, GameObject* parent, float y, float side, std::vector<std::string> options,
                                   int value) {
    auto* dropdown = Choice(name, parent, y, std::move(options), value);
    auto* rect = dropdown->GetGameObject().GetComponent<platform::ui::RectTransform>();
    rect->SetSizeDelta({205.0f, 70.0f});
    rect->SetAnchoredPosition({side * 107.5f, y});
    return dropdown;
}

int StageId(int levelIndex, int stageIndex) { return levelIndex * StagesPerLevel + stageIndex + 1; }

std::vector<std::string> StageOptions(int levelIndex) {
    std::vector<std::string> options;
    for (int k = 0; k < StagesPerLevel; ++k) {
        const int id = StageId(levelIndex, k);
        const int gimmick = MstData::GetBoardMstFromId(id).gimmickNum;
        options.push_back("Stage " + std::to_string(id) + (gimmick != 0 ? " " + GimmickCheck::GetGimmickName(gimmick) : ""));
    }
    return options;
}

// The settings screen's save-data entries, until that screen comes: the launcher keeps the
// account fresh at each start (as the settings scene does) and opens both dialogs.
void AccountButtons(GameObject* root) {
    root->AddComponent<ChackUidReturn>();
    AccountDialogPrefabs::Register();
    platform::Handle<GameObject> canvas(root);
    const auto open = [canvas](const char* prefab) {
        // Stands in for the application root's start-up sign-in, which the launcher does not
        // run: an account belongs to a registered player.
        if (SaveData::GenerateId().empty()) QM::User().Register();
        const platform::Prefab* template_ = platform::Resources::LoadTemplate(prefab);
        if (canvas && template_) template_->Instantiate(&canvas->GetTransform());
    };
    MenuButton("SaveDataButton", root, -460.0f, "Save data", true)->OnClick().AddListener([open] {
        open(AccountDialogPrefabs::SaveDataDialog);
    });
    MenuButton("ReceiveDataButton", root, -590.0f, "Receive save data", true)->OnClick().AddListener([open] {
        open(AccountDialogPrefabs::SaveDataReceptionDialog);
    });
}

void Build() {
    GameObject* root = GameObject::Create("LauncherCanvas");
    auto* canvas = root->AddComponent<platform::ui::Canvas>();
    // Laid out on a 1080-wide portrait screen and scaled to the real one.
    if (platform::Host* host = platform::Host::Current()) canvas->SetScaleFactor(static_cast<float>(host->ScreenWidth()) / 1080.0f);
    root->AddComponent<platform::ui::RectTransform>()->SetStretch(true);
    Ui("Backdrop", root, {0.0f, 0.0f}, {2000.0f, 4000.0f})->AddComponent<platform::ui::Picture>()->SetColor(Backdrop);
    Text("Title", root, {0.0f, 700.0f}, "Badminton", 64);

    std::vector<std::string> cpus;
    for (const CpuMst& cpu : MstData::CpuMsts()) cpus.push_back("CPU LV." + std::to_string(cpu.id));
    std::vector<std::string> lengths;
    for (const FreeBattleMst& row : MstData::FreeBattleMsts()) {
        lengths.push_back(std::to_string(row.pointCount) + " points, " + std::to_string(row.gameCount) +
                          (row.gameCount == 1 ? " game" : " games"));
    }
    Text("CpuCaption", root, {0.0f, 520.0f}, "Opponent", 36);
    auto* cpu = Choice("CpuChoice", root, 450.0f, std::move(cpus), SaveData::FreeLastSelectNumber());
    Text("LengthCaption", root, {0.0f, 360.0f}, "Match length", 36);
    auto* length = Choice("LengthChoice", root, 290.0f, std::move(lengths), SaveData::FreeLastSelectGameTime());
    MenuButton("FreeBattleButton", root, 150.0f, "Free battle", true)->OnClick().AddListener([cpu, length] {
        StartFreeBattle(cpu->Value(), length->Value());
    });
    MenuButton("TutorialButton", root, 20.0f, "Tutorial", true)->OnClick().AddListener([] { StartTutorial(1); });
    // The board's stages by level and place in it, until the board's own selection screen comes
    // with the menus; each stage is named with its court gimmick.
    std::vector<std::string> levels;
    for (int level = 1; level <= BoardLevelCount(); ++level) levels.push_back("Board level " + std::to_string(level));
    auto* level = HalfChoice("BoardLevelChoice", root, -110.0f, -1.0f, std::move(levels), 0);
    auto* stage = HalfChoice("BoardStageChoice", root, -110.0f, 1.0f, StageOptions(0), 0);
    level->OnValueChanged().AddListener([stage](int chosen) {
        stage->SetOptions(StageOptions(chosen));
        stage->SetValueWithoutNotify(0);
    });
    MenuButton("BoardButton", root, -200.0f, "Board stage", true)->OnClick().AddListener([level, stage] {
        StartBoardStage(StageId(level->Value(), stage->Value()));
    });
    MenuButton("BonusButton", root, -330.0f, "Bonus stage", true)->OnClick().AddListener([] {
        StartMatch(GameController::BattleType::BonusMode);
    });
    AccountButtons(root);
}

}  // namespace

void Register() {
    if (!platform::SceneManager::IsRegistered(SceneName)) platform::SceneManager::Register(SceneName, LauncherBuildIndex, Build);
    // The launcher with one of the save-data dialogs open, to look at it (--scene NAME), and
    // the older account-move client's sample screen.
    int index = LauncherBuildIndex;
    TakeoverSample::RegisterScene(LauncherBuildIndex + 3);
    for (const char* dialog : {AccountDialogPrefabs::SaveDataDialog, AccountDialogPrefabs::SaveDataReceptionDialog}) {
        ++index;
        if (platform::SceneManager::IsRegistered(dialog)) continue;
        platform::SceneManager::Register(dialog, index, [dialog] {
            Build();
            if (const platform::Prefab* template_ = platform::Resources::LoadTemplate(dialog))
                template_->Instantiate(&GameObject::Find("LauncherCanvas")->GetTransform());
        });
    }
    // The screens a match leaves for are not built yet: the launcher stands in for each, so
    // the player comes back to it instead of staying on the finished match.
    for (::SceneName scene : {::SceneName::Title, ::SceneName::FreeBattle, ::SceneName::BattleBoard, ::SceneName::Setting}) {
        const std::string name = ToString(scene);
        if (!platform::SceneManager::IsRegistered(name)) platform::SceneManager::Register(name, static_cast<int>(scene), Build);
    }
}

void StartMatch(GameController::BattleType mode) {
    GameController::BattleTypeSet = mode;
    // The application root is kept across loads; it is made once.
    if (!MainManager::Instance()) MainScene::Build();
    platform::SceneManager::LoadScene("Game");
}

void StartBoardStage(int stageId) {
    BoardManager::BoardId = stageId;
    StartMatch(GameController::BattleType::Board);
}

void StartTutorial(int step) {
    TutorialManager::OnlyTutorial = false;
    TutorialManager::StartTutorialType = static_cast<TutorialManager::TutorialType>(step - 1);
    StartMatch(GameController::BattleType::Tutorial);
}

void Start(const MatchRunOptions& options) {
    if (options.mode == "board") {
        StartBoardStage(options.stage);
    } else if (options.mode == "tutorial") {
        StartTutorial(options.step);
    } else if (options.mode == "bonus") {
        StartMatch(GameController::BattleType::BonusMode);
    } else {
        StartFreeBattle(options.CpuNumber(), options.LengthNumber());
    }
}

void StartFreeBattle(int cpuNumber, int lengthNumber) {
    SaveData::SetFreeLastSelectNumber(cpuNumber);
    SaveData::SetFreeLastSelectGameTime(lengthNumber);
    StartMatch(GameController::BattleType::FreeBattle);
}

}  // namespace MatchLauncher
