#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/ui/ScrollView.h"

class CoinShopManager;
class DailySaleManager;
class GachaManager;
class InitializeLoad;
class ScrollSet;

// The shop screen: one vertical scroll view of the gacha, the daily sale and the coin shop.
// It sets the sections up when it starts, runs the daily sale's count-down each frame and
// passes the end of a purchase in one section to the other. Other screens open it at the coin
// shop with the pack marked that covers a coin shortfall through the two request statics.
class ShopManager : public platform::Component {
public:
    static inline bool InitializeCoinShop = false;
    static inline int UsePrice = 0;

    platform::Handle<platform::ui::ScrollView> scrollRect;
    platform::Handle<GachaManager> gachaManager;
    platform::Handle<DailySaleManager> dailySaleManager;
    platform::Handle<CoinShopManager> coinShopManager;
    platform::Handle<ScrollSet> scrollSet;
    float scrollSpeed = 1.0f;
    platform::Handle<InitializeLoad> initializeLoad;
    platform::Handle<platform::GameObject> debugParent;

    void Initialize();
    void CoinShopMarking(int price);
    void GachaEndAction();
    void DailyBuyEndAction();
    void MarkingReset();
    static void SetActiveLoading(bool shown);
    // The debug panel's new line-up.
    void ForceLineupate();

    static void ResetStatics();

protected:
    void Start() override { Initialize(); }
    void Update() override;
};
