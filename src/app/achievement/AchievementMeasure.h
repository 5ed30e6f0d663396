#pragma once

#include "data/AchieveType.h"

// How far the player has come on one kind of goal; the achievements screen and the title's
// badge read the same numbers.
int AchievementMeasure(AchieveType type);
