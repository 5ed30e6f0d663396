#include "app/shop/ShopManager.h"

#include "platform/StaticState.h"

namespace {

const bool g_reset = platform::StaticState::Register([] { ShopManager::ResetStatics(); });

}  // namespace

void ShopManager::ResetStatics() {
    InitializeCoinShop = false;
    UsePrice = 0;
}
