#pragma once

#include <string>
#include <utility>

#include "data/AchieveType.h"
#include "data/RewardType.h"

// One achievement: the measure it watches, the threshold, the reward and its text.
struct AchievementMst {
    AchievementMst(int id, RewardType rewardType, int rewardValue, AchieveType achieveType, int achieveValue,
                   std::string achieveGuideJp, std::string achieveGuideEn, std::string achieveGuideCn)
        : id(id), rewardType(rewardType), rewardValue(rewardValue), achieveType(achieveType),
          achieveValue(achieveValue), achieveGuideJp(std::move(achieveGuideJp)),
          achieveGuideEn(std::move(achieveGuideEn)), achieveGuideCn(std::move(achieveGuideCn)) {}

    int id;
    RewardType rewardType;
    int rewardValue;  // diamonds, coins, or the id of the racket given
    AchieveType achieveType;
    int achieveValue;  // reached when the measure is at least this
    std::string achieveGuideJp;
    std::string achieveGuideEn;
    std::string achieveGuideCn;
};
