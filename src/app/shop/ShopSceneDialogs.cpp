/*
 * Builds the shop's dialogs under the scene root and stores their parts in the fields of the
 * gacha, daily sale and coin shop managers, which fill in the texts and pictures later. Each
 * button is bound to a method of its manager or of a component in the dialog, so presses go back
 * to the object that holds the labels. The single and the eleven-fold gacha results share one
 * dialog as two displays, both hidden at first. WatchDialogs belongs after the others: it hands
 * the finished dialogs to the ParticleController.
 */
#include <array>
#include <memory>
#include <string>

#include "app/menus/MenuScreenKit.h"
#include "app/rackets/RacketDetails.h"
#include "app/rackets/RacketStatusCheck.h"
#include "app/shop/CoinShopManager.h"
#include "app/shop/DailySaleManager.h"
#include "app/shop/GachaManager.h"
#include "app/shop/ShopSceneParts.h"
#include "data/DialogOpenClose.h"
#include "data/ParticleController.h"
#include "platform/Animator.h"
#include "platform/Transform.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"

namespace ShopSceneParts {
namespace {

using platform::GameObject;
using platform::Handle;
using platform::Vector2;
namespace kit = MenuScreenKit;
namespace ui = platform::ui;

// Indexed by rarity, 0 to 2, for the bands as well as for the glows of the eleven slots. Both
// loops take their count from a list of three fields, so a new rarity needs a colour here and a
// field in each.
constexpr std::array<platform::Color, 3> RarityColors{{{0.80f, 0.84f, 0.90f, 1.0f},
                                                      {0.78f, 0.70f, 0.95f, 1.0f},
                                                      {0.98f, 0.86f, 0.50f, 1.0f}}};
constexpr platform::Color DiamondBlue{0.55f, 0.85f, 1.0f, 1.0f};

// OK and cancel at the foot of a dialog's frame.
void OkCancel(GameObject& frame, float y, const char* okKey, std::function<void()> ok, std::function<void()> cancel,
              ui::Label** okCaption = nullptr) {
    // OK is on the right and cancel on the left, 320 wide at x 190 and -190, which leaves a gap of
    // 60 between them.
    ui::Button* b = kit::Button("OkButton", frame, {190.0f, y}, {320.0f, 110.0f}, kit::ButtonBlue, okKey, std::move(ok));
    // For a caption written at run time: the caller passes a null okKey and gets this label back.
    // Passing both a key and okCaption would put two captions on top of each other.
    if (okCaption) *okCaption = kit::Text("Caption", b->GetGameObject(), {0.0f, 0.0f}, {320.0f, 110.0f}, 44, kit::White);
    kit::Button("CancelButton", frame, {-190.0f, y}, {320.0f, 110.0f}, kit::ButtonGrey, "10010", std::move(cancel));
}

// A diamond price: its caption and the number the game writes.
ui::Label* DiamondPrice(GameObject& frame, float y) {
    // The caption covers x -240 to 0 and the number 0 to 240, so they meet at the middle of the
    // frame.
    kit::Caption("DiamondCaption", frame, {-120.0f, y}, {240.0f, 60.0f}, 34, {0.2f, 0.45f, 0.7f, 1.0f}, "9701");
    return kit::Text("UseDiamondText", frame, {120.0f, y}, {240.0f, 60.0f}, 44, kit::Ink);
}

// The objects shown for each rarity of a result: a coloured band behind its pictures.
void RarityBands(GameObject& parent, Vector2 at, Vector2 size, GachaResultBase& result) {
    // Pointers to the three lists let the loop use the rarity as an index. The parameter is the
    // shared base type, so both kinds of result can be filled the same way.
    std::array<std::vector<Handle<GameObject>>*, 3> lists{&result.rarityObjes0, &result.rarityObjes1, &result.rarityObjes2};
    for (std::size_t i = 0; i < lists.size(); ++i) {
        GameObject* band = kit::Panel(("Rarity" + std::to_string(i)).c_str(), parent, at, size, RarityColors[i]);
        band->GetComponent<ui::Picture>()->SetRaycastTarget(false);
        // All three bands lie on the same spot, so they start hidden and only the one for the
        // drawn rarity is meant to be seen. Call this before adding the pictures, as later
        // siblings draw on top.
        band->SetActive(false);
        lists[i]->emplace_back(band);
    }
}

// Both displays get their own pair of buttons, but these call the same manager methods;
// CloseResult and GachaOneMorePlay therefore have to work for either kind of result.
void ResultButtons(GameObject& parent, float y, GachaManager& gacha, GachaResultBase& result) {
    result.closeButton = kit::Button("CloseButton", parent, {-190.0f, y}, {320.0f, 110.0f}, kit::ButtonGrey, "9633",
                                     On(&gacha, [](GachaManager& g) { g.CloseResult(); }));
    result.oneMorePlayButton = kit::Button("OneMorePlayButton", parent, {190.0f, y}, {320.0f, 110.0f}, kit::ButtonGreen, "10013",
                                           On(&gacha, [](GachaManager& g) { g.GachaOneMorePlay(); }));
}

void SingleResult(GameObject& frame, GachaManager& gacha, RacketDetails* details) {
    GameObject* display = kit::Ui("GachaPlayAnimation", frame, {0.0f, 0.0f}, {900.0f, 1300.0f});
    auto* result = display->AddComponent<GachaPlayAnimation>();
    // The animator sits on the same object as the result component, here and in the eleven-fold
    // display, and is inactive with it until the display is switched on.
    display->AddComponent<platform::Animator>();
    RarityBands(*display, {0.0f, 200.0f}, {560.0f, 560.0f}, *result);
    // 480 square over a band of 560, so the rarity colour shows as a rim 40 wide.
    result->resultRacketIcon = kit::Panel("ResultRacketIcon", *display, {0.0f, 200.0f}, {480.0f, 480.0f}, kit::White)
                                   ->GetComponent<ui::Picture>();
    auto* check = display->AddComponent<RacketStatusCheck>();
    check->racketDetailsDialog = details;
    result->racketStatusCheck = check;
    // The button belongs to the display, so it calls the check component directly, without going
    // through the manager.
    kit::Button("DetailsButton", *display, {0.0f, -190.0f}, {260.0f, 70.0f}, kit::ButtonBlue, "9718",
                On(check, [](RacketStatusCheck& c) { c.RacketStatusCheckAction(); }));
    ResultButtons(*display, -480.0f, gacha, *result);
    display->SetActive(false);
    gacha.gachaPlayAnimation = result;
    // The manager holds the same picture twice, here and through gachaPlayAnimation; it is one
    // object, so a sprite set through either shows in both.
    gacha.getRacketIcon = result->resultRacketIcon;
}

// Builds eleven slots whose parts go into parallel lists: index k in rarityEffects,
// resultRacketIcons and racketStatusCheck means slot k. Keep one entry per slot in each list, or a
// press would show details for another racket.
void ElevenResult(GameObject& frame, GachaManager& gacha, RacketDetails* details) {
    GameObject* display = kit::Ui("ElevenGachaPlayAnimation", frame, {0.0f, 0.0f}, {900.0f, 1300.0f});
    auto* result = display->AddComponent<ElevenGachaPlayAnimation>();
    display->AddComponent<platform::Animator>();
    // Here the band is only a strip above the slots, y 540 to 580 against 525 for the top of the
    // first row, since each slot has its own glow.
    RarityBands(*display, {0.0f, 560.0f}, {860.0f, 40.0f}, *result);
    ElevenRacketEffectSet effects;
    for (int k = 0; k < 11; ++k) {
        // Four slots to a row, 220 apart across and 250 down. Slot 0 is at (-330, 410), slot 5 at
        // (-110, 160) and slot 10, the last, at (110, -90), so the third row holds three.
        const Vector2 at{-330.0f + 220.0f * static_cast<float>(k % 4), 410.0f - 250.0f * static_cast<float>(k / 4)};
        GameObject* slot = kit::Ui(("Slot" + std::to_string(k)).c_str(), *display, at, {200.0f, 230.0f});
        EffeSet set;
        // The three glows are separate fields, so their addresses go into an array to be filled by
        // rarity.
        std::array<Handle<GameObject>*, 3> particles{&set.rarityParticle0, &set.rarityParticle1, &set.rarityParticle2};
        for (std::size_t r = 0; r < particles.size(); ++r) {
            GameObject* glow = kit::Panel(("RarityEffect" + std::to_string(r)).c_str(), *slot, {0.0f, 10.0f}, {200.0f, 200.0f},
                                          RarityColors[r]);
            glow->GetComponent<ui::Picture>()->SetRaycastTarget(false);
            glow->SetActive(false);
            *particles[r] = glow;
        }
        // push_back copies the set, so it has to come after the glows are assigned; later changes
        // to the local would not reach the list.
        effects.rarityEffects.push_back(set);
        // Added after the glows and 30 smaller, so a glow shows 15 wide around the picture.
        GameObject* icon = kit::Panel("ResultRacketIcon", *slot, {0.0f, 10.0f}, {170.0f, 170.0f}, kit::White);
        result->resultRacketIcons.emplace_back(icon->GetComponent<ui::Picture>());
        auto* check = slot->AddComponent<RacketStatusCheck>();
        check->racketDetailsDialog = details;
        result->racketStatusCheck.emplace_back(check);
        // The picture itself is the button here. Each slot has its own check, so the press
        // concerns that slot's racket, while all of them open the same details dialog.
        icon->AddComponent<ui::Button>()->OnClick().AddListener(On(check, [](RacketStatusCheck& c) { c.RacketStatusCheckAction(); }));
    }
    // Also a copy, so it waits until all eleven slots are in. The list ends up with a single set
    // that covers the whole display.
    result->elevenRacketEffectSets.push_back(effects);
    ResultButtons(*display, -480.0f, gacha, *result);
    display->SetActive(false);
    gacha.elevenGachaPlayAnimation = result;
}

// Expects a bare object and adds its RectTransform. The hidden original and the prefab both use
// it, so rows look the same whichever way they are made.
void PercentRow(GameObject& row) {
    row.AddComponent<ui::RectTransform>()->SetSizeDelta({760.0f, 64.0f});
    auto* node = row.AddComponent<GachaPercentNode>();
    node->nameText = kit::Text("NameText", row, {-120.0f, 0.0f}, {500.0f, 60.0f}, 30, kit::Ink);
    node->percentText = kit::Text("PercentText", row, {270.0f, 0.0f}, {220.0f, 60.0f}, 30, kit::Ink);
}

}  // namespace

// Opening starts elsewhere; the confirm dialog built here leads on to GachaStart or
// GachaConfirmClose. The manager must outlive the dialogs' use, as their buttons are bound to it.
void GachaDialogs(GameObject& root, GachaManager& gacha, RacketDetails* details) {
    kit::Dialog confirm = kit::MakeDialog("GachaConfirmDialog", root, {860.0f, 720.0f}, "10012");
    gacha.gachaConfirmDialog = confirm.root;
    gacha.confirmGachaNameText = kit::Text("ConfirmGachaNameText", *confirm.frame, {0.0f, 170.0f}, {780.0f, 70.0f}, 44, kit::Ink);
    gacha.confirmTurnCountText = kit::Text("ConfirmTurnCountText", *confirm.frame, {0.0f, 80.0f}, {780.0f, 70.0f}, 44, kit::Ink);
    gacha.confirmUseDiamondText = DiamondPrice(*confirm.frame, -10.0f);
    OkCancel(*confirm.frame, -230.0f, "10011", On(&gacha, [](GachaManager& g) { g.GachaStart(); }),
             On(&gacha, [](GachaManager& g) { g.GachaConfirmClose(); }));

    // Built with no message text, since the label is kept so the manager can write it. The sale
    // and coin shop dialogs for the same case follow this pattern.
    kit::Dialog lack = kit::MessageDialog("GachaNotEnoughDialog", root, "10019", nullptr, "9633", {});
    gacha.notEnoughDialog = lack.root;
    gacha.notEnoughText = lack.message;

    kit::Dialog play = kit::MakeDialog("GachaPlayDialog", root, {960.0f, 1400.0f}, "10014");
    gacha.gachaPlayDialog = play.root;
    // Both displays go into the same frame, one over the other, so only one of them should be
    // active at a time.
    SingleResult(*play.frame, gacha, details);
    ElevenResult(*play.frame, gacha, details);

    kit::Dialog help = kit::MakeDialog("GachaHelpDialog", root, {900.0f, 1400.0f}, "10005");
    gacha.gachaHelpDialog = help.root;
    GameObject* list = kit::Panel("PercentScroll", *help.frame, {0.0f, 10.0f}, {800.0f, 1060.0f}, kit::White);
    auto* scroll = list->AddComponent<ui::ScrollView>();
    scroll->SetHorizontal(false);
    scroll->SetMovement(ui::ScrollView::MovementType::Clamped);
    // y 530 is half the list's height of 1060, which with the pivot on the top edge puts the first
    // row at the top. The height starts at 0 and has to be set to fit the rows, or there is
    // nothing to scroll.
    GameObject* content = kit::Ui("Content", *list, {0.0f, 530.0f}, {800.0f, 0.0f});
    content->GetComponent<ui::RectTransform>()->SetPivot({0.5f, 1.0f});
    scroll->SetContent(content->GetComponent<ui::RectTransform>());
    scroll->SetViewport(list->GetComponent<ui::RectTransform>());
    gacha.percentScrollRect = scroll;
    GameObject* original = GameObject::Create("PercentNode", &content->GetTransform());
    PercentRow(*original);
    // Inactive, so the row without data doesn't show in the list.
    original->SetActive(false);
    gacha.percentNodeOriginal = original->GetComponent<GachaPercentNode>();
    // Captures nothing, unlike the prefabs for the sale nodes and coin tiles, because a row has no
    // buttons and needs no manager.
    gacha.percentNodePrefab = std::make_shared<platform::Prefab>("PercentNode", [](GameObject& row) { PercentRow(row); });
    kit::Button("CloseButton", *help.frame, {0.0f, -610.0f}, {320.0f, 110.0f}, kit::ButtonGrey, "9633",
                On(&gacha, [](GachaManager& g) { g.CloseHelp(); }));
}

void DailySaleDialogs(GameObject& root, DailySaleManager& daily) {
    // No title key: the title is a label of its own below, so it can change with the item on
    // offer.
    kit::Dialog confirm = kit::MakeDialog("DailyPurchaseConfirmDialog", root, {860.0f, 820.0f}, nullptr);
    daily.dailyPurchaseConfirmDialog = confirm.root;
    daily.confirmTitleText = kit::Text("ConfirmTitleText", *confirm.frame, {0.0f, 340.0f}, {800.0f, 70.0f}, 44, kit::Ink);
    daily.confirmItemImage = kit::Panel("ConfirmItemImage", *confirm.frame, {0.0f, 150.0f}, {240.0f, 240.0f}, kit::White)
                                 ->GetComponent<ui::Picture>();
    daily.confirmGetNumText = kit::Text("ConfirmGetNumText", *confirm.frame, {0.0f, -10.0f}, {600.0f, 60.0f}, 44, kit::Ink);
    daily.confirmDesText = kit::Text("ConfirmDesText", *confirm.frame, {0.0f, -110.0f}, {800.0f, 110.0f}, 34, kit::Ink);
    ui::Label* buy = nullptr;
    // The null key and the last argument go together: the OK button gets an empty label, stored
    // below as confirmBuyText, so its wording can depend on the offer.
    OkCancel(*confirm.frame, -300.0f, nullptr, On(&daily, [](DailySaleManager& d) { d.PurchaseDaily(); }),
             On(&daily, [](DailySaleManager& d) { d.CloseConfirm(); }), &buy);
    daily.confirmBuyText = buy;

    kit::Dialog lack = kit::MessageDialog("DailyNotEnoughDialog", root, "10019", nullptr, "9633", {});
    daily.notEnoughDialog = lack.root;
    daily.failureText = lack.message;
}

// Three outcomes are prepared: the confirm dialog asks, then either the failure message or the
// success dialog can follow. The first two are run by the manager, the last by its own component.
void CoinShopDialogs(GameObject& root, CoinShopManager& coins) {
    kit::Dialog confirm = kit::MakeDialog("CoinConfirmDialog", root, {860.0f, 820.0f}, "10015");
    coins.confirmDialog = confirm.root;
    coins.confirmItemImage = kit::Panel("ConfirmItemImage", *confirm.frame, {0.0f, 170.0f}, {220.0f, 220.0f}, kit::White)
                                 ->GetComponent<ui::Picture>();
    coins.confirmNameText = kit::Text("ConfirmNameText", *confirm.frame, {0.0f, 10.0f}, {780.0f, 60.0f}, 40, kit::Ink);
    coins.confirmGetNumText = kit::Text("ConfirmGetNumText", *confirm.frame, {0.0f, -60.0f}, {780.0f, 60.0f}, 40, kit::Ink);
    coins.confirmPriceNumText = DiamondPrice(*confirm.frame, -140.0f);
    OkCancel(*confirm.frame, -300.0f, "10009", On(&coins, [](CoinShopManager& c) { c.ConfirmButton(); }),
             On(&coins, [](CoinShopManager& c) { c.CloseConfirm(); }));

    kit::Dialog lack = kit::MessageDialog("CoinFailureDialog", root, "10019", nullptr, "9633", {});
    coins.failure = lack.root;
    coins.failureText = lack.message;

    kit::Dialog done = kit::MakeDialog("PurchaseSuccessDialog", root, {860.0f, 820.0f}, "10016");
    // The component sits on the dialog's root and has its own Close, so the close button is bound
    // to it and not to the manager.
    auto* success = done.root->AddComponent<PurchaseSuccessDialog>();
    success->itemImage = kit::Panel("ItemImage", *done.frame, {0.0f, 160.0f}, {220.0f, 220.0f}, kit::White)->GetComponent<ui::Picture>();
    success->numText = kit::Text("NumText", *done.frame, {0.0f, 0.0f}, {600.0f, 60.0f}, 44, kit::Ink);
    success->nameText = kit::Text("NameText", *done.frame, {0.0f, -90.0f}, {780.0f, 80.0f}, 38, kit::Ink);
    // Groups the second reward's picture and number, so switching this one object hides both when
    // a purchase gives a single reward.
    GameObject* second = kit::Ui("Reward2Parent", *done.frame, {0.0f, -180.0f}, {600.0f, 80.0f});
    success->itemImage2 = kit::Panel("ItemImage2", *second, {-150.0f, 0.0f}, {70.0f, 70.0f}, kit::White)->GetComponent<ui::Picture>();
    success->numText2 = kit::Text("NumText2", *second, {60.0f, 0.0f}, {300.0f, 60.0f}, 36, kit::Ink);
    success->reward2Parent = second;
    kit::Button("CloseButton", *done.frame, {0.0f, -300.0f}, {320.0f, 110.0f}, kit::ButtonGrey, "9633",
                On(success, [](PurchaseSuccessDialog& s) { s.Close(); }));
    coins.success = success;
}

// Looks at direct children only, and takes those with a DialogOpenClose; the header and the list
// are passed over. A dialog nested deeper or added after this call isn't registered.
void WatchDialogs(GameObject& root, ParticleController& particles) {
    platform::Transform& t = root.GetTransform();
    for (int i = 0; i < t.ChildCount(); ++i) {
        GameObject& child = t.GetChild(i)->GetGameObject();
        if (child.GetComponent<DialogOpenClose>()) particles.AddDialog(&child);
    }
}

}  // namespace ShopSceneParts
