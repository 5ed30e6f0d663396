#pragma once

#include <vector>

#include "data/AchievementMst.h"
#include "data/BoardMissionMst.h"
#include "data/BoardMst.h"
#include "data/CpuMst.h"
#include "data/FreeBattleMst.h"
#include "data/GachaMst.h"
#include "data/RacketMst.h"
#include "data/SkillMst.h"

// Builders of the catalogue's tables, one source file each; only MstData calls them, once.
namespace mst_tables {

std::vector<RacketMst> BuildRacketMsts();
std::vector<CpuMst> BuildCpuMsts();
std::vector<SkillMst> BuildSkillMsts();
std::vector<GachaMst> BuildGachaMsts();
std::vector<FreeBattleMst> BuildFreeBattleMsts();
std::vector<BoardMst> BuildBoardMsts();
std::vector<BoardMissionMst> BuildBoardMissionMsts();
std::vector<AchievementMst> BuildAchievementMsts();

}  // namespace mst_tables
