#include "app/achievement/AchievementMeasure.h"

int AchievementMeasure(AchieveType) { return 0; }
