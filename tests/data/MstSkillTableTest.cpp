/*
 * Checks the skill table in three ways: nine full rows with their texts in three languages, the
 * regular pattern of the first 24 rows, and the spread of skill kinds over the table. The pattern
 * test computes what it expects from the row number, so moving a row breaks it even if the
 * contents stay the same. The later rows have no such pattern and are covered by the spot checks
 * and a few single values.
 */
#include <gtest/gtest.h>

#include <array>
#include <map>

#include "data/MstData.h"

namespace {

struct SkillCase {
    int id;
    RacketSkill kind;
    // One value per skill level, with level 1 at index 0.
    std::array<float, 10> values;
    // Extra parameters whose use depends on the kind; they are 0 in the rows below that have none.
    float sub, sub2;
    // Points played at which the effect begins and ends. Skill 1 has 0 and 5, from the start until
    // 5 points; skill 18 has 8 and 0, from 8 points on with no end.
    int start, end;
    const char* nameJp;
    const char* nameEn;
    const char* nameCn;
    const char* guideJp;
    const char* guideEn;
    const char* guideCn;
};

}  // namespace

TEST(MstSkillTableTest, SpotChecksMatchTheWrittenRowsInEveryLanguage) {
    const SkillCase cases[] = {
        {1, RacketSkill::PowerUp, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 0, 0, 0, 5,
         "ラッシュPwr", "Rush Pwr", "Rush Pwr",
         "試合開始から5点入るまでの間、パワーがやや上昇。",
         "The power increases slightly between the start of the game and 5 points.",
         "从比赛开始到进入5分的期间,力量略有上升。"},
        {18, RacketSkill::SpeedUp, {11, 12, 13, 14, 15, 16, 17, 18, 19, 20}, 0, 0, 8, 0,
         "スパートSpd++", "Spurt Spd ++", "Spurt Spd ++",
         "試合開始から8点入った以降、スピードが大きく上昇。",
         "After 8 points from the start of the game, the speed has greatly increased.",
         "比赛开始后,进入8分后,速度大幅提高。"},
        {25, RacketSkill::NetNon, {20, 22, 24, 26, 28, 30, 32, 36, 38, 40}, 0, 0, 0, 0,
         "精密", "Precision", "Precision",
         "少しだけ低い位置でシャトルを打っても、ネットになりにくい。",
         "It is hard to become a net even if you hit the shuttle at a slightly lower position.",
         "即使在较低的位置打羽毛球,也不容易变成网。"},
        {34, RacketSkill::StaminaRecovery, {10, 15, 20, 30, 35, 40, 45, 50, 55, 60}, 2, 0, 0, 0,
         "奇跡", "Miracle", "Miracle",
         "点が入った時に一定確率でスタミナがやや回復する。",
         "The stamina recovers slightly with a certain probability when a point is entered.",
         "得分后,体力恢复的概率有一定。"},
        {36, RacketSkill::LobFeint, {1.1f, 1.2f, 1.3f, 1.4f, 1.5f, 1.6f, 1.7f, 1.8f, 1.9f, 2}, 5, 0, 0, 0,
         "落下傘", "parachute", "降落伞",
         "ロブを打った時、フェイントが大量に出現する。",
         "When I hit a lob, a lot of feints appear.",
         "打高球时,会出现很多假动作。"},
        {37, RacketSkill::ServeFeint, {0.4f, 0.42f, 0.44f, 0.46f, 0.48f, 0.5f, 0.52f, 0.54f, 0.56f, 0.58f}, 2, 2, 0, 0,
         "トリックサーブ", "trick serve", "特技发球",
         "サーブを打った時、フェイントが1つ出現する",
         "When you serve, you get a feint.",
         "发球时,出现一个假动作。"},
        {40, RacketSkill::LobRecoveryUp, {0.5f, 1, 1.5f, 2, 2.5f, 3, 3.5f, 4, 4.5f, 5}, 1, -60, 0, 0,
         "体力増減激化", "Physica", "体力增减加剧",
         "ロブ回復量増加。スマッシュ消費量増加。",
         "Increased amount of rob recovered. Smash consumption increased.",
         "罗伯恢复量增加。扣杀消费量增加。"},
        {43, RacketSkill::SmashDownLower, {32, 34, 36, 38, 40, 42, 44, 46, 48, 50}, 1, -50, 0, 0,
         "上半身増量", "Body weight", "上半身增量",
         "スマッシュ時のスタミナ消費量減少。移動時の消費スタミナ増加。",
         "Reduced stamina consumption during smashing. Increased consumption stamina during travel.",
         "粉碎时的耐力消耗减少。增加运动时的消费耐力。"},
        {45, RacketSkill::ServeNotFault, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 1, 0, 0, 0,
         "Lサーブ補正", "L-serve", "L发球校正",
         "ロングサーブに補正。入りやすくなる。速度微増。",
         "I corrected my long serve. It makes it easier to enter. A slight increase in speed.",
         "改为长发球。变得容易进入。速度微增。"},
    };
    for (const SkillCase& c : cases) {
        SCOPED_TRACE(c.id);
        // An unknown id would give row 0, so the id is compared first to show that the right row
        // is being read.
        const SkillMst& s = MstData::SkillMsts()[MstData::SkillMstNumberFromId(c.id)];
        EXPECT_EQ(s.id, c.id);
        EXPECT_EQ(s.racketSkill, c.kind);
        // Compares all ten levels at once.
        EXPECT_EQ(s.skillValues, c.values);
        EXPECT_EQ(s.subSkillValue, c.sub);
        EXPECT_EQ(s.subSkillValue2, c.sub2);
        EXPECT_EQ(s.startTurn, c.start);
        EXPECT_EQ(s.endTurn, c.end);
        EXPECT_EQ(s.nameJp, c.nameJp);
        EXPECT_EQ(s.nameEn, c.nameEn);
        EXPECT_EQ(s.nameCn, c.nameCn);
        EXPECT_EQ(s.skillGuideJp, c.guideJp);
        EXPECT_EQ(s.skillGuideEn, c.guideEn);
        EXPECT_EQ(s.skillGuideCn, c.guideCn);
    }
}

