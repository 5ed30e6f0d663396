#include "MatchLauncher.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/MainManager.h"
#include "app/MainScene.h"
#include "data/Localization.h"
#include "app/TitleContentScreens.h"
#include "app/TitleServerDialogs.h"
#include "data/MstData.h"
#include "data/SaveData.h"
#include "data/SceneChange.h"
#include "data/SceneName.h"
#include "data/TextFormat.h"
#include "match/modes/BoardManager.h"
#include "match/modes/GimmickCheck.h"
#include "match/modes/TutorialManager.h"
#include "match/controller/GameController.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Host.h"
#include "platform/SceneManager.h"
#include "platform/ui/Button.h"
#include "server/content/NewsManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Label.h"
#include "platform/ui/Picture.h"
#include "platform/ui/RectTransform.h"
#include "server/WebRequestExtensions.h"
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
// The portrait screen the launcher is laid out on, in canvas units.
constexpr float LayoutWidth = 1080.0f;
constexpr float LayoutHeight = 1920.0f;
// Every control and caption is this wide, so the longest choice ("Stage 110 Target bonus")
// fits on one line.
constexpr float RowWidth = 840.0f;
constexpr float ChoiceHeight = 80.0f;
constexpr float ButtonHeight = 100.0f;
constexpr int CaptionSize = 36;
constexpr int ButtonTextSize = 44;

int BoardLevelCount() { return static_cast<int>(MstData::BoardMsts().size()) / StagesPerLevel; }

// Keeps the portrait layout whole in any window: the canvas scales to the largest 9:16 box that
// fits the screen, centred, with bars beside or above and below it (as the match's cameras are
// letterboxed).
class PortraitFit : public platform::Component {
public:
    void Awake() override { Fit(); }
    void LateUpdate() override { Fit(); }

private:
    void Fit() {
        auto* canvas = GetComponent<platform::ui::Canvas>();
        platform::Host* host = platform::Host::Current();
        if (!canvas || !host) return;
        const float w = static_cast<float>(host->ScreenWidth()) / LayoutWidth;
        const float h = static_cast<float>(host->ScreenHeight()) / LayoutHeight;
        canvas->SetScaleFactor(std::min(w, h));
    }
};

GameObject* Ui(const char* name, GameObject* parent, Vector2 position, Vector2 size) {
    GameObject* o = GameObject::Create(name, &parent->GetTransform());
    auto* rect = o->AddComponent<platform::ui::RectTransform>();
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return o;
}

platform::ui::Label* Text(const char* name, GameObject* parent, Vector2 position, Vector2 size, const std::string& text, int fontSize) {
    auto* label = Ui(name, parent, position, size)->AddComponent<platform::ui::Label>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    return label;
}

// A button half a row wide: side -1 on the left, 1 on the right.
platform::ui::Button* HalfButton(const char* name, GameObject* parent, float y, float side, const std::string& caption) {
    constexpr float Gap = 20.0f;
    const float width = (RowWidth - Gap) * 0.5f;
    GameObject* o = Ui(name, parent, {side * (width + Gap) * 0.5f, y}, {width, ButtonHeight});
    o->AddComponent<platform::ui::Picture>()->SetColor(Enabled);
    auto* button = o->AddComponent<platform::ui::Button>();
    Text("Caption", o, {0.0f, 0.0f}, {width, ButtonHeight}, caption, ButtonTextSize);
    return button;
}

platform::ui::Label* RowCaption(const char* name, GameObject* parent, float y, const char* key) {
    return Text(name, parent, {0.0f, y}, {RowWidth, CaptionSize * 1.5f}, Localization::GetText(key), CaptionSize);
}

platform::ui::Button* MenuButton(const char* name, GameObject* parent, float y, const std::string& caption, bool playable) {
    GameObject* o = Ui(name, parent, {0.0f, y}, {RowWidth, ButtonHeight});
    o->AddComponent<platform::ui::Picture>()->SetColor(playable ? Enabled : Disabled);
    auto* button = o->AddComponent<platform::ui::Button>();
    button->SetInteractable(playable);
    Text("Caption", o, {0.0f, 0.0f}, {RowWidth, ButtonHeight}, caption, ButtonTextSize);
    return button;
}

platform::ui::Dropdown* Choice(const char* name, GameObject* parent, float y, std::vector<std::string> options, int value) {
    GameObject* o = Ui(name, parent, {0.0f, y}, {RowWidth, ChoiceHeight});
    o->AddComponent<platform::ui::Picture>()->SetColor(ChoicePanel);
    auto* dropdown = o->AddComponent<platform::ui::Dropdown>();
    dropdown->SetOptions(std::move(options));
    dropdown->SetValueWithoutNotify(value);
    return dropdown;
}

int StageId(int levelIndex, int stageIndex) { return levelIndex * StagesPerLevel + stageIndex + 1; }

