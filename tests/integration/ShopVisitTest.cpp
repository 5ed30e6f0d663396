// A signed-in player's visit of the shop over real HTTP on 127.0.0.1, through the pointer as
// the headless visit tool taps: two daily-sale items, an eleven draw and a coin pack. Every
// purchase reaches the local API server's play history with its fields.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "LoopbackHostFixture.h"
#include "app/GameBoot.h"
#include "app/MainScene.h"
#include "app/menus/ScreenVisit.h"
#include "app/shop/ShopScene.h"
#include "data/SaveData.h"
#include "data/SoundManager.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/ui/ScrollView.h"
#include "server/RequestRunner.h"

namespace {

using FieldMap = std::map<std::string, std::string>;

// Plays one shopping trip with scripted taps and checks it in three places: the saved wallet and
// line-up, the label on screen, and the posts in the server's journal. The test signs in through
// the start-up scene, sets a known wallet and line-up, and lets two scripts do the buying. Each
// purchase changes the balance the next one starts from, so the order of the taps fixes the
// rest_num values expected afterwards. Posts turns journal entries into maps so that fields can be
// checked by name.
class ShopVisitTest : public LoopbackHostFixture {
protected:
    // The start-up ends by moving to a scene named Title, so an empty one is registered under that
    // name for it to reach.
    void SetUp() override {
        LoopbackHostFixture::SetUp();
        GameBoot::AtLoad();
        platform::SceneManager::Register("Title", 1, [] {});
    }

