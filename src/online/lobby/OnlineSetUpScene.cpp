/*
 * Builds the online lobby in code. Build creates the screen and its OnlineSetUpManager first,
 * because each helper then adds one part and stores the widgets in that manager's handles. The
 * manager later fills, shows or hides them, so a handle left unset here is a part it silently
 * skips. Most buttons reach the manager through On, and all construction stays between BeginBuild
 * and EndBuild. RegisterSamples adds two more scenes that build the same lobby and open a dialog
 * over it.
 */
#include "online/lobby/OnlineSetUpScene.h"

#include <string>

#include "app/menus/MenuScreenKit.h"
#include "app/rackets/RacketSet.h"
#include "data/FreeGameTimeNode.h"
#include "data/GameTimeManager.h"
#include "online/OnlineManager.h"
#include "online/lobby/BattleDataManager.h"
#include "online/lobby/LifeRecoveryDialog.h"
#include "online/lobby/MaintenanceManager.h"
#include "online/lobby/NameDialog.h"
#include "online/lobby/OnlineBattleData.h"
#include "online/lobby/OnlineSetUpManager.h"
#include "platform/GameObject.h"
#include "platform/Host.h"
#include "platform/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "services/AdReward.h"

namespace OnlineSetUpScene {
namespace {

using platform::GameObject;
using platform::Handle;
using platform::Vector2;
namespace kit = MenuScreenKit;
namespace ui = platform::ui;

constexpr platform::Color ErrorRed{0.90f, 0.25f, 0.22f, 1.0f};
constexpr platform::Color Muted{0.40f, 0.44f, 0.50f, 1.0f};
// Shared by the option, its selection frame and the grid's spacing, so that a change here keeps
// the three in step.
constexpr Vector2 OptionSize{280.0f, 90.0f};

// Places its shown children in rows of three from the top left (the match-length options).
class OptionGrid : public platform::Component {
protected:
    // Works the layout out afresh on each call, so options added, shown or hidden later fall into
    // place without telling the grid.
    void LateUpdate() override {
        platform::Transform& t = GetTransform();
        int shown = 0;
        for (int i = 0; i < t.ChildCount(); ++i) {
            GameObject& child = t.GetChild(i)->GetGameObject();
            auto* r = child.GetComponent<ui::RectTransform>();
            // A skipped child does not advance the count, so hidden options leave no gap.
            if (!child.ActiveSelf() || !r) continue;
            const float column = static_cast<float>(shown % 3), row = static_cast<float>(shown / 3);
            // With options of 280 by 90 the columns lie at -300, 0 and 300, and the rows go down
            // from 180 in steps of 120. The fourth shown option has index 3, so column 0 and row
            // 1, and lands at (-300, 60).
            r->SetAnchoredPosition({(column - 1.0f) * (OptionSize.x + 20.0f), 180.0f - row * (OptionSize.y + 30.0f)});
            ++shown;
        }
    }
};

// Wraps a manager action as a button callback. It holds a Handle rather than the bare pointer, so
// a press that comes after the lobby is gone does nothing.
template <typename F>
std::function<void()> On(OnlineSetUpManager* target, F action) {
    Handle<OnlineSetUpManager> self(target);
    return [self, action] {
        if (OnlineSetUpManager* t = self.Get()) action(*t);
    };
}

void BuildRacket(GameObject& screen, OnlineSetUpManager* manager) {
    GameObject* row = kit::Row("RacketPanel", screen, 620.0f, 200.0f);
    auto* racket = row->AddComponent<RacketSet>();
    GameObject* icon = kit::Panel("RacketIcon", *row, {-400.0f, 0.0f}, {160.0f, 160.0f}, kit::White);
    racket->racketIcon = icon->GetComponent<ui::Picture>();
    racket->racketName = kit::Text("RacketName", *row, {-90.0f, 45.0f}, {420.0f, 60.0f}, 40, kit::Ink);
    racket->levelText = kit::Text("LevelText", *row, {-170.0f, -40.0f}, {260.0f, 56.0f}, 34, kit::Ink);
    racket->starText = kit::Text("StarText", *row, {60.0f, -40.0f}, {200.0f, 56.0f}, 34, kit::Gold);
    kit::Button("RacketSelectButton", *row, {340.0f, 0.0f}, {280.0f, 110.0f}, kit::ButtonBlue, "10269",
                On(manager, [](OnlineSetUpManager& m) { m.RacketSelectMove(); }));
    // The manager's Start uses this handle to put the selected racket's data into the labels and
    // icon made above.
    manager->racketSetting = racket;
}

void BuildLife(GameObject& screen, OnlineSetUpManager* manager) {
    GameObject* row = kit::Row("LifePanel", screen, 410.0f, 180.0f);
    kit::Caption("LifeCaption", *row, {-380.0f, 40.0f}, {200.0f, 56.0f}, 34, kit::Ink, "10266");
    manager->lifeText = kit::Text("LifeText", *row, {-170.0f, 40.0f}, {240.0f, 60.0f}, 42, kit::Ink);
    manager->recoveryTimeText = kit::Text("RecoveryTimeText", *row, {-230.0f, -40.0f}, {460.0f, 50.0f}, 28, Muted);
    kit::Caption("UseLifeCaption", *row, {130.0f, 40.0f}, {300.0f, 50.0f}, 28, kit::Ink, "10265");
    manager->useLifeText = kit::Text("UseLifeText", *row, {130.0f, -30.0f}, {200.0f, 60.0f}, 42, kit::ButtonGreen);
    // The manager keeps the button's game object, not the button itself, because it only switches
    // the whole object on and off.
    manager->lifeRecoveryButton = &kit::Button("LifeRecoveryButton", *row, {390.0f, 0.0f}, {200.0f, 110.0f}, kit::ButtonGreen,
                                               "10253", On(manager, [](OnlineSetUpManager& m) { m.LifeRecoveryDialogActive(); }))
                                       ->GetGameObject();
    // Hidden until the online data check has answered and LifeButtonUpdate finds the life below
    // its maximum.
    manager->lifeRecoveryButton.Get()->SetActive(false);
}

void BuildFriend(GameObject& screen, OnlineSetUpManager* manager) {
    GameObject* panel = kit::Row("FriendPanel", screen, -10.0f, 380.0f);
    kit::Caption("FriendCaption", *panel, {0.0f, 150.0f}, {900.0f, 60.0f}, 38, kit::Ink, "10263");
    kit::Caption("PasswordCaption", *panel, {-380.0f, 70.0f}, {200.0f, 56.0f}, 30, kit::Ink, "10264");
    GameObject* box = kit::Panel("FriendPasswordInputField", *panel, {20.0f, 70.0f}, {560.0f, 80.0f}, kit::White);
    manager->friendPasswordInputField = box->AddComponent<ui::InputField>();
    ui::Label* error = kit::Text("FriendPassErrorText", *panel, {0.0f, 10.0f}, {900.0f, 40.0f}, 26, ErrorRed);
    // FriendGameStartButton shows this when it refuses a password and hides it again when one
    // passes.
    error->GetGameObject().SetActive(false);
    manager->friendPassErrorText = error;

    // The match-length chooser: the chosen length on a button that opens the list of every
    // row of the match-length table; choosing one closes the list.
    kit::Caption("LengthCaption", *panel, {-380.0f, -40.0f}, {200.0f, 56.0f}, 28, kit::Ink, "10275");
    // The list is a dialog on the screen rather than a child of the friend panel, so it is not
    // tied to the panel's 380 units of height.
    kit::Dialog drop = kit::MakeDialog("GameTimeDropDown", screen, {960.0f, 640.0f}, "10275", kit::DialogSortingOrder);
    GameObject* list = kit::Ui("GameTimeList", *drop.frame, {0.0f, -40.0f}, {900.0f, 480.0f});
    list->AddComponent<OptionGrid>();
    // The one option built here is the original that the chooser is given below. The grid places
    // whichever options are shown in the list.
    GameObject* option = kit::Panel("GameTimeNode", *list, {0.0f, 0.0f}, OptionSize, {0.80f, 0.84f, 0.90f, 1.0f});
    GameObject* frame = kit::Panel("SelectFrame", *option, {0.0f, 0.0f}, OptionSize, kit::Gold);
    auto* node = option->AddComponent<FreeGameTimeNode>();
    node->selectFrame = frame->GetComponent<ui::Picture>();
    // The option needs the dialog's root in order to close the list when it is chosen.
    node->dropDown = drop.root;
    // The frame is as large as the option, so if it took pointer hits it could catch the presses
    // meant for the option's button.
    frame->GetComponent<ui::Picture>()->SetRaycastTarget(false);
    node->gameTimeTaxt = kit::Text("Text", *option, {0.0f, 0.0f}, {270.0f, 80.0f}, 30, kit::Ink);
    option->AddComponent<ui::Button>();
    auto* chooser = panel->AddComponent<GameTimeManager>();
    chooser->gameTimeNodeOriginal = node;
    Handle<GameObject> dropRoot(drop.root);
    // Built without a caption of its own, because the chooser's label below is placed on it and
    // carries the chosen length.
    ui::Button* open = kit::Button("GameTimeButton", *panel, {60.0f, -40.0f}, {480.0f, 76.0f}, kit::White, nullptr,
                                   [dropRoot] {
                                       if (GameObject* d = dropRoot.Get()) d->SetActive(true);
                                   });
    chooser->gameTimeText = kit::Text("GameTimeText", open->GetGameObject(), {0.0f, 0.0f}, {460.0f, 70.0f}, 32, kit::Ink);
    manager->gameTimeManager = chooser;

    kit::Button("FriendGameStartButton", *panel, {0.0f, -142.0f}, {520.0f, 84.0f}, kit::ButtonBlue, "10263",
                On(manager, [](OnlineSetUpManager& m) { m.FriendGameStartButton(); }));
}

// Builds one history card, mirrored about its centre: the player's widgets lie between -440 and
// -150, the opponent's between 150 and 440, with the game scores and the age between them. The
// widgets go into the view's handles, through which OnlineBattleData fills the card.
OnlineBattleData* HistoryRow(GameObject& parent, int index, float y) {
    GameObject* row = kit::Panel(("OnlineBattleData" + std::to_string(index)).c_str(), parent, {0.0f, y}, {1000.0f, 140.0f},
                                 kit::White);
    auto* view = row->AddComponent<OnlineBattleData>();
    view->userIcon = kit::Panel("UserIcon", *row, {-440.0f, 10.0f}, {80.0f, 80.0f}, kit::RowColor)->GetComponent<ui::Picture>();
    view->userGradeIcon = kit::Panel("UserGradeIcon", *row, {-370.0f, 30.0f}, {40.0f, 40.0f}, kit::Gold)->GetComponent<ui::Picture>();
    view->userName = kit::Text("UserName", *row, {-300.0f, 40.0f}, {200.0f, 44.0f}, 26, kit::Ink);
    view->userRate = kit::Text("UserRate", *row, {-300.0f, 0.0f}, {200.0f, 40.0f}, 26, Muted);
    view->playerIssueReason = kit::Text("PlayerIssueReason", *row, {-300.0f, -40.0f}, {200.0f, 36.0f}, 24, ErrorRed);
    view->userGameCount = kit::Text("UserGameCount", *row, {-150.0f, 10.0f}, {70.0f, 80.0f}, 56, kit::Ink);
    // Added in game order, so the index in setScores is the game's number from 0. The three lines
    // stand at heights 48, 18 and -12.
    for (int game = 0; game < 3; ++game)
        view->setScores.emplace_back(kit::Text(("SetScore" + std::to_string(game)).c_str(), *row,
                                               {0.0f, 48.0f - 30.0f * static_cast<float>(game)}, {200.0f, 30.0f}, 24, kit::Ink));
    view->enemyGameCount = kit::Text("EnemyGameCount", *row, {150.0f, 10.0f}, {70.0f, 80.0f}, 56, kit::Ink);
    view->enemyName = kit::Text("EnemyName", *row, {300.0f, 40.0f}, {200.0f, 44.0f}, 26, kit::Ink);
    view->enemyRate = kit::Text("EnemyRate", *row, {300.0f, 0.0f}, {200.0f, 40.0f}, 26, Muted);
    view->enemyIssueReason = kit::Text("EnemyIssueReason", *row, {300.0f, -40.0f}, {200.0f, 36.0f}, 22, ErrorRed);
    view->enemyGradeIcon = kit::Panel("EnemyGradeIcon", *row, {370.0f, 30.0f}, {40.0f, 40.0f}, kit::Gold)->GetComponent<ui::Picture>();
    view->enemyIcon = kit::Panel("EnemyIcon", *row, {440.0f, 10.0f}, {80.0f, 80.0f}, kit::RowColor)->GetComponent<ui::Picture>();
    view->timeText = kit::Text("TimeText", *row, {0.0f, -52.0f}, {260.0f, 32.0f}, 24, Muted);
    // Starts hidden, so a row with no match to show does not appear as an empty card.
    row->SetActive(false);
    return view;
}

void BuildHistory(GameObject& screen, OnlineSetUpManager* manager) {
    GameObject* panel = kit::Ui("BattleDataManager", screen, {0.0f, -600.0f}, {1000.0f, 680.0f});
    kit::Caption("HistoryCaption", *panel, {0.0f, 300.0f}, {900.0f, 60.0f}, 36, kit::White, "10267");
    auto* history = panel->AddComponent<BattleDataManager>();
    // The four rows stand at 195, 45, -105 and -255. Cards 140 high at steps of 150 leave a gap of
    // 10. They are stored from top to bottom.
    for (int i = 0; i < HistoryRows; ++i) history->onlineBattleDatas.emplace_back(HistoryRow(*panel, i, 195.0f - 150.0f * i));
    ui::Label* none = kit::Caption("NoData", *panel, {0.0f, 100.0f}, {900.0f, 60.0f}, 32, kit::White, "10268");
    // The history gets the label's game object, so that the notice can be switched on and off as a
    // whole.
    history->noData = &none->GetGameObject();
    manager->battleDataManager = history;
}

void BuildDialogs(GameObject& screen, OnlineSetUpManager* manager) {
    manager->nameDialog = NameDialog::Build(screen);
    manager->lifeRecoveryDialog = LifeRecoveryDialog::Build(screen);
    manager->updateDialog = kit::MessageDialog("UpdateDialog", screen, "10272", "10271", "9633", {}).root;
    kit::Dialog maintenance = kit::MessageDialog("MaintenanceDialog", screen, "10272", "240", "9633", {});
    // The message label doubles as the text that MaintenanceManager holds as serverText, so the
    // notice need not stay at the fixed text given above.
    maintenance.message->GetGameObject().SetName("ServerText");
    maintenance.root->AddComponent<MaintenanceManager>()->serverText = maintenance.message;
    manager->maintenanceDialog = maintenance.root;
    // Shown when the season reward request of StartMatching fails.
    manager->communicationFailureDialog = kit::MessageDialog("CommunicationFailureDialog", screen, "10272", "240", "9633", {}).root;
    // The one message dialog here with two buttons: the first goes to the title, where the reward
    // reply has already been handed over, and the second uses the same text as the single button
    // of the others.
    manager->rewardTitleMoveDialog =
        kit::MessageDialog("RewardTitleMoveDialog", screen, "10272", "10273", "10274",
                           On(manager, [](OnlineSetUpManager& m) { m.TitleMove(); }), "9633")
            .root;
    // Penalty and limit notices have their place in the scene; nothing shows them.
    manager->onlinePenaltyDialog = kit::MessageDialog("OnlinePenaltyDialog", screen, "10272", "240", "9633", {}).root;
    manager->onlineLimitDialog = kit::MessageDialog("OnlineLimitDialog", screen, "10272", "240", "9633", {}).root;
}

}  // namespace

// Returns null when there is no current host, so callers must test the result before using the
// lobby.
OnlineSetUpManager* Build() {
    platform::Host* host = platform::Host::Current();
    if (!host) return nullptr;
    host->BeginBuild();
    GameObject* screen = kit::Screen("OnlineSetUp");
    // Added before any panel, since the helpers write into it. Its Start reads the racket, history
    // and match-length handles, so a new helper that fills a handle belongs before EndBuild.
    auto* manager = screen->AddComponent<OnlineSetUpManager>();
    // Created without the screen as parent, unlike AdReward on the next line, so it is not part of
    // the screen's hierarchy.
    GameObject::Create("OnlineManager")->AddComponent<OnlineManager>();
    GameObject::Create("AdReward", &screen->GetTransform())->AddComponent<AdReward>();
    kit::Header(*screen, "10261", On(manager, [](OnlineSetUpManager& m) { m.TitleMove(); }));
    GameObject* beta = kit::Panel("BetaIcon", *screen, {-330.0f, 760.0f}, {160.0f, 50.0f}, kit::Gold);
    kit::Caption("Caption", *beta, {0.0f, 0.0f}, {150.0f, 46.0f}, 28, kit::Ink, "10270");
    // Start decides whether this shows, from OnlineManager::IsBeta.
    beta->SetActive(false);
    manager->betaIcon = beta;
    // Not hidden here, because Start sets it either way from GameController::IsDebug.
    manager->debugObject = &kit::Text("DebugObject", *screen, {330.0f, 760.0f}, {200.0f, 40.0f}, 24, kit::Gold, "DEBUG")->GetGameObject();
    BuildRacket(*screen, manager);
    BuildLife(*screen, manager);
    kit::Button("GameStartButton", *screen, {0.0f, 250.0f}, {700.0f, 120.0f}, kit::ButtonGreen, "10262",
                On(manager, [](OnlineSetUpManager& m) { m.GameStartButton(); }));
    BuildFriend(*screen, manager);
    BuildHistory(*screen, manager);
    BuildDialogs(*screen, manager);
    host->EndBuild();
    return manager;
}

}  // namespace OnlineSetUpScene

namespace OnlineSetUpScene {

void RegisterSamples() {
    platform::SceneManager::Register(NameSampleName, 190, [] {
        if (OnlineSetUpManager* lobby = Build())
            if (NameDialog* dialog = lobby->nameDialog.Get()) dialog->NameDialogActive(nullptr, nullptr);
    });
    platform::SceneManager::Register(LifeSampleName, 191, [] {
        if (OnlineSetUpManager* lobby = Build())
            if (LifeRecoveryDialog* dialog = lobby->lifeRecoveryDialog.Get()) dialog->Active(true, false);
    });
}

}  // namespace OnlineSetUpScene