TEST(MstSkillTableTest, RushAndSpurtRowsFollowTheirPattern) {
    const auto& skills = MstData::SkillMsts();
    const RacketSkill stats[] = {RacketSkill::PowerUp, RacketSkill::SpeedUp, RacketSkill::StaminaUp,
                                 RacketSkill::ControlUp};
    // Rush skills last longer with each step, until 5, 8 or 12 points have been played.
    const int rushServes[] = {5, 8, 12};
    // Spurt skills begin earlier with each step, after 12, 10 or 8 points, so a higher step is
    // better in both groups.
    const int spurtStart[] = {12, 10, 8};
    for (int stat = 0; stat < 4; ++stat) {
        for (int step = 0; step < 3; ++step) {
            // Rows 0 to 11 are the Rush skills and rows 12 to 23 the Spurt skills, three steps for
            // each stat. Speed is stat 1, so its step 2 is row 5 (id 6) for Rush and row 17 (id
            // 18) for Spurt.
            const SkillMst& rush = skills[stat * 3 + step];
            const SkillMst& spurt = skills[12 + stat * 3 + step];
            SCOPED_TRACE(rush.id);
            EXPECT_EQ(rush.racketSkill, stats[stat]);
            EXPECT_EQ(spurt.racketSkill, stats[stat]);
            EXPECT_EQ(rush.startTurn, 0);
            EXPECT_EQ(rush.endTurn, rushServes[step]);
            EXPECT_EQ(spurt.startTurn, spurtStart[step]);
            // An end of 0 means that the effect runs on to the end of the game, not that it never
            // applies.
            EXPECT_EQ(spurt.endTurn, 0);
            for (int level = 1; level <= 10; ++level) {
                // Each step adds 5: step 0 gives 1 to 10, step 1 gives 6 to 15 and step 2 gives 11
                // to 20.
                EXPECT_EQ(rush.skillValues[level - 1], static_cast<float>(5 * step + level));
                EXPECT_EQ(spurt.skillValues[level - 1], rush.skillValues[level - 1]);
            }
            // rfind with position 0 can only match at the very start, so this tests for a prefix;
            // a name without it gives npos.
            EXPECT_EQ(rush.nameEn.rfind("Rush ", 0), 0u);
            EXPECT_EQ(spurt.nameEn.rfind("Spurt ", 0), 0u);
        }
    }
    // From skill 25 on, the effects are not tied to the score, so both limits stay 0.
    for (size_t i = 24; i < skills.size(); ++i) {
        EXPECT_EQ(skills[i].startTurn, 0) << skills[i].id;
        EXPECT_EQ(skills[i].endTurn, 0) << skills[i].id;
    }
}

TEST(MstSkillTableTest, KindsUsedAndTheRowsThatStandOut) {
    const auto& skills = MstData::SkillMsts();
    std::map<RacketSkill, int> perKind;
    // operator[] creates a missing kind with count 0 before adding, so the map holds just the
    // kinds that occur.
    for (const SkillMst& s : skills) ++perKind[s.racketSkill];
    // Tested with count, which adds nothing to the map; operator[] would create the kind and spoil
    // the size check that follows.
    for (RacketSkill unused : {RacketSkill::None, RacketSkill::SmashFeint, RacketSkill::DropFeint,
                               RacketSkill::SecondCountFeint, RacketSkill::ThirdCountFeint})
        EXPECT_EQ(perKind.count(unused), 0u) << static_cast<int>(unused);
    // 14 kinds in use and the 5 unused ones above make up the 19 of the enum.
    EXPECT_EQ(perKind.size(), 14u);
    EXPECT_EQ(static_cast<int>(RacketSkill::ServeNotFault), 18);  // 19 kinds in all
    // Three Rush steps and three Spurt steps.
    EXPECT_EQ(perKind[RacketSkill::PowerUp], 6);
    EXPECT_EQ(perKind[RacketSkill::NetNon], 3);
    EXPECT_EQ(perKind[RacketSkill::OutPrediction], 2);

    // Skills 38 and 39 are the same in everything but their id.
    const SkillMst& a = skills[37];
    const SkillMst& b = skills[38];
    EXPECT_EQ(a.skillValues, b.skillValues);
    EXPECT_EQ(a.nameJp, b.nameJp);
    EXPECT_EQ(a.skillGuideCn, b.skillGuideCn);
    EXPECT_EQ(a.nameEn, "Qualifying");
    EXPECT_EQ(b.nameCn, "判断");

    // Skills 41 and 44 complete the kind parameters of the table.
    EXPECT_EQ(skills[40].subSkillValue, 2.0f);
    EXPECT_EQ(skills[40].subSkillValue2, -70.0f);
    EXPECT_EQ(skills[43].subSkillValue, 0.0f);
    // Row 34 is skill 35.
    EXPECT_EQ(skills[34].subSkillValue, 5.0f);
}
