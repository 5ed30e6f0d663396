/*
 * Compares the achievement and gacha tables of MstData with values written out here, then checks
 * rules that run through whole tables. The written rows pin exact values and texts, while the
 * sweeps cover the rows between them. Some tests find a row through a lookup by id and others use
 * id - 1 as the index, so the achievement rows must stay in id order, starting at 1 with no gaps.
 */
#include <gtest/gtest.h>

#include <vector>

#include "data/MstData.h"

namespace {

struct AchievementCase {
    int id;
    AchieveType achieveType;
    int achieveValue;
    RewardType rewardType;
    int rewardValue;
    const char* jp;
    const char* en;
    const char* cn;
};

}  // namespace

TEST(MstAchievementTableTest, SpotChecksMatchTheWrittenRowsInEveryLanguage) {
    // Many of the chosen ids open or close a group of ten, such as 1 and 10, 11 and 20, 51 and 60,
    // or 61 and 70, so a group that has shifted by a row shows up here.
    const AchievementCase cases[] = {
        {1, AchieveType::RallyCountMax, 10, RewardType::Racket, 26, "ラリーが10回続いた。", "The rally lasted 10 times.",
         "连续进行了10次拉力赛。"},
        {10, AchieveType::RallyCountMax, 300, RewardType::Racket, 26, "ラリーが300回続いた。",
         "The rally lasted 300 times.", "连续进行了300次拉力赛。"},
        {11, AchieveType::PlayTime, 1, RewardType::Coin, 500, "プレイ時間1時間到達", "The play time has reached 1 hour.",
         "游戏时间1小时到达"},
        {12, AchieveType::PlayTime, 5, RewardType::Coin, 1000, "プレイ時間5時間到達",
         "The play time has reached 5 hours.", "游戏时间5小时到达"},
        {20, AchieveType::PlayTime, 500, RewardType::Coin, 100000, "プレイ時間500時間到達",
         "The play time has reached 500 hours.", "游戏时间500小时到达"},
        {27, AchieveType::ShuttleHit, 10000, RewardType::Diamond, 800, "シャトルを打った数が10000回達成",
         "You hit the shuttle 10000 times.", "打了1万次羽毛球"},
        {28, AchieveType::ShuttleHit, 15000, RewardType::Diamond, 1000, "シャトルを打った数が15000回達成",
         "You hit the shuttle 15000 times.", "打了15000次羽毛球"},
        {31, AchieveType::MedalCount, 10, RewardType::Racket, 34, "フリー対戦で、メダル数10枚獲得",
         "You have 10 medals in a free match.", "在自由比赛中获得10枚奖牌"},
        {45, AchieveType::CoinGet, 8000, RewardType::Diamond, 2000, "コインを通算8000枚獲得",
         "You have earned 8000 coins.", "共获得8000枚硬币"},
        {50, AchieveType::CoinGet, 100000, RewardType::Diamond, 5000, "コインを通算100000枚獲得",
         "You have earned 100000 coins.", "共获得10万枚硬币"},
        {51, AchieveType::BattleCount, 10, RewardType::Coin, 500, "対戦数が10回到達", "You played 10 games.",
         "10场比赛"},
        {60, AchieveType::BattleCount, 10000, RewardType::Coin, 100000, "対戦数が10000回到達",
         "You played 10000 games.", "1万场比赛"},
        {61, AchieveType::LoginCount, 2, RewardType::Diamond, 500, "ログイン日数が2日達成",
         "Login days reached 2 days.", "登录天数达到2天"},
        {70, AchieveType::LoginCount, 1000, RewardType::Diamond, 5000, "ログイン日数が1000日達成",
         "Login days reached 1000 days.", "登录天数达到1000天"},
    };
    for (const AchievementCase& c : cases) {
        SCOPED_TRACE(c.id);
        // The lookup returns a position in the table and not an id. Comparing the id first shows
        // that it landed on the intended row before the other fields are judged.
        const AchievementMst& a = MstData::AchievementMsts()[MstData::AchievementMstNumberFromId(c.id)];
        EXPECT_EQ(a.id, c.id);
        EXPECT_EQ(a.achieveType, c.achieveType);
        EXPECT_EQ(a.achieveValue, c.achieveValue);
        EXPECT_EQ(a.rewardType, c.rewardType);
        EXPECT_EQ(a.rewardValue, c.rewardValue);
        EXPECT_EQ(a.achieveGuideJp, c.jp);
        EXPECT_EQ(a.achieveGuideEn, c.en);
        EXPECT_EQ(a.achieveGuideCn, c.cn);
    }
}

TEST(MstAchievementTableTest, ChineseWritesWholeTensOfThousandsWithWan) {
    // These rows have thresholds that are whole multiples of 10000, which the Chinese text
    // shortens: 100000 coins in row 50 become 10万. Row 28 with 15000 is no whole multiple and
    // keeps its digits.
    const std::pair<int, const char*> wanRows[] = {
        {27, "打了1万次羽毛球"},  {29, "打了2万次羽毛球"},  {30, "打了3万次羽毛球"},
        {46, "共获得1万枚硬币"},  {47, "共获得3万枚硬币"},  {48, "共获得5万枚硬币"},
        {49, "共获得8万枚硬币"},  {50, "共获得10万枚硬币"}, {60, "1万场比赛"},
    };
    // Ids start at 1 and positions at 0, so id 27 is read from index 26.
    for (const auto& [id, text] : wanRows) EXPECT_EQ(MstData::AchievementMsts()[id - 1].achieveGuideCn, text) << id;
    // The loop above proves only that the listed rows use the character. Counting it over the
    // whole table shows that no other row does, so a new row with 万 needs an entry in the list as
    // well.
    int withWan = 0;
    for (const AchievementMst& a : MstData::AchievementMsts())
        if (a.achieveGuideCn.find("万") != std::string::npos) ++withWan;
    EXPECT_EQ(withWan, static_cast<int>(std::size(wanRows)));
}

