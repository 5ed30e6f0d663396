/*
 * Builds the whole title screen in code, from an empty canvas to a wired TitleManager. Build makes
 * the root and its manager first, then passes both to helpers that lay out the header, side
 * buttons, bonus panel, life display and menu column, and finally adds the dialogs. The helpers
 * store the objects they make in the manager's fields, through which it later shows, hides and
 * fills them. Presses go back to the manager through On or a handle, or change scene by a
 * component on the button, so a button holds no bare pointer to the title.
 */
#include "app/title/TitleScene.h"

#include <string>

#include "app/LoginBonusManager.h"
#include "app/TitleContentScreens.h"
#include "app/TitleManager.h"
#include "app/TitleServerDialogs.h"
#include "app/menus/MenuScreenKit.h"
#include "app/menus/PictureCatalogue.h"
#include "app/player/RateRewardDialog.h"
#include "app/title/BonusModeManager.h"
#include "app/title/ButtonTutorialManager.h"
#include "app/title/HelpCheck.h"
#include "app/title/MenuColumn.h"
#include "app/title/TitleDialogs.h"
#include "data/ModelInfomation.h"
#include "data/SaveData.h"
#include "data/SceneChangeButton.h"
#include "online/OnlineManager.h"
#include "online/lobby/LifeRecoveryDialog.h"
#include "platform/GameObject.h"
#include "platform/Host.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "server/settings/MarketInduction.h"
#include "server/User.h"
#include "server/account/AccountDialogPrefabs.h"
#include "server/account/ChackUidReturn.h"
#include "server/content/NewsDialogManager.h"
#include "server/content/NewsManager.h"
#include "services/AdReward.h"
#include "services/ReviewManager.h"
#include "services/support/ReviewPanel.h"
#include "server/content/IncentiveManager.h"
#include "server/settings/GeneralController.h"

