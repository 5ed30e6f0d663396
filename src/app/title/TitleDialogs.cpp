/*
 * Builds the title screen's dialogs, walkthrough and debug panel as scene objects under the given
 * screen. The builders fill the reference fields of the component that will run the piece and wire
 * the buttons to its methods, so the behaviour itself stays in those components. What a builder
 * returns, a root object or a manager, is the caller's way to open or start the piece later.
 * Object names matter where a part is looked up again by name, as in the tiles and the help
 * buttons.
 */
#include "app/title/TitleDialogs.h"

#include <string>

#include "app/LoginBonusManager.h"
#include "app/TitleManager.h"
#include "app/menus/MenuScreenKit.h"
#include "app/title/ButtonTutorialManager.h"
#include "app/title/HelpCheck.h"
#include "app/title/LoginBonusIcon.h"
#include "data/Localization.h"
#include "data/TextFormat.h"
#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "services/support/ExitDialog.h"

namespace TitleDialogs {
namespace {

using platform::GameObject;
using platform::Vector2;
namespace kit = MenuScreenKit;
namespace ui = platform::ui;

constexpr Vector2 TileSize{200.0f, 250.0f};

// The press captures a handle instead of the reference, so the dialog is looked up when the button
// is pressed, not when it is built.
void CloseButton(GameObject& frame, GameObject& dialog, Vector2 at) {
    platform::Handle<GameObject> target(&dialog);
    kit::Button("CloseButton", frame, at, {320.0f, 100.0f}, kit::ButtonGrey, "9633", [target] { kit::CloseDialog(target.Get()); });
}

// One day tile: its three looks behind the day and the amount.
LoginBonusIcon* Tile(const char* name, GameObject& parent, Vector2 at, int day) {
    // The looks and the coin parent take their names from LoginBonusIcon's constants, because
    // Rebind finds them by those names.
    GameObject* o = kit::Ui(name, parent, at, TileSize);
    auto* tile = o->AddComponent<LoginBonusIcon>();
    // Each look of the tile is its own card of art: still to come, today's, received.
    kit::Panel(LoginBonusIcon::NextName, *o, {0.0f, 0.0f}, TileSize, kit::White)->GetComponent<ui::Picture>()->SetSprite("LoginBonusTile_Next");
    GameObject* today = kit::Panel(LoginBonusIcon::TodayName, *o, {0.0f, 0.0f}, TileSize, kit::White);
    today->GetComponent<ui::Picture>()->SetSprite("LoginBonusTile_Today");
    kit::Caption("TodayCaption", *today, {0.0f, -95.0f}, {TileSize.x, 40.0f}, 28, kit::Ink, "10616");
    GameObject* received = kit::Panel(LoginBonusIcon::ReceivedName, *o, {0.0f, 0.0f}, TileSize, kit::White);
    received->GetComponent<ui::Picture>()->SetSprite("LoginBonusTile_Received");
    kit::Caption("ReceivedCaption", *received, {0.0f, -95.0f}, {TileSize.x, 40.0f}, 24, kit::White, "10615");
    // Day 0 is used for the template tile, whose day label stays empty.
    kit::Text("DayText", *o, {0.0f, 95.0f}, {TileSize.x, 44.0f}, 30, kit::Ink,
              day > 0 ? TextFormat::Format(Localization::GetText("10614"), day) : std::string());
    // The two children below are named by hand and must keep matching the paths "Coin/GiftImage"
    // and "Coin/NumText" that Rebind looks up.
    GameObject* coin = kit::Ui(LoginBonusIcon::CoinParentName, *o, {0.0f, 0.0f}, {TileSize.x, 140.0f});
    kit::Panel("GiftImage", *coin, {0.0f, 25.0f}, {80.0f, 80.0f}, kit::White)->GetComponent<ui::Picture>()->SetSprite("Diamond");
    kit::Text("NumText", *coin, {0.0f, -40.0f}, {TileSize.x, 44.0f}, 34, kit::Ink);
    // Rebind comes after all the parts are created, since it searches for them now, and before
    // SetLook, which works through the references it fills.
    tile->Rebind();
    tile->SetLook(LoginBonusIcon::Look::Next);
    return tile;
}

}  // namespace

// Both answers go straight to the TitleManager; the buttons do nothing to the dialog themselves,
// and the returned root is the caller's hold on it.
GameObject* TutorialOffer(GameObject& screen, TitleManager* title) {
    kit::Dialog d = kit::MakeDialog("TutorialDialog", screen, {880.0f, 640.0f}, "9605");
    d.message = kit::Text("Message", *d.frame, {0.0f, 60.0f}, {780.0f, 240.0f}, 38, kit::Ink);
    Localization::SetLocalizationText("10610", d.message);
    kit::Button("TutorialStartButton", *d.frame, {190.0f, -200.0f}, {340.0f, 110.0f}, kit::ButtonBlue, "10611",
                On(title, [](TitleManager& t) { t.TutorialStart(); }));
    kit::Button("TutorialSkipButton", *d.frame, {-190.0f, -200.0f}, {340.0f, 110.0f}, kit::ButtonGrey, "10612",
                On(title, [](TitleManager& t) { t.TutorialSkip(); }));
    return d.root;
}

LoginBonusManager* LoginBonus(GameObject& screen, TitleManager* title) {
    kit::Dialog d = kit::MakeDialog("LoginBonusDialog", screen, {980.0f, 1120.0f}, "10613");
    // The manager lives beside the dialog, so it counts and pays while the dialog is hidden.
    GameObject* holder = GameObject::Create("LoginBonusManager", &screen.GetTransform());
    auto* manager = holder->AddComponent<LoginBonusManager>();
    manager->titleManager = title;
    manager->loginBonusDialog = d.root;
    manager->giftSpriteList = {"Diamond"};
    GameObject* grid = kit::Ui("Tiles", *d.frame, {0.0f, 110.0f}, {940.0f, 560.0f});
    manager->loginBonusIconOriginal = Tile("LoginBonusIconOriginal", *grid, {0.0f, 0.0f}, 0);
    // The template shares the grid with the real tiles and sits at its centre, so it has to be
    // hidden.
    manager->loginBonusIconOriginal->GetGameObject().SetActive(false);
    // Four tiles go on top and the rest below, 230 apart, which leaves gaps of 30 between tiles
    // 200 wide. The top row runs from -345 to 345; in the bottom row i = 4, 5 and 6 give -230, 0
    // and 230, a centred row of three.
    for (int i = 0; i < LoginBonusManager::CycleDays; ++i) {
        const bool top = i < 4;
        const float x = top ? -345.0f + 230.0f * static_cast<float>(i) : -230.0f + 230.0f * static_cast<float>(i - 4);
        LoginBonusIcon* tile = Tile(("LoginBonusIcon" + std::to_string(i + 1)).c_str(), *grid, {x, top ? 140.0f : -140.0f}, i + 1);
        // Day i + 1 shows the amount at index i, so CycleAmounts must hold at least CycleDays
        // entries.
        if (ui::Label* l = tile->numText.Get())
            l->SetText(std::to_string(LoginBonusManager::CycleAmounts()[static_cast<std::size_t>(i)]));
        // Tiles are added in day order, so index 0 of the array is day 1.
        manager->loginBonusIconArray.emplace_back(tile);
    }
    // The doubling badge with the video offer's button.
    GameObject* twice = kit::Panel("LoginBonusTwiceIcon", *d.frame, {0.0f, -250.0f}, {620.0f, 110.0f}, kit::ButtonGreen);
    manager->loginBonusTwiceIcon = twice;

    // Sorting orders are offsets from kit::DialogSortingOrder: the debug panel has -1, the
    // walkthrough 5, this hint 10, the reward 20 and the exit dialog 30. A higher one is drawn
    // over a lower one, so a new dialog needs a value that fits this stack.
    kit::Dialog hint = kit::MakeDialog("HintAdMobDialog", screen, {860.0f, 620.0f}, "10617", kit::DialogSortingOrder + 10);
    hint.message = kit::Text("Message", *hint.frame, {0.0f, 50.0f}, {760.0f, 220.0f}, 36, kit::Ink);
    Localization::SetLocalizationText("10618", hint.message);
    GameObject* videoIcon = kit::Panel("RewardVideoIcon", *hint.frame, {-280.0f, -200.0f}, {80.0f, 80.0f}, kit::White);
    manager->rewardVideoIconImage = videoIcon->GetComponent<ui::Picture>();
    manager->rewardVideoIconSprite = "VideoIcon";
    kit::Button("VideoButton", *hint.frame, {80.0f, -200.0f}, {420.0f, 110.0f}, kit::ButtonBlue, "10619",
                On(manager, [](LoginBonusManager& m) { m.VideoShow(); }));
    manager->hintAdMobDialog = hint.root;
    // The badge's button opens the hint through this handle, so a press after the hint is gone
    // does nothing.
    platform::Handle<GameObject> hintRoot(hint.root);
    kit::Button("TwiceButton", *twice, {0.0f, 0.0f}, {620.0f, 110.0f}, kit::ButtonGreen, "10617", [hintRoot] {
        if (GameObject* h = hintRoot.Get()) h->SetActive(true);
    });
    // Closing goes through the manager instead of the CloseButton helper, so CloseLoginBonus runs
    // on this press.
    kit::Button("CloseLoginBonusButton", *d.frame, {0.0f, -440.0f}, {340.0f, 100.0f}, kit::ButtonGrey, "9633",
                On(manager, [](LoginBonusManager& m) { m.CloseLoginBonus(); }));

    kit::Dialog reward = kit::MakeDialog("RewardGetDialog", screen, {760.0f, 560.0f}, "10620", kit::DialogSortingOrder + 20);
    GameObject* rewardIcon = kit::Panel("RewardIcon", *reward.frame, {-120.0f, 30.0f}, {100.0f, 100.0f}, kit::White);
    manager->rewardIconImage = rewardIcon->GetComponent<ui::Picture>();
    manager->rewardIconSprite = "Diamond";
    manager->rewardGetNumText = kit::Text("RewardGetNumText", *reward.frame, {80.0f, 30.0f}, {260.0f, 80.0f}, 56, kit::Ink);
    CloseButton(*reward.frame, *reward.root, {0.0f, -180.0f});
    // The manager gets the dialog's root along with its icon and amount label, so it can fill them
    // in before showing it.
    manager->rewardGetDialog = reward.root;
    return manager;
}

// The walkthrough comes back hidden and idle; its cover and text appear once
// ButtonTutorialManager::Initialize reaches SetUI.
ButtonTutorialManager* Walkthrough(GameObject& screen) {
    GameObject* root = GameObject::Create("ButtonTutorial", &screen.GetTransform());
    root->AddComponent<ui::Canvas>()->SetSortingOrder(kit::DialogSortingOrder + 5);
    root->AddComponent<ui::RectTransform>()->SetStretch(true);
    root->AddComponent<kit::PortraitFit>();
    auto* manager = root->AddComponent<ButtonTutorialManager>();
    // The cover: a frame round the button with the dark filter everywhere else, drawn as four
    // bands around a hole the size of a column button.
    GameObject* cover = kit::Ui("ButtonCoverImage", *root, {0.0f, -636.0f}, {680.0f, 84.0f});
    // The bands are twice the layout's size so that they still reach past the screen's edges when
    // SetUI moves the cover, down to -870 at the lowest step.
    const float w = kit::Width * 2.0f;
    const float h = kit::Height * 2.0f;
    // The hole is 680 by 84, so its edges lie 340 and 42 from the centre. A band's centre is
    // placed half its own size beyond an edge: this one starts at 42 + h/2 - h/2 = 42.
    kit::Panel("Above", *cover, {0.0f, 42.0f + h * 0.5f}, {w, h}, kit::FilterColor);
    kit::Panel("Below", *cover, {0.0f, -42.0f - h * 0.5f}, {w, h}, kit::FilterColor);
    // The side bands are just as high as the hole, so they meet the upper and lower bands without
    // overlapping them, which would lay the filter twice over the same area.
    kit::Panel("Left", *cover, {-340.0f - w * 0.5f, 0.0f}, {w, 84.0f}, kit::FilterColor);
    kit::Panel("Right", *cover, {340.0f + w * 0.5f, 0.0f}, {w, 84.0f}, kit::FilterColor);
    GameObject* text = kit::Panel("TextParent", *root, {0.0f, -180.0f}, {900.0f, 420.0f}, kit::RowColor);
    manager->titleText = kit::Text("TitleText", *text, {0.0f, 140.0f}, {840.0f, 70.0f}, 46, kit::Ink);
    manager->messageText = kit::Text("MessageText", *text, {0.0f, 10.0f}, {840.0f, 170.0f}, 34, kit::Ink);
    kit::Button("NextButton", *text, {0.0f, -140.0f}, {320.0f, 100.0f}, kit::ButtonBlue, "10623",
                On(manager, [](ButtonTutorialManager& m) { m.NextButton(); }));
    // The manager moves this one object; the four bands are its children and travel with it, which
    // keeps the hole in shape.
    manager->buttonCoverImage = cover;
    manager->textParent = text;
    cover->SetActive(false);
    text->SetActive(false);
    return manager;
}

// The dialog gets no fixed caption because HelpCheck::SetText writes the title of the current page
// into DialogTitle.
HelpCheck* Help(GameObject& screen) {
    kit::Dialog d = kit::MakeDialog("HelpDialog", screen, {920.0f, 1000.0f}, nullptr);
    // HelpCheck must sit on the dialog's root, since HelpStart opens the dialog by activating the
    // object that carries it.
    auto* help = d.root->AddComponent<HelpCheck>();
    help->dialogTitle = kit::Text("DialogTitle", *d.frame, {0.0f, 410.0f}, {840.0f, 80.0f}, 46, kit::Ink);
    help->desText = kit::Text("DesText", *d.frame, {0.0f, 80.0f}, {840.0f, 520.0f}, 34, kit::Ink);
    help->helpCountText = kit::Text("HelpCountText", *d.frame, {0.0f, -280.0f}, {200.0f, 60.0f}, 38, kit::Ink);
    kit::Button("PreviousButton", *d.frame, {-300.0f, -280.0f}, {160.0f, 100.0f}, kit::ButtonBlue, nullptr,
                On(help, [](HelpCheck& h) { h.HelpChange(false); }));
    // The result of Find is used unchecked, so the button must already have been created in this
    // frame under exactly this name; the same holds for NextButton below.
    kit::Text("Arrow", d.frame->GetTransform().Find("PreviousButton")->GetGameObject(), {0.0f, 0.0f}, {160.0f, 100.0f}, 48,
              kit::White, "<");
    kit::Button("NextButton", *d.frame, {300.0f, -280.0f}, {160.0f, 100.0f}, kit::ButtonBlue, nullptr,
                On(help, [](HelpCheck& h) { h.HelpChange(true); }));
    kit::Text("Arrow", d.frame->GetTransform().Find("NextButton")->GetGameObject(), {0.0f, 0.0f}, {160.0f, 100.0f}, 48,
              kit::White, ">");
    CloseButton(*d.frame, *d.root, {0.0f, -420.0f});
    return help;
}

GameObject* Exit(GameObject& screen) {
    kit::Dialog d = kit::MakeDialog("ExitDialog", screen, {880.0f, 720.0f}, "10621", kit::DialogSortingOrder + 30);
    auto* exit = d.root->AddComponent<ExitDialog>();
    ui::Button* link = kit::Button("UrlButton", *d.frame, {0.0f, 60.0f}, {760.0f, 150.0f}, kit::ButtonGreen, nullptr,
                                   On(exit, [](ExitDialog& e) { e.UrlButtonOpen(); }));
    // ExitDialog gets the button's object, so hiding it also hides the ButtonText label created
    // under it.
    exit->urlButton = &link->GetGameObject();
    exit->buttonText = kit::Text("ButtonText", link->GetGameObject(), {0.0f, 0.0f}, {740.0f, 140.0f}, 34, kit::White);
    ui::Button* quit = kit::Button("QuitButton", *d.frame, {190.0f, -240.0f}, {320.0f, 110.0f}, kit::ButtonBlue, "10622",
                                   On(exit, [](ExitDialog& e) { e.GameEscape(); }));
    // Staying closes the dialog directly and does not involve ExitDialog, unlike the other two
    // buttons.
    platform::Handle<GameObject> root(d.root);
    ui::Button* stay = kit::Button("StayButton", *d.frame, {-190.0f, -240.0f}, {320.0f, 110.0f}, kit::ButtonGrey, "9627",
                                   [root] { kit::CloseDialog(root.Get()); });
    // Right and left follow the positions above: quit at x = 190, stay at x = -190.
    exit->rightButton = &quit->GetGameObject();
    exit->leftButton = &stay->GetGameObject();
    // The link starts hidden; ExitDialog can show it through urlButton.
    link->GetGameObject().SetActive(false);
    return d.root;
}

// The title must not be null, because its fields are written here directly.
void DebugPanel(GameObject& screen, TitleManager* title) {
    GameObject* panel = kit::Ui("DebugParent", screen, {0.0f, 0.0f}, {kit::Width, kit::Height});
    panel->AddComponent<ui::Canvas>()->SetSortingOrder(kit::DialogSortingOrder - 1);
    panel->AddComponent<kit::PortraitFit>();
    title->debugParent = panel;
    // The toggle hangs on the outer panel, not on DebugInner, so it stays on screen when the inner
    // panel alone is hidden.
    ui::Button* toggle = kit::Button("DebugActiveChangeButton", *panel, {430.0f, 760.0f}, {180.0f, 70.0f}, kit::ButtonGrey, "10627",
                                     On(title, [](TitleManager& t) { t.DebugActiveChange(); }));
    title->debugActiveChangeButton = &toggle->GetGameObject();
    GameObject* inner = kit::Panel("DebugInner", *panel, {0.0f, 100.0f}, {1000.0f, 1100.0f}, {0.0f, 0.0f, 0.0f, 0.8f});
    title->debugInner = inner;
    title->nowExp = kit::Text("NowExp", *inner, {0.0f, 500.0f}, {900.0f, 60.0f}, 32, kit::White);
    // The name serves as both object name and caption. A null action marks a row whose method is
    // chosen by name in the loop below.
    struct Row {
        const char* name;
        void (TitleManager::*action)();
    };
    const Row rows[] = {
        {"CoinAdd", &TitleManager::CoinAdd},
        {"DiamondAdd", &TitleManager::DiamondAdd},
        {"CoinReset", &TitleManager::CoinReset},
        {"DiamondReset", &TitleManager::DiamondReset},
        {"GameReset", &TitleManager::GameReset},
        {"DebugModeChange", &TitleManager::DebugModeChange},
        {"AllRacketOpen", &TitleManager::AllRacketOpen},
        {"AllRacketReset", &TitleManager::AllRacketReset},
        {"UserLevelUp", &TitleManager::UserLevelUp},
        {"UserLevelDown", &TitleManager::UserLevelDown},
        {"UserExpUp", &TitleManager::UserExpUp},
        {"OnlineBattleDataReset", &TitleManager::OnlineBattleDataReset},
        {"DebugOnlineLifeRecovery", &TitleManager::DebugOnlineLifeRecovery},
        {"DebugUseLife", &TitleManager::DebugUseLife},
        {"DebugAdReward", &TitleManager::DebugAdReward},
        {"DebugResetNewsButton", &TitleManager::DebugResetNewsButton},
        {"BonusTimeReset", nullptr},
        {"DebugLogin", nullptr},
    };
    int index = 0;
    for (const Row& row : rows) {
        // Rows fill two columns from left to right: even indices go left, odd ones right, and
        // index / 2 is the line. Index 5 lands at x = 245, y = 420 - 200 = 220; the last of the 18
        // rows, index 17, lands at y = -380, still inside the panel of height 1100.
        const float x = index % 2 == 0 ? -245.0f : 245.0f;
        const float y = 420.0f - 100.0f * static_cast<float>(index / 2);
        std::function<void()> press;
        if (row.action) {
            // The member pointer is copied into the lambda because the rows array is gone by the
            // time a button is pressed.
            press = On(title, [action = row.action](TitleManager& t) { (t.*action)(); });
        } else if (std::string(row.name) == "BonusTimeReset") {
            press = On(title, [](TitleManager& t) { t.DebugBonusTimeReset(); });
        } else {
            // Any other row with a null action ends up here, so a new one needs its own branch
            // before this.
            press = On(title, [](TitleManager& t) { t.DebugLogin(); });
        }
        ui::Button* b = kit::Button(row.name, *inner, {x, y}, {470.0f, 80.0f}, kit::ButtonBlue, nullptr, std::move(press));
        // The caption is the raw row name, not a localized text.
        kit::Text("Caption", b->GetGameObject(), {0.0f, 0.0f}, {470.0f, 80.0f}, 30, kit::White, row.name);
        ++index;
    }
}

}  // namespace TitleDialogs
