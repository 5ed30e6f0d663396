/*
 * Draws, stores, shows and sells the daily line-up. LineupUpdateCheck compares the stored stamp
 * with the server clock, and LineupSet then either draws new items or reads the stored text before
 * rebuilding the tiles. DailySaleUpdate runs the count-down and draws again when it ends. A
 * purchase takes two steps: PurchaseCheck remembers the tile's index and opens the confirmation,
 * then PurchaseDaily repeats the checks, gives the item and charges for it. The tiles hold copies
 * of the items, so a change to dailyInfoList shows only after RebuildNodes or RefillNodes.
 */
#include "app/shop/DailySaleManager.h"

#include <algorithm>

#include "app/MainManager.h"
#include "app/menus/MenuScreenKit.h"
#include "app/shop/RacketGrant.h"
#include "app/shop/ShopManager.h"
#include "app/shop/ShopUi.h"
#include "data/DialogOpenClose.h"
#include "data/Localization.h"
#include "data/MstData.h"
#include "data/SaveData.h"
#include "data/TextFormat.h"
#include "data/TimeCheck.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/ui/RectTransform.h"
#include "server/GameHistory.h"

using ShopUi::SetText;

namespace {

void Open(const platform::Handle<platform::GameObject>& dialog) { ShopUi::OpenDialog(dialog.Get()); }

// Price 0 and price type 0 make the item free, and id 0 is used because only rackets carry an id.
DailyInfo Free(DailyItemType kind) {
    const int count = kind == DailyItemType::Diamond ? DailySaleManager::FreeDiamondCount : DailySaleManager::FreeCoinCount;
    return DailyInfo(0, static_cast<int>(kind), count, 0, 0, 0);
}

}  // namespace

// The larger unit has to be tested first: from 31 January to 1 February the month test answers
// true, while the day test alone would compare 31 with 1 and say false.
bool DailySaleManager::DateUpdateCheck(platform::DateTime stamp, platform::DateTime now) {
    if (stamp.Year() < now.Year()) return true;
    if (stamp.Month() < now.Month()) return true;
    return stamp.Day() < now.Day();
}

// At 22:30:00 the next midnight is 5400 seconds away.
double DailySaleManager::UpdateTimeCheck(platform::DateTime t) { return t.Date().AddDays(1).SecondsSince(t); }

// A free item already in the line-up rules out a second one, so a drawn line-up holds at most one
// item that is not a racket.
DailyItemType DailySaleManager::DailyItemSelect(const std::vector<DailyInfo>& lineup) {
    const bool freeTaken = std::any_of(lineup.begin(), lineup.end(), [](const DailyInfo& d) { return !d.IsRacket(); });
    if (freeTaken) return DailyItemType::Racket;
    // 0 to 99, both included.
    const int r = platform::Services::Random().Range(0, 100);
    // The values 0 to 10 give diamonds, which is 11 in 100. The next test takes 11 to 20, which is
    // 10 in 100, and the remaining 79 give a racket.
    if (r <= 10) return DailyItemType::Diamond;
    if (r <= 20) return DailyItemType::Coin;
    return DailyItemType::Racket;
}

// A racket is refused when it can't be given again, when this line-up already offers it, or when
// an achievement gives it as its reward. The second test keeps the slots of one day distinct.
bool DailySaleManager::BuyPossibleCheck(int racketId, const std::vector<DailyInfo>& lineup) {
    if (!RacketGrant::BelowMax(racketId)) return false;
    for (const DailyInfo& d : lineup) {
        if (d.IsRacket() && d.id == racketId) return false;
    }
    for (const AchievementMst& a : MstData::AchievementMsts()) {
        if (a.rewardType == RewardType::Racket && a.rewardValue == racketId) return false;
    }
    return true;
}

// Collects every racket that passes BuyPossibleCheck and picks one with equal chance. The line-up
// passed in must hold the slots drawn so far, or a racket could come up twice.
std::optional<DailyInfo> DailySaleManager::SellRacketSet(const std::vector<DailyInfo>& lineup) {
    std::vector<int> ids;
    for (const RacketMst& row : MstData::RacketMsts()) {
        if (BuyPossibleCheck(row.id, lineup)) ids.push_back(row.id);
    }
    if (ids.empty()) return std::nullopt;
    // The upper bound is exclusive, so with 4 ids the index runs from 0 to 3. The return above
    // keeps an empty list from reaching this draw.
    const int index = platform::Services::Random().Range(0, static_cast<int>(ids.size()));
    return DailyInfo(ids[static_cast<std::size_t>(index)], static_cast<int>(DailyItemType::Racket), 1, 0, RacketPrice, 0);
}

