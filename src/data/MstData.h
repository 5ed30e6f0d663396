#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/AchievementMst.h"
#include "data/BoardMissionMst.h"
#include "data/BoardMst.h"
#include "data/CpuMst.h"
#include "data/FreeBattleMst.h"
#include "data/GachaMst.h"
#include "data/RacketMst.h"
#include "data/SkillMst.h"

// The game's fixed content: rackets, CPU opponents, skills, gachas, match lengths, board
// stages and missions, achievements, the level-up costs, the board experience steps and the
// characters a typed name may not hold. Everything is built in one go on the first access and
// never changes afterwards, so any thread may read it once it is built.
//
// Rows are stored by ascending id from 1, but the id lookups still search by id: an id that is
// not in a table gives its first row. Direct indexing of a table is unchecked; the *At
// accessors are for indexes that come from the store.
class MstData {
public:
    MstData() = delete;

    static const std::vector<RacketMst>& RacketMsts();
    static const std::vector<CpuMst>& CpuMsts();
    static const std::vector<SkillMst>& SkillMsts();
    static const std::vector<GachaMst>& GachaMsts();
    static const std::vector<FreeBattleMst>& FreeBattleMsts();
    static const std::vector<BoardMst>& BoardMsts();
    static const std::vector<BoardMissionMst>& BoardMissionMsts();
    static const std::vector<AchievementMst>& AchievementMsts();
    static const std::vector<int>& RacketLevelUpCost();   // coins for one level-up, by current level - 1
    static const std::vector<int>& BattleBoardNeedExp();  // experience at which board level k + 1 begins
    static const std::vector<std::string>& BanStCheckArray();

    // Row index of an id; 0 when no row has it.
    static int RacketMstNumberFromId(int id);
    static int CpuMstNumberFromId(int id);
    static int SkillMstNumberFromId(int id);
    static int GachaMstNumberFromId(int id);
    static int AchievementMstNumberFromId(int id);
    static int BoardMstNumberFromId(int id);
    static int BoardMissionMstNumberFromId(int id);

    // Id of a row index; the first row's id when the index is outside the table.
    static int RacketIdFromMstNumber(int mstNum);
    static int CpuIdFromMstNumber(int mstNum);
    static int SkillIdFromMstNumber(int mstNum);
    static int GachaIdFromMstNumber(int mstNum);
    static int AchievementIdFromMstNumber(int mstNum);
    static int BoardIdFromMstNumber(int mstNum);
    static int BoardMissionIdFromMstNumber(int mstNum);

    // Row of an id; the first row when no row has it.
    static const CpuMst& GetCpuMstFromId(int id);
    static const BoardMst& GetBoardMstFromId(int id);
    static const BoardMissionMst& GetBoardMissionMstFromId(int id);

    // Rows by a stored selection. A restored or damaged save can hold any number, so an index
    // outside the table logs and gives the row a fresh install starts with.
    static const RacketMst& RacketMstAt(int index);          // equipped racket: first row
    static const CpuMst& CpuMstAt(int index);                // last free-battle opponent: first row
    static const FreeBattleMst& FreeBattleMstAt(int index);  // match length: row 1 (5 points, 1 game)
    static constexpr int DefaultFreeBattleMstNumber = 1;

    // Skill strength by skill row index and skill level 1 to 10; both are clamped into range.
    static float GetSkillValue(int skillNum, int skillLevel);

    // Coins for one level-up at this racket level; the level is clamped to 1 to 100.
    static int GetRacketLevelUpCost(int level);

    // True when the text holds one of the banned characters anywhere.
    static bool BanStCheck(std::string_view checkSt);
};