TEST(MstAchievementTableTest, GroupsWatchOneMeasureEachWithRisingThresholds) {
    const auto& rows = MstData::AchievementMsts();
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].id);
        // Each type owns ten rows in a row, in the order of the enum's values: id 31 sits at index
        // 30, and 30 / 10 gives 3, the value MedalCount must have. Inserting a row or reordering
        // the enum breaks this.
        EXPECT_EQ(static_cast<int>(rows[i].achieveType), static_cast<int>(i / 10));
        // The first row of a group starts a new measure and is not compared with the row before
        // it. Index 10 asks for 1 hour of play right after a rally of 300.
        if (i % 10 != 0) {
            EXPECT_GT(rows[i].achieveValue, rows[i - 1].achieveValue);
        }
    }
    // The whole medal group gives the same reward, racket 34, however high the threshold.
    for (int id = 31; id <= 40; ++id) {
        EXPECT_EQ(rows[id - 1].rewardType, RewardType::Racket);
        EXPECT_EQ(rows[id - 1].rewardValue, 34);
    }
    // The last three rows of the play time and battle count groups share one reward of 100000
    // coins, although their thresholds go on rising.
    for (int id : {18, 19, 20, 58, 59, 60}) {
        EXPECT_EQ(rows[id - 1].rewardType, RewardType::Coin) << id;
        EXPECT_EQ(rows[id - 1].rewardValue, 100000) << id;
    }
    // Index 58 is id 59, whose 4500 battles come just before the 10000 of id 60.
    EXPECT_EQ(rows[58].achieveValue, 4500);
}

TEST(MstAchievementTableTest, GachaPoolsPricesAndTexts) {
    const auto& gachas = MstData::GachaMsts();
    // Ids 1 to 35 without 26 and 34 leave 33 rackets. The two left out are achievement rewards, as
    // in rows 1 and 31 above.
    std::vector<int> regular;
    for (int id = 1; id <= 35; ++id)
        if (id != 26 && id != 34) regular.push_back(id);
    const std::vector<int> unique = {36, 37, 38, 39, 40, 41, 42, 43, 44, 45};

    const GachaMst& g1 = gachas[MstData::GachaMstNumberFromId(1)];
    EXPECT_EQ(g1.id, 1);
    EXPECT_EQ(g1.racketIds, regular);
    EXPECT_EQ(g1.racketIds.size(), 33u);
    EXPECT_EQ(g1.useDiamond, 1000);
    EXPECT_EQ(g1.gachaNameJp, "レギュラーガチャ");
    EXPECT_EQ(g1.gachaNameEn, "Regular gacha");
    EXPECT_EQ(g1.gachaNameCn, "标准调速器");
    EXPECT_EQ(g1.gachaGuideJp, "使い勝手の良い汎用ラケットが排出されます。全体的にステータスが高めです。");
    EXPECT_EQ(g1.gachaGuideEn, "Handy general purpose racket is discharged. Overall status is high.");
    EXPECT_EQ(g1.gachaGuideCn, "会推出使用方便的通用球拍。整体状态都很高。");

    // The second pool takes up where the first one ends, with ids 36 to 45 and none left out.
    const GachaMst& g2 = gachas[MstData::GachaMstNumberFromId(2)];
    EXPECT_EQ(g2.id, 2);
    EXPECT_EQ(g2.racketIds, unique);
    EXPECT_EQ(g2.useDiamond, 1000);
    EXPECT_EQ(g2.gachaNameJp, "ユニークガチャ");
    EXPECT_EQ(g2.gachaNameEn, "Unique gacha");
    EXPECT_EQ(g2.gachaNameCn, "独特的嘎查");
    EXPECT_EQ(g2.gachaGuideJp, "癖のあるラケットが入手可能。育てると真価を発揮するラケットもあります。");
    EXPECT_EQ(g2.gachaGuideEn, "A quirky racket is available for advanced players.");
    EXPECT_EQ(g2.gachaGuideCn, "有特色的球拍。也有培育后发挥真正价值的球拍。");

    // Every racket comes from exactly one place: a gacha pool, or (26 and 34) an achievement.
    std::vector<int> sources(46, 0);
    // The counters are indexed by racket id directly and slot 0 stays unused, so the 46 slots fit
    // ids up to 45. A table with more rackets needs a larger vector and a higher limit in the loop
    // below.
    for (const GachaMst& g : gachas)
        for (int id : g.racketIds) ++sources[id];
    // A count of 1 rules out both a racket missing from the pools and one listed twice, be it in
    // one pool or in both.
    for (int id = 1; id <= 45; ++id) EXPECT_EQ(sources[id], (id == 26 || id == 34) ? 0 : 1) << id;
}
