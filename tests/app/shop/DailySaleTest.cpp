// The daily sale: the stored line-up text, the new-day test, drawing a line-up, the purchase
// with its checks, grants, flush and reports, and the tiles.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "ShopFixture.h"
#include "app/shop/DailyInfo.h"
#include "data/AchievementMst.h"

namespace {

using platform::DateTime;

// Checks the daily sale from its stored text to the purchase. On opening, the shop compares the
// stored stamp with the server's day: on the same day it shows the stored line-up again, on a new
// one it draws another and stores it with a new stamp. Queued random numbers decide the draw, so
// they must be pushed before Open. PurchaseCheck chooses an item and shows the confirmation, and
// PurchaseDaily tests the item and the balance again before it pays, grants, marks the item sold
// out and saves.
DateTime At(int y, int m, int d, int h = 0, int mi = 0, int s = 0) { return *DateTime::FromParts(y, m, d, h, mi, s); }

class DailySaleTest : public ShopFixture {
protected:
    // A stored line-up for today (the stamp is earlier on the server's day).
    static void StoreToday(const std::vector<DailyInfo>& lineup) {
        SaveData::SetDailyUpdateTime("2026/05/10 08:00:00");
        SaveData::SetDailySaleLineup(DailyInfo::LineupText(lineup));
    }
    // The fields are id, item type, count, price type, price and sold-out mark: one racket for
    // 1500 diamonds, not yet sold.
    static DailyInfo Racket(int id) { return DailyInfo(id, 2, 1, 0, 1500, 0); }
};

TEST_F(DailySaleTest, TheLineupTextIsWrittenExactlyAndReadLeniently) {
    const std::vector<DailyInfo> lineup{DailyInfo(0, 1, 2000, 0, 0, 0), Racket(17)};
    // Each of the six fields ends with a colon, and a comma stands between items but not after the
    // last one.
    EXPECT_EQ(DailyInfo::LineupText(lineup), "0:1:2000:0:0:0:,17:2:1:0:1500:0:");
    const auto back = DailyInfo::ReadLineup("0:1:2000:0:0:0:,17:2:1:0:1500:0:");
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[1].id, 17);
    EXPECT_EQ(back[1].price, 1500);
    EXPECT_EQ(DailyInfo::LineupText(back), "0:1:2000:0:0:0:,17:2:1:0:1500:0:");

    struct Case {
        const char* text;
        std::vector<int> first;  // the first item's six fields
        std::size_t items;
    };
    // Reading gives 0 for a field that is missing, is not a whole number or does not fit an int,
    // as with 99999999999. It keeps negative numbers and drops fields after the sixth. A comma at
    // the end yields one more item, but an empty text yields none.
    const Case cases[] = {
        {"", {}, 0},
        {"x:2:1:0:1500:0:", {0, 2, 1, 0, 1500, 0}, 1},
        {"5:2", {5, 2, 0, 0, 0, 0}, 1},
        {"5:2:1:0:1500:1:9:9:", {5, 2, 1, 0, 1500, 1}, 1},
        {"::::::", {0, 0, 0, 0, 0, 0}, 1},
        {"1.5:2:-3:0:99999999999:0:", {0, 2, -3, 0, 0, 0}, 1},
        {"3:2:1:0:1500:0:,", {3, 2, 1, 0, 1500, 0}, 2},
    };
    for (const Case& c : cases) {
        const auto items = DailyInfo::ReadLineup(c.text);
        // Must stop the test on a mismatch, since the first item is read right below.
        ASSERT_EQ(items.size(), c.items) << c.text;
        if (c.first.empty()) continue;
        const DailyInfo& d = items[0];
        EXPECT_EQ((std::vector<int>{d.id, d.itemType, d.count, d.priceType, d.price, d.soldOut}), c.first) << c.text;
    }
}

TEST_F(DailySaleTest, ANewDayComparesYearMonthAndDayEachOnItsOwn) {
    struct Case {
        DateTime stamp;
        DateTime now;
        bool newDay;
    };
    // A new day is reported when the year, the month or the day of the month is greater than in
    // the stamp, whatever the other two say. So 5 March against 10 February counts as new because
    // 10 > 5, and a stamp one day ahead does not. Hours play no part.
    const Case cases[] = {
        {At(2024, 1, 31, 23), At(2024, 2, 1), true},
        {At(2024, 3, 5), At(2024, 2, 10), true},
        {At(2024, 2, 10, 1), At(2024, 2, 10, 23), false},
        {At(2023, 12, 31), At(2024, 1, 1), true},
        {At(2024, 2, 11), At(2024, 2, 10), false},
    };
    for (const Case& c : cases) EXPECT_EQ(DailySaleManager::DateUpdateCheck(c.stamp, c.now), c.newDay) << c.stamp.ToText();
    // Seconds left until the next midnight: 60 at 23:59:00 and a whole day at midnight itself.
    EXPECT_DOUBLE_EQ(DailySaleManager::UpdateTimeCheck(At(2024, 2, 10, 23, 59, 0)), 60.0);
    EXPECT_DOUBLE_EQ(DailySaleManager::UpdateTimeCheck(At(2024, 2, 10)), 86400.0);
}

