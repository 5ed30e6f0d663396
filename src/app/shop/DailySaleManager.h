#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "app/shop/DailyInfo.h"
#include "app/shop/DailySaleNode.h"
#include "platform/Component.h"
#include "platform/DateTime.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/Resources.h"
#include "platform/ui/Label.h"
#include "platform/ui/Picture.h"

class ShopManager;

// The daily sale section of the shop: up to three items a day, drawn on the first visit of a
// new server day (or when the count-down on the open screen ends) and kept in the store, each
// bought once.
class DailySaleManager : public platform::Component {
public:
    platform::Handle<ShopManager> shopManager;
    platform::Handle<DailySaleNode> dailySaleNodeOriginal;
    // How a tile is made from the template (the scene's copy of it).
    std::shared_ptr<platform::Prefab> dailySaleNodePrefab;
    std::vector<platform::Handle<DailySaleNode>> dailySaleNodes;
    std::vector<DailyInfo> dailyInfoList;
    platform::Handle<platform::GameObject> nodesParent;
    platform::Handle<platform::GameObject> communicationFailure;
    float dailyResetTime = 99999.0f;
    platform::Handle<platform::ui::Label> dailyResetTimeText;
    int maxNodeCount = 3;
    platform::Handle<platform::GameObject> dailyPurchaseConfirmDialog;
    platform::Handle<platform::ui::Label> confirmGetNumText;
    platform::Handle<platform::ui::Picture> confirmItemImage;
    platform::Handle<platform::ui::Label> confirmTitleText;
    platform::Handle<platform::ui::Label> confirmDesText;
    platform::Handle<platform::ui::Label> confirmBuyText;
    platform::Handle<platform::GameObject> notEnoughDialog;
    platform::Handle<platform::ui::Label> failureText;
    int purchaseNodeNum = 0;
    bool dailySaleOn = false;

    // The tiles sit this far apart, from the left of their row.
    static constexpr float NodePitch = 330.0f;
    static constexpr int FreeDiamondCount = 500;
    static constexpr int FreeCoinCount = 2000;
    static constexpr int RacketPrice = 1500;

    void DailySaleInitialize();
    void LineupUpdateCheck();
    void DailySaleUpdate();
    void LineupSet(bool newDay);
    void PurchaseCheck(int index);
    void PurchaseDaily();
    void GachaEndCheck();
    void ForceLineupate() { LineupSet(true); }
    void DailyActiveSet(bool active);
    void CloseConfirm();
    void CloseNotEnough();

    // The stamp's day is before now's: year, then month, then day of the month, each compared
    // on its own.
    static bool DateUpdateCheck(platform::DateTime stamp, platform::DateTime now);
    // Seconds from t to the next midnight (a whole day at midnight itself).
    static double UpdateTimeCheck(platform::DateTime t);
    // The kind of the next slot: a racket once the line-up holds a free item, else by chance.
    static DailyItemType DailyItemSelect(const std::vector<DailyInfo>& lineup);
    // A racket for the line-up, or none when none may be sold.
    static std::optional<DailyInfo> SellRacketSet(const std::vector<DailyInfo>& lineup);
    static bool BuyPossibleCheck(int racketId, const std::vector<DailyInfo>& lineup);
    // Marks the racket items that may no longer be given (and items the sale never prices) as
    // sold out; true when one changed.
    static bool MarkUnavailable(std::vector<DailyInfo>& lineup);

private:
    void RebuildNodes();
    void RefillNodes();
    void ShowCountDown();
    bool ItemAt(int index) const { return index >= 0 && index < static_cast<int>(dailyInfoList.size()); }
    platform::ui::Picture* NodeIcon(int index) const;
};
