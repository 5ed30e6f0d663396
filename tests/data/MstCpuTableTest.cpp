/*
 * Checks the table of CPU opponents and the table of match lengths in MstData. Chosen opponents
 * are compared field by field with written values, a sweep then covers the grades and skill levels
 * of all rows, and the match lengths are compared in full. The opponents are read by id in the
 * first test and by id - 1 as the index in the second, so their order matters.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "data/MstData.h"

namespace {

// A single stat stands for power, speed, stamina and control, which are equal in each chosen row.
struct CpuCase {
    int id, level, racketId, skillLevel;
    float stat, moveSpeed, notMissPercent;
    int rankingPoint;
};

struct FreeBattleCase {
    int index, id, pointCount, gameCount, silverMedal, goldMedal;
};

}  // namespace

TEST(MstCpuTableTest, TellingRowsMatchTheWrittenValues) {
    // In these rows moveSpeed starts at 1.763 and rises by 0.063 per id, and notMissPercent is 50
    // plus half the id: id 10 gives 1.763 + 9 * 0.063 = 2.33 and 55.
    const CpuCase cases[] = {
        {1, 1, 1, 1, 1, 1.763f, 50.5f, 5},      {10, 5, 10, 1, 10, 2.33f, 55, 7},
        {11, 1, 11, 2, 11, 2.393f, 55.5f, 7},   {35, 5, 35, 4, 35, 3.905f, 67.5f, 12},
        {36, 1, 1, 4, 36, 3.968f, 68, 12},      {50, 1, 15, 5, 50, 4.85f, 75, 15},
        {51, 2, 16, 6, 51, 4.913f, 75.5f, 15},  {70, 7, 35, 8, 70, 6.11f, 85, 19},
        {71, 1, 6, 8, 71, 6.173f, 85.5f, 19},   {85, 4, 20, 9, 85, 7.055f, 92.5f, 22},
        {100, 7, 35, 10, 100, 8, 100, 25},
    };
    for (const CpuCase& c : cases) {
        SCOPED_TRACE(c.id);
        const CpuMst& cpu = MstData::GetCpuMstFromId(c.id);
        EXPECT_EQ(cpu.id, c.id);
        EXPECT_EQ(cpu.level, c.level);
        EXPECT_EQ(cpu.racketId, c.racketId);
        EXPECT_EQ(cpu.skillLevel, c.skillLevel);
        EXPECT_EQ(cpu.power, c.stat);
        EXPECT_EQ(cpu.speed, c.stat);
        EXPECT_EQ(cpu.stamina, c.stat);
        EXPECT_EQ(cpu.control, c.stat);
        EXPECT_EQ(cpu.moveSpeed, c.moveSpeed);  // the same float the written literal gives
        EXPECT_EQ(cpu.notMissPercent, c.notMissPercent);
        EXPECT_EQ(cpu.rankingPoint, c.rankingPoint);
        // The number in the name is the id and not the level field: id 35 is "CPU Lv.35" although
        // its level is 5.
        const std::string name = "CPU Lv." + std::to_string(c.id);
        EXPECT_EQ(cpu.nameJp, name);
        EXPECT_EQ(cpu.nameEn, name);
        EXPECT_EQ(cpu.nameCn, name);
    }
}

TEST(MstCpuTableTest, GradesAndStepsAcrossTheWholeTable) {
    // The 18 grades of ids 83 to 100. The first two, 6 and 7, also belong to the cycle checked up
    // to id 84.
    const std::vector<int> fromId83 = {6, 7, 4, 2, 3, 4, 5, 6, 7, 6, 7, 6, 7, 6, 6, 7, 7, 7};
    std::vector<int> grades;
    std::map<int, int> perSkillLevel;
    for (const CpuMst& cpu : MstData::CpuMsts()) {
        grades.push_back(cpu.level);
        ++perSkillLevel[cpu.skillLevel];
        EXPECT_GE(cpu.level, 1);
        EXPECT_LE(cpu.level, 7);
    }
    // Ids 1 to 40 repeat 1 to 5; ids 41 to 84 cycle through all seven grades from 6.
    for (int id = 1; id <= 40; ++id) EXPECT_EQ(grades[id - 1], (id - 1) % 5 + 1) << id;
    // Adding 5 makes the cycle start at 6: id 41 gives 5 % 7 + 1 = 6, id 42 gives 7 and id 43
    // gives 1.
    for (int id = 41; id <= 84; ++id) EXPECT_EQ(grades[id - 1], (id - 41 + 5) % 7 + 1) << id;
    // Offset 82 is id 83. Comparing whole vectors also fixes the table's length at 100 rows.
    EXPECT_EQ(std::vector<int>(grades.begin() + 82, grades.end()), fromId83);

    const std::map<int, int> expectedPerSkillLevel = {{1, 10}, {2, 9}, {3, 10}, {4, 10}, {5, 11},
                                                      {6, 9},  {7, 10}, {8, 10}, {9, 10}, {10, 11}};
    // Equal maps also mean that no skill level outside 1 to 10 occurs.
    EXPECT_EQ(perSkillLevel, expectedPerSkillLevel);

    const auto& cpus = MstData::CpuMsts();
    // Indexes are one below the ids, so the points step from 5 to 6 between ids 2 and 3, and from
    // 24 to 25 between ids 97 and 98.
    EXPECT_EQ(cpus[1].rankingPoint, 5);
    EXPECT_EQ(cpus[2].rankingPoint, 6);
    EXPECT_EQ(cpus[92].rankingPoint, 24);
    EXPECT_EQ(cpus[96].rankingPoint, 24);
    EXPECT_EQ(cpus[97].rankingPoint, 25);
    EXPECT_EQ(cpus[69].racketId, 35);
}

TEST(MstCpuTableTest, MatchLengthsMatchTheWrittenRows) {
    // Six point lengths with one game each are followed by the same six with three games.
    const FreeBattleCase cases[] = {
        {0, 1, 3, 1, 1, 0},  {1, 2, 5, 1, 2, 0},  {2, 3, 8, 1, 3, 1},   {3, 4, 11, 1, 4, 1},
        {4, 5, 15, 1, 6, 2}, {5, 6, 21, 1, 8, 2}, {6, 7, 3, 3, 2, 0},   {7, 8, 5, 3, 3, 1},
        {8, 9, 8, 3, 5, 2},  {9, 10, 11, 3, 7, 3}, {10, 11, 15, 3, 9, 4}, {11, 12, 21, 3, 15, 6},
    };
    const auto& lengths = MstData::FreeBattleMsts();
    // This has to stop the test on a mismatch, because the loop reads the table by index up to 11.
    ASSERT_EQ(lengths.size(), std::size(cases));
    for (const FreeBattleCase& c : cases) {
        SCOPED_TRACE(c.index);
        const FreeBattleMst& row = lengths[c.index];
        EXPECT_EQ(row.id, c.id);
        EXPECT_EQ(row.pointCount, c.pointCount);
        EXPECT_EQ(row.gameCount, c.gameCount);
        EXPECT_EQ(row.silverMedal, c.silverMedal);
        EXPECT_EQ(row.goldMedal, c.goldMedal);
        // Gold stays below silver, and silver below the points of a full match: the last row has 6
        // < 15 < 21 * 3 = 63.
        EXPECT_LT(row.goldMedal, row.silverMedal);
        EXPECT_LT(row.silverMedal, row.pointCount * row.gameCount);
    }
}
