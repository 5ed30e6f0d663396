/*
 * Answers questions about grades by handing a table of win thresholds, with WinCountOf as the
 * reader of its column, to the shared ThresholdTable lookups. The table is built at first use;
 * after ResetStatics empties it, the next lookup builds it again.
 */
#include "online/lobby/GradeManager.h"

#include "online/lobby/ThresholdTable.h"
#include "platform/StaticState.h"

namespace {

std::vector<GradeManager::Grade>& Table() {
    static std::vector<GradeManager::Grade> table;
    return table;
}

const bool kStaticsRegistered = platform::StaticState::Register([] { GradeManager::ResetStatics(); });

std::int32_t WinCountOf(const GradeManager::Grade& g) { return g.winCount; }

}  // namespace

const std::vector<GradeManager::Grade>& GradeManager::GradeMaster() {
    (void)kStaticsRegistered;
    auto& table = Table();
    if (table.empty()) {
        // Rows stand in rising order of wins, and each id equals its row index. With 40 wins the
        // grade is "D", from 36, and 76 - 40 = 36 more wins lead to "D+".
        table = {{0, 0, "F"},     {1, 1, "F+"},    {2, 6, "E"},     {3, 16, "E+"},    {4, 36, "D"},
                 {5, 76, "D+"},   {6, 136, "C"},   {7, 211, "C+"},  {8, 311, "B"},    {9, 461, "B+"},
                 {10, 661, "A"},  {11, 911, "A+"}, {12, 1261, "S"}, {13, 1861, "SS"}, {14, 2861, "SSS"}};
    }
    return table;
}

GradeManager::Grade GradeManager::GetGradeFromCountWin(std::int32_t winCount) {
    return ThresholdTable::RowFor(GradeMaster(), winCount, WinCountOf);
}

std::int32_t GradeManager::GetNextNeedCount(std::int32_t winCount) {
    return ThresholdTable::StillNeeded(GradeMaster(), winCount, WinCountOf);
}

void GradeManager::GetGradeRange(std::int32_t gradeNum, std::int32_t& minNum, std::int32_t& maxNum, bool& maxGrade) {
    ThresholdTable::Range(GradeMaster(), gradeNum, minNum, maxNum, maxGrade, WinCountOf, "GradeManager.GetGradeRange");
}

void GradeManager::ResetStatics() { Table().clear(); }