std::vector<std::string> StageOptions(int levelIndex) {
    std::vector<std::string> options;
    for (int k = 0; k < StagesPerLevel; ++k) {
        const int id = StageId(levelIndex, k);
        const int gimmick = MstData::GetBoardMstFromId(id).gimmickNum;
        options.push_back(TextFormat::Format(Localization::GetText("9608"), id) +
                          (gimmick != 0 ? " " + GimmickCheck::GetGimmickName(gimmick) : ""));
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
    HalfButton("SaveDataButton", root, -680.0f, -1.0f, "Save data")->OnClick().AddListener([open] {
        open(AccountDialogPrefabs::SaveDataDialog);
    });
    HalfButton("ReceiveDataButton", root, -680.0f, 1.0f, "Receive save data")->OnClick().AddListener([open] {
        open(AccountDialogPrefabs::SaveDataReceptionDialog);
    });
}

void Build() {
    GameObject* root = GameObject::Create("LauncherCanvas");
    root->AddComponent<platform::ui::Canvas>();
    root->AddComponent<platform::ui::RectTransform>()->SetStretch(true);
    root->AddComponent<PortraitFit>();
    Ui("Backdrop", root, {0.0f, 0.0f}, {LayoutWidth, LayoutHeight})->AddComponent<platform::ui::Picture>()->SetColor(Backdrop);
    Text("Title", root, {0.0f, 760.0f}, {RowWidth, 110.0f}, Localization::GetText("9601"), 72);

    std::vector<std::string> cpus;
    for (const CpuMst& cpu : MstData::CpuMsts()) cpus.push_back(TextFormat::Format(Localization::GetText("9610"), cpu.id));
    std::vector<std::string> lengths;
    for (const FreeBattleMst& row : MstData::FreeBattleMsts()) {
        lengths.push_back(TextFormat::Format(Localization::GetText("60"), row.pointCount, row.gameCount));
    }
    RowCaption("CpuCaption", root, 610.0f, "9602");
    auto* cpu = Choice("CpuChoice", root, 540.0f, std::move(cpus), SaveData::FreeLastSelectNumber());
    RowCaption("LengthCaption", root, 450.0f, "9603");
    auto* length = Choice("LengthChoice", root, 380.0f, std::move(lengths), SaveData::FreeLastSelectGameTime());
    MenuButton("FreeBattleButton", root, 260.0f, Localization::GetText("9604"), true)->OnClick().AddListener([cpu, length] {
        StartFreeBattle(cpu->Value(), length->Value());
    });
    HalfButton("TutorialButton", root, 120.0f, -1.0f, Localization::GetText("9605"))->OnClick().AddListener([] { StartTutorial(1); });
    // The online lobby, as the title's online button opens it once the server-set settings are in.
    HalfButton("OnlineButton", root, 120.0f, 1.0f, Localization::GetText("10261"))->OnClick().AddListener([] {
        if (MainManager* main = MainManager::Instance()) main->generalGetEnd = true;
        SceneChange::FadeInOut(::SceneName::OnlineSetUp);
    });
    // The board's stages by level and place in it, until the board's own selection screen comes
    // with the menus; each stage is named with its court gimmick.
    RowCaption("BoardCaption", root, 0.0f, "9606");
    std::vector<std::string> levels;
    for (int level = 1; level <= BoardLevelCount(); ++level) levels.push_back(TextFormat::Format(Localization::GetText("9607"), level));
    auto* level = Choice("BoardLevelChoice", root, -70.0f, std::move(levels), 0);
    auto* stage = Choice("BoardStageChoice", root, -170.0f, StageOptions(0), 0);
    level->OnValueChanged().AddListener([stage](int chosen) {
        stage->SetOptions(StageOptions(chosen));
        stage->SetValueWithoutNotify(0);
    });
    MenuButton("BoardButton", root, -290.0f, Localization::GetText("9609"), true)->OnClick().AddListener([level, stage] {
        StartBoardStage(StageId(level->Value(), stage->Value()));
    });
    MenuButton("BonusButton", root, -430.0f, Localization::GetText("9504"), true)->OnClick().AddListener([] {
        StartMatch(GameController::BattleType::BonusMode);
    });
    HalfButton("SettingsButton", root, -560.0f, -1.0f, Localization::GetText("9620"))->OnClick().AddListener([] {
        platform::SceneManager::LoadScene(ToString(::SceneName::Setting));
    });
    AccountButtons(root);
    // The racket selection screen comes back here (the title's stand-in).
    HalfButton("RacketButton", root, -560.0f, 1.0f, Localization::GetText("9700"))->OnClick().AddListener([] {
        if (MainManager* main = MainManager::Instance()) main->backSceneName = ::SceneName::Title;
        SceneChange::FadeInOut(::SceneName::RacketSelect);
    });
    // Who the start-up signed in, shown as every log shows the id; "offline" without one.
    const std::string id = SaveData::GenerateId();
    Text("SignedInLabel", root, {0.0f, -900.0f}, {RowWidth, 60.0f},
         id.empty() ? std::string("offline") : "Player " + QM3::Mvc::Core::WebRequestExtensions::Masked(id), 32);
    // Standing in for the title screen: its settings fetch, promotion dialog, news and
    // notification run on each visit; its news list and present box open from two buttons.
    platform::ui::Button* newsButton = HalfButton("NewsButton", root, -800.0f, -1.0f, Localization::GetText("9900"));
    HalfButton("PresentButton", root, -800.0f, 1.0f, Localization::GetText("9901"))->OnClick().AddListener([root] {
        TitleContentScreens::OpenPresentBox(*root);
    });
    TitleServerDialogs::Open(*root);
    platform::Handle<NewsManager> news(TitleContentScreens::Open(*root).news);
    newsButton->OnClick().AddListener([news] {
        if (NewsManager* manager = news.Get()) manager->OpenNewsListDialog();
    });
}

}  // namespace

void Register() {
    if (!platform::SceneManager::IsRegistered(SceneName)) platform::SceneManager::Register(SceneName, LauncherBuildIndex, Build);
    // The launcher with one of the save-data dialogs open, to look at it (--scene NAME), and
    // the older account-move client's sample screen.
    int index = LauncherBuildIndex;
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
    for (::SceneName scene : {::SceneName::Title, ::SceneName::FreeBattle, ::SceneName::BattleBoard}) {
        const std::string name = ToString(scene);
        if (!platform::SceneManager::IsRegistered(name)) platform::SceneManager::Register(name, static_cast<int>(scene), Build);
    }
}

void StartMatch(GameController::BattleType mode) {
    GameController::BattleTypeSet = mode;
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
