#include "app/achievement/AchievementMeasure.h"

#include <cmath>
#include <limits>

#include "app/MainManager.h"
#include "data/SaveData.h"

namespace {

constexpr double SecondsPerHour = 3600.0;

// Whole hours of play: the running root's count, or the stored one when no root runs (a
// screen opened on its own). A broken count reads as no play rather than a huge number.
int PlayedHours() {
    const MainManager* root = MainManager::Instance();
    const double seconds = root ? root->playTime : static_cast<double>(SaveData::PlayTime());
    if (!std::isfinite(seconds) || seconds <= 0.0) return 0;
    const double hours = std::floor(seconds / SecondsPerHour);
    if (hours >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(hours);
}

}  // namespace

int AchievementMeasure(AchieveType type) {
    switch (type) {
        case AchieveType::RallyCountMax: return SaveData::RallyCountMax();
        case AchieveType::PlayTime: return PlayedHours();
        case AchieveType::ShuttleHit: return SaveData::ShuttleHitCount();
        case AchieveType::MedalCount: return SaveData::AllMedalCount();
        case AchieveType::CoinGet: return SaveData::GetCoinAllCount();
        case AchieveType::BattleCount: return SaveData::BattleAllCount();
        case AchieveType::LoginCount: return SaveData::TotalLogin();
    }
    return 0;
}
