/*
 * Builds the battle-board screen in code and wires its controls to one BattleBoardSelectManager.
 * Build creates the canvas and manager, then the level panel, countdown, board list, racket panel,
 * move buttons and dialogs, storing in the manager the parts it updates later. BuildNode lays out
 * one board row for both the template and the prefab, so copies carry the same wiring. The list is
 * left without boards here: the manager adds rows once it runs, under the parent of the template
 * row. RegisterSamples adds scenes that open the redraw dialogs on the finished screen.
 */
#include "app/board/BattleBoardScene.h"

#include <memory>

#include "app/board/BattleBoardSelectManager.h"
#include "app/menus/AliveAction.h"
#include "app/menus/ColumnLayout.h"
#include "app/menus/MenuScreenKit.h"
#include "app/menus/PictureCatalogue.h"
#include "app/menus/RacketSetPanel.h"
#include "app/menus/RunOnStart.h"
#include "data/ModelInfomation.h"
#include "data/SaveData.h"
#include "platform/Host.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/ui/RectTransform.h"

namespace BattleBoardScene {
namespace {

using platform::GameObject;
using platform::Handle;
namespace kit = MenuScreenKit;
namespace ui = platform::ui;

using M = BattleBoardSelectManager;
// Three rows of 230 with two gaps of 20 take 730 units, which fits the list height of 760. A
// larger boardMaxList in the manager needs a smaller row or a taller list.
constexpr platform::Vector2 RowSize{1000.0f, 230.0f};

// Fills an empty row object and stores its parts in the node's fields. The body is added after the
// gold frame and drawn over it; the text, icons and button all belong to the body, so they stay in
// place whether or not the frame shows.
void BuildNode(GameObject& row, M* manager) {
    row.AddComponent<ui::RectTransform>()->SetSizeDelta(RowSize);
    auto* node = row.AddComponent<BattleBoardSelectNode>();
    node->battleBoardSelectManager = manager;
    GameObject* frame = kit::Panel("SelectFrame", row, {0.0f, 0.0f}, {RowSize.x, RowSize.y}, kit::Gold);
    frame->GetComponent<ui::Picture>()->SetRaycastTarget(false);
    node->selectFrame = frame;
    // 16 units smaller than the frame in both directions, so 8 units of gold stay visible on each
    // side while the frame is shown.
    GameObject* body = kit::Panel("Body", row, {0.0f, 0.0f}, {RowSize.x - 16.0f, RowSize.y - 16.0f}, kit::RowColor);
    body->AddComponent<ui::Button>()->OnClick().AddListener(
        AliveAction(node, [](BattleBoardSelectNode& n) { n.SelectButton(); }));
    node->missionDetailText = kit::Text("MissionDetailText", *body, {-150.0f, 60.0f}, {660.0f, 90.0f}, 32, kit::Ink);
    // The icon and its text share this parent, so the node can hide or show them together.
    GameObject* gimmick = kit::Ui("GimmickParent", *body, {-230.0f, -50.0f}, {500.0f, 80.0f});
    node->gimmickParent = gimmick;
    GameObject* gimmickIcon = kit::Panel("GimmickIcon", *gimmick, {-200.0f, 0.0f}, {76.0f, 76.0f}, kit::White);
    node->gimmickIcon = gimmickIcon->GetComponent<ui::Picture>();
    node->gimmickSprite = {"BoardGimmick_0", "BoardGimmick_1", "BoardGimmick_2"};
    node->gimmickDetailText = kit::Text("GimmickDetailText", *gimmick, {50.0f, 0.0f}, {400.0f, 70.0f}, 28, kit::Ink);
    node->gameTimeText = kit::Text("GameTimeText", *body, {150.0f, -50.0f}, {240.0f, 70.0f}, 26, kit::Ink);
    GameObject* racket = kit::Panel("RacketIcon", *body, {330.0f, 40.0f}, {110.0f, 110.0f}, kit::White);
    node->racketIcon = racket->GetComponent<ui::Picture>();
    node->cpuLevelText = kit::Text("CpuLevelText", *body, {330.0f, -50.0f}, {130.0f, 50.0f}, 30, kit::Ink);
    GameObject* reward = kit::Panel("RewardIcon", *body, {440.0f, 40.0f}, {70.0f, 70.0f}, kit::White);
    node->rewardIcon = reward->GetComponent<ui::Picture>();
    node->rewardSprites = {"BoardReward_0"};
    node->rewardVolumeText = kit::Text("RewardVolumeText", *body, {440.0f, -30.0f}, {100.0f, 44.0f}, 28, kit::Ink);
}

// Builds the redraw offer and the message for a balance that is too low. The price label has no
// text of its own here: the manager writes it when the offer opens and again as the countdown
// runs.
void BuildRedrawDialogs(GameObject& root, M* manager) {
    kit::Dialog d = kit::MakeDialog("BoardUpdateDialog", root, {860.0f, 660.0f}, "10111");
    kit::Caption("Message", *d.frame, {0.0f, 110.0f}, {760.0f, 120.0f}, 34, kit::Ink, "10112");
    GameObject* price = kit::Panel("Price", *d.frame, {0.0f, -40.0f}, {420.0f, 90.0f}, {0.2f, 0.24f, 0.3f, 1.0f});
    kit::Caption("PriceCaption", *price, {-110.0f, 0.0f}, {180.0f, 80.0f}, 32, {0.55f, 0.85f, 1.0f, 1.0f}, "122");
    manager->useDiamondText = kit::Text("UseDiamondText", *price, {90.0f, 0.0f}, {200.0f, 80.0f}, 46, kit::White);
    kit::Button("OkButton", *d.frame, {190.0f, -230.0f}, {320.0f, 110.0f}, kit::ButtonBlue, "10113",
                AliveAction(manager, [](M& m) { m.BoardUpdateUseDia(); }));
    // Goes through the manager instead of just closing the dialog, because CloseBoardUpdate also
    // withdraws the offer that BoardUpdateUseDia checks for.
    kit::Button("CancelButton", *d.frame, {-190.0f, -230.0f}, {320.0f, 110.0f}, kit::ButtonGrey, "9633",
                AliveAction(manager, [](M& m) { m.CloseBoardUpdate(); }));
    manager->boardUpdateDialog = d.root;
    // Sorted 10 above the normal dialog order because it opens while the redraw dialog is still up
    // and must lie over it. Its message text is set by the manager just before it opens.
    kit::Dialog lack = kit::MessageDialog("NotEnoughDialog", root, nullptr, nullptr, "9703",
                                          AliveAction(manager, [](M& m) { m.NotEnoughDiaMove(); }), "9633", {},
                                          kit::DialogSortingOrder + 10);
    manager->notEnoughDialog = lack.root;
    manager->notEnoughDesText = lack.message;
}

}  // namespace

// Returns null before anything is created when no host is running. From BeginBuild on there is no
// early exit, which keeps it paired with EndBuild.
BattleBoardSelectManager* Build() {
    platform::Host* host = platform::Host::Current();
    if (!host) return nullptr;
    host->BeginBuild();
    if (!ModelInfomation::Instance()) PictureCatalogue::Create();
    GameObject* root = kit::Screen("BattleBoardCanvas");
    auto* manager = root->AddComponent<M>();
    kit::Header(*root, "10106", AliveAction(manager, [](M& m) { m.TitleMove(); }));

    GameObject* level = kit::Panel("LevelPanel", *root, {0.0f, 700.0f}, {1000.0f, 120.0f}, {0.16f, 0.22f, 0.32f, 1.0f});
    kit::Caption("LevelCaption", *level, {-360.0f, 0.0f}, {240.0f, 60.0f}, 32, kit::White, "10107");
    manager->playerLevelText = kit::Text("PlayerLevelText", *level, {-190.0f, 0.0f}, {100.0f, 80.0f}, 56, kit::Gold);
    manager->playerExpImage = kit::Meter("PlayerExpImage", *level, {200.0f, 0.0f}, {520.0f, 36.0f}, kit::ButtonGreen);

    GameObject* timer = kit::Ui("RestTime", *root, {0.0f, 580.0f}, {1000.0f, 100.0f});
    kit::Caption("RestCaption", *timer, {-300.0f, 0.0f}, {380.0f, 60.0f}, 30, kit::White, "10108");
    manager->restUpdateTimeText = kit::Text("RestUpdateTimeText", *timer, {-20.0f, 0.0f}, {180.0f, 70.0f}, 44, kit::White);
    kit::Button("ForceUpdateButton", *timer, {320.0f, 0.0f}, {340.0f, 96.0f}, kit::ButtonBlue, "10109",
                AliveAction(manager, [](M& m) { m.ForceUpdateDialogOn(); }));

    GameObject* list = kit::Ui("BoardList", *root, {0.0f, 150.0f}, {1040.0f, 760.0f});
    // With the pivot at the top centre and y at 380, half of 760, the column starts at the list's
    // top edge and fills downwards.
    GameObject* content = kit::Ui("Content", *list, {0.0f, 380.0f}, {1040.0f, 760.0f});
    content->GetComponent<ui::RectTransform>()->SetPivot({0.5f, 1.0f});
    content->AddComponent<ColumnLayout>()->spacing = 20.0f;

    manager->racketSet = RacketSetPanel::Build(*root, {0.0f, -400.0f});
    GameObject* moves = kit::Ui("Moves", *root, {0.0f, -610.0f}, {1000.0f, 120.0f});
    kit::Button("RacketSelectButton", *moves, {-250.0f, 0.0f}, {460.0f, 110.0f}, kit::ButtonGrey, "10114",
                AliveAction(manager, [](M& m) { m.RacketSelectMove(); }));
    kit::Button("AchievementButton", *moves, {250.0f, 0.0f}, {460.0f, 110.0f}, kit::ButtonGrey, "10115",
                AliveAction(manager, [](M& m) { m.AchievementMove(); }));
    kit::Button("StartButton", *root, {0.0f, -790.0f}, {600.0f, 150.0f}, kit::ButtonGreen, "10116",
                AliveAction(manager, [](M& m) { m.BattleStart(); }));
    manager->debugParent = kit::Ui("DebugParent", *root, {0.0f, -900.0f}, {1000.0f, 60.0f});
    BuildRedrawDialogs(*root, manager);

    // The template must be a child of the content object: the manager reads the template's parent
    // to decide where new rows go.
    GameObject* original = GameObject::Create("BattleBoardSelectNode", &content->GetTransform());
    BuildNode(*original, manager);
    manager->selectNodeOriginal = original->GetComponent<BattleBoardSelectNode>();
    // Captures a handle to the manager, which is looked up each time a row is made, since the
    // prefab is used after this function has ended.
    manager->selectNodePrefab = std::make_shared<platform::Prefab>(
        "BattleBoardSelectNode", [manager = Handle<M>(manager)](GameObject& row) { BuildNode(row, manager.Get()); });
    // Stays off except while the manager is copying rows, so it never stands in the list as a
    // board.
    original->SetActive(false);
    host->EndBuild();
    return manager;
}

// Both samples build the normal screen and hand the opening of the dialog to RunOnStart, so the
// dialogs are reached through the manager's own methods and not set up separately.
void RegisterSamples() {
    platform::SceneManager::Register(RedrawSampleName, 301, [] {
        M* manager = Build();
        if (!manager) return;
        manager->GetGameObject().AddComponent<RunOnStart>()->action = AliveAction(manager, [](M& m) { m.ForceUpdateDialogOn(); });
    });
    platform::SceneManager::Register(NotEnoughSampleName, 302, [] {
        M* manager = Build();
        if (!manager) return;
        // Priced at a full period, more than the screen's sample wallet holds.
        manager->GetGameObject().AddComponent<RunOnStart>()->action = AliveAction(manager, [](M& m) {
            m.ForceUpdateDialogOn();
            // The balance is compared first so that the sample only shows the message; with enough
            // diamonds BoardUpdateUseDia would pay and start a new list.
            if (SaveData::Diamond() < m.useDiamond) m.BoardUpdateUseDia();
        });
    });
}

}  // namespace BattleBoardScene