TEST_F(DailySaleTest, TheFirstVisitDrawsALineupAndTheSameDayShowsItAgain) {
    // The numbers are used in pairs, first the kind of item and then the choice among the rackets
    // that may be offered. Three pairs fill the three slots.
    random.PushInt(50);  // a racket
    random.PushInt(0);
    random.PushInt(50);
    random.PushInt(0);
    random.PushInt(50);
    random.PushInt(0);
    Open();
    ASSERT_EQ(daily->dailyInfoList.size(), 3u);
    EXPECT_TRUE(daily->dailySaleOn);
    const std::string stored = SaveData::DailySaleLineup();
    EXPECT_FALSE(stored.empty());
    // The stamp is the server's time at the draw.
    EXPECT_EQ(SaveData::DailyUpdateTime(), "2026/05/10 12:00:00");
    // Twelve hours to the server's midnight, counted down from there.
    EXPECT_NEAR(daily->dailyResetTime, 43200.0f, 0.1f);
    // Rackets of equal price end in id order, highest first.
    EXPECT_GT(daily->dailyInfoList[0].id, daily->dailyInfoList[1].id);
    EXPECT_GT(daily->dailyInfoList[1].id, daily->dailyInfoList[2].id);

    // Pays for exactly one racket. The purchase writes its sold-out mark into the stored line-up,
    // which is how the mark survives the restart below.
    SaveData::SetDiamond(1500);
    daily->PurchaseCheck(0);
    daily->PurchaseDaily();
    RestartHost();
    root = MainScene::Build();
    // Eight hours later but still the same day, so the stored line-up is shown and no new one is
    // drawn.
    SetServerTime(2026, 5, 10, 20, 0, 0);
    Open();
    ASSERT_EQ(daily->dailyInfoList.size(), 3u);
    EXPECT_EQ(daily->dailyInfoList[0].soldOut, 1);
    EXPECT_TRUE(Shown(daily->dailySaleNodes[0]->soldOutObjes[0]));
    EXPECT_FALSE(Shown(daily->dailySaleNodes[1]->soldOutObjes[0]));
}

TEST_F(DailySaleTest, ALineupNeverHoldsTwoFreeItemsAndFreeItemsComeFirst) {
    random.PushInt(5);   // free diamonds
    random.PushInt(0);   // (no roll: the next slots are rackets) the first racket
    random.PushInt(0);
    Open();
    ASSERT_EQ(daily->dailyInfoList.size(), 3u);
    EXPECT_EQ(daily->dailyInfoList[0].itemType, 0);
    EXPECT_EQ(daily->dailyInfoList[0].count, 500);
    EXPECT_EQ(daily->dailyInfoList[0].price, 0);
    EXPECT_TRUE(daily->dailyInfoList[1].IsRacket());
    EXPECT_TRUE(daily->dailyInfoList[2].IsRacket());
    EXPECT_TRUE(Shown(daily->dailySaleNodes[0]->freeIcon));
    EXPECT_FALSE(Shown(daily->dailySaleNodes[1]->freeIcon));
    EXPECT_EQ(Text(daily->dailySaleNodes[1]->useDiaText), "1500");
    EXPECT_EQ(Text(daily->dailySaleNodes[0]->currencyGetCount), "500");

    struct Roll {
        int r;
        DailyItemType kind;
    };
    // The rolls at the borders: 0 to 10 give diamonds, 11 to 20 coins and 21 to 99 a racket.
    for (const Roll c : {Roll{0, DailyItemType::Diamond}, Roll{10, DailyItemType::Diamond}, Roll{11, DailyItemType::Coin},
                         Roll{20, DailyItemType::Coin}, Roll{21, DailyItemType::Racket}, Roll{99, DailyItemType::Racket}}) {
        random.PushInt(c.r);
        EXPECT_EQ(DailySaleManager::DailyItemSelect({}), c.kind) << c.r;
    }
    // Once the list holds a free item the answer is a racket without a roll, so no number is
    // pushed for it.
    EXPECT_EQ(DailySaleManager::DailyItemSelect({DailyInfo(0, 1, 2000, 0, 0, 0)}), DailyItemType::Racket);
}

