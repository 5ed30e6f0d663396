/*
 * Builds the record screen in code. Build makes the canvas, puts RecordManager and UserIconManager
 * on its root object and passes them to one builder per block. The builders create the panels,
 * texts and buttons and store the parts that change later in the managers' handles, so the
 * managers can write to them without searching the screen. Buttons call back into the managers
 * through On. Register makes the screen known to the scene manager, along with three sample scenes
 * that open one dialog on start.
 */
#include "app/player/RecordScene.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "app/MainManager.h"
#include "app/MainScene.h"
#include "app/menus/MenuScreenKit.h"
#include "app/menus/ScreenActions.h"
#include "app/player/ChildLayouts.h"
#include "app/player/RecordManager.h"
#include "app/player/UserIconManager.h"
#include "online/lobby/NameDialog.h"
#include "platform/GameObject.h"
#include "platform/Host.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/ui/Picture.h"
#include "platform/ui/RectTransform.h"

namespace RecordScene {
namespace {

using platform::GameObject;
using platform::Handle;
using platform::Vector2;
namespace kit = MenuScreenKit;
namespace ui = platform::ui;

constexpr platform::Color PanelColor{0.16f, 0.22f, 0.32f, 1.0f};
constexpr platform::Color CellColor{0.92f, 0.94f, 0.97f, 1.0f};
constexpr platform::Color SetFrameColor{0.22f, 0.66f, 0.34f, 1.0f};
// Side of one picker cell. BuildCell derives the set frame (180 - 20 = 160) and the icon (180 - 44
// = 136) from it, and the grid takes it as its cell size.
constexpr float CellSide = 180.0f;
// What the league and grade badges show until the online record is drawn.
constexpr const char* FirstLeagueIcon = "LeagueIcon_00";
constexpr const char* FirstGradeIcon = "GradeIcon_00";

using ScreenActions::On;
using ScreenActions::OpenOnStart;

ui::Picture* Badge(const char* name, GameObject& parent, Vector2 position, float side) {
    return kit::Panel(name, parent, position, {side, side}, kit::White)->GetComponent<ui::Picture>();
}

// One figure of a record block: its caption from the text table and the value the screen
// writes, in a cell of a two-column grid.
platform::Handle<ui::Label> Figure(GameObject& block, int index, float top, const char* key, const char* name) {
    // Even indexes go to the left column, odd ones to the right, and the whole-number division
    // puts two on a row. With top 165, index 5 lands at x 245 and y 165 - 78 * 2 = 9.
    const float x = index % 2 == 0 ? -245.0f : 245.0f;
    const float y = top - 78.0f * static_cast<float>(index / 2);
    GameObject* cell = kit::Panel(name, block, {x, y}, {470.0f, 66.0f}, CellColor);
    kit::Caption("Caption", *cell, {-85.0f, 0.0f}, {290.0f, 60.0f}, 24, kit::Ink, key);
    return kit::Text("Value", *cell, {150.0f, 0.0f}, {160.0f, 60.0f}, 30, kit::Ink);
}

// Builds the template as well as the prefab's copies, so each copy gets a node whose handles point
// at its own frames and picture, not at the template's.
void BuildCell(GameObject& cell, UserIconManager* manager) {
    cell.AddComponent<ui::RectTransform>()->SetSizeDelta({CellSide, CellSide});
    auto* node = cell.AddComponent<UserIconSetNode>();
    node->userIconManager = manager;
    // The three pictures are stacked from largest to smallest, 180, 160 and 136 a side, so each
    // frame shows as a rim around what is drawn after it. With both frames on, the gold rim is 10
    // wide and the green one 12.
    GameObject* select = kit::Panel("SelectFrame", cell, {0.0f, 0.0f}, {CellSide, CellSide}, kit::Gold);
    select->GetComponent<ui::Picture>()->SetRaycastTarget(false);
    node->selectFrame = select;
    GameObject* set = kit::Panel("SetFrame", cell, {0.0f, 0.0f}, {CellSide - 20.0f, CellSide - 20.0f}, SetFrameColor);
    set->GetComponent<ui::Picture>()->SetRaycastTarget(false);
    node->setFrame = set;
    ui::Picture* icon = Badge("Icon", cell, {0.0f, 0.0f}, CellSide - 44.0f);
    icon->SetRaycastTarget(false);
    node->icon = icon;
    // The child pictures are taken out of raycasts, so the cell's own picture, fully transparent,
    // is left to take the tap for the button.
    cell.AddComponent<ui::Picture>()->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
    cell.AddComponent<ui::Button>()->OnClick().AddListener(On(node, [](UserIconSetNode& x) { x.IconSelect(); }));
}

void BuildIconDialog(GameObject& root, UserIconManager* icons) {
    kit::Dialog d = kit::MakeDialog("UserIconChangeDialog", root, {960.0f, 1260.0f}, "10383");
    icons->userIconChangeDialog = d.root;
    GameObject* grid = kit::Ui("IconGrid", *d.frame, {0.0f, 40.0f}, {900.0f, 900.0f});
    auto* layout = grid->AddComponent<GridLayout>();
    layout->cellWidth = CellSide;
    layout->cellHeight = CellSide;
    // Created under the grid because copies are placed under their template's parent. It is only a
    // pattern, so it is hidden below, and UserIconManager::Initialize shows it just while copying.
    GameObject* original = GameObject::Create("UserIconCell", &grid->GetTransform());
    BuildCell(*original, icons);
    original->SetActive(false);
    icons->userIconSetNodeOriginal = original->GetComponent<UserIconSetNode>();
    // The prefab outlives this function, so it keeps a handle to the manager instead of the raw
    // pointer and resolves it for each cell it builds.
    icons->userIconSetNodePrefab = std::make_shared<platform::Prefab>(
        "UserIconCell", [icons = Handle<UserIconManager>(icons)](GameObject& cell) { BuildCell(cell, icons.Get()); });
    kit::Button("IconSetButton", *d.frame, {190.0f, -540.0f}, {320.0f, 110.0f}, kit::ButtonBlue, "10384",
                On(icons, [](UserIconManager& x) { x.IconSet(); }));
    kit::Button("CloseButton", *d.frame, {-190.0f, -540.0f}, {320.0f, 110.0f}, kit::ButtonGrey, "9633",
                On(icons, [](UserIconManager& x) { x.CloseDialog(); }));
}

void BuildHelpDialog(GameObject& root, RecordManager* manager) {
    kit::Dialog d = kit::MakeDialog("HelpDialog", root, {920.0f, 940.0f}, "10377");
    manager->helpDialog = d.root;
    kit::Caption("Explanation", *d.frame, {0.0f, 280.0f}, {820.0f, 140.0f}, 30, kit::Ink, "10380");
    manager->helpLeagueIcon = Badge("HelpLeagueIcon", *d.frame, {-300.0f, 90.0f}, 140.0f);
    manager->helpLeagueIcon->SetSprite(FirstLeagueIcon);
    kit::Caption("RateRangeCaption", *d.frame, {80.0f, 125.0f}, {560.0f, 56.0f}, 30, kit::Ink, "10378");
    manager->helpRateRange = kit::Text("HelpRateRange", *d.frame, {80.0f, 60.0f}, {560.0f, 64.0f}, 40, kit::Ink);
    manager->helpRankIcon = Badge("HelpRankIcon", *d.frame, {-300.0f, -130.0f}, 140.0f);
    manager->helpRankIcon->SetSprite(FirstGradeIcon);
    kit::Caption("WinCountRangeCaption", *d.frame, {80.0f, -95.0f}, {560.0f, 56.0f}, 30, kit::Ink, "10379");
    manager->helpWinCountRange = kit::Text("HelpWinCountRange", *d.frame, {80.0f, -160.0f}, {560.0f, 64.0f}, 40, kit::Ink);
    kit::Button("CloseButton", *d.frame, {0.0f, -360.0f}, {320.0f, 110.0f}, kit::ButtonGrey, "9633",
                On(manager, [](RecordManager& x) { x.HelpClose(); }));
}

// Clearing the offline record takes two steps: ResetOpenButton in the offline block only opens
// this dialog, and PlayDataReset is bound to the red button here.
void BuildResetDialog(GameObject& root, RecordManager* manager) {
    kit::Dialog d = kit::MakeDialog("ResetDialog", root, {860.0f, 620.0f}, "10366");
    manager->resetDialog = d.root;
    kit::Caption("Message", *d.frame, {0.0f, 40.0f}, {760.0f, 260.0f}, 34, kit::Ink, "10381");
    kit::Button("ResetButton", *d.frame, {190.0f, -210.0f}, {320.0f, 110.0f}, {0.85f, 0.30f, 0.25f, 1.0f}, "10382",
                On(manager, [](RecordManager& x) { x.PlayDataReset(); }));
    kit::Button("CancelButton", *d.frame, {-190.0f, -210.0f}, {320.0f, 110.0f}, kit::ButtonGrey, "9633",
                On(manager, [](RecordManager& x) { x.ResetDialogClose(); }));
}

void BuildProfile(GameObject& root, RecordManager* manager, UserIconManager* icons) {
    // The blocks are stacked by fixed numbers: the profile from 775 down to 605, the offline
    // record from 590 to 30, the online record from -40 to -660. A change of height means moving
    // the neighbours too.
    GameObject* panel = kit::Panel("Profile", root, {0.0f, 690.0f}, {1000.0f, 170.0f}, PanelColor);
    // The picture goes to UserIconManager, which repaints it when a pick is confirmed; the name
    // label beside it goes to RecordManager.
    icons->userIcon = Badge("UserIcon", *panel, {-410.0f, 0.0f}, 140.0f);
    manager->userNameText = kit::Text("UserNameText", *panel, {-110.0f, 0.0f}, {420.0f, 80.0f}, 44, kit::White);
    kit::Button("NameChangeButton", *panel, {320.0f, 40.0f}, {320.0f, 66.0f}, kit::ButtonBlue, "10352",
                On(manager, [](RecordManager& x) { x.NameChangeActive(); }));
    kit::Button("IconChangeButton", *panel, {320.0f, -40.0f}, {320.0f, 66.0f}, kit::ButtonBlue, "10353",
                On(icons, [](UserIconManager& x) { x.OpenDialog(); }));
}

void BuildOffline(GameObject& root, RecordManager* manager) {
    GameObject* block = kit::Panel("OfflineRecord", root, {0.0f, 310.0f}, {1000.0f, 560.0f}, PanelColor);
    kit::Caption("Title", *block, {0.0f, 235.0f}, {900.0f, 60.0f}, 40, kit::White, "10354");
    const float top = 165.0f;
    manager->playTimeText = Figure(*block, 0, top, "10355", "PlayTime");
    manager->battleCountText = Figure(*block, 1, top, "10356", "BattleCount");
    manager->winCountText = Figure(*block, 2, top, "10357", "WinCount");
    manager->winPercentText = Figure(*block, 3, top, "10358", "WinPercent");
    manager->racketCountText = Figure(*block, 4, top, "10359", "RacketCount");
    manager->medalCountText = Figure(*block, 5, top, "10360", "MedalCount");
    manager->rallyAverageText = Figure(*block, 6, top, "10361", "RallyAverage");
    manager->outPercentText = Figure(*block, 7, top, "10362", "OutPercent");
    manager->crossPercentText = Figure(*block, 8, top, "10363", "CrossPercent");
    manager->smashPercentText = Figure(*block, 9, top, "10364", "SmashPercent");
    manager->serviceGetPointPercentText = Figure(*block, 10, top, "10365", "ServicePointPercent");
    // Fills the free right-hand slot of the last row: index 10 sits on the left at y 165 - 78 * 5
    // = -225, and this button has a cell's size at x 245. A figure with index 11 would land on it.
    kit::Button("ResetOpenButton", *block, {245.0f, -225.0f}, {470.0f, 66.0f}, {0.85f, 0.30f, 0.25f, 1.0f}, "10366",
                On(manager, [](RecordManager& x) { x.ResetDialogOpen(); }));
}

void BuildOnline(GameObject& root, RecordManager* manager) {
    GameObject* block = kit::Panel("OnlineRecord", root, {0.0f, -350.0f}, {1000.0f, 620.0f}, PanelColor);
    kit::Caption("Title", *block, {0.0f, 260.0f}, {900.0f, 60.0f}, 40, kit::White, "10367");
    manager->leagueIcon = Badge("LeagueIcon", *block, {-420.0f, 150.0f}, 110.0f);
    manager->rankIcon = Badge("RankIcon", *block, {-290.0f, 150.0f}, 110.0f);
    manager->rateText = kit::Text("RateText", *block, {-20.0f, 150.0f}, {340.0f, 70.0f}, 44, kit::Gold);
    kit::Button("HelpButton", *block, {380.0f, 150.0f}, {180.0f, 76.0f}, kit::ButtonBlue, "10368",
                On(manager, [](RecordManager& x) { x.HelpOpen(); }));
    // Until the record arrives (and when it cannot be read) the badges show the first league
    // and grade.
    manager->leagueIcon->SetSprite(FirstLeagueIcon);
    manager->rankIcon->SetSprite(FirstGradeIcon);
    manager->nextLeagueText = kit::Text("NextLeagueText", *block, {-245.0f, 60.0f}, {470.0f, 56.0f}, 26, kit::White);
    manager->nextRankText = kit::Text("NextRankText", *block, {245.0f, 60.0f}, {470.0f, 56.0f}, 26, kit::White);
    // Eight figures make four rows, the last at y -20 - 78 * 3 = -254. Its lower edge at -287
    // still fits the block, which ends at -310.
    const float top = -20.0f;
    manager->onlineBattleCountText = Figure(*block, 0, top, "10369", "OnlineBattleCount");
    manager->onlineWinCountText = Figure(*block, 1, top, "10370", "OnlineWinCount");
    manager->onlineWinPercentText = Figure(*block, 2, top, "10371", "OnlineWinPercent");
    manager->nowOnlineRateText = Figure(*block, 3, top, "10372", "NowOnlineRate");
    manager->maxOnlineRateText = Figure(*block, 4, top, "10373", "MaxOnlineRate");
    manager->onlineServiceGetPointPercentText = Figure(*block, 5, top, "10374", "OnlineServicePointPercent");
    manager->onlineReceiveGetPointPercentText = Figure(*block, 6, top, "10375", "OnlineReceivePointPercent");
    manager->onlineSmashPercentText = Figure(*block, 7, top, "10376", "OnlineSmashPercent");
}

void BuildSample(std::function<void(RecordManager&)> open) {
    RecordManager* manager = Build();
    if (!manager) return;
    Handle<RecordManager> self(manager);
    // The callback looks the manager up again through the handle when it runs, so nothing is
    // opened if the manager is gone by then.
    manager->GetGameObject().AddComponent<OpenOnStart>()->open = [self, open] {
        if (RecordManager* m = self.Get()) open(*m);
    };
}

}  // namespace

RecordManager* Build() {
    platform::Host* host = platform::Host::Current();
    if (!host) return nullptr;
    // A screen opened on its own gets the application root (overlay, catalogue) the start-up
    // would have made.
    if (!MainManager::Instance()) MainScene::Build();
    // BeginBuild and EndBuild bracket the construction. The null return and MainScene::Build both
    // come before the bracket and nothing returns inside it, so the two calls stay paired.
    host->BeginBuild();
    GameObject* root = kit::Screen("RecordCanvas");
    // Both managers are added before the blocks they serve, as the builders write into their
    // fields and bind buttons to them.
    auto* manager = root->AddComponent<RecordManager>();
    kit::Header(*root, "10351", On(manager, [](RecordManager& x) { x.TitleMove(); }));
    auto* icons = root->AddComponent<UserIconManager>();
    manager->userIconManager = icons;
    BuildProfile(*root, manager, icons);
    BuildOffline(*root, manager);
    BuildOnline(*root, manager);
    // Dialogs come last so they draw over the screen.
    BuildHelpDialog(*root, manager);
    BuildResetDialog(*root, manager);
    BuildIconDialog(*root, icons);
    manager->nameDialog = NameDialog::Build(*root);
    host->EndBuild();
    return manager;
}

void Register() {
    platform::SceneManager::Register(Name, BuildIndex, [] { Build(); });
    platform::SceneManager::Register(HelpSampleName, 160, [] { BuildSample([](RecordManager& m) { m.HelpOpen(); }); });
    platform::SceneManager::Register(ResetSampleName, 161, [] { BuildSample([](RecordManager& m) { m.ResetDialogOpen(); }); });
    // The icon dialog belongs to UserIconManager, so this sample reaches it through the record
    // manager's handle, while the other two call RecordManager itself.
    platform::SceneManager::Register(IconSampleName, 162, [] {
        BuildSample([](RecordManager& m) {
            if (UserIconManager* icons = m.userIconManager.Get()) icons->OpenDialog();
        });
    });
}

}  // namespace RecordScene
