// Strengthening: the paid level-up and its payment, the cap, the not-enough dialog and its way
// to the shop, the rise animation and two level-ups in quick succession.
#include <string>
#include <vector>

#include "app/shop/ShopManager.h"
#include "data/GaugeAction.h"
#include "data/Localization.h"
#include "data/TextFormat.h"
#include "platform/ui/Label.h"
#include "RacketScreenFixture.h"

namespace {

// Drives the strengthening dialog through its paid level-ups and compares the wallet, the stored
// level, the daily counters, the save count and the labels. The manager opens the dialog for a
// row; Strengthen then pays, stores the new level and saves at once, while the meters and the
// level label catch up in a rise that runs over the following frames. Checks on stored values can
// therefore follow the call directly, but checks on the final display need time to pass. LevelAdd
// raises levels without payment and shares the cap and the rise.
class StrengthenDialogTest : public RacketScreenFixture {
protected:
    // Takes the expected stat from the same LevelStat formula as the game, so these tests check
    // which level is shown and not the formula itself.
    float PowerAt(int row, int level) const {
        const RacketMst& r = MstData::RacketMsts()[static_cast<std::size_t>(row)];
        return RacketSetBase::LevelStat(r.power, r.risePower, level);
    }
    bool NotEnoughShown() const { return Shown(dialog->notEnoughDialog); }
};

TEST_F(StrengthenDialogTest, OneLevelUpPaysItsCostOnceAndIsSavedAtOnce) {
    struct Case {
        const char* name;
        int level;
        int coins;
        bool paid;
        int levelAfter;
        int coinsAfter;
        bool maxShown;
    };
    // The costs here fit 20 × (level + 1): 40 at level 1, 60 at level 2 and 2000 at level 99. One
    // coin less is refused, and an exact balance is enough and ends at 0.
    const std::vector<Case> cases = {
        {"level 1 with 39 coins", 1, 39, false, 1, 39, false},
        {"level 1 with 40 coins", 1, 40, true, 2, 0, false},
        {"level 2 costs 60", 2, 100, true, 3, 40, false},
        {"level 99 with 1999 coins", 99, 1999, false, 99, 1999, false},
        {"level 99 with 2000 coins", 99, 2000, true, 100, 0, true},
    };
    Own(3, 1);
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Own(3, c.level);
        SaveData::SetCoin(c.coins);
        // Starting from 5 and 2 instead of zero tells adding from overwriting: a paid level 1
        // gives 5 + 40 = 45 coins used and 3 level-ups.
        SaveData::SetDailyUseCoin(5);
        SaveData::SetDailyRacketLevelUpCount(2);
        Strengthen(3);
        // The first case leaves the not-enough dialog open, which would spoil the check in the
        // next one. The handle is tested because it may be empty.
        if (auto* lack = dialog->notEnoughDialog.Get()) lack->SetActive(false);
        ASSERT_TRUE(dialog->GetGameObject().ActiveSelf());
        const int cost = MstData::GetRacketLevelUpCost(c.level);
        EXPECT_EQ(Text(dialog->useCoinText), std::to_string(cost));
        const int savesBefore = store.SaveCount();
        dialog->Strengthen();
        EXPECT_EQ(SaveData::GetRacketLevel(Id(3)), c.levelAfter);
        EXPECT_EQ(SaveData::Coin(), c.coinsAfter);
        EXPECT_EQ(SaveData::DailyUseCoin(), c.paid ? 5 + cost : 5);
        EXPECT_EQ(SaveData::DailyRacketLevelUpCount(), c.paid ? 3 : 2);
        EXPECT_EQ(store.SaveCount() - savesBefore, c.paid ? 1 : 0);
        EXPECT_EQ(NotEnoughShown(), !c.paid);
        if (!c.paid) {
            // The message is one localized text with another filled into its placeholder, so the
            // expected value is built the same way and holds in any language.
            EXPECT_EQ(Text(dialog->needCoinText),
                      TextFormat::Format(Localization::GetText("52"), {Localization::GetText("123")}));
        }
        // The cap notice and the button exclude each other, and the preview of the next level's
        // power goes away together with the button.
        EXPECT_EQ(Shown(dialog->levelMaxParent), c.maxShown);
        EXPECT_EQ(Shown(dialog->levelUpButtonParent), !c.maxShown);
        EXPECT_EQ(dialog->upPowerStatusText->GetGameObject().ActiveSelf(), !c.maxShown);
        // At the cap nothing more happens, paid or not.
        if (c.maxShown) {
            // Plenty of coins, so that only the cap can be the reason for nothing happening.
            SaveData::SetCoin(5000);
            dialog->Strengthen();
            EXPECT_FALSE(dialog->LevelAdd(1));
            EXPECT_EQ(SaveData::Coin(), 5000);
            EXPECT_EQ(SaveData::GetRacketLevel(Id(3)), 100);
        }
        // Lets the rise run out before the next case opens the dialog again.
        StepSeconds(2.0);
    }
}