TEST_F(DailySaleTest, AchievementRewardsToppedAndListedRacketsAreNeverOffered) {
    // Collected from the achievement table, so a change there shows up in the check against 26 and
    // 34 and reminds the maintainer that the sale must leave out the same ids.
    std::set<int> rewards;
    for (const AchievementMst& a : MstData::AchievementMsts()) {
        if (a.rewardType == RewardType::Racket) rewards.insert(a.rewardValue);
    }
    EXPECT_EQ(rewards, (std::set<int>{26, 34}));
    const int topped = MstData::RacketMsts()[0].id;
    // Skill 10 is the top, so another copy of this racket would bring nothing.
    SetSkill(topped, 5, 10);
    const std::vector<DailyInfo> listed{Racket(MstData::RacketMsts()[1].id)};
    for (const RacketMst& row : MstData::RacketMsts()) {
        const bool expected = row.id != topped && row.id != 26 && row.id != 34 && row.id != MstData::RacketMsts()[1].id;
        EXPECT_EQ(DailySaleManager::BuyPossibleCheck(row.id, listed), expected) << row.id;
    }
    // Every racket may no longer be sold: no line-up, nothing stored, the section hides.
    for (const RacketMst& row : MstData::RacketMsts()) SetSkill(row.id, 1, 10);
    // All three slots roll a racket while none may be offered, so the line-up stays empty.
    for (int i = 0; i < 3; ++i) random.PushInt(50);
    Open();
    EXPECT_TRUE(daily->dailyInfoList.empty());
    EXPECT_EQ(SaveData::DailySaleLineup(), "");
    EXPECT_TRUE(log.Contains("売り切れです!!!!!"));
    EXPECT_FALSE(daily->GetGameObject().ActiveSelf());
}

TEST_F(DailySaleTest, ASoldOutItemIsNeverSoldAgainAndALoweredBalanceIsRefusedAtPaying) {
    const int id = MstData::RacketMsts()[3].id;
    // Item 0 can be bought. Item 1 is already sold, item 2 has another price type and item 3 a
    // negative price; the last two are marked sold out while the line-up is loaded.
    StoreToday({Racket(id), DailyInfo(0, 1, 2000, 0, 0, 1), DailyInfo(0, 0, 500, 1, 100, 0), DailyInfo(0, 0, 500, 0, -5, 0)});
    SaveData::SetDiamond(1500);
    Open();
    // Bought, another currency, a negative price: all sold out, none can be bought.
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(daily->dailyInfoList[static_cast<std::size_t>(i)].soldOut, 1) << i;
        daily->PurchaseCheck(i);
        EXPECT_FALSE(daily->dailyPurchaseConfirmDialog->ActiveSelf());
        // Set by hand to get past PurchaseCheck, which has just refused: PurchaseDaily has to
        // refuse on its own as well.
        daily->purchaseNodeNum = i;
        daily->PurchaseDaily();
    }
    EXPECT_EQ(SaveData::Coin(), 0);
    EXPECT_EQ(SaveData::Diamond(), 1500);
    EXPECT_EQ(Saves(), 0);

    daily->PurchaseCheck(0);
    EXPECT_TRUE(daily->dailyPurchaseConfirmDialog->ActiveSelf());
    EXPECT_EQ(Text(daily->confirmTitleText), "ラケットを購入");
    // A racket comes as a single piece, so the count is hidden, unlike for the free currencies.
    EXPECT_FALSE(Shown(daily->confirmGetNumText));
    SaveData::SetDiamond(1499);  // spent elsewhere while the confirmation was up
    daily->PurchaseDaily();
    EXPECT_TRUE(daily->notEnoughDialog->ActiveSelf());
    EXPECT_EQ(SaveData::GetRacketLevel(id), 0);
    EXPECT_EQ(SaveData::Diamond(), 1499);
    // A refused payment must leave the item for sale, as the second attempt below relies on it.
    EXPECT_EQ(daily->dailyInfoList[0].soldOut, 0);

    SaveData::SetDiamond(3000);
    daily->PurchaseCheck(0);
    daily->PurchaseDaily();
    // A racket bought for the first time starts at level 1 and skill 1.
    EXPECT_EQ(SaveData::GetRacketLevel(id), 1);
    EXPECT_EQ(SaveData::GetRacketSkillLevel(id), 1);
    EXPECT_EQ(SaveData::Diamond(), 1500);
    EXPECT_EQ(SaveData::DailyUseDiamond(), 1500);
    EXPECT_EQ(Saves(), 1);
    // The 1500 diamonds left would pay for it once more, so only the sold-out mark can stop this
    // second purchase.
    daily->PurchaseCheck(0);
    daily->PurchaseDaily();
    EXPECT_EQ(SaveData::Diamond(), 1500) << "bought once";
    EXPECT_EQ(SaveData::GetRacketSkillLevel(id), 1);
    EXPECT_EQ(Saves(), 1);
}

