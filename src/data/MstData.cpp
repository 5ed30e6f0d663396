/*
 * Holds the fixed tables in one static Catalogue and answers lookups over them. Built creates it
 * on the first access, once even when several threads arrive together, and the table accessors
 * return references into it instead of copies. Three templates carry the shared lookup work: id to
 * row index, row index to id, and stored index to row with an error log. They fall back to a row
 * rather than report failure to the caller, so the tables must have rows.
 */
#include "data/MstData.h"

#include <algorithm>
#include <string>

#include "data/MstTables.h"
#include "platform/Log.h"

namespace {

std::vector<int> BuildRacketLevelUpCost() {
    // 40 coins at level 1, 20 more for each level after it; level 100 has an entry too.
    std::vector<int> cost;
    // k is the level minus 1: level 2 costs 60 and level 100 costs 40 + 20 * 99 = 2020.
    for (int k = 0; k < 100; ++k) cost.push_back(40 + 20 * k);
    return cost;
}

std::vector<int> BuildBattleBoardNeedExp() {
    // These are running totals, not the cost of each step: the third level begins at 30, which is
    // 20 more than the second.
    return {0, 10, 30, 65, 115, 180, 265, 370, 495, 645, 820, 1030, 1270, 1540, 1850, 2200, 2595, 3025, 3495, 4010};
}

// Characters a typed name or ranking password may not hold, as UTF-8 text.
std::vector<std::string> BuildBanStCheckArray() {
    // The entries are strings rather than single chars because the two escaped characters take
    // three bytes each in UTF-8.
    return {"_", ",", ":", ";", "^", "#", "$", "\u2182", "\u2187", "=", "%", "'", "\"", "\\", "@", "~"};
}

// Every table, built together in declaration order the first time anything is read.
struct Catalogue {
    // A table builder must not read MstData: it would enter Built again while its static is still
    // being initialised, which is undefined behaviour.
    std::vector<RacketMst> racketMsts = mst_tables::BuildRacketMsts();
    std::vector<CpuMst> cpuMsts = mst_tables::BuildCpuMsts();
    std::vector<SkillMst> skillMsts = mst_tables::BuildSkillMsts();
    std::vector<GachaMst> gachaMsts = mst_tables::BuildGachaMsts();
    std::vector<FreeBattleMst> freeBattleMsts = mst_tables::BuildFreeBattleMsts();
    std::vector<BoardMst> boardMsts = mst_tables::BuildBoardMsts();
    std::vector<BoardMissionMst> boardMissionMsts = mst_tables::BuildBoardMissionMsts();
    std::vector<AchievementMst> achievementMsts = mst_tables::BuildAchievementMsts();
    std::vector<int> racketLevelUpCost = BuildRacketLevelUpCost();
    std::vector<int> battleBoardNeedExp = BuildBattleBoardNeedExp();
    std::vector<std::string> banStCheckArray = BuildBanStCheckArray();
};

const Catalogue& Built() {
    static const Catalogue catalogue;
    return catalogue;
}

template <typename Row>
int NumberFromId(const std::vector<Row>& rows, int id) {
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].id == id) return static_cast<int>(i);
    // An unknown id and the id of the first row both give 0. A caller that must tell them apart
    // has to compare the id of the row it gets.
    return 0;
}

template <typename Row>
int IdFromNumber(const std::vector<Row>& rows, int mstNum) {
    if (mstNum >= 0 && mstNum < static_cast<int>(rows.size())) return rows[mstNum].id;
    // Negative and too large indexes both end here, without a log entry.
    return rows[0].id;
}

template <typename Row>
const Row& StoredSelection(const std::vector<Row>& rows, int index, int fallback, const char* what) {
    if (index >= 0 && index < static_cast<int>(rows.size())) return rows[index];
    platform::Log::Error("MstData: " + std::string(what) + " row " + std::to_string(index) +
                         " is not in the table; using row " + std::to_string(fallback));
    // The fallback is not checked itself, so it must be a valid row. Match lengths use row 1 and
    // therefore need at least two rows.
    return rows[fallback];
}

}  // namespace

const std::vector<RacketMst>& MstData::RacketMsts() { return Built().racketMsts; }
const std::vector<CpuMst>& MstData::CpuMsts() { return Built().cpuMsts; }
const std::vector<SkillMst>& MstData::SkillMsts() { return Built().skillMsts; }
const std::vector<GachaMst>& MstData::GachaMsts() { return Built().gachaMsts; }
const std::vector<FreeBattleMst>& MstData::FreeBattleMsts() { return Built().freeBattleMsts; }
const std::vector<BoardMst>& MstData::BoardMsts() { return Built().boardMsts; }
const std::vector<BoardMissionMst>& MstData::BoardMissionMsts() { return Built().boardMissionMsts; }
const std::vector<AchievementMst>& MstData::AchievementMsts() { return Built().achievementMsts; }
const std::vector<int>& MstData::RacketLevelUpCost() { return Built().racketLevelUpCost; }
const std::vector<int>& MstData::BattleBoardNeedExp() { return Built().battleBoardNeedExp; }
const std::vector<std::string>& MstData::BanStCheckArray() { return Built().banStCheckArray; }

