#pragma once

#include "app/shop/ItemShopBase.h"

class CoinShopManager;

// A coin pack's tile in the coin shop.
class CoinShop : public ItemShopBase {
public:
    platform::Handle<CoinShopManager> coinShopManager;
    int billingProductId = 0;

    using ItemShopBase::Initialize;
    void Initialize(int pack, const std::string& picture, int price, int amount, int bonus, const std::string& name) override;
    void BuyButton() override;
};