TEST_F(DailySaleTest, FreeItemsAreGrantedWithoutPayingAndShowTheirCount) {
    StoreToday({DailyInfo(0, 0, 500, 0, 0, 0), DailyInfo(0, 1, 2000, 0, 0, 0)});
    Open();
    daily->PurchaseCheck(0);
    EXPECT_EQ(Text(daily->confirmGetNumText), "500");
    EXPECT_TRUE(Shown(daily->confirmGetNumText));
    EXPECT_EQ(Text(daily->confirmTitleText), "無料でもらえます");
    EXPECT_EQ(daily->confirmItemImage->Sprite(), "Diamond");
    daily->PurchaseDaily();
    EXPECT_EQ(SaveData::Diamond(), 500);
    // The gift counts as diamonds received, but nothing is counted as used.
    EXPECT_EQ(SaveData::DailyGetDiamond(), 500);
    EXPECT_EQ(SaveData::DailyUseDiamond(), 0);
    daily->PurchaseCheck(1);
    EXPECT_EQ(daily->confirmItemImage->Sprite(), "Coin");
    daily->PurchaseDaily();
    EXPECT_EQ(SaveData::Coin(), 2000);
    EXPECT_EQ(Saves(), 2);
    // The last field of both items has gone from 0 to 1; the rest of the text is unchanged.
    EXPECT_EQ(SaveData::DailySaleLineup(), "0:0:500:0:0:1:,0:1:2000:0:0:1:");
    EXPECT_FALSE(Shown(daily->dailySaleNodes[0]->freeIcon));
}

TEST_F(DailySaleTest, ARacketTileForARacketNotOwnedShowsItsMetersAtBaseLessRise) {
    const RacketMst& row = MstData::RacketMsts()[2];
    StoreToday({Racket(row.id)});
    Open();
    DailySaleNode& node = *daily->dailySaleNodes[0].Get();
    // A racket not owned has level 0, one step below the base stat of level 1, so one rise is
    // taken off. The meter's full length stands for 100, and values beyond either end are clamped.
    EXPECT_FLOAT_EQ(node.powerGauge->FillAmount(), std::clamp((row.power - row.risePower) / 100.0f, 0.0f, 1.0f));
    EXPECT_FLOAT_EQ(node.controlGauge->FillAmount(), std::clamp((row.control - row.riseControl) / 100.0f, 0.0f, 1.0f));
    EXPECT_TRUE(Shown(node.racketObjes[0]));
    EXPECT_FALSE(Shown(node.currencyObjes[0]));
    EXPECT_EQ(node.RacketIcon()->Sprite(), "RacketIcon_03");
}

TEST_F(DailySaleTest, WithoutAServerTimeTheSaleHidesAndItsCountDownStops) {
    // The new host gets no application root and no server time, so the sale cannot tell which day
    // it is.
    RestartHost();
    Open();
    EXPECT_FALSE(daily->dailySaleOn);
    EXPECT_FALSE(daily->GetGameObject().ActiveSelf());
    EXPECT_TRUE(log.Contains("通信失敗"));
    EXPECT_TRUE(daily->communicationFailure->ActiveSelf());
}

TEST_F(DailySaleTest, TheCountDownEndingDrawsTheNextDaysLineupFromTheServerClock) {
    // Two seconds before midnight, so the count-down starts at 2 s and runs out within the 2.5 s
    // stepped below.
    SetServerTime(2026, 5, 10, 23, 59, 58);
    StoreToday({Racket(MstData::RacketMsts()[3].id)});
    Open();
    ASSERT_EQ(daily->dailyInfoList.size(), 1u);
    // Moving the device clock changes nothing: the count-down is the server's.
    clock.Set(At(2026, 5, 11, 9));
    EXPECT_LT(daily->dailyResetTime, 2.0f);
    StepSeconds(2.5);
    // The new stamp is the earlier server time moved on by one day, not the moment at which the
    // count ran out, and the count-down starts again from a full day.
    EXPECT_EQ(SaveData::DailyUpdateTime(), "2026/05/11 23:59:58");
    EXPECT_NEAR(daily->dailyResetTime, 86400.0f, 1.0f);
    // Three newly drawn items have replaced the single stored one.
    EXPECT_EQ(daily->dailyInfoList.size(), 3u);
}

}  // namespace