namespace TitleScene {
namespace {

using platform::GameObject;
using platform::Vector2;
using TitleDialogs::On;
namespace kit = MenuScreenKit;
namespace ui = platform::ui;

// Sizes go with the positions used below: three side buttons at x -345, 0 and 345 leave 25 between
// neighbours (345 - 320), and two half buttons at -250 and 250 leave 20 (500 - 480). Change a size
// and its positions together.
constexpr Vector2 SideSize{320.0f, 120.0f};
constexpr Vector2 HalfSize{480.0f, 100.0f};
constexpr Vector2 ColumnSize{640.0f, 70.0f};
constexpr platform::Color PanelColor{0.16f, 0.22f, 0.32f, 1.0f};
constexpr platform::Color Red{0.90f, 0.20f, 0.20f, 1.0f};

// The button must not be null; it is dereferenced without a test.
GameObject& ObjectOf(ui::Button* button) { return button->GetGameObject(); }

// A placed dialog drawn in its own order over the screen, fitting the window itself.
void OwnCanvas(GameObject& dialog, int sortingOrder) {
    // The dialog's place over others now follows this number, not its place among the root's
    // children.
    dialog.AddComponent<ui::Canvas>()->SetSortingOrder(sortingOrder);
    dialog.AddComponent<kit::PortraitFit>();
}

// A button that only changes scene (no handler of the title's own).
ui::Button* SceneButton(const char* name, GameObject& parent, Vector2 at, Vector2 size, platform::Color color, const char* key,
                        SceneName scene) {
    ui::Button* button = kit::Button(name, parent, at, size, color, key, {});
    ObjectOf(button).AddComponent<SceneChangeButton>()->SetSceneName(scene);
    return button;
}

// A small round mark on a button's corner (the badge, the "new" mark).
GameObject* Mark(const char* name, GameObject& button, Vector2 at, const char* key) {
    GameObject* mark = kit::Panel(name, button, at, {90.0f, 50.0f}, Red);
    // The mark lies over part of the button, so it must not take presses itself; they reach the
    // button beneath.
    mark->GetComponent<ui::Picture>()->SetRaycastTarget(false);
    if (key) kit::Caption("Caption", *mark, {0.0f, 0.0f}, {90.0f, 50.0f}, 26, kit::White, key);
    return mark;
}

void HeaderBar(GameObject& root, TitleManager* title) {
    // Positions are measured from the screen's centre, so this puts the bar's top edge on the
    // screen's top. With a height of 1920 and a bar of 160, the centre is at 880 and the edge at
    // 960.
    GameObject* header = kit::Panel("Header", root, {0.0f, 0.5f * (kit::Height - kit::HeaderHeight)}, {kit::Width, kit::HeaderHeight},
                                    kit::HeaderColor);
    GameObject* icon = kit::Panel("UserIcon", *header, {-470.0f, 0.0f}, {110.0f, 110.0f}, kit::White);
    // Without the picture catalogue the icon stays a plain white panel, which is why Build creates
    // the catalogue before calling this.
    if (const ModelInfomation* pictures = ModelInfomation::Instance())
        icon->GetComponent<ui::Picture>()->SetSprite(pictures->GetUserIcon(SaveData::OnlineUserIconNum()));
    // The name is read once, while building; an empty one is shown as Player.
    const std::string name = SaveData::UserName();
    kit::Text("UserNameText", *header, {-250.0f, 0.0f}, {300.0f, 70.0f}, 36, kit::White, name.empty() ? "Player" : name);
    // The wallet view is given its two labels below. They are made without text, as the amounts
    // are not written here.
    auto* wallet = header->AddComponent<kit::WalletView>();
    GameObject* coin = kit::Panel("Coin", *header, {200.0f, 35.0f}, {380.0f, 60.0f}, {0.2f, 0.24f, 0.3f, 1.0f});
    kit::Caption("CoinCaption", *coin, {-110.0f, 0.0f}, {150.0f, 56.0f}, 30, kit::Gold, "123");
    wallet->coinText = kit::Text("CoinText", *coin, {80.0f, 0.0f}, {210.0f, 56.0f}, 36, kit::White);
    GameObject* diamond = kit::Panel("Diamond", *header, {200.0f, -35.0f}, {380.0f, 60.0f}, {0.2f, 0.24f, 0.3f, 1.0f});
    kit::Caption("DiamondCaption", *diamond, {-110.0f, 0.0f}, {150.0f, 56.0f}, 30, {0.55f, 0.85f, 1.0f, 1.0f}, "9701");
    wallet->diamondText = kit::Text("DiamondText", *diamond, {80.0f, 0.0f}, {210.0f, 56.0f}, 36, kit::White);
    // This button has no text key; its plus sign is a literal drawn over it, as on the refill
    // button in LifeDisplay.
    ui::Button* plus = kit::Button("CoinShopButton", *header, {460.0f, 0.0f}, {100.0f, 100.0f}, kit::ButtonGreen, nullptr,
                                   On(title, [](TitleManager& t) { t.CoinShopMove(); }));
    kit::Text("Plus", ObjectOf(plus), {0.0f, 0.0f}, {100.0f, 100.0f}, 56, kit::White, "+");
}

void SideButtons(GameObject& root, TitleManager* title) {
    GameObject* side = kit::Ui("SideButtons", root, {0.0f, 0.0f}, {kit::Width, kit::Height});
    ui::Button* achieve = kit::Button("AchieveButton", *side, {-345.0f, 500.0f}, SideSize, kit::ButtonBlue, "10600",
                                      On(title, [](TitleManager& t) { t.AchieveMove(); }));
    // The button is 320 by 120, so its corner is at 160, 60. A 90 by 50 mark centred on 125, 45
    // reaches 170, 70 and stands out by 10 both ways.
    title->achieveCheck = Mark("AchieveCheck", ObjectOf(achieve), {125.0f, 45.0f}, "10626");
    ui::Button* ranking = SceneButton("RankingButton", *side, {0.0f, 500.0f}, SideSize, kit::ButtonBlue, "10601", SceneName::Ranking);
    // The title keeps the button and its mark apart, so the mark can be switched without touching
    // the button.
    title->rankingButton = &ObjectOf(ranking);
    title->rankingFlag = Mark("RankingFlag", ObjectOf(ranking), {125.0f, 45.0f}, "10626");
    SceneButton("RecordButton", *side, {345.0f, 500.0f}, SideSize, kit::ButtonBlue, "10602", SceneName::Record);
    SceneButton("ShopButton", *side, {-345.0f, 360.0f}, SideSize, kit::ButtonBlue, "10603", SceneName::Shop);
    SceneButton("SettingButton", *side, {0.0f, 360.0f}, SideSize, kit::ButtonBlue, "9620", SceneName::Setting);
    ui::Button* help = kit::Button("HelpButton", *side, {345.0f, 360.0f}, SideSize, kit::ButtonBlue, "10604",
                                   On(title, [](TitleManager& t) { t.HelpCheck(); }));
    // Kept because TitleManager::SetOnlineUI shows this button only during a beta.
    title->helpButton = &ObjectOf(help);

    // The news list and the present box, and the account move's two dialogs.
    platform::Handle<GameObject> canvas(&root);
    ui::Button* news = kit::Button("NewsButton", *side, {-250.0f, 225.0f}, HalfSize, kit::ButtonGreen, "9900",
                                   On(title, [](TitleManager& t) {
                                       // The manager is looked up at the press, not captured:
                                       // Build assigns newsManager only after this function has
                                       // returned.
                                       if (NewsManager* m = t.newsManager.Get()) m->OpenNewsListDialog();
                                   }));
    (void)news;
    // This press needs the canvas, not the title, so it holds a handle to the canvas and does
    // nothing once that is gone.
    kit::Button("PresentButton", *side, {250.0f, 225.0f}, HalfSize, kit::ButtonGreen, "9901", [canvas] {
        if (GameObject* c = canvas.Get()) TitleContentScreens::OpenPresentBox(*c);
    });
    // Makes one press handler per dialog. The prefab name is captured as a bare pointer, so it
    // must outlive the button; both callers pass constants of AccountDialogPrefabs.
    const auto open = [canvas](const char* prefab) {
        return [canvas, prefab] {
            // An account belongs to a registered player: one who started offline registers first.
            if (SaveData::GenerateId().empty()) QM::User().Register();
            // The template is looked up on each press, after Build has registered the account
            // prefabs. If it is not found, or the canvas is gone, no dialog opens. Each successful
            // press makes a new instance under the canvas.
            const platform::Prefab* template_ = platform::Resources::LoadTemplate(prefab);
            if (canvas && template_) template_->Instantiate(&canvas->GetTransform());
        };
    };
    kit::Button("SaveDataButton", *side, {-250.0f, 110.0f}, HalfSize, kit::ButtonGrey, "10624", open(AccountDialogPrefabs::SaveDataDialog));
    kit::Button("ReceiveDataButton", *side, {250.0f, 110.0f}, HalfSize, kit::ButtonGrey, "10625",
                open(AccountDialogPrefabs::SaveDataReceptionDialog));
}

// The gate component sits on the panel it controls and is also handed that panel, the title and
// the parts made below. The caller stores the returned gate in the title, whose debug reset and
// samples reach it there.
BonusModeManager* BonusGate(GameObject& root, TitleManager* title) {
    GameObject* parent = kit::Panel("BonusButtonParent", root, {0.0f, -130.0f}, {900.0f, 250.0f}, PanelColor);
    auto* gate = parent->AddComponent<BonusModeManager>();
    gate->titleManager = title;
    gate->bonusButtonParent = parent;
    GameObject* picture = kit::Panel("BonusModeButton", *parent, {-230.0f, 0.0f}, {400.0f, 210.0f}, kit::White);
    picture->GetComponent<ui::Picture>()->SetSprite("BonusStage");
    kit::Caption("Caption", *picture, {0.0f, 0.0f}, {380.0f, 80.0f}, 44, kit::Ink, "9504");
    gate->bonusModeButton = picture->AddComponent<ui::Button>();
    // The picture and the play button start the same action, so a change to one press must be made
    // to both. The presses are tied to the gate, not to the title.
    gate->bonusModeButton->OnClick().AddListener(On(gate, [](BonusModeManager& g) { g.PlayBonusMode(); }));
    ui::Button* play = kit::Button("PlayButton", *parent, {220.0f, 0.0f}, {400.0f, 110.0f}, kit::ButtonGreen, "10606",
                                   On(gate, [](BonusModeManager& g) { g.PlayBonusMode(); }));
    gate->playButton = &ObjectOf(play);
    GameObject* timer = kit::Ui("TimerObje", *parent, {-230.0f, -75.0f}, {400.0f, 56.0f});
    gate->bonusStageTimeCountText = kit::Text("BonusStageTimeCountText", *timer, {0.0f, 0.0f}, {400.0f, 56.0f}, 36, kit::Ink);
    gate->timerObje = timer;
    // This block covers y 5 to 115 and the play button -55 to 55, so the two overlap if shown
    // together. The video button, at -105 to -15, overlaps the play button as well.
    GameObject* cool = kit::Ui("CoolTime", *parent, {220.0f, 60.0f}, {400.0f, 110.0f});
    kit::Caption("CoolTimeCaption", *cool, {0.0f, 25.0f}, {400.0f, 50.0f}, 30, kit::White, "10608");
    gate->coolTimeCountText = kit::Text("CoolTimeCountText", *cool, {0.0f, -25.0f}, {400.0f, 56.0f}, 40, kit::Gold);
    gate->coolTime = cool;
    ui::Button* video = kit::Button("VideoCheckButton", *parent, {220.0f, -60.0f}, {400.0f, 90.0f}, kit::ButtonBlue, "10607",
                                    On(gate, [](BonusModeManager& g) { g.BonusModeVideoShow(); }));
    gate->videoCheckButton = &ObjectOf(video);
    // The panel starts in its plain state, with picture and play button showing. The timer, the
    // waiting time and the video button stay hidden until something switches them on.
    timer->SetActive(false);
    cool->SetActive(false);
    ObjectOf(video).SetActive(false);
    return gate;
}

// Lays out parts that two methods drive later: LifeCheck writes the count and countdown and hides
// the countdown and refill button at full lives, while SetOnlineUI decides on the beta badge and
// the user page button. Nothing is hidden here, so the first calls of those methods settle what is
// seen.
void LifeDisplay(GameObject& root, TitleManager* title) {
    GameObject* life = kit::Panel("LifeDisplay", root, {0.0f, -420.0f}, {900.0f, 140.0f}, PanelColor);
    kit::Caption("LifeCaption", *life, {-360.0f, 0.0f}, {160.0f, 60.0f}, 36, kit::White, "10609");
    kit::Panel("LifeIcon", *life, {340.0f, 0.0f}, {110.0f, 110.0f}, kit::White)->GetComponent<ui::Picture>()->SetSprite("Life");
    title->lifeText = kit::Text("LifeText", *life, {-210.0f, 0.0f}, {140.0f, 70.0f}, 48, kit::Gold);
    title->lifeTimeText = kit::Text("LifeTimeText", *life, {-40.0f, 0.0f}, {180.0f, 60.0f}, 36, kit::White);
    ui::Button* refill = kit::Button("LifeRecoveryButton", *life, {100.0f, 0.0f}, {80.0f, 80.0f}, kit::ButtonGreen, nullptr,
                                     On(title, [](TitleManager& t) { t.LifeRecoveryDialogActive(); }));
    kit::Text("Plus", ObjectOf(refill), {0.0f, 0.0f}, {80.0f, 80.0f}, 48, kit::White, "+");
    title->lifeRecoveryButton = &ObjectOf(refill);
    GameObject* beta = kit::Panel("BetaIcon", *life, {210.0f, 0.0f}, {110.0f, 70.0f}, Red);
    // The badge's sign is a literal, not a text key, so it goes through Text where translated
    // labels go through Caption.
    kit::Text("Caption", *beta, {0.0f, 0.0f}, {110.0f, 70.0f}, 32, kit::White, "β");
    title->betaIcon = beta;
    ui::Button* userPage = SceneButton("UserPageButton", *life, {350.0f, 0.0f}, {180.0f, 100.0f}, kit::ButtonBlue, "10605",
                                       SceneName::OnlineRanking);
    title->userPageButton = &ObjectOf(userPage);
}

// The rows come from MenuColumn::OnlineRows, with the online button in row 0 and the other three
// in rows 1 to 3.
void Column(GameObject& root, TitleManager* title) {
    GameObject* column = kit::Ui("MenuColumn", root, {0.0f, 0.0f}, {kit::Width, kit::Height});
    auto* layout = column->AddComponent<MenuColumn>();
    ui::Button* online = kit::Button("OnlineButton", *column, {0.0f, MenuColumn::OnlineRows[0]}, ColumnSize, {0.85f, 0.35f, 0.20f, 1.0f},
                                     "174", On(title, [](TitleManager& t) { t.OnlineMatchingButton(); }));
    title->onlineButton = &ObjectOf(online);
    // Two owners know this button: the title, which shows or hides it after the server's answer,
    // and the layout, which holds it apart from the other three.
    layout->onlineButton = &ObjectOf(online);
    ui::Button* free = SceneButton("FreeBattleButton", *column, {0.0f, MenuColumn::OnlineRows[1]}, ColumnSize, kit::ButtonBlue, "7",
                                   SceneName::FreeBattle);
    ui::Button* board = kit::Button("BattleBoardButton", *column, {0.0f, MenuColumn::OnlineRows[2]}, ColumnSize, kit::ButtonBlue, "8",
                                    On(title, [](TitleManager& t) { t.BattleBoardMove(); }));
    ui::Button* racket = kit::Button("RacketSelectButton", *column, {0.0f, MenuColumn::OnlineRows[3]}, ColumnSize, kit::ButtonBlue,
                                     "31", On(title, [](TitleManager& t) { t.RacketSelectMove(); }));
    // Listed from top to bottom, in the order of rows 1 to 3; a new button needs its row and its
    // place here to match.
    layout->buttons = {&ObjectOf(free), &ObjectOf(board), &ObjectOf(racket)};
}

}  // namespace

// Returns null when there is no current host, and callers must test for it, as Sample does. Past
// that point BeginBuild and EndBuild must stay paired, so an early return added between them would
// leave the build open.
TitleManager* Build() {
    platform::Host* host = platform::Host::Current();
    if (!host) return nullptr;
    host->BeginBuild();
    // Created only when none exists yet, and before HeaderBar, which takes the user's icon from
    // it.
    if (!ModelInfomation::Instance()) PictureCatalogue::Create();
    GameObject* root = kit::Screen("TitleCanvas");
    // The manager must exist before the helpers run: they write into its fields and bind presses
    // to it.
    auto* title = root->AddComponent<TitleManager>();
    root->AddComponent<ChackUidReturn>();
    // The account buttons made by SideButtons load their dialogs by name when pressed, so the
    // names are registered here first.
    AccountDialogPrefabs::Register();
    GameObject::Create("AdReward", &root->GetTransform())->AddComponent<AdReward>();
    // TitleManager::OnlineCheck throws and logs an error if it finds no online manager, so one is
    // placed in the scene with the title.
    GameObject::Create("OnlineManager", &root->GetTransform())->AddComponent<OnlineManager>();

    HeaderBar(*root, title);
    // The title's name lies on the logo's plate.
    kit::Panel("LogoPlate", *root, {0.0f, 680.0f}, {900.0f, 220.0f}, kit::White)->GetComponent<ui::Picture>()->SetSprite("TitleLogo");
    // Drawn after the plate and on the same centre, so the name lies over the picture; its box is
    // 160 high inside the plate's 220.
    kit::Caption("Logo", *root, {0.0f, 680.0f}, {900.0f, 160.0f}, 110, kit::White, "9601");
    SideButtons(*root, title);
    title->bonusModeManager = BonusGate(*root, title);
    LifeDisplay(*root, title);
    Column(*root, title);

    // Dialogs come last so they draw over the screen.
    title->tutorialDialog = TitleDialogs::TutorialOffer(*root, title);
    // Built before the walkthrough because the walkthrough is handed this same login bonus
    // manager.
    LoginBonusManager* bonus = TitleDialogs::LoginBonus(*root, title);
    title->loginBonusManager = bonus;
    ButtonTutorialManager* walkthrough = TitleDialogs::Walkthrough(*root);
    walkthrough->loginBonusManager = bonus;
    title->buttonTutorialManager = walkthrough;
    title->helpCheck = TitleDialogs::Help(*root);
    title->rewardDialog = RateRewardDialog::Build(*root);
    title->lifeRecoveryDialog = LifeRecoveryDialog::Build(*root);
    title->secondRateDialog = ReviewPanel::Build(*root);
    // Either member may be null. The title takes them as they are, and the steps below test them
    // before use.
    const TitleServerDialogs::Visit server = TitleServerDialogs::Place(*root);
    title->generalController = server.general;
    title->incentiveManager = server.incentive;
    // The update prompt stands over everything; the promotion over the screen's own dialogs.
    if (server.general && server.general->marketInduction)
        OwnCanvas(server.general->marketInduction->GetGameObject(), kit::DialogSortingOrder + 50);
    // The two offsets set the order: with a base of 100, this dialog is drawn at 115 and the
    // update prompt at 150, so the prompt covers it when both are open.
    if (server.incentive) OwnCanvas(server.incentive->GetGameObject(), kit::DialogSortingOrder + 15);
    const TitleContentScreens::Visit content = TitleContentScreens::Place(*root);
    title->newsManager = content.news;
    // The walkthrough shares the title's news manager, which exists only now, so this link is made
    // well after the walkthrough was built.
    walkthrough->newsManager = content.news;
    if (content.notification) content.notification->NewsSet();
    title->exitDialog = TitleDialogs::Exit(*root);
    TitleDialogs::DebugPanel(*root, title);
    // Closes the build only after all the manager's parts are assigned; new parts belong above
    // this line.
    host->EndBuild();
    return title;
}

}  // namespace TitleScene
