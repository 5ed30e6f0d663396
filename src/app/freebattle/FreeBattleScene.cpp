/*
 * Builds the free-battle screen's object tree in code and wires its parts to the FreeBattleManager
 * on the root. Group entries and opponent buttons have one building function each, used for the
 * hidden template and again inside the prefab that the manager instantiates, so both get the same
 * parts. The drop-down lists sit on layers of their own that start hidden. Build only prepares:
 * the entries and buttons for the real data are made when the manager starts. Handlers reach their
 * targets through handles, so a press after the target is gone does nothing.
 */
#include "app/freebattle/FreeBattleScene.h"

#include <memory>
#include <string>

#include "app/freebattle/FreeBattleManager.h"
#include "app/menus/AliveAction.h"
#include "app/menus/ColumnLayout.h"
#include "app/menus/GridLayout.h"
#include "app/menus/MenuScreenKit.h"
#include "app/menus/PictureCatalogue.h"
#include "app/menus/RacketSetPanel.h"
#include "app/menus/RunOnStart.h"
#include "data/FreeGameTimeNode.h"
#include "data/ModelInfomation.h"
#include "data/SceneChangeButton.h"
#include "platform/Host.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace FreeBattleScene {
namespace {

using platform::GameObject;
using platform::Handle;
namespace kit = MenuScreenKit;
namespace ui = platform::ui;

using M = FreeBattleManager;
// Used for both the button and the grid cell, so the two agree.
constexpr platform::Vector2 CellSize{190.0f, 150.0f};
constexpr platform::Vector2 EntrySize{520.0f, 100.0f};
constexpr platform::Vector2 OptionSize{230.0f, 90.0f};

void BuildEnemyNode(GameObject& cell, M* manager) {
    cell.AddComponent<ui::RectTransform>()->SetSizeDelta(CellSize);
    auto* node = cell.AddComponent<FreeEnemySelectNode>();
    node->freeBattleManager = manager;
    auto* frame = cell.AddComponent<ui::Picture>();
    frame->SetColor(kit::White);
    node->frame = frame;
    // Index 0 is the look of an opponent not chosen, 1 of the chosen one. levelTextColor keeps the
    // same order, because SelectCheck uses one index for both.
    node->frameSprite = {"FreeFrame_0", "FreeFrame_1"};
    kit::Text("LevelCaption", cell, {-55.0f, 45.0f}, {70.0f, 40.0f}, 26, kit::Ink, "Lv.");
    node->levelText = kit::Text("LevelText", cell, {0.0f, 5.0f}, {170.0f, 70.0f}, 52, kit::Ink);
    node->levelTextColor = {kit::Ink, platform::Color{0.75f, 0.12f, 0.10f, 1.0f}};
    for (int i = 0; i < MedalPictures; ++i) {
        // The centres fall at x = -50, 0 and 50. Sprites are numbered from 1, so i = 0 takes
        // FreeMedal_1.
        GameObject* medal = kit::Panel(("Medal" + std::to_string(i)).c_str(), cell,
                                       {-50.0f + 50.0f * static_cast<float>(i), -50.0f}, {40.0f, 40.0f}, kit::White);
        medal->GetComponent<ui::Picture>()->SetSprite("FreeMedal_" + std::to_string(i + 1));
        // Lets a press on a medal reach the button of the whole cell.
        medal->GetComponent<ui::Picture>()->SetRaycastTarget(false);
        node->medals.emplace_back(medal);
    }
    cell.AddComponent<ui::Button>()->OnClick().AddListener(AliveAction(node, [](FreeEnemySelectNode& n) { n.CpuSelect(); }));
}

// dropDown is the layer that GroupSelect hides after a press; the entries share it.
void BuildGroupNode(GameObject& entry, M* manager, GameObject* dropDown) {
    entry.AddComponent<ui::RectTransform>()->SetSizeDelta(EntrySize);
    auto* node = entry.AddComponent<FreeLevelGroupNode>();
    node->freeBattleManager = manager;
    node->dropDown = dropDown;
    // Full-size gold under a body 12 smaller each way (508 x 88), which leaves a rim of 6 showing
    // while the frame is active.
    GameObject* frame = kit::Panel("SelectFrame", entry, {0.0f, 0.0f}, EntrySize, kit::Gold);
    frame->GetComponent<ui::Picture>()->SetRaycastTarget(false);
    node->selectFrame = frame;
    kit::Panel("Body", entry, {0.0f, 0.0f}, {EntrySize.x - 12.0f, EntrySize.y - 12.0f}, kit::RowColor)
        ->GetComponent<ui::Picture>()
        ->SetRaycastTarget(false);
    node->levelText = kit::Text("LevelText", entry, {0.0f, 0.0f}, EntrySize, 40, kit::Ink);
    // Fully clear, but there to take the press over the whole entry, since the frame and body are
    // not raycast targets.
    entry.AddComponent<ui::Picture>()->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
    entry.AddComponent<ui::Button>()->OnClick().AddListener(AliveAction(node, [](FreeLevelGroupNode& n) { n.GroupSelect(); }));
}

// A list that opens under its button and draws over the screen, on a layer of its own (shown
// and hidden as a whole); a press on its button shows it.
struct DropDown {
    // The part that is switched on and off; the list inside it stays active.
    GameObject* layer = nullptr;
    GameObject* list = nullptr;
};
DropDown DropDownList(const char* name, GameObject& screen, platform::Vector2 position, platform::Vector2 size) {
    DropDown d;
    d.layer = GameObject::Create(std::string(name) + "Layer", &screen.GetTransform());
    // Five below the dialogs, so an open list covers the screen but not a dialog.
    d.layer->AddComponent<ui::Canvas>()->SetSortingOrder(kit::DialogSortingOrder - 5);
    d.layer->AddComponent<ui::RectTransform>()->SetStretch(true);
    // Laid out in the screen's 1080 x 1920 units like the screen under it, in any window.
    d.layer->AddComponent<kit::PortraitFit>();
    d.list = kit::Panel(name, *d.layer, position, size, {0.06f, 0.10f, 0.16f, 0.96f});
    d.layer->SetActive(false);
    return d;
}

void BuildGroups(GameObject& root, M* manager) {
    GameObject* bar = kit::Ui("GroupBar", root, {0.0f, 700.0f}, {1000.0f, 110.0f});
    // The list's top edge meets the bar's bottom edge: 405 + 480 / 2 = 645 and 700 - 110 / 2 =
    // 645.
    const DropDown drop = DropDownList("GroupDropDown", root, {-220.0f, 405.0f}, {560.0f, 480.0f});
    GameObject* list = drop.list;
    // Refers to the layer, not to the panel in it; once the layer is gone the handle gives null
    // and the press does nothing.
    Handle<GameObject> listHandle(drop.layer);
    ui::Button* open = kit::Button("GroupDropDownButton", *bar, {-220.0f, 0.0f}, {560.0f, 100.0f}, kit::ButtonBlue, nullptr,
                                   [listHandle] {
                                       // A toggle, so a second press closes the list without
                                       // choosing a group.
                                       if (GameObject* l = listHandle.Get()) l->SetActive(!l->ActiveSelf());
                                   });
    manager->levelText = kit::Text("LevelText", open->GetGameObject(), {-20.0f, 0.0f}, {460.0f, 90.0f}, 42, kit::White);
    kit::Text("Arrow", open->GetGameObject(), {240.0f, 0.0f}, {60.0f, 90.0f}, 36, kit::White, "▼");
    kit::Caption("MedalCaption", *bar, {230.0f, 0.0f}, {200.0f, 60.0f}, 30, kit::White, "10117");
    GameObject* medal = kit::Panel("MedalIcon", *bar, {360.0f, 0.0f}, {56.0f, 56.0f}, kit::White);
    medal->GetComponent<ui::Picture>()->SetSprite("FreeMedal_3");
    manager->allMedalText = kit::Text("AllMedalText", *bar, {440.0f, 0.0f}, {110.0f, 70.0f}, 44, kit::Gold);

    // The top-centre pivot sits at y = 240, the top edge of the 480-high list, so the column hangs
    // down from there.
    GameObject* content = kit::Ui("Content", *list, {0.0f, 240.0f}, {560.0f, 480.0f});
    content->GetComponent<ui::RectTransform>()->SetPivot({0.5f, 1.0f});
    content->AddComponent<ColumnLayout>();
    // Placed under the column because the manager puts its copies under the template's parent.
    GameObject* original = GameObject::Create("FreeLevelGroupNode", &content->GetTransform());
    BuildGroupNode(*original, manager, drop.layer);
    manager->groupNodeOriginal = original->GetComponent<FreeLevelGroupNode>();
    // The manager keeps the prefab and runs it after this function has returned, so it captures
    // handles rather than raw pointers.
    manager->groupNodePrefab = std::make_shared<platform::Prefab>(
        "FreeLevelGroupNode", [manager = Handle<M>(manager), listHandle](GameObject& entry) {
            BuildGroupNode(entry, manager.Get(), listHandle.Get());
        });
    original->SetActive(false);
}

void BuildGrid(GameObject& root, M* manager) {
    GameObject* grid = kit::Ui("EnemyGrid", root, {0.0f, 230.0f}, {1040.0f, 800.0f});
    auto* layout = grid->AddComponent<GridLayout>();
    // Five columns take 5 * 190 + 4 * 12 = 998 of the 1040 width, and five rows 5 * 150 + 4 * 12 =
    // 798 of the 800 height: room for the default 25 opponents.
    layout->columns = 5;
    layout->cellSize = CellSize;
    layout->spacing = {12.0f, 12.0f};
    GameObject* original = GameObject::Create("FreeEnemySelectNode", &grid->GetTransform());
    BuildEnemyNode(*original, manager);
    manager->selectNodeOriginal = original->GetComponent<FreeEnemySelectNode>();
    manager->selectNodePrefab = std::make_shared<platform::Prefab>(
        "FreeEnemySelectNode", [manager = Handle<M>(manager)](GameObject& cell) { BuildEnemyNode(cell, manager.Get()); });
    original->SetActive(false);
}

void BuildGameTime(GameObject& root, M* manager) {
    GameObject* bar = kit::Ui("GameTimeBar", root, {0.0f, -250.0f}, {1000.0f, 110.0f});
    kit::Caption("GameTimeCaption", *bar, {-330.0f, 0.0f}, {300.0f, 60.0f}, 32, kit::White, "10118");
    auto* chooser = bar->AddComponent<GameTimeManager>();
    // This list opens above its bar: its lower edge is at 20 - 190 = -170, the bar's upper edge at
    // -250 + 55 = -195.
    const DropDown drop = DropDownList("GameTimeDropDown", root, {0.0f, 20.0f}, {1000.0f, 380.0f});
    GameObject* list = drop.list;
    Handle<GameObject> listHandle(drop.layer);
    ui::Button* open = kit::Button("GameTimeButton", *bar, {170.0f, 0.0f}, {600.0f, 100.0f}, kit::ButtonBlue, nullptr,
                                   [listHandle] {
                                       if (GameObject* l = listHandle.Get()) l->SetActive(!l->ActiveSelf());
                                   });
    chooser->gameTimeText = kit::Text("GameTimeText", open->GetGameObject(), {-20.0f, 0.0f}, {520.0f, 90.0f}, 36, kit::White);
    kit::Text("Arrow", open->GetGameObject(), {265.0f, 0.0f}, {60.0f, 90.0f}, 36, kit::White, "▼");
    auto* layout = list->AddComponent<GridLayout>();
    // Four options take 4 * 230 + 3 * 16 = 968 of the 1000 width.
    layout->columns = 4;
    layout->cellSize = OptionSize;
    layout->spacing = {16.0f, 16.0f};
    GameObject* option = kit::Ui("GameTimeNode", *list, {0.0f, 0.0f}, OptionSize);
    GameObject* frame = kit::Panel("SelectFrame", *option, {0.0f, 0.0f}, OptionSize, kit::Gold);
    frame->GetComponent<ui::Picture>()->SetRaycastTarget(false);
    kit::Panel("Body", *option, {0.0f, 0.0f}, {OptionSize.x - 12.0f, OptionSize.y - 12.0f}, kit::RowColor)
        ->GetComponent<ui::Picture>()
        ->SetRaycastTarget(false);
    auto* label = kit::Text("GameTimeText", *option, {0.0f, 0.0f}, OptionSize, 28, kit::Ink);
    // Clear, over its parts: the whole option takes the press.
    option->AddComponent<ui::Picture>()->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
    option->AddComponent<ui::Button>();
    auto* node = option->AddComponent<FreeGameTimeNode>();
    node->dropDown = drop.layer;
    node->selectFrame = frame->GetComponent<ui::Picture>();
    node->gameTimeTaxt = label;
    chooser->gameTimeNodeOriginal = node;
    // Without this link Initialize skips the match-length options and leaves selectGameTime as it
    // was.
    manager->gameTimeManager = chooser;
}

}  // namespace

