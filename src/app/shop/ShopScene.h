#pragma once

class ShopManager;

// The shop screen's scene: the header with the wallet and the way back to the title, one
// vertical list of the gacha banners, the daily sale and the coin shop, their dialogs, the
// load cover and the debug panel.
namespace ShopScene {

constexpr const char* Name = "Shop";
constexpr int BuildIndex = 5;

ShopManager* Build();

// The shop with one of its dialogs up, to look at them (--scene NAME, the screenshots):
// registered outside the game's build order.
constexpr const char* SaleSampleName = "ShopSale";
constexpr const char* GachaConfirmSampleName = "ShopGachaConfirm";
constexpr const char* GachaResultSampleName = "ShopGachaResult";
constexpr const char* ElevenResultSampleName = "ShopElevenResult";
constexpr const char* GachaHelpSampleName = "ShopGachaHelp";
constexpr const char* DailyConfirmSampleName = "ShopDailyConfirm";
constexpr const char* CoinConfirmSampleName = "ShopCoinConfirm";
constexpr const char* CoinSuccessSampleName = "ShopCoinSuccess";
constexpr const char* NotEnoughSampleName = "ShopNotEnough";
constexpr const char* MarkedSampleName = "ShopMarked";
void RegisterSamples();

}  // namespace ShopScene
