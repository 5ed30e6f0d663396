#pragma once

// The shop screen's requests from other screens, read when the shop opens: open on the coin
// shop, marked for a price the player lacks coins for.
class ShopManager {
public:
    static inline bool InitializeCoinShop = false;
    static inline int UsePrice = 0;

    static void ResetStatics();
};