FreeBattleManager* Build() {
    platform::Host* host = platform::Host::Current();
    if (!host) return nullptr;
    // Paired with EndBuild below; a return added in between would leave the build open.
    host->BeginBuild();
    if (!ModelInfomation::Instance()) PictureCatalogue::Create();
    GameObject* root = kit::Screen("FreeBattleCanvas");
    auto* manager = root->AddComponent<M>();
    // The screen's way back is to the title.
    kit::Header(*root, "9604", {});
    // The header is given no action of its own. The path relies on the names of the header's
    // parts; if it is not found, no scene change is attached.
    if (platform::Transform* back = root->GetTransform().Find("Header/BackButton")) {
        auto* change = back->GetGameObject().AddComponent<SceneChangeButton>();
        change->SetSceneName(SceneName::Title);
    }
    BuildGrid(*root, manager);
    BuildGameTime(*root, manager);
    manager->racketSet = RacketSetPanel::Build(*root, {0.0f, -450.0f});
    GameObject* moves = kit::Ui("Moves", *root, {0.0f, -650.0f}, {1000.0f, 120.0f});
    kit::Button("RacketSelectButton", *moves, {-250.0f, 0.0f}, {460.0f, 110.0f}, kit::ButtonGrey, "10114",
                AliveAction(manager, [](M& m) { m.RacketSelectMove(); }));
    kit::Button("AchievementButton", *moves, {250.0f, 0.0f}, {460.0f, 110.0f}, kit::ButtonGrey, "10115",
                AliveAction(manager, [](M& m) { m.AchieveMove(); }));
    kit::Button("StartButton", *root, {0.0f, -810.0f}, {600.0f, 150.0f}, kit::ButtonGreen, "10116",
                AliveAction(manager, [](M& m) { m.BattleStart(); }));
    // Left empty here; Initialize shows it only when GameController::IsDebug is set.
    manager->debugParent = kit::Ui("DebugParent", *root, {0.0f, -910.0f}, {1000.0f, 60.0f});
    // Made last so the open lists draw over the grid.
    BuildGroups(*root, manager);
    host->EndBuild();
    return manager;
}

void RegisterSamples() {
    platform::SceneManager::Register(GroupsSampleName, 303, [] {
        M* manager = Build();
        if (!manager) return;
        // Waits for the start because groupNodes is filled by Initialize, not by Build. The
        // entries share one layer, so the first one's handle opens the whole list.
        manager->GetGameObject().AddComponent<RunOnStart>()->action = AliveAction(manager, [](M& m) {
            if (!m.groupNodes.empty() && m.groupNodes.front())
                if (platform::GameObject* list = m.groupNodes.front()->dropDown.Get()) list->SetActive(true);
        });
    });
}

}  // namespace FreeBattleScene
