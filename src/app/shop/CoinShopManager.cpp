/*
 * Sells coin packs for diamonds in two steps. A tile's press reaches Buy, which remembers the pack
 * in productId and fills the confirmation; ConfirmButton then checks the balance, takes the
 * diamonds and grants the coins through GetItem. The pack index ties everything together: it
 * selects the price, amount, bonus, name and sprite, so those tables must keep the same order.
 * MarkingPrice is separate from buying and points out the pack that covers a wanted number of
 * coins.
 */
#include "app/shop/CoinShopManager.h"

#include "app/MainManager.h"
#include "app/menus/MenuScreenKit.h"
#include "app/shop/ShopUi.h"
#include "data/DialogOpenClose.h"
#include "data/Language.h"
#include "data/Localization.h"
#include "data/SaveData.h"
#include "data/SoundManager.h"
#include "data/TextFormat.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/Transform.h"
#include "platform/ui/RectTransform.h"
#include "server/GameHistory.h"

const std::array<std::string, CoinShopManager::PackCount> CoinShopManager::CoinProductId{
    "coin_1", "coin_2", "coin_3", "coin_4", "coin_5", "coin_6"};
const std::array<std::string, CoinShopManager::PackCount> CoinShopManager::ItemName{
    "一握りのコイン", "コインの袋", "コインの箱", "コインの樽", "コインの荷車", "コインの山"};
const std::array<std::string, CoinShopManager::PackCount> CoinShopManager::ProductName{
    "coin_1", "coin_2", "coin_3", "coin_4", "coin_5", "coin_6"};

using ShopUi::SetText;

namespace {

bool Valid(int pack) { return pack >= 0 && pack < CoinShopManager::PackCount; }

}  // namespace

// The sprite list is filled from outside and may be shorter than the pack tables, so a pack beyond
// its end gets an empty name instead of reading out of range.
std::string CoinShopManager::Sprite(int pack) const {
    return pack >= 0 && pack < static_cast<int>(spriteList.size()) ? spriteList[static_cast<std::size_t>(pack)] : std::string();
}

std::string CoinShopManager::CoinName() { return Language::NowLanguage == Language::LANGUAGE::Japanese ? "コイン" : "Coin"; }

// For 7000 coins, 6800 is too little and 9000 is enough, so the result is index 2; 60000 exceeds
// every pack and gives index 5. The first match is also the smallest because GetArray ascends.
int CoinShopManager::MarkedPack(int coins) {
    for (int i = 0; i < PackCount; ++i) {
        if (GetArray[static_cast<std::size_t>(i)] >= coins) return i;
    }
    return PackCount - 1;
}

void CoinShopManager::Initialize() {
    if (PurchaseSuccessDialog* s = success.Get()) s->GetGameObject().SetActive(false);
    if (platform::GameObject* f = failure.Get()) f->SetActive(false);
    CoinShop* original = coinShopButtonOriginal.Get();
    // Tiles are made just once. A later call finds the list filled and goes straight on to
    // refilling the tiles.
    if (coinShopButtonList.empty() && original && coinShopButtonPrefab) {
        platform::GameObject& templateObject = original->GetGameObject();
        templateObject.SetActive(false);
        platform::Transform* parent = templateObject.GetTransform().Parent();
        const auto* templateRect = templateObject.GetComponent<platform::ui::RectTransform>();
        const platform::Vector2 at = templateRect ? templateRect->AnchoredPosition() : platform::Vector2{};
        // Tiles run left to right, then down: index 3 is column 1, row 1, so it sits 500 to the
        // right of the template and 330 below it.
        for (int i = 0; i < PackCount; ++i) {
            platform::GameObject* copy = coinShopButtonPrefab->Instantiate(parent);
            if (!copy) continue;
            copy->SetName("CoinShop" + std::to_string(i + 1));
            copy->GetTransform().SetLocalScale(templateObject.GetTransform().LocalScale());
            // The grid stands in for the scene's layout group, from the template's place.
            if (auto* rect = copy->GetComponent<platform::ui::RectTransform>())
                rect->SetAnchoredPosition({at.x + ColumnPitch * static_cast<float>(i % Columns),
                                           at.y - RowPitch * static_cast<float>(i / Columns)});
            copy->SetActive(true);
            auto* tile = copy->GetComponent<CoinShop>();
            if (tile) tile->coinShopManager = this;
            coinShopButtonList.emplace_back(tile);
        }
    }
    for (std::size_t i = 0; i < coinShopButtonList.size() && i < static_cast<std::size_t>(PackCount); ++i) {
        if (CoinShop* tile = coinShopButtonList[i].Get())
            tile->Initialize(static_cast<int>(i), Sprite(static_cast<int>(i)), PriceArray[i], GetArray[i], BonusArray[i], ItemName[i]);
    }
}

