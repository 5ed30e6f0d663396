/*
 * Tests the two SaveData results that are worked out from stored values together with the MstData
 * tables: the board level from the experience, and the medal total over the CPUs. Each test writes
 * raw values through the setters and reads the result back, with GameTestFixture providing the
 * store.
 */
#include <gtest/gtest.h>

#include <climits>

#include "data/MstData.h"
#include "data/SaveData.h"
#include "support/GameTestFixture.h"

class SaveDataMstTest : public GameTestFixture {};

TEST_F(SaveDataMstTest, ExpCheckLevelCountsTheThresholdsReached) {
    struct Case {
        int exp, level;
    };
    // The level is the number of thresholds at or below the experience: 64 reaches 0, 10 and 30
    // and gives 3, while 65 gives 4. Negative experience reaches none and gives 0, and past 4010
    // the level stays at 20.
    const Case cases[] = {
        {INT_MIN, 0}, {-1, 0},     {0, 1},       {9, 1},       {10, 2},      {29, 2},     {30, 3},
        {64, 3},      {65, 4},     {644, 9},     {645, 10},    {646, 10},    {819, 10},   {820, 11},
        {3494, 18},   {3495, 19},  {4009, 19},   {4010, 20},   {4011, 20},   {INT_MAX, 20},
    };
    for (const Case& c : cases) {
        SaveData::SetBattleBoardPlayerExp(c.exp);
        EXPECT_EQ(SaveData::ExpCheckLevel(), c.level) << "exp " << c.exp;
    }
}

TEST_F(SaveDataMstTest, ExpCheckLevelAtEveryThresholdAndJustBelowIt) {
    const auto& needExp = MstData::BattleBoardNeedExp();
    for (size_t k = 0; k < needExp.size(); ++k) {
        SaveData::SetBattleBoardPlayerExp(needExp[k]);
        EXPECT_EQ(SaveData::ExpCheckLevel(), static_cast<int>(k) + 1) << "at " << needExp[k];
        // For the first threshold this stores -1, which must give level 0.
        SaveData::SetBattleBoardPlayerExp(needExp[k] - 1);
        EXPECT_EQ(SaveData::ExpCheckLevel(), static_cast<int>(k)) << "below " << needExp[k];
    }
}

TEST_F(SaveDataMstTest, FreshInstallHasNoMedalsAndBoardLevelOne) {
    EXPECT_EQ(SaveData::AllMedalCount(), 0);
    EXPECT_EQ(SaveData::ExpCheckLevel(), 1);
}

TEST_F(SaveDataMstTest, AllMedalCountAddsTheMedalOfEveryCpu) {
    SaveData::SetFreeBattleMedal(1, 3);
    SaveData::SetFreeBattleMedal(50, 2);
    SaveData::SetFreeBattleMedal(100, 1);
    // Ids that are not CPUs of the catalogue do not count.
    SaveData::SetFreeBattleMedal(0, 3);
    SaveData::SetFreeBattleMedal(101, 3);
    // 3 + 2 + 1 = 6; the two 3s stored for ids 0 and 101 are left out.
    EXPECT_EQ(SaveData::AllMedalCount(), 6);

    for (const CpuMst& cpu : MstData::CpuMsts()) SaveData::SetFreeBattleMedal(cpu.id, 3);
    // 100 CPUs with 3 medals each. The loop overwrites the earlier medals, and the entries for 0
    // and 101 are still stored and still ignored.
    EXPECT_EQ(SaveData::AllMedalCount(), 300);
}

TEST_F(SaveDataMstTest, AllMedalCountOfDamagedValuesDoesNotOverflow) {
    SaveData::SetFreeBattleMedal(1, INT_MAX);
    SaveData::SetFreeBattleMedal(2, 5);
    // INT_MAX + 5 does not fit an int, so the sum has to stop at the maximum instead of wrapping
    // to a negative number.
    EXPECT_EQ(SaveData::AllMedalCount(), INT_MAX);
}