    // Returns the posts of one GameHistory action in journal order, each as a map from field name
    // to value. If a name occurs twice the later value wins, and reading an absent field with at()
    // throws and so fails the test.
    std::vector<FieldMap> Posts(const std::string& action) {
        std::vector<FieldMap> out;
        for (const auto& entry : server.Journal("GameHistory/" + action)) {
            FieldMap fields;
            for (const auto& [name, value] : entry.fields) fields[name] = value;
            out.push_back(fields);
        }
        return out;
    }
};

TEST_F(ShopVisitTest, ASignedInVisitBuysSaleItemsAnElevenDrawAndAPackAndReportsEach) {
    platform::SceneManager::LoadScene(MainScene::Name);
    ASSERT_TRUE(StepUntil([] { return platform::SceneManager::GetActiveScene().name == "Title"; }));
    // A stored id shows that the start-up signed in; the posts below must carry the same one.
    ASSERT_FALSE(SaveData::GenerateId().empty());
    SaveData::SetDiamond(20000);
    // Today's line-up (the loopback server's day): free diamonds and racket 5.
    SaveData::SetDailyUpdateTime("2026/01/02 00:00:00");
    // Entries are separated by commas and each of their six fields ends in a colon: id, kind,
    // count, currency, price and a bought flag. So 5:2:1:0:1500:0: is item 5 of kind 2, one piece
    // for 1500 diamonds, not yet bought. The posts below carry the same numbers as get_id,
    // get_type, count, use_type and use_num.
    SaveData::SetDailySaleLineup("0:0:500:0:0:0:,5:2:1:0:1500:0:");
    platform::SceneManager::LoadScene(ShopScene::Name);
    ASSERT_TRUE(StepUntil([] { return platform::SceneManager::GetActiveScene().name == ShopScene::Name; }));
    StepSeconds(1.0);
    // The sound player stores its settings when first made: made here, outside the count.
    SoundManager::Initialize();
    const int savesBefore = store.SaveCount();

    // The adjacent literals join into one script, so each piece must keep its closing semicolon or
    // two steps would run together. The waits give a dialog time to open or close before the next
    // tap.
    const ScreenVisit::Result visit = ScreenVisit::Run(*host,
                                                       "tap DailySaleNode0/BuyButton; wait 1; tap DailyPurchaseConfirmDialog/Frame/OkButton; wait 1;"
                                                       "tap DailySaleNode1/BuyButton; wait 1; tap DailyPurchaseConfirmDialog/Frame/OkButton; wait 1;"
                                                       "tap GachaNode1/GachaButton11; wait 1; tap GachaConfirmDialog/Frame/OkButton; wait 2;"
                                                       "tap ElevenGachaPlayAnimation/CloseButton; wait 1;",
                                                       FrameTime);
    ASSERT_TRUE(visit.ok) << visit.text;
    // The text is searched as well as ok, so that a tap reported as refused is noticed with the
    // whole transcript shown.
    EXPECT_EQ(visit.text.find("refused"), std::string::npos) << visit.text;
    // The coin packs sit at the end of the list: scrolled there as a finger would.
    platform::GameObject* list = platform::GameObject::Find("ShopScroll");
    ASSERT_NE(list, nullptr);
    // A vertical position of 0 is the bottom of the list and 1 the top.
    list->GetComponent<platform::ui::ScrollView>()->SetVerticalNormalizedPosition(0.0f);
    const ScreenVisit::Result packs = ScreenVisit::Run(*host,
                                                       "wait 1; tap CoinShop2/BuyButton; wait 1; tap CoinConfirmDialog/Frame/OkButton; wait 1;"
                                                       "tap PurchaseSuccessDialog/Frame/CloseButton; wait 1; show",
                                                       FrameTime);
    ASSERT_TRUE(packs.ok) << packs.text;
    EXPECT_EQ(packs.text.find("refused"), std::string::npos) << packs.text;
    // The free item adds 500, then racket 5 costs 1500, the eleven draw 10000 and the coin pack
    // 660, which leaves 8340.
    EXPECT_EQ(SaveData::Diamond(), 20000 + 500 - 1500 - 10000 - 660);
    EXPECT_EQ(SaveData::GachaAllCount(), 11);
    // Only the last field of each entry has changed, from 0 to 1, which marks both items as
    // bought.
    EXPECT_EQ(SaveData::DailySaleLineup(), "0:0:500:0:0:1:,5:2:1:0:1500:1:");
    // One flush per purchase.
    EXPECT_EQ(store.SaveCount() - savesBefore, 4);
    EXPECT_NE(packs.text.find("label Header/Diamond/DiamondText: \"8340\""), std::string::npos) << packs.text;

    // The posts run apart from the purchases, so the journal is read only once no request is left
    // in flight.
    ASSERT_TRUE(StepUntil([] { return QM3::Mvc::Core::RequestRunner::Instance().Running() == 0; }));
    const std::string id = SaveData::GenerateId();
    const auto gets = Posts("InsertDiamondGet");
    // Only the free sale item hands out diamonds, so there is a single post of this kind.
    ASSERT_EQ(gets.size(), 1u);
    EXPECT_EQ(gets[0].at("generate_id"), id);
    EXPECT_EQ(gets[0].at("type_name"), "デイリーセール");
    EXPECT_EQ(gets[0].at("type_id"), "4");
    EXPECT_EQ(gets[0].at("get_num"), "500");
    // rest_num is the balance after the change: 20000 + 500.
    EXPECT_EQ(gets[0].at("rest_num"), "20500");

    const auto uses = Posts("InsertDiamondUse");
    // Three of the four purchases cost diamonds; the free item posts no use. The exact size also
    // keeps the index into expectedUses in range.
    ASSERT_EQ(uses.size(), 3u);
    // Each row is type_name, type_id, use_num and rest_num. The balances run on from 20500: less
    // 1500 is 19000, less 10000 is 9000, less 660 is 8340. The daily sale has type_id 2 here but 4
    // among the gets, so the two posts number their types separately.
    const std::vector<std::vector<std::string>> expectedUses{
        {"デイリーセール", "2", "1500", "19000"}, {"ガチャ", "1", "10000", "9000"}, {"コイン購入", "0", "660", "8340"}};
    for (std::size_t i = 0; i < uses.size(); ++i) {
        EXPECT_EQ(uses[i].at("type_name"), expectedUses[i][0]);
        EXPECT_EQ(uses[i].at("type_id"), expectedUses[i][1]);
        EXPECT_EQ(uses[i].at("use_num"), expectedUses[i][2]);
        EXPECT_EQ(uses[i].at("rest_num"), expectedUses[i][3]);
        EXPECT_EQ(uses[i].at("sub_int"), "0");
        EXPECT_EQ(uses[i].at("sub_string"), "");
    }

    const auto sales = Posts("InsertDailySale");
    // Both sale items are reported here, the free one with a use_num of 0, in addition to their
    // posts as a diamond get or use.
    ASSERT_EQ(sales.size(), 2u);
    EXPECT_EQ(sales[0].at("get_type"), "0");
    EXPECT_EQ(sales[0].at("count"), "500");
    EXPECT_EQ(sales[0].at("use_num"), "0");
    EXPECT_EQ(sales[0].at("rest_num"), "20500");
    EXPECT_EQ(sales[1].at("get_type"), "2");
    EXPECT_EQ(sales[1].at("get_id"), "5");
    EXPECT_EQ(sales[1].at("use_type"), "0");
    EXPECT_EQ(sales[1].at("use_num"), "1500");
    EXPECT_EQ(sales[1].at("rest_num"), "19000");

    const auto draws = Posts("InsertGacha");
    // The eleven draw is one post with a count of 11, not eleven posts.
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].at("gacha_id"), "1");
    // For this draw racket_id and racket_skill_level are 0, and the rackets drawn are listed in
    // sub_string instead.
    EXPECT_EQ(draws[0].at("racket_id"), "0");
    EXPECT_EQ(draws[0].at("racket_skill_level"), "0");
    EXPECT_EQ(draws[0].at("gacha_count"), "11");
    EXPECT_EQ(draws[0].at("use_num"), "10000");
    EXPECT_EQ(draws[0].at("rest_num"), "9000");
    // Eleven "id_level" pairs.
    const std::string& pairs = draws[0].at("sub_string");
    // Eleven pairs joined by commas have ten commas between them, so a trailing separator would
    // make this fail; each pair adds one underscore.
    EXPECT_EQ(std::count(pairs.begin(), pairs.end(), ','), 10) << pairs;
    EXPECT_EQ(std::count(pairs.begin(), pairs.end(), '_'), 11) << pairs;
}

}  // namespace