bool DailySaleManager::MarkUnavailable(std::vector<DailyInfo>& lineup) {
    bool changed = false;
    for (DailyInfo& d : lineup) {
        const bool gone = (d.IsRacket() && !RacketGrant::BelowMax(d.id)) || d.Unsellable();
        // Items already marked are passed over, so the result is true only when this call changed
        // something.
        if (gone && d.soldOut != 1) {
            d.soldOut = 1;
            changed = true;
        }
    }
    return changed;
}

void DailySaleManager::DailySaleInitialize() {
    if (DailySaleNode* original = dailySaleNodeOriginal.Get()) original->GetGameObject().SetActive(false);
    LineupUpdateCheck();
    // The count-down comes from the server's clock (set by the line-up check), never from the
    // device's own, so moving the device clock cannot bring a new line-up early.
    ShowCountDown();
}

void DailySaleManager::ShowCountDown() { SetText(dailyResetTimeText, TimeCheck::TimeStringCheck(dailyResetTime, true)); }

// The failure notice is the inverse of the tiles and the count-down. The flag also gates
// DailySaleUpdate, so no count-down runs and no line-up is drawn by it while the section is off.
void DailySaleManager::DailyActiveSet(bool active) {
    if (platform::ui::Label* label = dailyResetTimeText.Get()) label->GetGameObject().SetActive(active);
    if (platform::GameObject* parent = nodesParent.Get()) parent->SetActive(active);
    if (platform::GameObject* notice = communicationFailure.Get()) notice->SetActive(!active);
    dailySaleOn = active;
}

// Needs a known server time. Without one it hides the section and returns before touching the
// stored stamp or line-up, so both are still there for the next check.
void DailySaleManager::LineupUpdateCheck() {
    bool known = false;
    platform::DateTime now;
    if (const MainManager* root = MainManager::Instance()) now = root->GetNowDateTime(known);
    if (!known) {
        platform::Log::Info("通信失敗");
        DailyActiveSet(false);
        GetGameObject().SetActive(false);
        return;
    }
    platform::Log::Info(now.ToText());
    const std::string stampText = SaveData::DailyUpdateTime();
    // With no stamp or no stored line-up there is nothing to go on with, so this counts as a new
    // day. A stamp that can't be parsed is treated the same way below.
    bool newDay = stampText.empty() || SaveData::DailySaleLineup().empty();
    if (!newDay) {
        const std::optional<platform::DateTime> stamp = platform::DateTime::Parse(stampText);
        if (!stamp) platform::Log::Error("デイリーセールの日付を読めません: " + stampText);
        newDay = !stamp || DateUpdateCheck(*stamp, now);
    }
    // The stamp may be overwritten only after the comparison above, which needs the time of the
    // previous check. It is renewed on every successful check, not just on a new day.
    SaveData::SetDailyUpdateTime(now.ToText());
    dailyResetTime = static_cast<float>(UpdateTimeCheck(now));
    LineupSet(newDay);
    DailyActiveSet(true);
}

// Does nothing until LineupUpdateCheck has switched the section on. It then takes the frame's time
// off the count-down and draws a new line-up once that reaches 0.
void DailySaleManager::DailySaleUpdate() {
    if (!dailySaleOn) return;
    dailyResetTime -= platform::Time::UnscaledDeltaTime();
    ShowCountDown();
    if (dailyResetTime > 0.0f) return;
    // The stamp moves on by one day rather than being read from the clock. If the last check was
    // on 5 May at 23:00, it becomes 6 May 23:00, so a later check on 6 May finds the same day and
    // keeps the line-up drawn here.
    const std::optional<platform::DateTime> stamp = platform::DateTime::Parse(SaveData::DailyUpdateTime());
    platform::DateTime base;
    if (stamp) {
        base = *stamp;
    } else if (const MainManager* root = MainManager::Instance()) {
        base = root->GetNowDateTime();
    }
    SaveData::SetDailyUpdateTime(base.AddDays(1).ToText());
    // One whole day in seconds, 24 × 60 × 60.
    dailyResetTime = 86400.0f;
    LineupSet(true);
}

