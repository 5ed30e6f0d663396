/*
 * Sets up the shop's sections in order behind a cover and connects them afterwards. An opening
 * request arrives in the two statics, is served once the coin shop is ready, and is then cleared.
 * Later calls pass the end of a purchase from one section to another.
 */
#include "app/shop/ShopManager.h"

#include "app/MainManager.h"
#include "app/shop/CoinShopManager.h"
#include "app/shop/DailySaleManager.h"
#include "app/shop/GachaManager.h"
#include "app/shop/InitializeLoad.h"
#include "data/SaveData.h"
#include "data/ScrollSet.h"
#include "match/controller/GameController.h"
#include "platform/StaticState.h"

namespace {

// The variable exists so that the registration runs during static initialization.
const bool g_reset = platform::StaticState::Register([] { ShopManager::ResetStatics(); });

}  // namespace

void ShopManager::ResetStatics() {
    InitializeCoinShop = false;
    UsePrice = 0;
}

void ShopManager::Initialize() {
    if (platform::GameObject* debug = debugParent.Get()) debug->SetActive(GameController::IsDebug);
    if (InitializeLoad* load = initializeLoad.Get()) load->Initialize();
    if (GachaManager* gacha = gachaManager.Get()) gacha->Initialize();
    if (DailySaleManager* daily = dailySaleManager.Get()) daily->DailySaleInitialize();
    if (CoinShopManager* coins = coinShopManager.Get()) coins->Initialize();
    // This has to follow the coin shop's Initialize, as it marks one of its packs. Clearing both
    // statics afterwards keeps the next opening from repeating the request.
    if (InitializeCoinShop) CoinShopMarking(UsePrice);
    UsePrice = 0;
    InitializeCoinShop = false;
    if (InitializeLoad* load = initializeLoad.Get()) {
        load->Play();
        // Dropping the handle means another Initialize neither covers the screen nor fades again.
        initializeLoad = nullptr;
    }
    SetActiveLoading(false);
}

void ShopManager::Update() {
    if (DailySaleManager* daily = dailySaleManager.Get()) daily->DailySaleUpdate();
}

void ShopManager::CoinShopMarking(int price) {
    CoinShopManager* coins = coinShopManager.Get();
    if (ScrollSet* scroll = scrollSet.Get(); scroll && coins)
        scroll->AdjusVerticalScroll(scrollRect.Get(), &coins->GetGameObject(), scrollSpeed);
    if (!coins) return;
    const int shortfall = price - SaveData::Coin();
    // With a price of 8000 and 3000 coins the amount is 5000. A price of 0, or one the coins
    // already cover, gives 0, the same value MarkingReset passes.
    coins->MarkingPrice(price > 0 && shortfall > 0 ? shortfall : 0);
}

void ShopManager::GachaEndAction() {
    if (DailySaleManager* daily = dailySaleManager.Get()) daily->GachaEndCheck();
}

void ShopManager::DailyBuyEndAction() {
    if (GachaManager* gacha = gachaManager.Get()) gacha->GachaRemainingCheck();
}

void ShopManager::MarkingReset() {
    if (CoinShopManager* coins = coinShopManager.Get()) coins->MarkingPrice(0);
}

void ShopManager::SetActiveLoading(bool shown) {
    // Without the application root there is no overlay to drop (a screen opened on its own).
    if (MainManager::Instance()) MainManager::Loading(shown, 30.0f);
}

void ShopManager::ForceLineupate() {
    if (DailySaleManager* daily = dailySaleManager.Get()) daily->ForceLineupate();
}
