#pragma once

class OfflineRankingManager;
class OnlineRankingManager;

// The two ranking screens' scenes: a scroll list of 101 rows (rank, name, points or rate, icon
// and grade badges, the player's own row marked) under a header with the way back to the
// title; the point ranking adds the all-time and season toggles and the group switch with
// its word dialog, the rate ranking the current season and the past seasons' list.
namespace RankingScenes {

constexpr const char* RankingName = "Ranking";
constexpr int RankingBuildIndex = 10;
constexpr const char* OnlineRankingName = "OnlineRanking";
constexpr int OnlineRankingBuildIndex = 12;

OfflineRankingManager* BuildRanking();
OnlineRankingManager* BuildOnlineRanking();

// Screens with a dialog or list open, to look at them (--scene NAME, the screenshots):
// registered outside the game's build order. The season-reward sample shows the dialog the
// title places, paying nothing.
constexpr const char* GroupWordSampleName = "RankingGroupWord";
constexpr const char* PastSeasonsSampleName = "OnlineRankingPast";
constexpr const char* RateRewardSampleName = "RateReward";
void Register();

}  // namespace RankingScenes
