/*
 * Builds the whole racket selection screen in code and hands its parts to the manager and the
 * dialogs through their public fields. Build makes the canvas and manager first, then the empty
 * list, the buttons and the dialogs, and last the template node, which needs the details dialog.
 * BuildNode serves both the template and the prefab, so a tile made later gets the same parts with
 * its own wiring. Button presses go through On, which looks its target up again at each press. The
 * samples reuse Build and then open one dialog from a callback.
 */
#include "app/rackets/RacketSelectScene.h"

#include <array>
#include <memory>
#include <string>

#include "app/menus/MenuScreenKit.h"
#include "app/menus/ScreenActions.h"
#include "app/menus/PictureCatalogue.h"
#include "app/rackets/RacketDetails.h"
#include "app/rackets/RacketSelectManager.h"
#include "app/rackets/RacketStatusCheck.h"
#include "data/ModelInfomation.h"
#include "data/MstData.h"
#include "data/ScrollSet.h"
#include "data/StatusUpParticle.h"
#include "platform/Animator.h"
#include "platform/Host.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "services/AdReward.h"

namespace RacketSelectScene {
namespace {

using platform::GameObject;
using platform::Handle;
using platform::Vector2;
namespace kit = MenuScreenKit;
namespace ui = platform::ui;

// Also the size of the rarity cards behind a tile; the chosen frame adds 24 to each side length.
constexpr Vector2 NodeSize{320.0f, 600.0f};
// The position in this array is the position in the rarity lists. RarityEffects makes one back
// card per colour but fills the front list by hand with three entries, so a fourth colour needs a
// change there too.
constexpr std::array<platform::Color, 3> RarityColors{{{0.80f, 0.84f, 0.90f, 1.0f},
                                                      {0.78f, 0.70f, 0.95f, 1.0f},
                                                      {0.98f, 0.86f, 0.50f, 1.0f}}};
// Same order as MeterKeys: power, speed, stamina, control. BuildNode, BuildDetails and
// BuildStrengthen assign meters 0 to 3 to named fields in that order, so reordering one array
// alone would mislabel the meters.
constexpr std::array<platform::Color, 4> MeterColors{{{0.92f, 0.36f, 0.30f, 1.0f},
                                                     {0.30f, 0.68f, 0.95f, 1.0f},
                                                     {0.36f, 0.80f, 0.42f, 1.0f},
                                                     {0.95f, 0.72f, 0.25f, 1.0f}}};
constexpr std::array<const char*, 4> MeterKeys{"9705", "9706", "9707", "9708"};

// Presses reach the manager only while it is alive.
template <typename T, typename F>
std::function<void()> On(T* target, F action) {
    // The closure keeps a handle instead of the raw pointer, because it can outlive the target;
    // nodes and dialogs are wired through here as well as the manager.
    Handle<T> self(target);
    return [self, action] {
        if (T* t = self.Get()) action(*t);
    };
}

// The per-rarity effects: a coloured card behind everything (every rarity) and, in front, a
// gold star mark for the rarest (the other front entries are missing).
void RarityEffects(GameObject& parent, Vector2 size, std::vector<Handle<GameObject>>& backs,
                   std::vector<Handle<GameObject>>& fronts, Vector2 markAt) {
    // The cards are stacked at the same place and size; RacketDataSet passes the list together
    // with the row's rarity to ShowRarityEffects.
    for (std::size_t i = 0; i < RarityColors.size(); ++i) {
        GameObject* back = kit::Panel(("RarityBack" + std::to_string(i)).c_str(), parent, {0.0f, 0.0f}, size, RarityColors[i]);
        // The card covers the whole area, so it is kept out of hit testing.
        back->GetComponent<ui::Picture>()->SetRaycastTarget(false);
        backs.emplace_back(back);
    }
    // fronts is replaced while backs is appended to, so backs must come in empty. The two nulls
    // put the mark at index 2, in step with the third card in backs.
    fronts = {nullptr, nullptr};
    GameObject* mark = kit::Panel("RarityFront2", parent, markAt, {64.0f, 64.0f}, kit::Gold);
    kit::Text("Star", *mark, {0.0f, 0.0f}, {64.0f, 64.0f}, 40, kit::Ink, "★");
    fronts.emplace_back(mark);
}

// The front effects draw over what was made after them (the picture).
void InFront(const std::vector<Handle<GameObject>>& fronts) {
    for (const auto& front : fronts) {
        // The last sibling draws on top. In BuildNode the mark is child 4 and the picture child 5
        // when this runs; with six children the mark is moved to index 5 and the picture drops to
        // 4. Null entries are skipped.
        if (GameObject* f = front.Get()) f->GetTransform().SetSiblingIndex(f->GetTransform().Parent()->ChildCount() - 1);
    }
}

// Runs once for the template and again for a node made through the prefab, so each handler is
// bound to the node being built. Anything a tile needs from outside has to come in through the
// parameters.
void BuildNode(GameObject& node, RacketSelectManager* manager, RacketDetails* details) {
    node.AddComponent<ui::RectTransform>()->SetSizeDelta(NodeSize);
    auto* n = node.AddComponent<RacketSelectNode>();
    n->racketSelectManager = manager;
    // Made first so that it lies behind the cards. At 344 by 624 against the tile's 320 by 600 it
    // shows as a border 12 wide on each side.
    GameObject* frame = kit::Panel("SelectFrame", node, {0.0f, 0.0f}, {NodeSize.x + 24.0f, NodeSize.y + 24.0f}, kit::Gold);
    frame->GetComponent<ui::Picture>()->SetSprite("SelectFrame");
    n->selectFrame = frame;
    RarityEffects(node, NodeSize, n->rarityEffectBack, n->rarityEffectFront, {120.0f, 250.0f});
    GameObject* icon = kit::Panel("RacketIcon", node, {0.0f, 150.0f}, {220.0f, 220.0f}, kit::White);
    n->racketIcon = icon->GetComponent<ui::Picture>();
    // Called straight after the picture is made and before the texts and meters, so the mark
    // covers the picture while those later parts still draw over the mark.
    InFront(n->rarityEffectFront);
    n->levelText = kit::Text("LevelText", node, {0.0f, 10.0f}, {300.0f, 56.0f}, 40, kit::Ink);
    n->starText = kit::Text("StarText", node, {0.0f, -40.0f}, {300.0f, 44.0f}, 30, {0.85f, 0.55f, 0.05f, 1.0f});
    std::array<ui::Picture*, 4> meters{};
    for (std::size_t i = 0; i < meters.size(); ++i) {
        // The four rows land at -80, -124, -168 and -212, which keeps them above the details
        // button at -266.
        const float y = -80.0f - 44.0f * static_cast<float>(i);
        kit::Caption("MeterCaption", node, {-85.0f, y}, {150.0f, 40.0f}, 24, kit::Ink, MeterKeys[i]);
        meters[i] = kit::Meter(("Meter" + std::to_string(i)).c_str(), node, {75.0f, y}, {140.0f, 22.0f}, MeterColors[i]);
    }
    n->powerMeter = meters[0];
    n->speedMeter = meters[1];
    n->staminaMeter = meters[2];
    n->controlMeter = meters[3];
    GameObject* set = kit::Panel("SetFrame", node, {-80.0f, 262.0f}, {150.0f, 56.0f}, kit::ButtonGreen);
    kit::Caption("Caption", *set, {0.0f, 0.0f}, {150.0f, 56.0f}, 26, kit::White, "9709");
    set->GetComponent<ui::Picture>()->SetSprite("SetFrame");
    n->setFrame = set;
    // Each node has its own check component, which RacketDataSet gives the row's id, but the nodes
    // share the one details dialog passed in.
    auto* check = node.AddComponent<RacketStatusCheck>();
    check->racketDetailsDialog = details;
    n->racketStatusCheck = check;
    kit::Button("DetailsButton", node, {0.0f, -266.0f}, {200.0f, 56.0f}, kit::ButtonBlue, "9718", On(n, [](RacketSelectNode& x) {
        x.RacketStatusCheck();
    }));
    // With alpha 0 the picture is unseen; it gives the button on the same object an area of the
    // full tile to be tapped.
    node.AddComponent<ui::Picture>()->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
    node.AddComponent<ui::Button>()->OnClick().AddListener(On(n, [](RacketSelectNode& x) { x.NodeSelect(); }));
}

// Four stat rows: caption, meter, number and, when asked, the rise label.
struct StatRows {
    // In each array, index 0 to 3 is power, speed, stamina and control. The rises entries stay
    // null unless Stats is asked for them.
    std::array<ui::Picture*, 4> meters{};
    std::array<ui::Label*, 4> numbers{};
    std::array<ui::Label*, 4> rises{};
    std::array<GameObject*, 4> meterBacks{};
};

// Rows go down from top in steps of 80: the strengthening dialog's top of 20 gives 20, -60, -140
// and -220, and the details dialog's -170 gives -170, -250, -330 and -410.
StatRows Stats(GameObject& parent, float top, bool withRise) {
    StatRows rows;
    for (std::size_t i = 0; i < rows.meters.size(); ++i) {
        const float y = top - 80.0f * static_cast<float>(i);
        kit::Caption("StatCaption", parent, {-320.0f, y}, {200.0f, 50.0f}, 30, kit::Ink, MeterKeys[i]);
        rows.meters[i] = kit::Meter(("StatMeter" + std::to_string(i)).c_str(), parent, {0.0f, y}, {400.0f, 30.0f}, MeterColors[i]);
        // kit::Meter returns a picture that sits under another object; that parent is kept so that
        // BuildStrengthen can attach the particles and arrows to it.
        rows.meterBacks[i] = &rows.meters[i]->GetGameObject().GetTransform().Parent()->GetGameObject();
        rows.numbers[i] = kit::Text("StatNumber", parent, {260.0f, y}, {100.0f, 50.0f}, 32, kit::Ink);
        if (withRise) rows.rises[i] = kit::Text("RiseText", parent, {365.0f, y}, {100.0f, 50.0f}, 30, {0.15f, 0.6f, 0.2f, 1.0f});
    }
    return rows;
}

// Takes a root and no manager, because BuildDetailsDialog offers the same dialog to other screens.
// The caller must pass the result on to whatever opens it.
RacketDetails* BuildDetails(GameObject& root) {
    // The raised sorting order is the one the not-enough dialog and the video confirmation use
    // too.
    kit::Dialog d = kit::MakeDialog("RacketDetailsDialog", root, {920.0f, 1180.0f}, "9718", kit::DialogSortingOrder + 10);
    auto* details = d.root->AddComponent<RacketDetails>();
    GameObject* icon = kit::Panel("RacketIcon", *d.frame, {0.0f, 320.0f}, {280.0f, 280.0f}, kit::White);
    details->racketIcon = icon->GetComponent<ui::Picture>();
    details->racketNameText = kit::Text("RacketNameText", *d.frame, {0.0f, 140.0f}, {820.0f, 60.0f}, 44, kit::Ink);
    details->levelText = kit::Text("LevelText", *d.frame, {-200.0f, 75.0f}, {300.0f, 50.0f}, 36, kit::Ink);
    details->starText = kit::Text("StarText", *d.frame, {150.0f, 75.0f}, {420.0f, 50.0f}, 32, {0.85f, 0.55f, 0.05f, 1.0f});
    details->skillLevelText = kit::Text("SkillLevelText", *d.frame, {150.0f, 25.0f}, {300.0f, 44.0f}, 30, kit::Ink);
    kit::Caption("SkillCaption", *d.frame, {-200.0f, 25.0f}, {300.0f, 44.0f}, 30, kit::Ink, "9719");
    details->skillGuideText = kit::Text("SkillGuideText", *d.frame, {0.0f, -60.0f}, {820.0f, 110.0f}, 28, kit::Ink);
    // No rise labels here: this dialog shows the present values only, so rows.rises is left null
    // and must not be used.
    StatRows rows = Stats(*d.frame, -170.0f, false);
    details->powerMeter = rows.meters[0];
    details->speedMeter = rows.meters[1];
    details->staminaMeter = rows.meters[2];
    details->controlMeter = rows.meters[3];
    details->powerStatusText = rows.numbers[0];
    details->speedStatusText = rows.numbers[1];
    details->staminaStatusText = rows.numbers[2];
    details->controlStatusText = rows.numbers[3];
    kit::Button("CloseButton", *d.frame, {0.0f, -500.0f}, {320.0f, 100.0f}, kit::ButtonGrey, "9633",
                On(details, [](RacketDetails& x) { x.Close(); }));
    return details;
}

// Besides the dialog it returns, this fills the manager's video fields and makes two more dialogs
// under root, so manager must not be null.
StrengthenDialog* BuildStrengthen(GameObject& root, RacketSelectManager* manager) {
    kit::Dialog d = kit::MakeDialog("StrengthenDialog", root, {960.0f, 1560.0f}, "9711");
    auto* dialog = d.root->AddComponent<StrengthenDialog>();
    dialog->racketSelectManager = manager;
    GameObject& f = *d.frame;
    // The cards, the picture and the mark get a parent of their own, so InFront reorders them
    // among themselves and leaves the dialog's other parts where they are.
    GameObject* effects = kit::Ui("RacketEffects", f, {0.0f, 520.0f}, {300.0f, 300.0f});
    RarityEffects(*effects, {300.0f, 300.0f}, dialog->racketeffectUiBacks, dialog->racketeffectUiFronts, {130.0f, 130.0f});
    GameObject* icon = kit::Panel("RacketIcon", *effects, {0.0f, 0.0f}, {260.0f, 260.0f}, kit::White);
    dialog->racketIcon = icon->GetComponent<ui::Picture>();
    InFront(dialog->racketeffectUiFronts);
    dialog->racketNameText = kit::Text("RacketNameText", f, {0.0f, 330.0f}, {880.0f, 60.0f}, 44, kit::Ink);
    dialog->levelText = kit::Text("LevelText", f, {-220.0f, 265.0f}, {300.0f, 56.0f}, 42, kit::Ink);
    dialog->skillStarText = kit::Text("SkillStarText", f, {150.0f, 265.0f}, {420.0f, 50.0f}, 32, {0.85f, 0.55f, 0.05f, 1.0f});
    dialog->skillNameText = kit::Text("SkillNameText", f, {-150.0f, 205.0f}, {520.0f, 50.0f}, 32, kit::Ink);
    dialog->skillLevelText = kit::Text("SkillLevelText", f, {250.0f, 205.0f}, {220.0f, 50.0f}, 32, kit::Ink);
    dialog->skillGuideText = kit::Text("SkillGuideText", f, {0.0f, 125.0f}, {860.0f, 100.0f}, 28, kit::Ink);
    // Half-transparent and at the same centre as the level text, it is made after that text and so
    // lies over it.
    GameObject* sparkle = kit::Panel("LevelParticle", f, {-220.0f, 265.0f}, {320.0f, 70.0f}, {1.0f, 0.9f, 0.3f, 0.5f});
    sparkle->GetComponent<ui::Picture>()->SetRaycastTarget(false);
    dialog->levelParticle = sparkle;
    // The rise labels are asked for here, and the loop below also needs meterBacks from these
    // rows.
    StatRows rows = Stats(f, 20.0f, true);
    dialog->powerMeter = rows.meters[0];
    dialog->speedMeter = rows.meters[1];
    dialog->staminaMeter = rows.meters[2];
    dialog->controlMeter = rows.meters[3];
    dialog->powerStatusText = rows.numbers[0];
    dialog->speedStatusText = rows.numbers[1];
    dialog->staminaStatusText = rows.numbers[2];
    dialog->controlStatusText = rows.numbers[3];
    dialog->upPowerStatusText = rows.rises[0];
    dialog->upSpeedStatusText = rows.rises[1];
    dialog->upStaminaStatusText = rows.rises[2];
    dialog->upControlStatusText = rows.rises[3];
    for (std::size_t i = 0; i < rows.meterBacks.size(); ++i) {
        // The meters' particles travel along their meter, from the meter's centre.
        GameObject* dot = kit::Panel("MeterParticle", *rows.meterBacks[i], {0.0f, 0.0f}, {26.0f, 40.0f}, kit::White);
        dot->GetComponent<ui::Picture>()->SetRaycastTarget(false);
        // meterParticle is written by index while upStatesAnims is appended to; both end up in row
        // order, so entry 2 belongs to stamina in each.
        dialog->meterParticle[i] = dot->AddComponent<StatusUpParticle>();
        // Placed relative to the meter's back, which is 400 wide: 150 to the right of its centre
        // and a little above it.
        GameObject* up = kit::Ui("UpStatusAnim", *rows.meterBacks[i], {150.0f, 34.0f}, {90.0f, 36.0f});
        auto* label = up->AddComponent<ui::Label>();
        label->SetText("▲");
        label->SetFontSize(28);
        label->SetColor({0.15f, 0.6f, 0.2f, 1.0f});
        dialog->upStatesAnims.emplace_back(up->AddComponent<platform::Animator>());
    }
    // The cost and the button share this parent, so both can be shown or hidden through the one
    // levelUpButtonParent field.
    GameObject* group = kit::Ui("LevelUpButtonParent", f, {0.0f, -380.0f}, {880.0f, 140.0f});
    kit::Caption("CostCaption", *group, {-300.0f, 0.0f}, {200.0f, 50.0f}, 30, kit::Ink, "9720");
    dialog->useCoinText = kit::Text("UseCoinText", *group, {-150.0f, 0.0f}, {160.0f, 56.0f}, 38, kit::Ink);
    ui::Button* levelUp = kit::Button("LevelUpButton", *group, {200.0f, 0.0f}, {380.0f, 120.0f}, kit::ButtonGreen, "9712",
                                      On(dialog, [](StrengthenDialog& x) { x.Strengthen(); }));
    dialog->buttonRightAnim = levelUp->GetGameObject().AddComponent<platform::Animator>();
    dialog->levelUpButtonParent = group;
    // Has the same centre as LevelUpButtonParent, so the two overlap whenever both are active.
    GameObject* max = kit::Panel("LevelMaxParent", f, {0.0f, -380.0f}, {480.0f, 110.0f}, kit::Gold);
    kit::Caption("Caption", *max, {0.0f, 0.0f}, {480.0f, 100.0f}, 48, kit::White, "9713");
    dialog->levelMaxParent = max;

    // This button sits in the strengthening dialog but reports to the manager, which owns the
    // video's cool-down. A press only asks for confirmation; the video is requested from the
    // confirmation's OK.
    ui::Button* video = kit::Button("LevelUpVideoButton", f, {-220.0f, -560.0f}, {400.0f, 120.0f}, kit::ButtonBlue, "9714",
                                    On(manager, [](RacketSelectManager& x) { x.LevelUpVideoConfirm(); }));
    manager->levelUpVideoImage = video;
    // Being a child of the button with the same size, the cover lies over the button's caption.
    // The countdown text is in turn a child of the cover, so hiding the cover hides the text with
    // it.
    GameObject* cover = kit::Panel("VideoCoolTimeImage", video->GetGameObject(), {0.0f, 0.0f}, {400.0f, 120.0f},
                                   {0.2f, 0.22f, 0.26f, 0.85f});
    manager->videoCoolTimeImage = cover;
    manager->videoTimeCountText = kit::Text("VideoTimeCountText", *cover, {0.0f, 0.0f}, {400.0f, 60.0f}, 40, kit::White);
    kit::Button("CloseButton", f, {220.0f, -560.0f}, {400.0f, 120.0f}, kit::ButtonGrey, "9633",
                On(manager, [](RacketSelectManager& x) { x.CloseRacketStrengthen(); }));

    // Made under root and not inside the dialog's frame, with an order ten above
    // kit::DialogSortingOrder, so that it comes out over the strengthening dialog it belongs to.
    kit::Dialog lack = kit::NotEnoughDialog("NotEnoughDialog", root, On(dialog, [](StrengthenDialog& x) { x.NotEnoughCoinMove(); }),
                                            kit::DialogSortingOrder + 10);
    dialog->notEnoughDialog = lack.root;
    dialog->needCoinText = lack.message;
    // The OK runs LevelUpVideoShow, which checks the server time and the cool-down once more,
    // since time may have passed since the button was pressed. The empty braces give the other
    // button no action of the manager's.
    kit::Dialog confirm = kit::MessageDialog("RacketLevelUpVideoConfirm", root, "9714", "9715", "9716",
                                             On(manager, [](RacketSelectManager& x) { x.LevelUpVideoShow(); }), "9717", {},
                                             kit::DialogSortingOrder + 10);
    manager->racketLevelUpVideoConfirm = confirm.root;
    return dialog;
}

void BuildDebug(GameObject& root, RacketSelectManager* manager) {
    GameObject* panel = kit::Panel("DebugParent", root, {0.0f, -560.0f}, {1000.0f, 160.0f}, {0.35f, 0.1f, 0.1f, 1.0f});
    // Member pointers let one loop make the buttons; a new entry needs the array size raised and
    // the positions below worked out again.
    const std::array<std::pair<const char*, void (RacketSelectManager::*)()>, 4> buttons{{
        {"9721", &RacketSelectManager::RacketLevelMax},
        {"9722", &RacketSelectManager::RacketLevelUpVideoReset},
        {"9723", &RacketSelectManager::ForceSkillLevelUp},
        {"9724", &RacketSelectManager::ForceSkillLevelDown},
    }};
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        // Copied to a local so that the closure holds the pointer by value; the array is gone once
        // this function returns.
        auto method = buttons[i].second;
        // The centres are -375, -125, 125 and 375. At a width of 230 that leaves gaps of 20 and
        // spans -490 to 490 within the panel's 1000.
        kit::Button(("DebugButton" + std::to_string(i)).c_str(), *panel, {-375.0f + 250.0f * static_cast<float>(i), 0.0f},
                    {230.0f, 110.0f}, kit::ButtonGrey, buttons[i].first,
                    On(manager, [method](RacketSelectManager& x) { (x.*method)(); }));
    }
    manager->debugParent = panel;
}

using ScreenActions::OpenOnStart;

enum class Sample { Strengthen, Details, NotEnough, VideoConfirm };

// Build leaves selectNodes empty, as it makes only the template, so the dialog is opened later
// from the opener's callback and not right here.
void BuildSample(Sample sample) {
    RacketSelectManager* manager = Build();
    if (!manager) return;
    auto* opener = manager->GetGameObject().AddComponent<OpenOnStart>();
    Handle<RacketSelectManager> self(manager);
    opener->open = [self, sample] {
        RacketSelectManager* m = self.Get();
        if (!m) return;
        // The row table must hold at least one row for this.
        const RacketMst& row = MstData::RacketMsts().front();
        StrengthenDialog* dialog = m->strengthenDialog.Get();
        if (sample == Sample::Details) {
            // Takes the same path as the tile's details button. With no nodes in the list, nothing
            // opens.
            if (RacketSelectNode* node = m->selectNodes.empty() ? nullptr : m->selectNodes.front().Get()) node->RacketStatusCheck();
            return;
        }
        if (!dialog) return;
        // Calls the dialog directly because the manager's RacketStrengthen refuses a racket the
        // player does not own, and a sample has to open whatever is owned.
        dialog->Initialize(row, RacketSetBase::DefaultMaxStatus);
        m->LevelUpVideoCheck();
        // These two open over the dialog initialised above; the plain strengthening sample passes
        // both tests by and stops at that dialog.
        if (sample == Sample::NotEnough) dialog->ShowNotEnough();
        if (sample == Sample::VideoConfirm) m->LevelUpVideoConfirm();
    };
}

}  // namespace