// Fills dailyInfoList by drawing or by reading, then rebuilds the tiles. The draw works slot by
// slot, with each choice seeing the items already taken.
void DailySaleManager::LineupSet(bool newDay) {
    dailyInfoList.clear();
    if (newDay) {
        // A slot for which no racket may be sold adds nothing, so the list can end up shorter than
        // maxNodeCount. Later slots still get their own draw.
        for (int slot = 0; slot < maxNodeCount; ++slot) {
            const DailyItemType kind = DailyItemSelect(dailyInfoList);
            if (kind != DailyItemType::Racket) {
                dailyInfoList.push_back(Free(kind));
            } else if (std::optional<DailyInfo> racket = SellRacketSet(dailyInfoList)) {
                dailyInfoList.push_back(*racket);
            }
        }
        if (dailyInfoList.empty()) {
            GetGameObject().SetActive(false);
            SaveData::SetDailySaleLineup("");
            platform::Log::Info("売り切れです!!!!!");
            return;
        }
        GetGameObject().SetActive(true);
        // Three stable sorts in turn: the last key leads, ties keep the earlier keys' order.
        auto& list = dailyInfoList;
        // The order is price upwards, then id downwards, then price type. A free item and rackets
        // 3 and 7 at 1500 each come out as the free item, 7, 3. Swapping the three sorts would
        // change which key leads.
        std::stable_sort(list.begin(), list.end(), [](const DailyInfo& a, const DailyInfo& b) { return a.priceType < b.priceType; });
        std::stable_sort(list.begin(), list.end(), [](const DailyInfo& a, const DailyInfo& b) { return a.id > b.id; });
        std::stable_sort(list.begin(), list.end(), [](const DailyInfo& a, const DailyInfo& b) { return a.price < b.price; });
        // Stored after sorting, so a line-up read back later shows its items in the same places.
        SaveData::SetDailySaleLineup(DailyInfo::LineupText(dailyInfoList));
    } else {
        dailyInfoList = DailyInfo::ReadLineup(SaveData::DailySaleLineup());
        // In memory only: the stored text keeps what was bought.
        MarkUnavailable(dailyInfoList);
    }
    RebuildNodes();
}

// Destroys the old tiles and makes one for each item in the list. Without the template or its
// prefab the row stays empty.
void DailySaleManager::RebuildNodes() {
    for (const auto& handle : dailySaleNodes) {
        if (DailySaleNode* node = handle.Get()) {
            // Hidden at once: the old tiles are gone from the screen in this frame already.
            node->GetGameObject().SetActive(false);
            platform::Object::Destroy(&node->GetGameObject());
        }
    }
    dailySaleNodes.clear();
    DailySaleNode* original = dailySaleNodeOriginal.Get();
    if (!original || !dailySaleNodePrefab) return;
    platform::Transform* parent = original->GetGameObject().GetTransform().Parent();
    // Centres the row on 0. Three items start at -330 and sit at -330, 0 and 330; two sit at -165
    // and 165.
    const float left = -0.5f * NodePitch * static_cast<float>(dailyInfoList.size() - 1);
    for (std::size_t i = 0; i < dailyInfoList.size(); ++i) {
        platform::GameObject* copy = dailySaleNodePrefab->Instantiate(parent);
        if (!copy) continue;
        copy->SetName("DailySaleNode" + std::to_string(i));
        copy->GetTransform().SetLocalScale(original->GetGameObject().GetTransform().LocalScale());
        copy->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
        // The row stands in for the scene's horizontal layout.
        if (auto* rect = copy->GetComponent<platform::ui::RectTransform>())
            rect->SetAnchoredPosition({left + NodePitch * static_cast<float>(i), 0.0f});
        auto* node = copy->GetComponent<DailySaleNode>();
        if (!node) continue;
        // The tile needs this link and its list index for its own PurchaseCheck to reach the
        // manager with the right item.
        node->dailySaleManager = this;
        node->NodeSet(dailyInfoList[i], static_cast<int>(i));
        copy->SetActive(true);
        dailySaleNodes.emplace_back(node);
    }
}

// Hands the current items to the existing tiles. This is enough when only an item's state has
// changed, since the number and order of the items stay the same.
void DailySaleManager::RefillNodes() {
    for (std::size_t i = 0; i < dailySaleNodes.size() && i < dailyInfoList.size(); ++i) {
        if (DailySaleNode* node = dailySaleNodes[i].Get()) node->NodeSet(dailyInfoList[i], static_cast<int>(i));
    }
}

platform::ui::Picture* DailySaleManager::NodeIcon(int index) const {
    if (index < 0 || index >= static_cast<int>(dailySaleNodes.size())) return nullptr;
    const DailySaleNode* node = dailySaleNodes[static_cast<std::size_t>(index)].Get();
    if (!node) return nullptr;
    return dailyInfoList[static_cast<std::size_t>(index)].IsRacket() ? node->RacketIcon() : node->CurrencyIcon();
}

