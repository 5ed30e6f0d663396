/*
 * Checks the stage table and the mission table of MstData, which belong together because each
 * stage names its mission in boardMissionId. For both tables a few rows are compared with written
 * values, fetched by id, and then a loop over all rows checks the rules that the data follows. A
 * change to a stage or a mission may therefore have to be made in a written row and in a rule or a
 * count.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "data/MstData.h"

namespace {

// The number of games and rewardNum have no field here, because they are 1 and 0 for every stage
// and the tests compare them with those literals.
struct StageCase {
    int id, cpuId, boardLevel, boardMissionId, gimmickNum, pointCount, rewardVolume, rewardExp;
};

// What clearCount measures depends on the type: seconds for TimeLimit, points for Handicap, and
// percent for StaminaDown and CpuWeakening. It is 0 for the two missions without a parameter.
struct MissionCase {
    int id;
    MissionType type;
    int clearCount;
    const char* jp;
    const char* en;
    const char* cn;
};

}  // namespace

TEST(MstBoardTableTest, TellingStagesMatchTheWrittenRows) {
    // Stages 8, 169 and 197 also hold the extremes that the next test looks for, and 104, 105 and
    // 108 lie where the number of gimmicks changes.
    const StageCase cases[] = {
        {1, 5, 1, 1, 0, 5, 48, 2},          {8, 1, 1, 46, 0, 5, 44, 1},
        {47, 25, 5, 36, 0, 13, 229, 6},     {100, 50, 10, 41, 0, 25, 750, 10},
        {104, 54, 11, 35, 0, 8, 269, 11},   {105, 53, 11, 48, 2, 11, 413, 15},
        {108, 55, 11, 3, 1, 15, 312, 3},    {169, 69, 17, 9, 1, 70, 3150, 15},
        {197, 72, 20, 25, 2, 15, 1485, 45}, {200, 75, 20, 31, 1, 35, 1596, 14},
    };
    for (const StageCase& c : cases) {
        SCOPED_TRACE(c.id);
        const BoardMst& b = MstData::GetBoardMstFromId(c.id);
        EXPECT_EQ(b.id, c.id);
        EXPECT_EQ(b.cpuId, c.cpuId);
        EXPECT_EQ(b.boardLevel, c.boardLevel);
        EXPECT_EQ(b.boardMissionId, c.boardMissionId);
        EXPECT_EQ(b.gimmickNum, c.gimmickNum);
        EXPECT_EQ(b.pointCount, c.pointCount);
        EXPECT_EQ(b.gameCount, 1);
        EXPECT_EQ(b.rewardNum, 0);
        EXPECT_EQ(b.rewardVolume, c.rewardVolume);
        EXPECT_EQ(b.rewardExp, c.rewardExp);
    }
}

TEST(MstBoardTableTest, RulesAndExtremesAcrossAllStages) {
    const auto& stages = MstData::BoardMsts();
    int maxCpu = 0;
    for (const BoardMst& b : stages) {
        SCOPED_TRACE(b.id);
        // Position within the level, from 0 to 9: stage 105 gives 104 % 10 = 4.
        const int inLevel = (b.id - 1) % 10;
        // Integer division rounds up to the level here: stage 100 gives 109 / 10 = 10, and stage
        // 101 gives 110 / 10 = 11.
        EXPECT_EQ(b.boardLevel, (b.id + 9) / 10);
        EXPECT_EQ(b.gameCount, 1);
        EXPECT_EQ(b.rewardNum, 0);
        // Every level opens with mission 1, the one without a condition.
        if (inLevel == 0) {
            EXPECT_EQ(b.boardMissionId, 1);
        }
        // Up to level 10 there are no gimmicks. From level 11 on, a level has four stages with 0,
        // three with 2 and three with 1: stage 104 is at position 3 and gets 0, stage 105 at 4
        // gets 2, stage 108 at 7 gets 1.
        const int gimmick = b.boardLevel <= 10 || inLevel < 4 ? 0 : (inLevel < 7 ? 2 : 1);
        EXPECT_EQ(b.gimmickNum, gimmick);
        maxCpu = std::max(maxCpu, b.cpuId);
    }
    EXPECT_EQ(maxCpu, 75);

    // With equal values, max_element and min_element both return the first one, so the ids below
    // also depend on the order of the rows.
    const auto byCoins = [](const BoardMst& a, const BoardMst& b) { return a.rewardVolume < b.rewardVolume; };
    const auto byExp = [](const BoardMst& a, const BoardMst& b) { return a.rewardExp < b.rewardExp; };
    EXPECT_EQ(std::max_element(stages.begin(), stages.end(), byCoins)->id, 169);
    EXPECT_EQ(std::min_element(stages.begin(), stages.end(), byCoins)->id, 8);
    EXPECT_EQ(std::max_element(stages.begin(), stages.end(), byExp)->id, 197);
    // The maximum alone would not show a tie, so this count proves that stage 197 is the only one
    // with 45.
    EXPECT_EQ(std::count_if(stages.begin(), stages.end(), [](const BoardMst& b) { return b.rewardExp == 45; }), 1);
}

TEST(MstBoardTableTest, MissionsCarryTheirKindParameterAndTexts) {
    // The rows include the first and last mission of each kind, such as 2 and 11 or 32 and 40.
    // Missions 12 and 13 are both listed because the English text changes from "point" to "points"
    // and the Chinese wording differs too.
    const MissionCase cases[] = {
        {1, MissionType::Normal, 0, "条件なし", "Unconditional", "无条件"},
        {2, MissionType::TimeLimit, 30, "30秒で試合終了。", "The game ended in 30 seconds.", "30秒结束比赛。"},
        {11, MissionType::TimeLimit, 300, "300秒で試合終了。", "The game ended in 300 seconds.", "300秒结束比赛。"},
        {12, MissionType::Handicap, 1, "1点追い上げる状態でスタート。", "Start with 1 point up",
         "在超过1分的状态下开始。"},
        {13, MissionType::Handicap, 2, "2点追い上げる状態でスタート。", "Start with 2 points up", "以超过2分的状态出发。"},
        {31, MissionType::Handicap, 20, "20点追い上げる状態でスタート。", "Start with 20 points up",
         "以超过20分的状态出发。"},
        {32, MissionType::StaminaDown, 10, "10％スタミナ低下状態でスタート。", "Start with 10% less stamina",
         "在体力下降10%的状态下开始。"},
        {40, MissionType::StaminaDown, 90, "90％スタミナ低下状態でスタート。", "Start with 90% less stamina",
         "在体力下降90%的状态下开始。"},
        {41, MissionType::SkillSealed, 0, "スキルが試合中封印される", "Skills are sealed during the match",
         "技能在比赛中被封印了。"},
        {42, MissionType::CpuWeakening, 5, "CPUのステータスが5％低下。", "CPU status reduced by 5%", "CPU的状态降低了5%。"},
        {48, MissionType::CpuWeakening, 35, "CPUのステータスが35％低下。", "CPU status reduced by 35%",
         "CPU的状态降低了35%。"},
        {51, MissionType::CpuWeakening, 50, "CPUのステータスが50％低下。", "CPU status reduced by 50%",
         "CPU的状态降低了50%。"},
    };
    for (const MissionCase& c : cases) {
        SCOPED_TRACE(c.id);
        const BoardMissionMst& m = MstData::GetBoardMissionMstFromId(c.id);
        EXPECT_EQ(m.id, c.id);
        EXPECT_EQ(m.missionType, c.type);
        EXPECT_EQ(m.missionTypeNum, static_cast<int>(c.type));
        EXPECT_EQ(m.clearCount, c.clearCount);
        EXPECT_EQ(m.missionTextJp, c.jp);
        EXPECT_EQ(m.missionTextEn, c.en);
        EXPECT_EQ(m.missionTextCn, c.cn);
    }
}

TEST(MstBoardTableTest, MissionFamiliesAndTheirPercentSigns) {
    // One counter for each kind number from 0 to 6. missionTypeNum is used as the index, so a
    // further kind needs a longer array here and in the expected counts.
    int perType[7] = {};
    for (const BoardMissionMst& m : MstData::BoardMissionMsts()) {
        SCOPED_TRACE(m.id);
        ++perType[m.missionTypeNum];
        EXPECT_EQ(m.missionType, static_cast<MissionType>(m.missionTypeNum));
        const bool percent = m.missionType == MissionType::StaminaDown || m.missionType == MissionType::CpuWeakening;
        // Japanese uses the full-width sign, English and Chinese the ASCII one.
        EXPECT_EQ(m.missionTextJp.find("\xEF\xBC\x85") != std::string::npos, percent);
        // The ASCII sign is barred from every Japanese text, even from those of the two percent
        // kinds.
        EXPECT_EQ(m.missionTextJp.find('%'), std::string::npos);
        EXPECT_EQ(m.missionTextEn.find('%') != std::string::npos, percent);
        EXPECT_EQ(m.missionTextCn.find('%') != std::string::npos, percent);
    }
    // The counts add up to 51, the id of the last mission, and no mission uses kind 6.
    const int expected[7] = {1, 10, 20, 9, 1, 10, 0};
    for (int k = 0; k < 7; ++k) EXPECT_EQ(perType[k], expected[k]) << "kind " << k;
}
