/*
 * Checks the grade table by number of wins and by row, mostly at the edges where one grade passes
 * into the next.
 */
#include <gtest/gtest.h>

#include "online/lobby/GradeManager.h"
#include "support/GameTestFixture.h"

namespace {
class GradeManagerTest : public GameTestFixture {};
}  // namespace

TEST_F(GradeManagerTest, GradeFollowsTheWinsAtEachBoundary) {
    // A grade's range includes both ends: F+ covers 1 to 5, so with 1 win 5 more are needed to
    // reach E at 6. The top grade needs 0.
    const struct {
        std::int32_t wins;
        const char* grade;
        std::int32_t stillNeeded;
    } cases[] = {
        {-5, "F", 5},  {0, "F", 1},       {1, "F+", 5},      {5, "F+", 1},   {6, "E", 10},
        {1860, "S", 1}, {1861, "SS", 1000}, {2860, "SS", 1}, {2861, "SSS", 0}, {100000, "SSS", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GradeManager::GetGradeFromCountWin(c.wins).gradeName, c.grade) << c.wins;
        EXPECT_EQ(GradeManager::GetNextNeedCount(c.wins), c.stillNeeded) << c.wins;
    }
    ASSERT_EQ(GradeManager::GradeMaster().size(), 15u);
    EXPECT_EQ(GradeManager::GetGradeFromCountWin(2861).id, 14);
}

TEST_F(GradeManagerTest, RangesOfRowsAndOutsideTheTable) {
    const struct {
        std::int32_t row;
        std::int32_t min, max;
        bool top;
        bool logged;
    } cases[] = {
        {0, 0, 0, false, false},   {1, 1, 5, false, false}, {13, 1861, 2860, false, false},
        {14, 2861, 0, true, false}, {15, 0, 0, true, true},  {-1, 0, 0, true, true},
    };
    for (const auto& c : cases) {
        // Without this, the error logged for row 15 would still be found when row -1 is checked.
        log.Clear();
        // Starting at -7 shows that both limits are written even for a row outside the table.
        std::int32_t min = -7, max = -7;
        bool top = false;
        GradeManager::GetGradeRange(c.row, min, max, top);
        EXPECT_EQ(min, c.min) << c.row;
        EXPECT_EQ(max, c.max) << c.row;
        EXPECT_EQ(top, c.top) << c.row;
        EXPECT_EQ(log.ContainsError("outside the table"), c.logged) << c.row;
    }
}
