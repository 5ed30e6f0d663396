/*
 * Builds the achievements screen in code: a header, a vertical scrolling list and a reward dialog,
 * all wired to one AchievementManager. Build makes the canvas and the manager first, because the
 * pieces that follow are stored in the manager's fields or call back into it. BuildNode lays out
 * one goal row and serves both the template row and the prefab that makes further rows, so the two
 * share one layout and wiring. RegisterSamples adds a scene that builds the same screen and then
 * asks the manager to show a sample reward.
 */
#include "app/achievement/AchievementScene.h"

#include <memory>

#include "app/achievement/AchievementManager.h"
#include "app/menus/AliveAction.h"
#include "app/menus/ColumnLayout.h"
#include "app/menus/MenuScreenKit.h"
#include "app/menus/PictureCatalogue.h"
#include "app/menus/RunOnStart.h"
#include "data/ModelInfomation.h"
#include "platform/Host.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"

namespace AchievementScene {
namespace {

using platform::GameObject;
using platform::Handle;
namespace kit = MenuScreenKit;
namespace ui = platform::ui;

// Rows are 40 units narrower than the list. At a row height of 190, a view of 1620 holds about
// eight and a half rows, not counting gaps.
constexpr float ListWidth = 1040.0f;
constexpr float ListHeight = 1620.0f;
constexpr float RowWidth = 1000.0f;

// Fills an empty row object and stores its parts in the node's fields. Measured from the row's
// centre, the status column spans -485 to -315, the text -300 to 120, the reward 145 to 315 and
// the claim marker 330 to 490, all within the half width of 500, so widening one column means
// moving its neighbours.
void BuildNode(GameObject& row, AchievementManager* manager, ui::RectTransform* view) {
    auto* rect = row.AddComponent<ui::RectTransform>();
    rect->SetSizeDelta({RowWidth, RowHeight});
    auto* node = row.AddComponent<AchievementNode>();
    node->achievementManager = manager;
    node->rectTransform = rect;
    // This is the scroll view's fixed rectangle, which the row's culling measures against, not the
    // content that moves with the rows.
    node->canvas = view;
    // The frame is part of the content: a row outside the view draws nothing at all.
    GameObject* content = kit::Ui("Content", row, {0.0f, 0.0f}, {RowWidth, RowHeight});
    node->parent = content;
    GameObject* frame = kit::Panel("Frame", *content, {0.0f, 0.0f}, {RowWidth, RowHeight}, kit::White);
    // The frame covers the whole row but is only decoration, so it is kept out of pointer hits.
    frame->GetComponent<ui::Picture>()->SetRaycastTarget(false);
    node->frame = frame->GetComponent<ui::Picture>();
    GameObject* status = kit::Panel("StatusImage", *content, {-400.0f, 40.0f}, {170.0f, 70.0f}, kit::White);
    node->statusImage = status->GetComponent<ui::Picture>();
    // The three language lists run parallel, with suffixes 0 to 2 in the same order; a new status
    // needs an entry in each.
    node->statusSprites = {"AchieveStatusJp_0", "AchieveStatusJp_1", "AchieveStatusJp_2"};
    node->statusEngSprites = {"AchieveStatusEn_0", "AchieveStatusEn_1", "AchieveStatusEn_2"};
    node->statusCnSprites = {"AchieveStatusCn_0", "AchieveStatusCn_1", "AchieveStatusCn_2"};
    node->checkCount = kit::Text("CheckCount", *content, {-400.0f, -45.0f}, {170.0f, 50.0f}, 32, kit::Ink);
    node->desText = kit::Text("DesText", *content, {-90.0f, 0.0f}, {420.0f, 160.0f}, 32, kit::Ink);

    GameObject* diaCoin = kit::Ui("RewardDiaCoin", *content, {230.0f, 0.0f}, {170.0f, 160.0f});
    GameObject* icon = kit::Panel("DiaCoinIcon", *diaCoin, {0.0f, 25.0f}, {96.0f, 96.0f}, kit::White);
    node->diaCoinIcon = icon->GetComponent<ui::Picture>();
    node->diaCoinSprite = {"AchieveRewardDiamond", "AchieveRewardCoin"};
    node->diaCoinVoluneText = kit::Text("DiaCoinVolumeText", *diaCoin, {0.0f, -52.0f}, {170.0f, 46.0f}, 30, kit::Ink);
    // Sits at the same place as the diamond and coin group, so the two would overlap if both were
    // active.
    GameObject* racket = kit::Ui("RewardRacket", *content, {230.0f, 0.0f}, {170.0f, 160.0f});
    GameObject* racketIcon = kit::Panel("RacketIcon", *racket, {0.0f, 0.0f}, {120.0f, 120.0f}, kit::White);
    node->racketIcon = racketIcon->GetComponent<ui::Picture>();
    // The order counts: index 0 is the diamond and coin group, index 1 the racket.
    node->rewardObjes = {diaCoin, racket};

    // The claim control sits on the reached marker, so it takes presses only while that shows.
    GameObject* clear = kit::Panel("ClearFrame", *content, {410.0f, 0.0f}, {160.0f, 160.0f}, kit::Gold);
    kit::Button("ClaimButton", *clear, {0.0f, 0.0f}, {140.0f, 120.0f}, kit::ButtonGreen, "10102",
                AliveAction(node, [](AchievementNode& n) { n.GetReward(); }));
    node->clearFrame = clear;
}

// Leaves the icon and amount for the manager to fill in through rewardIcon and rewardVolume; only
// the closing is wired here.
void BuildRewardDialog(GameObject& root, AchievementManager* manager) {
    kit::Dialog d = kit::MakeDialog("RewardReceivedDialog", root, {800.0f, 720.0f}, "10103");
    GameObject* icon = kit::Panel("RewardIcon", *d.frame, {0.0f, 80.0f}, {220.0f, 220.0f}, kit::White);
    manager->rewardIcon = icon->GetComponent<ui::Picture>();
    manager->rewardVolume = kit::Text("RewardVolume", *d.frame, {0.0f, -90.0f}, {600.0f, 70.0f}, 52, kit::Ink);
    Handle<GameObject> dialog(d.root);
    kit::Button("OkButton", *d.frame, {0.0f, -250.0f}, {320.0f, 110.0f}, kit::ButtonBlue, "10104",
                [dialog] { kit::CloseDialog(dialog.Get()); });
    manager->rewardReceivedDialog = d.root;
}

}  // namespace

// The missing host is checked before BeginBuild. A new early return further down would have to
// call EndBuild first.
AchievementManager* Build() {
    platform::Host* host = platform::Host::Current();
    if (!host) return nullptr;
    host->BeginBuild();
    if (!ModelInfomation::Instance()) PictureCatalogue::Create();
    GameObject* root = kit::Screen("AchievementCanvas");
    auto* manager = root->AddComponent<AchievementManager>();
    kit::Header(*root, "10100", AliveAction(manager, [](AchievementManager& m) { m.BackMove(); }));

    // The list's holder places it; the view itself sits at its holder's centre, which the
    // rows' culling counts from.
    GameObject* area = kit::Ui("ListArea", *root, {0.0f, -0.5f * kit::HeaderHeight - 10.0f}, {ListWidth, ListHeight});
    GameObject* view = kit::Panel("AchievementScroll", *area, {0.0f, 0.0f}, {ListWidth, ListHeight}, {0.16f, 0.22f, 0.32f, 1.0f});
    auto* scroll = view->AddComponent<ui::ScrollView>();
    scroll->SetHorizontal(false);
    scroll->SetMovement(ui::ScrollView::MovementType::Clamped);
    // The pivot is moved to the top centre and y is 810, half of 1620, so the content's top edge
    // meets the view's top edge and extra height extends downwards.
    GameObject* content = kit::Ui("Content", *view, {0.0f, 0.5f * ListHeight}, {ListWidth, ListHeight});
    content->GetComponent<ui::RectTransform>()->SetPivot({0.5f, 1.0f});
    content->AddComponent<ColumnLayout>();
    scroll->SetContent(content->GetComponent<ui::RectTransform>());
    scroll->SetViewport(view->GetComponent<ui::RectTransform>());
    auto* viewRect = view->GetComponent<ui::RectTransform>();

    GameObject* debug = kit::Ui("DebugParent", *root, {0.0f, -880.0f}, {1000.0f, 100.0f});
    manager->debugParent = debug;
    BuildRewardDialog(*root, manager);

    GameObject* original = GameObject::Create("AchievementNode", &content->GetTransform());
    BuildNode(*original, manager, viewRect);
    manager->achievementNodeOriginal = original->GetComponent<AchievementNode>();
    // The prefab is kept by the manager and runs long after this function returns, so it captures
    // handles and looks the objects up when a row is made.
    manager->achievementNodePrefab = std::make_shared<platform::Prefab>(
        "AchievementNode", [manager = Handle<AchievementManager>(manager), view = Handle<ui::RectTransform>(viewRect)](GameObject& row) {
            BuildNode(row, manager.Get(), view.Get());
        });
    // Switched off so that the template does not show up as a goal of its own.
    original->SetActive(false);
    host->EndBuild();
    return manager;
}

void RegisterSamples() {
    platform::SceneManager::Register(RewardSampleName, 300, [] {
        AchievementManager* manager = Build();
        if (!manager) return;
        manager->GetGameObject().AddComponent<RunOnStart>()->action =
            AliveAction(manager, [](AchievementManager& m) { m.RewardCheck("AchieveRewardDiamond", true, 500); });
    });
}

}  // namespace AchievementScene
