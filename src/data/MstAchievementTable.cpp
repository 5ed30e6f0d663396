/*
 * Builds the achievement rows from groups that each pair ten thresholds with ten reward amounts
 * and one sentence in three languages, split around the number. Ids count up from 1 across the
 * groups, so step k of group g, both from 0, has id 10 * g + k + 1; the first PlayTime row is 11.
 * Inserting or reordering groups therefore changes the ids of other rows.
 */
#include "data/MstTables.h"

#include <iterator>
#include <string>

namespace {

// A group with fewer values would still compile, and its remaining entries would be 0.
constexpr int kPerGroup = 10;

// One group of ten achievements watching one measure.
struct AchievementGroup {
    AchieveType achieveType;
    RewardType rewardType;
    // Thresholds in ascending order, one per row.
    int achieveValues[kPerGroup];
    // Matched to achieveValues by position. In the Racket groups the same number stands in all ten
    // places, so it does not grow with the threshold.
    int rewardValues[kPerGroup];
    // The sentence pieces are joined to the number with nothing added, so needed spaces belong in
    // them. A piece may be empty, as in the Chinese BattleCount text, but not null.
    const char* jpBefore;
    const char* jpAfter;
    const char* enBefore;
    const char* enAfter;
    const char* cnBefore;
    const char* cnAfter;
};

// clang-format off
constexpr AchievementGroup kGroups[] = {
    {AchieveType::RallyCountMax, RewardType::Racket,
     {10, 20, 30, 45, 70, 100, 150, 200, 250, 300},
     {26, 26, 26, 26, 26, 26, 26, 26, 26, 26},
     "ラリーが", "回続いた。", "The rally lasted ", " times.", "连续进行了", "次拉力赛。"},
    {AchieveType::PlayTime, RewardType::Coin,
     {1, 5, 10, 15, 30, 50, 100, 200, 300, 500},
     {500, 1000, 2000, 5000, 10000, 30000, 50000, 100000, 100000, 100000},
     "プレイ時間", "時間到達", "The play time has reached ", " hours.", "游戏时间", "小时到达"},
    {AchieveType::ShuttleHit, RewardType::Diamond,
     {100, 500, 1000, 2000, 4000, 8000, 10000, 15000, 20000, 30000},
     {50, 100, 200, 300, 500, 500, 800, 1000, 1000, 1500},
     "シャトルを打った数が", "回達成", "You hit the shuttle ", " times.", "打了", "次羽毛球"},
    {AchieveType::MedalCount, RewardType::Racket,
     {10, 20, 40, 60, 90, 120, 160, 200, 250, 300},
     {34, 34, 34, 34, 34, 34, 34, 34, 34, 34},
     "フリー対戦で、メダル数", "枚獲得", "You have ", " medals in a free match.", "在自由比赛中获得", "枚奖牌"},
    {AchieveType::CoinGet, RewardType::Diamond,
     {100, 1000, 3000, 5000, 8000, 10000, 30000, 50000, 80000, 100000},
     {500, 1000, 1200, 1500, 2000, 2500, 3000, 3000, 4000, 5000},
     "コインを通算", "枚獲得", "You have earned ", " coins.", "共获得", "枚硬币"},
    {AchieveType::BattleCount, RewardType::Coin,
     {10, 50, 100, 250, 600, 1500, 2000, 3000, 4500, 10000},
     {500, 1000, 2000, 5000, 10000, 30000, 50000, 100000, 100000, 100000},
     "対戦数が", "回到達", "You played ", " games.", "", "场比赛"},
    {AchieveType::LoginCount, RewardType::Diamond,
     {2, 7, 14, 30, 60, 90, 150, 300, 600, 1000},
     {500, 1000, 1200, 1500, 2000, 2500, 3000, 3000, 4000, 5000},
     "ログイン日数が", "日達成", "Login days reached ", " days.", "登录天数达到", "天"},
};
// clang-format on

// Chinese writes whole tens of thousands with 万 (1万, 10万); 15000 stays in digits.
std::string ChineseCount(int n) {
    // 30000 gives 3万 and 8000 stays 8000. Without the test for n > 0, zero would become 0万.
    if (n > 0 && n % 10000 == 0) return std::to_string(n / 10000) + "万";
    return std::to_string(n);
}

}  // namespace

std::vector<AchievementMst> mst_tables::BuildAchievementMsts() {
    std::vector<AchievementMst> rows;
    rows.reserve(std::size(kGroups) * kPerGroup);
    int id = 1;
    for (const AchievementGroup& g : kGroups) {
        // Only k starts again with each group; id runs on.
        for (int k = 0; k < kPerGroup; ++k, ++id) {
            const int value = g.achieveValues[k];
            const std::string n = std::to_string(value);
            std::string en = g.enBefore + n + g.enAfter;
            // One hour, not one hours.
            if (g.achieveType == AchieveType::PlayTime && value == 1) en = "The play time has reached 1 hour.";
            // Only the Chinese text uses the shortened count; Japanese and English keep plain
            // digits.
            rows.emplace_back(id, g.rewardType, g.rewardValues[k], g.achieveType, value, g.jpBefore + n + g.jpAfter,
                              std::move(en), g.cnBefore + ChineseCount(value) + g.cnAfter);
        }
    }
    return rows;
}