// BuildDetails is local to this source, so this is how other screens reach it.
RacketDetails* BuildDetailsDialog(GameObject& root) { return BuildDetails(root); }

void RegisterSamples() {
    // The samples take 140 to 143, apart from the screen's own BuildIndex of 4.
    platform::SceneManager::Register(StrengthenSampleName, 140, [] { BuildSample(Sample::Strengthen); });
    platform::SceneManager::Register(DetailsSampleName, 141, [] { BuildSample(Sample::Details); });
    platform::SceneManager::Register(NotEnoughSampleName, 142, [] { BuildSample(Sample::NotEnough); });
    platform::SceneManager::Register(VideoConfirmSampleName, 143, [] { BuildSample(Sample::VideoConfirm); });
}

// Gives null when there is no current host, so a caller has to test the result, as BuildSample
// does.
RacketSelectManager* Build() {
    platform::Host* host = platform::Host::Current();
    if (!host) return nullptr;
    // Paired with EndBuild just before the final return. A return added in between would leave the
    // build open.
    host->BeginBuild();
    // The screen's pictures name catalogue entries; a screen opened on its own makes the
    // catalogue the start-up would have made.
    if (!ModelInfomation::Instance()) PictureCatalogue::Create();
    GameObject* root = kit::Screen("RacketSelectCanvas");
    auto* manager = root->AddComponent<RacketSelectManager>();
    manager->scrollSet = root->AddComponent<ScrollSet>();
    // Lives on a child object of the root, so it belongs to this screen's tree; the manager is
    // given no handle to it here.
    GameObject::Create("AdReward", &root->GetTransform())->AddComponent<AdReward>();
    kit::Header(*root, "9700", On(manager, [](RacketSelectManager& x) { x.BackMove(); }));
    kit::Caption("ListCaption", *root, {0.0f, 730.0f}, {900.0f, 60.0f}, 40, kit::White, "9704");

    // The list and its content are pinned at their left edges, so centring a node is the
    // content's offset from the list's left edge.
    GameObject* view = kit::Panel("SelectNodeScroll", *root, {-520.0f, 330.0f}, {1040.0f, 700.0f}, {0.16f, 0.22f, 0.32f, 1.0f});
    // With the pivot on the left edge, x of -520 and a width of 1040 span -520 to 520.
    view->GetComponent<ui::RectTransform>()->SetPivot({0.0f, 0.5f});
    auto* scroll = view->AddComponent<ui::ScrollView>();
    // The list moves sideways only, and Clamped stops it at its ends with no spring past them.
    scroll->SetVertical(false);
    scroll->SetMovement(ui::ScrollView::MovementType::Clamped);
    GameObject* content = kit::Ui("Content", *view, {0.0f, 0.0f}, {1040.0f, 660.0f});
    content->GetComponent<ui::RectTransform>()->SetPivot({0.0f, 0.5f});
    content->AddComponent<kit::RowLayout>();
    scroll->SetContent(content->GetComponent<ui::RectTransform>());
    // The list's panel is its own viewport, so the visible width is the panel's 1040.
    scroll->SetViewport(view->GetComponent<ui::RectTransform>());
    manager->selectNodeScroll = scroll;

    // Dialogs come last so they draw over the screen.
    RacketDetails* details = nullptr;
    GameObject* buttons = kit::Ui("Buttons", *root, {0.0f, -110.0f}, {1000.0f, 140.0f});
    kit::Button("RacketSetButton", *buttons, {-240.0f, 0.0f}, {420.0f, 130.0f}, kit::ButtonGreen, "9710",
                On(manager, [](RacketSelectManager& x) { x.RacketSet(); }));
    kit::Button("RacketStrengthenButton", *buttons, {240.0f, 0.0f}, {420.0f, 130.0f}, kit::ButtonBlue, "9711",
                On(manager, [](RacketSelectManager& x) { x.RacketStrengthen(); }));
    BuildDebug(*root, manager);
    manager->strengthenDialog = BuildStrengthen(*root, manager);
    details = BuildDetails(*root);

    // Comes after BuildDetails because BuildNode stores the details dialog in the node's check
    // component; any earlier, the tile would be wired to null.
    GameObject* original = GameObject::Create("RacketSelectNode", &content->GetTransform());
    BuildNode(*original, manager, details);
    manager->selectNodeOriginal = original->GetComponent<RacketSelectNode>();
    // The callback may run long after Build has returned, so it captures handles and not raw
    // pointers. If the manager or the details dialog is gone by then, BuildNode receives null for
    // it and just stores that.
    manager->selectNodePrefab = std::make_shared<platform::Prefab>(
        "RacketSelectNode", [manager = Handle<RacketSelectManager>(manager), details = Handle<RacketDetails>(details)](GameObject& node) {
            BuildNode(node, manager.Get(), details.Get());
        });
    // The template stays under the content but inactive, so it does not show up as a tile beside
    // the nodes made from it.
    original->SetActive(false);
    host->EndBuild();
    return manager;
}

}  // namespace RacketSelectScene
