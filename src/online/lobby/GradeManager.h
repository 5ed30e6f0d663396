#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Grades by the number of online wins: fifteen rows from "F" to "SSS", fixed for the run.
class GradeManager {
public:
    struct Grade {
        std::int32_t id = 0;        // the grade number from 0, also its icon's number
        std::int32_t winCount = 0;  // the least number of online wins for the grade
        std::string gradeName;
    };

    static const std::vector<Grade>& GradeMaster();

    static Grade GetGradeFromCountWin(std::int32_t winCount);
    // Wins still needed for the next grade; 0 at the top grade.
    static std::int32_t GetNextNeedCount(std::int32_t winCount);
    // The win-count range of grade row gradeNum: maxNum is 0 and maxGrade true for the top row.
    static void GetGradeRange(std::int32_t gradeNum, std::int32_t& minNum, std::int32_t& maxNum, bool& maxGrade);

    static void ResetStatics();
};
