/*
 * Builds the ranking screens and their sample scenes in code and registers them with the scene
 * manager. A screen's builder opens with BeginScreen, adds the manager to the canvas, creates the
 * widgets while storing them in the manager's fields, wires the buttons to the manager's methods
 * and closes with EndBuild. Rows and past-season buttons each have a single building function,
 * shared by the hidden original in the scene and the prefab. Two of the samples call a screen's
 * builder and then open a dialog or list on it; the third builds the reward dialog alone.
 */
#include "app/player/RankingScenes.h"

#include <functional>
#include <memory>
#include <string>

#include "app/MainManager.h"
#include "app/MainScene.h"
#include "app/menus/MenuScreenKit.h"
#include "app/menus/ScreenActions.h"
#include "app/player/ChildLayouts.h"
#include "app/player/OfflineRankingManager.h"
#include "app/player/OnlineRankingManager.h"
#include "app/player/RateRewardDialog.h"
#include "data/Localization.h"
#include "data/TextFormat.h"
#include "online/lobby/NameDialog.h"
#include "platform/GameObject.h"
#include "platform/Host.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Picture.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Toggle.h"

namespace RankingScenes {
namespace {

using platform::GameObject;
using platform::Handle;
using platform::Vector2;
namespace kit = MenuScreenKit;
namespace ui = platform::ui;

constexpr float RowWidth = 980.0f;
constexpr float RowHeight = 120.0f;
constexpr platform::Color OwnMarkColor{0.98f, 0.78f, 0.20f, 1.0f};
constexpr platform::Color TopRowColor{1.0f, 0.95f, 0.80f, 1.0f};

using ScreenActions::On;
using ScreenActions::OpenOnStart;

// Serves the three top rows, the hidden original and the prefab, so a change here reaches them
// all. Children are placed from the row's middle, which leaves 490 to each side: the name covers
// -120 to 280 and the points 280 to 480, so widening one of them means moving its neighbour.
void BuildRow(GameObject& row, platform::Color color) {
    row.AddComponent<ui::RectTransform>()->SetSizeDelta({RowWidth, RowHeight});
    row.AddComponent<ui::Picture>()->SetColor(color);
    auto* node = row.AddComponent<RankingNode>();
    // The own row's mark: a gold band behind the row's content.
    GameObject* mark = kit::Panel("UserIcon", row, {0.0f, 0.0f}, {RowWidth, RowHeight}, OwnMarkColor);
    // The band covers the whole row, so it must not take the pointer hits meant for the list
    // beneath.
    mark->GetComponent<ui::Picture>()->SetRaycastTarget(false);
    // Hidden until RankingNode::Fill switches it by the row's user flag.
    mark->SetActive(false);
    node->userIcon = mark;
    node->numberText = kit::Text("NumberText", row, {-410.0f, 0.0f}, {150.0f, 70.0f}, 38, kit::Ink);
    node->userImageIcon = kit::Panel("UserImageIcon", row, {-280.0f, 0.0f}, {96.0f, 96.0f}, kit::White)->GetComponent<ui::Picture>();
    node->gradeIcon = kit::Panel("GradeIcon", row, {-170.0f, 0.0f}, {80.0f, 80.0f}, kit::White)->GetComponent<ui::Picture>();
    node->nameText = kit::Text("NameText", row, {80.0f, 0.0f}, {400.0f, 70.0f}, 36, kit::Ink);
    node->pointText = kit::Text("PointText", row, {380.0f, 0.0f}, {200.0f, 70.0f}, 34, kit::Ink);
    // The handles were filled a few lines above, so they are used here without the usual null
    // check.
    for (const auto& picture : {node->userImageIcon, node->gradeIcon}) picture->SetRaycastTarget(false);
}

// The list's scroll view with its column content; returns the content.
GameObject* ScrollList(const char* name, GameObject& parent, Vector2 position, Vector2 size, GameObject*& view) {
    // Handed back through the reference because callers show or hide the list by its view, while
    // rows go into the returned content.
    view = kit::Panel(name, parent, position, size, {0.16f, 0.22f, 0.32f, 1.0f});
    auto* scroll = view->AddComponent<ui::ScrollView>();
    scroll->SetHorizontal(false);
    scroll->SetMovement(ui::ScrollView::MovementType::Clamped);
    // Placed half the view's height up and given a pivot on its top edge, so the list starts at
    // the top and grows downward: a 1500 high view puts the content's top at y = 750.
    GameObject* content = kit::Ui("Content", *view, {0.0f, 0.5f * size.y}, {size.x, size.y});
    content->GetComponent<ui::RectTransform>()->SetPivot({0.5f, 1.0f});
    content->AddComponent<ColumnLayout>();
    scroll->SetContent(content->GetComponent<ui::RectTransform>());
    // The view is its own viewport; no separate object sits between it and the content.
    scroll->SetViewport(view->GetComponent<ui::RectTransform>());
    return content;
}

// The rows: three at the top placed in the scene, then the template the others are copied from.
void BuildRows(RankingManagerBase& manager, GameObject& content) {
    // Created before the original row, so they are the first children of the content that
    // ColumnLayout sits on.
    for (int i = 0; i < 3; ++i) {
        GameObject* top = GameObject::Create("RankingTopNode" + std::to_string(i), &content.GetTransform());
        BuildRow(*top, TopRowColor);
        // Shown once a list fills them.
        top->SetActive(false);
        // Appended in creation order, so index 0 is RankingTopNode0, the first of the three.
        manager.rankingTopNode.emplace_back(top->GetComponent<RankingNode>());
    }
    GameObject* original = GameObject::Create("RankingNode", &content.GetTransform());
    BuildRow(*original, kit::RowColor);
    original->SetActive(false);
    manager.originalRankingNode = original->GetComponent<RankingNode>();
    // Uses the same builder and colour as the original, so rows from either source match. The
    // lambda captures nothing and can therefore outlive this build.
    manager.rankingNodePrefab =
        std::make_shared<platform::Prefab>("RankingNode", [](GameObject& row) { BuildRow(row, kit::RowColor); });
}

void BuildFailure(RankingManagerBase& manager, GameObject& root) {
    // Sorted ten above the kit's dialog order, so the failure message is not covered by a dialog
    // that is already open.
    kit::Dialog d = kit::MessageDialog("CommunicationFailureDialog", root, "10390", "10391", "9633", {}, nullptr, {},
                                       kit::DialogSortingOrder + 10);
    manager.communicationFailureDialog = d.root;
}

// A toggle with its caption: the box at its left, the caption beside it.
ui::Toggle* Toggle(const char* name, GameObject& parent, Vector2 position, const char* key) {
    GameObject* o = kit::Panel(name, parent, position, {300.0f, 90.0f}, kit::RowColor);
    // The panel reaches from -150 to 150 and the caption from -80 to 140, which leaves 70 at the
    // left for the box.
    kit::Caption("Caption", *o, {30.0f, 0.0f}, {220.0f, 80.0f}, 34, kit::Ink, key);
    return o->AddComponent<ui::Toggle>();
}

// Creates the group word dialog and hands its input field and error label to the manager, whose
// PasswordChange and PasswordDialogClose answer the two buttons.
void BuildPasswordDialog(OfflineRankingManager& manager, GameObject& root) {
    kit::Dialog d = kit::MakeDialog("PasswordChangeDialog", root, {900.0f, 760.0f}, "10392");
    manager.passwordChangeDialog = d.root;
    kit::Caption("Guide", *d.frame, {0.0f, 180.0f}, {800.0f, 140.0f}, 30, kit::Ink, "10393");
    GameObject* field = kit::Panel("PasswordInputField", *d.frame, {0.0f, 30.0f}, {640.0f, 90.0f}, kit::White);
    manager.passwordInputField = field->AddComponent<ui::InputField>();
    ui::Label* error = kit::Text("PasswordErrorText", *d.frame, {0.0f, -80.0f}, {800.0f, 60.0f}, 30, {0.85f, 0.15f, 0.15f, 1.0f});
    // Starts hidden, so the first opening shows no error.
    error->GetGameObject().SetActive(false);
    manager.passwordErrorText = error;
    kit::Button("PasswordChangeButton", *d.frame, {190.0f, -260.0f}, {320.0f, 110.0f}, kit::ButtonBlue, "10384",
                On(&manager, [](OfflineRankingManager& x) { x.PasswordChange(); }));
    kit::Button("CloseButton", *d.frame, {-190.0f, -260.0f}, {320.0f, 110.0f}, kit::ButtonGrey, "9633",
                On(&manager, [](OfflineRankingManager& x) { x.PasswordDialogClose(); }));
}

// The start of a ranking screen's build: the application root when the screen opens on its
// own, the canvas with its header.
GameObject* BeginScreen(const char* name) {
    // Without a host nothing is built and the callers return early. BeginBuild has not run at that
    // point, so they owe no EndBuild.
    platform::Host* host = platform::Host::Current();
    if (!host) return nullptr;
    // Has to come before BeginBuild, so the application root is not created inside this screen's
    // build.
    if (!MainManager::Instance()) MainScene::Build();
    // Each caller must match this with EndBuild once its widgets are made.
    host->BeginBuild();
    return kit::Screen(name);
}

// Leaves the opening to an OpenOnStart component on the manager's own object instead of calling it
// during the build. A null manager, as the builders return without a host, is skipped.
template <typename T>
void OpenAfterStart(T* manager, std::function<void(T&)> open) {
    if (!manager) return;
    Handle<T> self(manager);
    // The template keyword is needed because the object's type depends on T; without it the <
    // would be read as a comparison.
    manager->GetGameObject().template AddComponent<OpenOnStart>()->open = [self, open] {
        if (T* m = self.Get()) open(*m);
    };
}

// Opens the past seasons' list once the current season has answered (or after a few seconds
// without an answer), since the answer shows the current season.
class OpenPastListWhenAnswered : public platform::Component {
public:
    Handle<OnlineRankingManager> manager;

protected:
    void Update() override {
        OnlineRankingManager* m = manager.Get();
        waited += platform::Time::DeltaTime();
        // Waits while there is no ranking list and less than 3 seconds have passed, so at 0.5
        // seconds a frame the sixth update goes on without an answer. If the manager is gone, it
        // never goes on.
        if (!m || (!m->nowRateRankingList && waited < 3.0f)) return;
        m->CheckPastSeasonList();
        // Switches itself off after the first opening; otherwise the list would be asked for again
        // on the next frame.
        SetEnabled(false);
    }

private:
    float waited = 0.0f;
};

// The season-reward dialog over an empty screen, filled as a reward would fill it, without
// paying.
void BuildRateRewardSample() {
    GameObject* root = BeginScreen("RateRewardCanvas");
    if (!root) return;
    RateRewardDialog* dialog = RateRewardDialog::Build(*root);
    platform::Host::Current()->EndBuild();
    // Repeats the text keys and argument order of RateRewardDialog::Initialize with sample values:
    // rank 12, a value of 1500 and 300 diamonds. A change to those texts there has to be made here
    // as well.
    if (auto* label = dialog->rankingText.Get()) label->SetText(TextFormat::Format(Localization::GetText("260"), 12));
    if (auto* label = dialog->detailText.Get()) label->SetText(TextFormat::Format(Localization::GetText("261"), 1500, 1500));
    if (auto* label = dialog->diamondVolumeText.Get()) label->SetText(TextFormat::Format(Localization::GetText("262"), 300));
    if (auto* shown = dialog->rateResetDialog.Get()) shown->SetActive(true);
}

}  // namespace

// Returns null without a host, so callers must check the result before using the manager.
OfflineRankingManager* BuildRanking() {
    GameObject* root = BeginScreen("RankingCanvas");
    if (!root) return nullptr;
    auto* manager = root->AddComponent<OfflineRankingManager>();
    kit::Header(*root, "10385", On(manager, [](OfflineRankingManager& x) { x.TitleMove(); }));
    manager->allRankingTitle = kit::Caption("AllRankingTitle", *root, {-170.0f, 730.0f}, {620.0f, 70.0f}, 42, kit::White, "10387");
    // Shares its place with the all-players title and starts hidden, so only one of the two may be
    // active at a time.
    ui::Label* group = kit::Text("PasswordRankingTitle", *root, {-170.0f, 730.0f}, {620.0f, 70.0f}, 42, kit::Gold);
    group->GetGameObject().SetActive(false);
    manager->passwordRankingTitle = group;
    // This button and the next share one position and both call SecretChange. The screen starts on
    // the open ranking, so this one is visible and the other is hidden below.
    manager->secretRankingChangeButton =
        &kit::Button("SecretRankingChangeButton", *root, {340.0f, 730.0f}, {320.0f, 80.0f}, kit::ButtonBlue, "10394",
                     On(manager, [](OfflineRankingManager& x) { x.SecretChange(); }))
             ->GetGameObject();
    manager->allRankingChangeButton =
        &kit::Button("AllRankingChangeButton", *root, {340.0f, 730.0f}, {320.0f, 80.0f}, kit::ButtonBlue, "10395",
                     On(manager, [](OfflineRankingManager& x) { x.SecretChange(); }))
             ->GetGameObject();
    manager->allRankingChangeButton->SetActive(false);
    ui::Toggle* all = Toggle("AllRankingToggle", *root, {-330.0f, 630.0f}, "10388");
    ui::Toggle* season = Toggle("SeasonRankingToggle", *root, {0.0f, 630.0f}, "10389");
    // Set without notifying and before the listeners are added, so building the screen does not
    // set off ToggleChanged.
    season->SetIsOnWithoutNotify(true);
    // The array index is the number the listeners pass to ToggleChanged: 0 for all time, 1 for the
    // season. The two have to stay in step.
    manager->seasonSelectToggles[0] = all;
    manager->seasonSelectToggles[1] = season;
    // Called for switching off as well as on, with the new state passed along, so one change of
    // selection can reach ToggleChanged twice.
    all->OnValueChanged().AddListener([self = Handle<OfflineRankingManager>(manager)](bool on) {
        if (auto* m = self.Get()) m->ToggleChanged(0, on);
    });
    season->OnValueChanged().AddListener([self = Handle<OfflineRankingManager>(manager)](bool on) {
        if (auto* m = self.Get()) m->ToggleChanged(1, on);
    });
    kit::Button("OnlineRankingMoveButton", *root, {330.0f, 630.0f}, {300.0f, 90.0f}, kit::ButtonGreen, "10386",
                On(manager, [](OfflineRankingManager& x) { x.OnlineRankingMove(); }));
    GameObject* view = nullptr;
    // The view runs from y = 560 down to -940, just under the toggles, whose lower edge is at 630
    // - 45 = 585.
    GameObject* content = ScrollList("RankingScroll", *root, {0.0f, -190.0f}, {1040.0f, 1500.0f}, view);
    manager->rankingScrollRect = view;
    BuildRows(*manager, *content);
    BuildPasswordDialog(*manager, *root);
    BuildFailure(*manager, *root);
    manager->nameDialog = NameDialog::Build(*root);
    platform::Host::Current()->EndBuild();
    return manager;
}

// Follows the same steps as BuildRanking but holds two lists, the ranking and the past seasons, of
// which the ranking is visible at first. It too returns null without a host.
OnlineRankingManager* BuildOnlineRanking() {
    GameObject* root = BeginScreen("OnlineRankingCanvas");
    if (!root) return nullptr;
    auto* manager = root->AddComponent<OnlineRankingManager>();
    kit::Header(*root, "10386", On(manager, [](OnlineRankingManager& x) { x.TitleMove(); }));
    kit::Button("NowSeasonButton", *root, {-330.0f, 720.0f}, {300.0f, 90.0f}, kit::ButtonBlue, "10396",
                On(manager, [](OnlineRankingManager& x) { x.CheckNowSeasonRanking(); }));
    kit::Button("PastSeasonButton", *root, {0.0f, 720.0f}, {300.0f, 90.0f}, kit::ButtonBlue, "10397",
                On(manager, [](OnlineRankingManager& x) { x.CheckPastSeasonList(); }));
    kit::Button("OfflineRankingMoveButton", *root, {330.0f, 720.0f}, {300.0f, 90.0f}, kit::ButtonGreen, "10385",
                On(manager, [](OnlineRankingManager& x) { x.OfflineRankingMove(); }));
    GameObject* view = nullptr;
    GameObject* content = ScrollList("RankingScroll", *root, {0.0f, -145.0f}, {1040.0f, 1590.0f}, view);
    manager->rankingScrollRect = view;
    // Both fields get the outer view, not the inner content returned by ScrollList, so switching
    // rankingContent off hides the whole list with its background.
    manager->rankingContent = view;
    BuildRows(*manager, *content);

    GameObject* pastView = nullptr;
    // Same place and size as the ranking's view, so the two would overlap if both were active;
    // this one starts hidden.
    GameObject* past = ScrollList("PastSeasonScroll", *root, {0.0f, -145.0f}, {1040.0f, 1590.0f}, pastView);
    pastView->SetActive(false);
    manager->pastContent = pastView;
    // Captures a handle and not the raw pointer, because the prefab keeps this function after the
    // build has returned and may run it later.
    const auto buildPast = [manager = Handle<OnlineRankingManager>(manager)](GameObject& button) {
        button.AddComponent<ui::RectTransform>()->SetSizeDelta({RowWidth, 110.0f});
        button.AddComponent<ui::Picture>()->SetColor(kit::RowColor);
        auto* node = button.AddComponent<RankingPastNode>();
        node->onlineRankingManager = manager.Get();
        // 940 wide in a 980 wide button, which leaves 20 free at each side.
        node->dayText = kit::Text("DayText", button, {0.0f, 0.0f}, {RowWidth - 40.0f, 80.0f}, 38, kit::Ink);
        button.AddComponent<ui::Button>()->OnClick().AddListener(On(node, [](RankingPastNode& x) { x.GetCheckPastRanking(); }));
    };
    GameObject* original = GameObject::Create("RankingPastNode", &past->GetTransform());
    buildPast(*original);
    original->SetActive(false);
    manager->rankingPastNodeOriginal = original->GetComponent<RankingPastNode>();
    // The same function that built the hidden original, so both carry the same label and click
    // handler.
    manager->rankingPastNodePrefab = std::make_shared<platform::Prefab>("RankingPastNode", buildPast);
    BuildFailure(*manager, *root);
    manager->nameDialog = NameDialog::Build(*root);
    platform::Host::Current()->EndBuild();
    return manager;
}

// Stores a builder for each scene name and index; no screen is built by this call itself.
void Register() {
    platform::SceneManager::Register(RankingName, RankingBuildIndex, [] { BuildRanking(); });
    platform::SceneManager::Register(OnlineRankingName, OnlineRankingBuildIndex, [] { BuildOnlineRanking(); });
    platform::SceneManager::Register(GroupWordSampleName, 163, [] {
        OpenAfterStart<OfflineRankingManager>(BuildRanking(), [](OfflineRankingManager& m) { m.PasswordDialogActive(); });
    });
    // Uses the waiting component instead of OpenAfterStart: opened at the start, the list would be
    // replaced when the current season's answer arrives.
    platform::SceneManager::Register(PastSeasonsSampleName, 164, [] {
        if (OnlineRankingManager* m = BuildOnlineRanking())
            m->GetGameObject().AddComponent<OpenPastListWhenAnswered>()->manager = m;
    });
    platform::SceneManager::Register(RateRewardSampleName, 165, [] { BuildRateRewardSample(); });
}

}  // namespace RankingScenes
