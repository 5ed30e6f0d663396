#pragma once

#include <string>
#include <vector>

#include "app/shop/DailyInfo.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/ui/Label.h"
#include "platform/ui/Picture.h"

class DailySaleManager;
class RacketStatusCheck;

// One tile of the daily sale: a racket with its meters and details, or free diamonds or
// coins, with its price, free mark and sold-out marks.
class DailySaleNode : public platform::Component {
public:
    platform::Handle<DailySaleManager> dailySaleManager;
    std::vector<platform::Handle<platform::GameObject>> currencyObjes;
    std::vector<platform::Handle<platform::GameObject>> racketObjes;
    platform::Handle<platform::ui::Picture> currencyIcon;
    // Picture names by item kind: diamond, coin.
    std::vector<std::string> currencySprite;
    platform::Handle<platform::ui::Label> currencyGetCount;
    platform::Handle<platform::GameObject> freeIcon;
    platform::Handle<platform::ui::Picture> racketIcon;
    platform::Handle<platform::ui::Picture> powerGauge;
    platform::Handle<platform::ui::Picture> speedGauge;
    platform::Handle<platform::ui::Picture> staminaGauge;
    platform::Handle<platform::ui::Picture> controlGauge;
    platform::Handle<platform::ui::Label> useDiaText;
    std::vector<platform::Handle<platform::GameObject>> soldOutObjes;
    platform::Handle<::RacketStatusCheck> racketStatusCheck;
    int itemId = 0;
    int nodeNum = 0;
    DailyInfo dailyInfo;

    platform::ui::Picture* RacketIcon() const { return racketIcon.Get(); }
    platform::ui::Picture* CurrencyIcon() const { return currencyIcon.Get(); }

    void NodeSet(const DailyInfo& info, int index);
    void SoldOutActive();
    void PurchaseCheck();
    void RacketStatusCheck();

    // A tile's meter: (base + rise × (stored level − 1)) ÷ 100, clamped to 0..1, with the
    // stored level as read (a racket not owned shows base − rise).
    static float GaugeFill(float base, float rise, int storedLevel);
};