TEST_F(StrengthenDialogTest, EveryPaidLevelUpIsItsOwnSaveAndTheWalletNeverGoesBelowZero) {
    Own(0, 1);
    // 40 + 60 + 80 = 180: the fourth (100) is refused.
    SaveData::SetCoin(200);
    Open();
    Strengthen(0);
    const int before = store.SaveCount();
    // No frame passes between the calls: payment, level and save are finished inside each one and
    // do not wait for the rise. 200 - 180 leaves 20 coins, too few for the fourth.
    for (int i = 0; i < 4; ++i) dialog->Strengthen();
    EXPECT_EQ(store.SaveCount() - before, 3);
    EXPECT_EQ(SaveData::GetRacketLevel(Id(0)), 4);
    EXPECT_EQ(SaveData::Coin(), 20);
    EXPECT_TRUE(NotEnoughShown());
}

TEST_F(StrengthenDialogTest, TheBalanceIsReadAgainAtTheMomentOfPaying) {
    Own(0, 1);
    SaveData::SetCoin(1000);
    Open();
    Strengthen(0);
    // Spent elsewhere while the dialog was open.
    SaveData::SetCoin(10);
    // The cost is 40 and 10 coins are held, so the 1000 seen when the dialog opened must not count
    // any more.
    dialog->Strengthen();
    EXPECT_EQ(SaveData::Coin(), 10);
    EXPECT_EQ(SaveData::GetRacketLevel(Id(0)), 1);
    EXPECT_TRUE(NotEnoughShown());
}

TEST_F(StrengthenDialogTest, TheShopButtonOpensTheCoinShopMarkedForTheCost) {
    Own(0, 5);
    SaveData::SetCoin(0);
    Open();
    Strengthen(0);
    dialog->Strengthen();
    ASSERT_TRUE(NotEnoughShown());
    dialog->NotEnoughCoinMove();
    // The request reaches the shop through two static fields, the flag and the price, because this
    // screen is gone by the time the shop opens.
    EXPECT_TRUE(ShopManager::InitializeCoinShop);
    EXPECT_EQ(ShopManager::UsePrice, MstData::GetRacketLevelUpCost(5));
}

TEST_F(StrengthenDialogTest, TheRiseAnimatesOneLevelAndEndsOnTheStoredLevel) {
    Own(2, 10);
    SaveData::SetCoin(10000);
    Open();
    Strengthen(2);
    dialog->Strengthen();
    EXPECT_TRUE(dialog->Rising());
    // The label changes half-way through the rise.
    EXPECT_EQ(Text(dialog->levelText), "Lv.10");
    // At 0.5 s the new level is on the label while the power is still between the old and the new
    // value; after 1.7 s in all the rise is over.
    StepSeconds(0.5);
    EXPECT_EQ(Text(dialog->levelText), "Lv.11");
    EXPECT_GT(dialog->newPower, PowerAt(2, 10));
    StepSeconds(1.2);
    EXPECT_FALSE(dialog->Rising());
    // The reached value becomes the old one, from which the next rise starts.
    EXPECT_FLOAT_EQ(dialog->oldPower, PowerAt(2, 11));
    EXPECT_EQ(Text(dialog->powerStatusText), GaugeAction::StatusString(PowerAt(2, 11)));
    // The clones of the rise and the particles are gone by then, and the next opening clears the list.
    Strengthen(2);
    EXPECT_TRUE(dialog->cloneParticle.empty());
}

