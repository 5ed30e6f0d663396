// The coin shop: the marked pack for a shortfall, buying a pack for diamonds, the tiles'
// particles and bonus labels, and the pack name in every language.
#include <gtest/gtest.h>

#include "ShopFixture.h"
#include "app/GameBoot.h"
#include "app/rackets/RacketSelectManager.h"
#include "app/rackets/RacketSelectScene.h"
#include "data/Language.h"
#include "platform/SceneManager.h"

namespace {

// Checks the coin packs of the shop: marking the one that covers a shortfall, paying diamonds for
// coins, and the texts on the tiles. A request travels in two static fields of ShopManager, which
// are set before Open and cleared by the shop as it sets itself up. A purchase takes two calls,
// Buy to choose the pack and show the confirmation, then ConfirmButton to check the balance, pay
// and save. Most tests use the screen the fixture opens, while the one that comes from the racket
// screen has to look up the shop itself.
class CoinShopTest : public ShopFixture {
protected:
    // Returns the index of the marked tile, or -1 for none. A second marker fails the check inside
    // the loop, so a wrong double marking cannot pass unnoticed.
    int MarkedTile() {
        int marked = -1;
        for (std::size_t i = 0; i < coins->coinShopButtonList.size(); ++i) {
            if (Shown(coins->coinShopButtonList[i].Get()->marker)) {
                EXPECT_EQ(marked, -1) << "two markers";
                marked = static_cast<int>(i);
            }
        }
        return marked;
    }
};

TEST_F(CoinShopTest, ARequestMarksThePackThatCoversTheShortfallAndIsClearedAfterSetUp) {
    struct Case {
        int held;
        int price;
        int marked;
    };
    // The shortfall is price minus coins held, and the first pack that gives at least that much is
    // marked. With 1000 held and 5000 wanted, 4000 is more than the 2000 of the first pack and
    // within the 6800 of the second, so index 1 is expected.
    const Case cases[] = {
        {1000, 5000, 1},    // shortfall 4000: coin_2 gives 6800
        {0, 60000, 5},      // more than any pack: the last one
        {0, 2000, 0},       // exactly the first pack
        {9000, 5000, -1},   // covered: nothing marked
        {0, 0, -1},         // no price
    };
    for (const Case& c : cases) {
        // Opening the shop uses the request up, so each case needs a new host, and the fields are
        // filled again between the restart and Open.
        RestartHost();
        root = MainScene::Build();
        SaveData::SetCoin(c.held);
        ShopManager::InitializeCoinShop = true;
        ShopManager::UsePrice = c.price;
        Open();
        EXPECT_EQ(MarkedTile(), c.marked) << c.held << " held, " << c.price << " wanted";
        EXPECT_FALSE(ShopManager::InitializeCoinShop);
        EXPECT_EQ(ShopManager::UsePrice, 0);
    }
    // Product names count from 1 and the arrays from 0.
    EXPECT_EQ(CoinShopManager::ProductName[1], "coin_2");
    EXPECT_EQ(CoinShopManager::CoinProductId[5], "coin_6");
}

TEST_F(CoinShopTest, ANewVisitOpensUnmarkedAndMarkingResetClearsTheMarker) {
    ShopManager::InitializeCoinShop = true;
    // With no coins held the shortfall is 3000, above the 2000 of the first pack.
    ShopManager::UsePrice = 3000;
    Open();
    EXPECT_EQ(MarkedTile(), 1);
    shop->MarkingReset();
    EXPECT_EQ(MarkedTile(), -1);
    // Nothing is requested after this restart, so the marker must not carry over from the earlier
    // visit.
    RestartHost();
    root = MainScene::Build();
    Open();
    EXPECT_EQ(MarkedTile(), -1);
}

TEST_F(CoinShopTest, APackCostsItsDiamondsGrantsItsCoinsAndFlushesOnce) {
    // One diamond short of the first pack's price of 200.
    SaveData::SetDiamond(199);
    Open();
    coins->Buy(0);
    coins->ConfirmButton();
    Step();
    EXPECT_TRUE(coins->failure->ActiveSelf());
    EXPECT_EQ(Text(coins->failureText), "ダイヤが足りません");
    EXPECT_EQ(SaveData::Diamond(), 199);
    EXPECT_EQ(SaveData::Coin(), 0);
    EXPECT_EQ(Saves(), 0);

    SaveData::SetDiamond(200);
    SaveData::SetCoin(50);
    coins->MarkingPrice(1);
    coins->Buy(0);
    coins->ConfirmButton();
    EXPECT_EQ(SaveData::Diamond(), 0);
    // 50 + 2000. The counters below take just the 2000 gained, not the new balance.
    EXPECT_EQ(SaveData::Coin(), 2050);
    EXPECT_EQ(SaveData::DailyGetCoin(), 2000);
    EXPECT_EQ(SaveData::GetCoinAllCount(), 2000);
    EXPECT_EQ(SaveData::DailyUseDiamond(), 200);
    EXPECT_EQ(Saves(), 1);
    EXPECT_EQ(MarkedTile(), -1) << "a purchase clears the marker";
    ASSERT_TRUE(coins->success);
    EXPECT_TRUE(coins->success->GetGameObject().ActiveSelf());
    EXPECT_EQ(Text(coins->success->numText), "2000");
    EXPECT_EQ(Text(coins->success->nameText), "コインを手に入れました！");
    EXPECT_FALSE(Shown(coins->success->reward2Parent));
}

TEST_F(CoinShopTest, ADoubleTappedOkBuysOnce) {
    SaveData::SetDiamond(1000);
    Open();
    coins->Buy(1);
    // Gives the confirmation time to open, because the taps go through the pointer to the button
    // itself.
    Step(30);
    platform::GameObject& ok = coins->confirmDialog->GetTransform().Find("Frame/OkButton")->GetGameObject();
    TapObject(ok);
    TapObject(ok);
    Step(60);
    // 1000 - 660: one payment for the second pack.
    EXPECT_EQ(SaveData::Diamond(), 340);
    EXPECT_EQ(SaveData::Coin(), 6800);
    EXPECT_EQ(Saves(), 1);
    EXPECT_FALSE(coins->confirmDialog->ActiveSelf());
}

TEST_F(CoinShopTest, TilesShowParticlesAboveElevenThousandFiveHundredAndBonusesOnlyWhenThereAreAny) {
    Open();
    ASSERT_EQ(coins->coinShopButtonList.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        CoinShop& tile = *coins->coinShopButtonList[i].Get();
        // Index 3 is the first pack above the threshold; it gives 14000 coins.
        EXPECT_EQ(Shown(tile.particle), i >= 3) << "pack " << i + 1;
        // The label's parent is what gets switched, so the whole badge disappears on the first
        // pack, which has no bonus.
        EXPECT_EQ(tile.bonusNumText->GetGameObject().GetTransform().Parent()->GetGameObject().ActiveSelf(), i != 0);
        EXPECT_EQ(tile.billingProductId, static_cast<int>(i));
        EXPECT_EQ(Text(tile.priceNumText), std::to_string(CoinShopManager::PriceArray[i]));
        EXPECT_EQ(Text(tile.getNumText), "×" + std::to_string(CoinShopManager::GetArray[i]));
    }
    // The bonus is what the pack gives beyond the first pack's rate of 10 coins per diamond: 660
    // diamonds would make 6600 coins, the pack gives 6800, so 200 are extra.
    EXPECT_EQ(Text(coins->coinShopButtonList[1].Get()->bonusNumText), "200 枚\nお得!");
}

TEST_F(CoinShopTest, TheConfirmationShowsTheJapanesePackNameInEveryLanguage) {
    struct Case {
        Language::LANGUAGE language;
        const char* bonus;
        const char* failure;
    };
    const Case cases[] = {
        {Language::LANGUAGE::Japanese, "1000 枚\nお得!", "ダイヤ"},
        {Language::LANGUAGE::English, "1000 \nBonus!", "Diamond"},
        {Language::LANGUAGE::Chinese, "1000 张\n合算!", "Diamond"},
    };
    for (const Case& c : cases) {
        RestartHost();
        root = MainScene::Build();
        // Set before Open, so that the labels are made in this language.
        Language::NowLanguage = c.language;
        Open();
        coins->Buy(3);
        // The pack name stays Japanese in all three cases, while the bonus and failure texts
        // follow the language.
        EXPECT_EQ(Text(coins->confirmNameText), "コインの樽");
        EXPECT_EQ(Text(coins->confirmGetNumText), "×14000");
        EXPECT_EQ(Text(coins->confirmPriceNumText), "1300");
        EXPECT_EQ(coins->confirmItemImage->Sprite(), "CoinPack_4");
        EXPECT_EQ(Text(coins->coinShopButtonList[3].Get()->bonusNumText), c.bonus);
        // No diamonds were given, so the purchase fails and its message can be checked.
        coins->ConfirmButton();
        EXPECT_NE(Text(coins->failureText).find(c.failure), std::string::npos) << Text(coins->failureText);
    }
}

TEST_F(CoinShopTest, CoinsAreGrantedAndFlushedWithoutTheApplicationRoot) {
    // The restart is not followed by MainScene::Build, so there is no MainManager. The purchase
    // must not depend on one.
    RestartHost();
    ASSERT_EQ(MainManager::Instance(), nullptr);
    SaveData::SetDiamond(4700);
    Open();
    coins->Buy(5);
    coins->ConfirmButton();
    EXPECT_EQ(SaveData::Diamond(), 0);
    EXPECT_EQ(SaveData::Coin(), 52000);
    EXPECT_EQ(Saves(), 1);
}

// The strengthening's not-enough dialog sends the player here: the shop opens at the coin
// shop with the pack marked that covers what is missing.
TEST_F(CoinShopTest, StrengtheningsNotEnoughDialogOpensTheShopAtTheMarkedPack) {
    GameBoot::AtLoad();
    SaveData::SetCoin(1000);
    RacketSelectManager* rackets = RacketSelectScene::Build();
    Step();
    // 5000 wanted with 1000 held is a shortfall of 4000, the same as in the first marking case, so
    // tile 1 is expected.
    rackets->NotEnoughCoinMove(5000);
    // The scene change takes a number of frames that is not fixed, so the loop stops when the shop
    // is active and gives up after 600.
    for (int i = 0; i < 600 && platform::SceneManager::GetActiveScene().name != ShopScene::Name; ++i) Step();
    ASSERT_EQ(platform::SceneManager::GetActiveScene().name, ShopScene::Name);
    Step(2);
    ShopManager* opened = nullptr;
    // The shop was opened by the scene change and not by the fixture's Open, so the manager is
    // searched among the root objects. Setting coins afterwards is what lets MarkedTile look at
    // this shop.
    for (platform::GameObject* o : host->Roots()) {
        if (auto* s = o->GetComponent<ShopManager>()) opened = s;
    }
    ASSERT_NE(opened, nullptr);
    coins = opened->coinShopManager.Get();
    EXPECT_EQ(MarkedTile(), 1);
    EXPECT_FALSE(ShopManager::InitializeCoinShop);
}

TEST_F(CoinShopTest, AMarkingRequestScrollsTheListToTheCoinShop) {
    ShopManager::InitializeCoinShop = true;
    ShopManager::UsePrice = 4000;
    Open();
    platform::ui::ScrollView& list = *shop->scrollRect.Get();
    // 1 is the top of the list and 0 the bottom. It starts at the top and glides down over the
    // following frames.
    EXPECT_NEAR(list.VerticalNormalizedPosition(), 1.0f, 0.01f);
    StepSeconds(15.0);
    // The coin shop lies at the foot of the list, so the list ends at its bottom.
    EXPECT_NEAR(list.VerticalNormalizedPosition(), 0.0f, 0.01f);
}

}  // namespace