int MstData::RacketMstNumberFromId(int id) { return NumberFromId(RacketMsts(), id); }
int MstData::CpuMstNumberFromId(int id) { return NumberFromId(CpuMsts(), id); }
int MstData::SkillMstNumberFromId(int id) { return NumberFromId(SkillMsts(), id); }
int MstData::GachaMstNumberFromId(int id) { return NumberFromId(GachaMsts(), id); }
int MstData::AchievementMstNumberFromId(int id) { return NumberFromId(AchievementMsts(), id); }
int MstData::BoardMstNumberFromId(int id) { return NumberFromId(BoardMsts(), id); }
int MstData::BoardMissionMstNumberFromId(int id) { return NumberFromId(BoardMissionMsts(), id); }

int MstData::RacketIdFromMstNumber(int mstNum) { return IdFromNumber(RacketMsts(), mstNum); }
int MstData::CpuIdFromMstNumber(int mstNum) { return IdFromNumber(CpuMsts(), mstNum); }
int MstData::SkillIdFromMstNumber(int mstNum) { return IdFromNumber(SkillMsts(), mstNum); }
int MstData::GachaIdFromMstNumber(int mstNum) { return IdFromNumber(GachaMsts(), mstNum); }
int MstData::AchievementIdFromMstNumber(int mstNum) { return IdFromNumber(AchievementMsts(), mstNum); }
int MstData::BoardIdFromMstNumber(int mstNum) { return IdFromNumber(BoardMsts(), mstNum); }
int MstData::BoardMissionIdFromMstNumber(int mstNum) { return IdFromNumber(BoardMissionMsts(), mstNum); }

// The index needs no check here, because the lookup gives either a matching row or 0.
const CpuMst& MstData::GetCpuMstFromId(int id) { return CpuMsts()[CpuMstNumberFromId(id)]; }
const BoardMst& MstData::GetBoardMstFromId(int id) { return BoardMsts()[BoardMstNumberFromId(id)]; }
const BoardMissionMst& MstData::GetBoardMissionMstFromId(int id) {
    return BoardMissionMsts()[BoardMissionMstNumberFromId(id)];
}

// The last argument only names the table in the log message.
const RacketMst& MstData::RacketMstAt(int index) { return StoredSelection(RacketMsts(), index, 0, "racket"); }
const CpuMst& MstData::CpuMstAt(int index) { return StoredSelection(CpuMsts(), index, 0, "CPU"); }
const FreeBattleMst& MstData::FreeBattleMstAt(int index) {
    return StoredSelection(FreeBattleMsts(), index, DefaultFreeBattleMstNumber, "match length");
}

float MstData::GetSkillValue(int skillNum, int skillLevel) {
    const auto& skills = SkillMsts();
    // skillNum is a row index, not an id, so -1 gives the first skill and a number past the end
    // gives the last. With an empty table the upper bound would be -1, below the lower one, which
    // clamp does not allow.
    const SkillMst& row = skills[std::clamp(skillNum, 0, static_cast<int>(skills.size()) - 1)];
    // Compare before subtracting so a level of INT_MIN cannot overflow.
    const int last = static_cast<int>(row.skillValues.size()) - 1;
    // Level 1 reads entry 0. With ten values, level 10 reads entry 9 and level 12 stops there too.
    const int index = skillLevel < 1 ? 0 : std::min(skillLevel - 1, last);
    return row.skillValues[index];
}

int MstData::GetRacketLevelUpCost(int level) {
    const auto& cost = RacketLevelUpCost();
    const int last = static_cast<int>(cost.size()) - 1;
    // Level 0 costs the same 40 coins as level 1, and level 150 stops at entry 99, which is 2020
    // coins.
    return cost[level < 1 ? 0 : std::min(level - 1, last)];
}

bool MstData::BanStCheck(std::string_view checkSt) {
    // UTF-8 keeps every character's bytes apart from any other's, so a byte search finds a
    // banned character exactly where a character search would.
    for (const std::string& banned : BanStCheckArray())
        if (checkSt.find(banned) != std::string_view::npos) return true;
    // Empty text ends here too, since each banned entry has at least one byte to find.
    return false;
}