// Opens the confirmation, or the not-enough dialog when the diamonds don't cover the price.
// Nothing is given or charged here; the index is kept for PurchaseDaily.
void DailySaleManager::PurchaseCheck(int index) {
    purchaseNodeNum = index;
    if (!ItemAt(index)) return;
    const DailyInfo& item = dailyInfoList[static_cast<std::size_t>(index)];
    // A bought or no longer available item is never sold again, whatever the tile shows.
    if (item.soldOut == 1 || item.Unsellable()) {
        platform::Log::Info("デイリーセール: 売り切れの品は買えません");
        return;
    }
    if (item.price != 0 && SaveData::Diamond() < item.price) {
        SetText(failureText, TextFormat::Format(Localization::GetText("52"), {Localization::GetText("122")}));
        Open(notEnoughDialog);
        return;
    }
    if (platform::ui::Label* label = confirmGetNumText.Get()) {
        // The number shows only from 2 upwards, so a single racket appears without a "1".
        label->SetText(item.count >= 2 ? std::to_string(item.count) : std::string());
        label->GetGameObject().SetActive(item.count >= 2);
    }
    const bool racket = item.IsRacket();
    SetText(confirmTitleText, Localization::GetText(racket ? "39" : "117"));
    SetText(confirmDesText, Localization::GetText(racket ? "53" : "118"));
    SetText(confirmBuyText, Localization::GetText(racket ? "40" : "119"));
    if (platform::ui::Picture* image = confirmItemImage.Get()) {
        if (const platform::ui::Picture* icon = NodeIcon(index)) image->SetSprite(icon->Sprite());
    }
    Open(dailyPurchaseConfirmDialog);
}

// Completes the purchase that PurchaseCheck prepared: it gives the item, marks it sold out,
// charges the price, saves and records the sale, in that order.
void DailySaleManager::PurchaseDaily() {
    if (!ItemAt(purchaseNodeNum)) return;
    DailyInfo& item = dailyInfoList[static_cast<std::size_t>(purchaseNodeNum)];
    // Checked again at paying: the item may have gone and the balance may have fallen since
    // the confirmation opened.
    if (item.soldOut == 1 || item.Unsellable()) {
        platform::Log::Info("デイリーセール: 売り切れの品は買えません");
        CloseConfirm();
        return;
    }
    if (item.price != 0 && SaveData::Diamond() < item.price) {
        CloseConfirm();
        SetText(failureText, TextFormat::Format(Localization::GetText("52"), {Localization::GetText("122")}));
        Open(notEnoughDialog);
        return;
    }
    // The grant, the charge and the records below all use this copy, which keeps the item as it
    // was offered, before soldOut is set.
    const DailyInfo bought = item;
    switch (static_cast<DailyItemType>(bought.itemType)) {
        case DailyItemType::Racket: RacketGrant::Give(bought.id); break;
        case DailyItemType::Coin: SaveData::CoinAdd(bought.count); break;
        case DailyItemType::Diamond:
            SaveData::DiamondAdd(bought.count);
            QM::GameHistory::InsertDiamondGet("デイリーセール", 4, bought.count, SaveData::Diamond(), 0, "");
            break;
    }
    // Both the list and the stored text take the mark, so the item stays sold out when the line-up
    // is read again the same day.
    item.soldOut = 1;
    SaveData::SetDailySaleLineup(DailyInfo::LineupText(dailyInfoList));
    RefillNodes();
    CloseConfirm();
    int balance = 0;
    // The balance goes into the sale record. A free item reports the total of the currency it
    // gave, and a priced one reports the diamonds left after the charge, so it is read only after
    // those changes.
    if (bought.price == 0) {
        if (bought.itemType == static_cast<int>(DailyItemType::Coin)) balance = SaveData::Coin();
        if (bought.itemType == static_cast<int>(DailyItemType::Diamond)) balance = SaveData::Diamond();
    } else {
        SaveData::SetDiamond(SaveData::Diamond() - bought.price);
        stored_value::Raise(SaveData::DailyUseDiamond, SaveData::SetDailyUseDiamond, bought.price);
        QM::GameHistory::InsertDiamondUse("デイリーセール", 2, bought.price, SaveData::Diamond(), 0, "");
        balance = SaveData::Diamond();
    }
    // Saving waits until the grant, the sold-out mark and the charge have all been set.
    platform::Services::Store().Save();
    QM::GameHistory::InsertDailySale(bought.itemType, bought.id, bought.count, bought.priceType, bought.price, balance, 0, "");
    if (ShopManager* shop = shopManager.Get()) shop->DailyBuyEndAction();
}

// A gacha draw can bring a racket on offer to its limit, so such items are marked sold out here.
// The marks go into the stored text as well as the list.
void DailySaleManager::GachaEndCheck() {
    for (DailyInfo& d : dailyInfoList) {
        if (d.IsRacket() && !RacketGrant::BelowMax(d.id)) d.soldOut = 1;
    }
    SaveData::SetDailySaleLineup(DailyInfo::LineupText(dailyInfoList));
    RefillNodes();
}

void DailySaleManager::CloseConfirm() { MenuScreenKit::CloseDialog(dailyPurchaseConfirmDialog.Get()); }

void DailySaleManager::CloseNotEnough() { MenuScreenKit::CloseDialog(notEnoughDialog.Get()); }