TEST_F(StrengthenDialogTest, TwoQuickLevelUpsEndTheFirstRiseAtOnce) {
    Own(2, 10);
    SaveData::SetCoin(10000);
    Open();
    Strengthen(2);
    dialog->Strengthen();
    // Three frames are far from the end of the first rise, so the second payment falls into the
    // middle of it.
    Step(3);
    dialog->Strengthen();
    // The second stored its level first; the first rise's end then showed that stored level.
    EXPECT_EQ(SaveData::GetRacketLevel(Id(2)), 12);
    EXPECT_EQ(Text(dialog->levelText), "Lv.12");
    EXPECT_FLOAT_EQ(dialog->oldPower, PowerAt(2, 12));
    EXPECT_TRUE(dialog->Rising());
    StepSeconds(2.0);
    EXPECT_FALSE(dialog->Rising());
    EXPECT_EQ(Text(dialog->levelText), "Lv.12");
    EXPECT_FLOAT_EQ(dialog->oldPower, PowerAt(2, 12));
    EXPECT_EQ(SaveData::DailyRacketLevelUpCount(), 2);
}

TEST_F(StrengthenDialogTest, ClosingDuringTheRiseAndOpeningAgainShowsTheStoredLevel) {
    Own(2, 10);
    Own(5, 30);
    SaveData::SetCoin(10000);
    Open();
    Strengthen(2);
    dialog->Strengthen();
    Step(5);
    // Closed five frames into the rise. The level is stored already, so ending the animation early
    // loses nothing.
    manager->CloseRacketStrengthen();
    Step(40);
    EXPECT_FALSE(dialog->Rising());
    Strengthen(5);
    EXPECT_FALSE(dialog->Rising());
    EXPECT_EQ(Text(dialog->levelText), "Lv.30");
    EXPECT_FLOAT_EQ(dialog->oldPower, PowerAt(5, 30));
    // Opened for another racket in the middle of a rise: the new racket's stats stay shown.
    dialog->Strengthen();
    Step(5);
    Strengthen(2);
    Step(10);
    // Row 2 went from 10 to 11 with the first payment. The rise interrupted just above belongs to
    // row 5 and must not write its values over these, neither now nor when its time would have run
    // out.
    EXPECT_EQ(Text(dialog->powerStatusText), GaugeAction::StatusString(PowerAt(2, 11)));
    StepSeconds(2.0);
    EXPECT_EQ(Text(dialog->levelText), "Lv.11");
    EXPECT_EQ(Text(dialog->powerStatusText), GaugeAction::StatusString(PowerAt(2, 11)));
}

TEST_F(StrengthenDialogTest, AddingLevelsStopsAtTheCapButCountsWhatWasAsked) {
    // 97 + 5 would be 102: the level stops at 100, while the daily counter takes the 5 that were
    // asked for.
    Own(1, 97);
    Open();
    Strengthen(1);
    EXPECT_TRUE(dialog->LevelAdd(5));
    EXPECT_EQ(SaveData::GetRacketLevel(Id(1)), 100);
    EXPECT_EQ(SaveData::DailyRacketLevelUpCount(), 5);
    StepSeconds(2.0);
    // After the end the meters show the stored level's stats (one level's rise was animated).
    EXPECT_FLOAT_EQ(dialog->oldPower, PowerAt(1, 100));
    EXPECT_TRUE(Shown(dialog->levelMaxParent));
    // At the cap even a request for zero levels returns false.
    EXPECT_FALSE(dialog->LevelAdd(0));
}

}  // namespace
