/*
 * Fills a coin pack's tile, choosing the bonus wording before the base class does the rest, and
 * passes a press to the manager with the pack's index.
 */
#include "app/shop/CoinShop.h"

#include "app/shop/CoinShopManager.h"
#include "data/Language.h"

void CoinShop::Initialize(int pack, const std::string& picture, int price, int amount, int bonus, const std::string& name) {
    billingProductId = pack;
    // Languages without a case get the English wording.
    switch (Language::NowLanguage) {
        case Language::LANGUAGE::Japanese: bonusString = " 枚\nお得!"; break;
        case Language::LANGUAGE::Chinese: bonusString = " 张\n合算!"; break;
        default: bonusString = " \nBonus!"; break;
    }
    ItemShopBase::Initialize(picture, price, amount, bonus, name);
}

void CoinShop::BuyButton() {
    if (CoinShopManager* manager = coinShopManager.Get()) manager->Buy(billingProductId);
}