// Clears the old marker first, so at most one tile is marked; 0 coins means clearing alone.
void CoinShopManager::MarkingPrice(int coins) {
    for (const auto& handle : coinShopButtonList) {
        if (CoinShop* tile = handle.Get()) tile->MarkerSet(false);
    }
    if (coins == 0) return;
    const auto pack = static_cast<std::size_t>(MarkedPack(coins));
    if (pack < coinShopButtonList.size()) {
        if (CoinShop* tile = coinShopButtonList[pack].Get()) tile->MarkerSet(true);
    }
}

// Nothing is paid here. An index outside the tables is ignored and leaves the earlier choice in
// place.
void CoinShopManager::Buy(int pack) {
    if (!Valid(pack)) return;
    productId = pack;
    const auto i = static_cast<std::size_t>(pack);
    // The pack's own name, in Japanese in every language.
    SetText(confirmNameText, ItemName[i]);
    SetText(confirmGetNumText, "×" + std::to_string(GetArray[i]));
    SetText(confirmPriceNumText, std::to_string(PriceArray[i]));
    if (platform::ui::Picture* p = confirmItemImage.Get()) p->SetSprite(Sprite(pack));
    if (platform::GameObject* d = confirmDialog.Get()) d->SetActive(true);
}

void CoinShopManager::ConfirmButton() {
    const int i = productId;
    if (!Valid(i)) return;
    const int price = PriceArray[static_cast<std::size_t>(i)];
    const bool japanese = Language::NowLanguage == Language::LANGUAGE::Japanese;
    // The balance is read at the moment of confirming, since it may have changed while the dialog
    // was open.
    if (SaveData::Diamond() < price) {
        CloseConfirm();
        SetText(failureText, TextFormat::Format(Localization::GetText("52"), {japanese ? "ダイヤ" : "Diamond"}));
        if (platform::GameObject* f = failure.Get()) f->SetActive(true);
        return;
    }
    // The diamonds are taken before GetItem, whose save then covers both the payment and the
    // coins.
    SaveData::SetDiamond(SaveData::Diamond() - price);
    stored_value::Raise(SaveData::DailyUseDiamond, SaveData::SetDailyUseDiamond, price);
    GetItem(i);
    CloseConfirm();
    if (PurchaseSuccessDialog* s = success.Get())
        s->Initialize(Sprite(i), CoinName(), GetArray[static_cast<std::size_t>(i)]);
    // The balance is read again after paying: with 1000 diamonds and a price of 200, the record
    // gets 800.
    QM::GameHistory::InsertDiamondUse("コイン購入", 0, price, SaveData::Diamond(), 0, "");
}

// Does no range check of its own, so the caller must pass a valid pack, as ConfirmButton does.
void CoinShopManager::GetItem(int pack) {
    // The coins are granted whether or not the application root is up: the diamonds are
    // already spent.
    if (!MainManager::Instance()) platform::Log::Info("コイン購入: MainManagerなしで付与");
    SaveData::CoinAdd(GetArray[static_cast<std::size_t>(pack)]);
    SoundManager::PlaySe(SoundName::Se::SE_PurchaseCoin);
    platform::Services::Store().Save();
    // The wanted amount has been dealt with by a purchase, so the tile marker is removed.
    MarkingPrice(0);
}

void CoinShopManager::CloseConfirm() { MenuScreenKit::CloseDialog(confirmDialog.Get()); }

void CoinShopManager::CloseFailure() { MenuScreenKit::CloseDialog(failure.Get()); }
