/*
 * Shows one item of the daily sale and passes taps on to its manager. NodeSet copies the item,
 * switches between the racket and currency objects, fills in the matching parts and ends with
 * SoldOutActive, which reads that copy. It has to be called again whenever the manager's item
 * changes.
 */
#include "app/shop/DailySaleNode.h"

#include <algorithm>

#include "app/rackets/RacketStatusCheck.h"
#include "app/shop/DailySaleManager.h"
#include "app/shop/ShopUi.h"
#include "data/ModelInfomation.h"
#include "data/MstData.h"
#include "data/SaveData.h"

using ShopUi::ShowAll;

namespace {

void Fill(const platform::Handle<platform::ui::Picture>& gauge, float value) {
    if (platform::ui::Picture* p = gauge.Get()) p->SetFillAmount(value);
}

}  // namespace

// With base 40 and rise 5, level 3 gives (40 + 10) / 100 = 0.5, and level 0 gives 0.35. The clamp
// keeps high levels from passing a full meter.
float DailySaleNode::GaugeFill(float base, float rise, int storedLevel) {
    return std::clamp((base + rise * static_cast<float>(storedLevel - 1)) / 100.0f, 0.0f, 1.0f);
}

void DailySaleNode::NodeSet(const DailyInfo& info, int index) {
    dailyInfo = info;
    itemId = info.id;
    nodeNum = index;
    if (info.IsRacket()) {
        ShowAll(currencyObjes, false);
        ShowAll(racketObjes, true);
        if (platform::ui::Picture* icon = racketIcon.Get()) {
            if (const ModelInfomation* catalogue = ModelInfomation::Instance()) icon->SetSprite(catalogue->GetRacketIcon(info.id));
        }
        const int number = MstData::RacketMstNumberFromId(info.id);
        const auto& rows = MstData::RacketMsts();
        // An id without a row in the table leaves the meters as they were.
        if (number >= 0 && number < static_cast<int>(rows.size())) {
            const RacketMst& row = rows[static_cast<std::size_t>(number)];
            const int level = SaveData::GetRacketLevel(info.id);
            Fill(powerGauge, GaugeFill(row.power, row.risePower, level));
            Fill(speedGauge, GaugeFill(row.speed, row.riseSpeed, level));
            Fill(staminaGauge, GaugeFill(row.stamina, row.riseStamina, level));
            Fill(controlGauge, GaugeFill(row.control, row.riseControl, level));
        }
        if (auto* check = racketStatusCheck.Get()) check->Initialize(info.id);
    } else {
        ShowAll(currencyObjes, true);
        ShowAll(racketObjes, false);
        // A negative type becomes a very large number in this cast, so the single upper bound
        // below rejects it too and the picture stays unchanged.
        const auto kind = static_cast<std::size_t>(info.itemType);
        if (platform::ui::Picture* icon = currencyIcon.Get(); icon && kind < currencySprite.size())
            icon->SetSprite(currencySprite[kind]);
        if (platform::ui::Label* label = currencyGetCount.Get()) label->SetText(std::to_string(info.count));
    }
    if (platform::ui::Label* label = useDiaText.Get()) label->SetText(std::to_string(info.price));
    // Has to follow the copy into dailyInfo above, because the marks are set from it.
    SoldOutActive();
}

void DailySaleNode::SoldOutActive() {
    ShowAll(soldOutObjes, dailyInfo.soldOut == 1);
    // The free mark gives way to the sold-out marks, so a free item that was taken no longer shows
    // it.
    if (platform::GameObject* free = freeIcon.Get()) free->SetActive(dailyInfo.soldOut != 1 && dailyInfo.price == 0);
}

void DailySaleNode::PurchaseCheck() {
    if (DailySaleManager* manager = dailySaleManager.Get()) manager->PurchaseCheck(nodeNum);
}

void DailySaleNode::RacketStatusCheck() {
    if (auto* check = racketStatusCheck.Get()) check->RacketStatusCheckAction();
}
