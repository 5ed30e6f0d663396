/*
 * Binds skills to a racket on a fresh stand, switches them by hand or by serve turn, and checks
 * what they leave in the racket's effect fields. SkillSet comes first in the switching tests
 * because it picks the skill, its level and its turns, and SkillOn or ServeSkillTurnCheck then
 * fills the fields. The last two tests skip the binding and set an effect field by hand, then
 * check what it does to the aim of a serve and to the shuttle's colour. Chance skills take their
 * draws from a queue the test fills beforehand.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "data/MstData.h"
#include "match/racket/RacketTestStand.h"
#include "support/HostTestFixture.h"

namespace {

class RacketSkillActionTest : public HostTestFixture {};

using FieldValues = std::map<std::string, float>;

// Every effect field of the racket (turns and the on flag left out).
FieldValues EffectFields(const Racket& r) {
    FieldValues m;
// The field list expands to one map entry per field, keyed by the field's own name, so a field
// added to the list is compared without touching the tests. The cast turns flags into 0 or 1. The
// turns must go afterwards because SkillSet writes them from the skill's row (id 14 starts at 10),
// which would differ from a fresh racket.
#define RACKET_SKILL_FIELD_VALUE(type, name, initial) m[#name] = static_cast<float>(r.name());
    RACKET_SKILL_FIELDS(RACKET_SKILL_FIELD_VALUE)
#undef RACKET_SKILL_FIELD_VALUE
    m.erase("SkillStartTurn");
    m.erase("SkillEndTurn");
    m.erase("SkillOn");
    return m;
}

// The baseline is read from a new racket instead of being written out. The map holds copies, so it
// outlives the stand.
FieldValues AllZero() {
    RacketStand fresh;
    return EffectFields(*fresh.racket);
}

}  // namespace

TEST_F(RacketSkillActionTest, EachKindSetsItsFieldsAndOffClearsThem) {
    struct Case {
        int skillId;
        int level;
        // Empty means no draw is queued for the case.
        std::optional<float> chance;  // the draw of the stamina-recovery chance
        // Lists only the fields the skill changes; the others must stay at the baseline.
        FieldValues set;
    };
    const Case cases[] = {
        {1, 3, {}, {{"SkillAddPower", 3.0f}}},
        {4, 10, {}, {{"SkillAddSpeed", 10.0f}}},
        {7, 0, {}, {{"SkillAddStamina", 1.0f}}},  // level 0 plays level 1
        {10, 2, {}, {{"SkillAddControl", 2.0f}}},
        {25, 1, {}, {{"SkillNetCheckDown", 0.1f}}},
        {28, 5, {}, {{"SkillStaminaAdjustPercent", 0.05f}}},
        {31, 1, {}, {{"SkillMinStamina", 11.0f}}},
        {34, 1, 5.0f, {{"SkillAddStaminaRecovery", 0.02f}}},
        {34, 1, 10.0f, {}},  // the chance is below v, not at it
        {38, 1, {}, {{"SkillOutPredictionValue", 0.19f}}},
        {40, 2, {}, {{"SkillAddLobRecovery", 0.01f}, {"SkillSmashStaminaAdjustPercent", -0.6f}}},
        {41, 1, {}, {{"SkillAddLobRecovery", 0.005f}, {"SkillAddStaminaRecovery", -0.07f}}},
        {42, 1, {}, {{"SkillSmashStaminaAdjustPercent", 0.12f}}},
        {43, 1, {}, {{"SkillSmashStaminaAdjustPercent", 0.32f}, {"SkillMoveStaminaAdjustPercent", 0.32f}}},
        {44, 1, {}, {{"SkillShortServeNotFault", 1.0f}}},
        {45, 1, {}, {{"SkillLongServeNotFault", 1.0f}}},
        {36, 1, {}, {}},  // feints act at the hit
        {37, 1, {}, {}},
    };
    const FieldValues zero = AllZero();
    for (const Case& c : cases) {
        // A new stand per case keeps one skill's fields out of the next.
        RacketStand stand;
        // Queued before SkillOn, since the chance is drawn when the skill switches on.
        if (c.chance) random.PushReal(*c.chance);
        stand.skill->SkillSet(stand.racket, c.skillId, c.level);
        stand.skill->SkillOn();
        // The case's values are laid over the whole baseline, so a skill that writes a field it
        // doesn't list fails too. A misspelt name would be added here and then make on.at throw.
        FieldValues expected = zero;
        for (const auto& [name, value] : c.set) expected[name] = value;
        const FieldValues on = EffectFields(*stand.racket);
        for (const auto& [name, value] : expected) EXPECT_FLOAT_EQ(on.at(name), value) << c.skillId << " " << name;
        stand.skill->SkillOff();
        // Compared exactly: clearing has to give back the fresh values without a rounding
        // remainder.
        EXPECT_EQ(EffectFields(*stand.racket), zero) << c.skillId;
    }
}

TEST_F(RacketSkillActionTest, OffClearsOnlyItsOwnKindsFields) {
    RacketStand stand;
    // Speed is not a field of skill 1, which sets power, so this value has to survive the
    // switching off.
    stand.racket->SetSkillAddSpeed(4.0f);
    stand.skill->SkillSet(stand.racket, 1, 1);
    stand.skill->SkillOn();
    stand.skill->SkillOff();
    EXPECT_FLOAT_EQ(stand.racket->SkillAddSpeed(), 4.0f);
}

TEST_F(RacketSkillActionTest, TurnWindowsSwitchAtTheirServes) {
    struct Case {
        int start;
        int end;
        // The end counts turns from the start, and 0 means no end: {10, 3} is on for turns 10, 11
        // and 12, {12, 0} from 12 onwards.
        const char* onByTurn;  // turns 0 to 19
    };
    const Case cases[] = {
        {0, 5, "11111000000000000000"},
        {12, 0, "00000000000011111111"},
        {10, 3, "00000000001110000000"},
        {0, 0, "11111111111111111111"},
        {100000, 100000, "00000000000000000000"},  // sealed
    };
    for (const Case& c : cases) {
        RacketStand stand;
        stand.skill->SkillSet(stand.racket, 1, 4);
        // Set after SkillSet, which would overwrite both turns with those of the skill's row.
        stand.racket->SetSkillStartTurn(c.start);
        stand.racket->SetSkillEndTurn(c.end);
        std::string seen;
        for (int turn = 0; turn < 20; ++turn) {
            stand.racket->ServeSkillTurnCheck(turn);
            const bool on = stand.racket->SkillOn();
            EXPECT_EQ(stand.racket->SkillAddPower(), on ? 4.0f : 0.0f) << c.start << "/" << c.end << " @" << turn;
            seen += on ? '1' : '0';
        }
        EXPECT_EQ(seen, c.onByTurn) << c.start << "/" << c.end;
    }
}

TEST_F(RacketSkillActionTest, ChanceSkillDrawsAgainAtEveryServe) {
    RacketStand stand;
    stand.skill->SkillSet(stand.racket, 35, 1);  // v 35, extra recovery 0.05
    // With v 35, the draws 10 and 34 succeed and 90 fails. The failure in the middle shows that
    // the 0.05 of the serve before is taken back.
    const float draws[] = {10.0f, 90.0f, 34.0f};
    const float extra[] = {0.05f, 0.0f, 0.05f};
    for (int turn = 0; turn < 3; ++turn) {
        random.PushReal(draws[turn]);
        stand.racket->ServeSkillTurnCheck(turn);
        EXPECT_FLOAT_EQ(stand.racket->SkillAddStaminaRecovery(), extra[turn]) << turn;
    }
}

TEST_F(RacketSkillActionTest, BindingTakesTheRowsTurnsAndKeepsTheOldSkillForAnUnknownId) {
    RacketStand stand;
    stand.skill->SkillSet(stand.racket, 14, 3);
    EXPECT_EQ(stand.skill->skill, RacketSkill::PowerUp);
    EXPECT_EQ(stand.skill->skillNum, MstData::SkillMstNumberFromId(14));
    EXPECT_EQ(stand.racket->SkillStartTurn(), 10);
    EXPECT_EQ(stand.racket->SkillEndTurn(), 0);
    // A value the row doesn't hold, so the last check can tell turns read again (10) from turns
    // left alone (3).
    stand.racket->SetSkillStartTurn(3);
    // The unknown id leaves the skill number as it was, but the new level is taken and the kept
    // row's turns are written again.
    stand.skill->SkillSet(stand.racket, 9999, 5);
    EXPECT_EQ(stand.skill->skillNum, MstData::SkillMstNumberFromId(14));
    EXPECT_EQ(stand.skill->skillLevel, 5);
    EXPECT_EQ(stand.racket->SkillStartTurn(), 10);
}

TEST_F(RacketSkillActionTest, ServeCorrectionBringsAnOutServeOneInsideTheBox) {
    struct Case {
        bool shortFix, longFix;
        bool serve;
        platform::Vector3 aim;
        // An axis outside the box lands 1 inside the edge it crossed: z 7.5 becomes 6.724 - 1 =
        // 5.724, and x 0.5 becomes 0.04 - 1 = -0.96. An axis already inside keeps its value.
        platform::Vector3 moved;
    };
    // Player 1 serves at 0 points: box x in [-2.614, 0.04], z in [1.993, 6.724], centre depth 4.359.
    const Case cases[] = {
        {false, true, true, {-1, 0, 7.5f}, {-1, 0, 5.724f}},
        {false, true, true, {0.5f, 0, 7.5f}, {-0.96f, 0, 5.724f}},
        {false, true, true, {-1, 0, 5}, {-1, 0, 5}},     // in: not moved
        {false, true, true, {-1, 0, 1}, {-1, 0, 1}},     // short, but only long serves are helped
        {true, false, true, {-1, 0, 1}, {-1, 0, 2.9933f}},
        {true, false, true, {-1, 0, 7.5f}, {-1, 0, 7.5f}},
        {true, true, false, {-1, 0, 7.5f}, {-1, 0, 7.5f}},  // after the serve nothing
        {false, false, true, {-1, 0, 7.5f}, {-1, 0, 7.5f}},
    };
    for (const Case& c : cases) {
        RacketStand stand;
        stand.rally.serveEndCheck = !c.serve;
        // The box has to be set up for the same serve state before SkillAimAdjust measures the aim
        // against it.
        stand.rally.targetArea.AreaCheck(!c.serve, true, 0, 0);
        stand.racket->SetSkillShortServeNotFault(c.shortFix);
        stand.racket->SetSkillLongServeNotFault(c.longFix);
        stand.racket->aimPoint->SetPosition(c.aim);
        stand.racket->SkillAimAdjust();
        const platform::Vector3 got = stand.racket->GetAimPos();
        EXPECT_NEAR(got.x, c.moved.x, 1e-4f) << c.aim.x << "," << c.aim.z;
        EXPECT_NEAR(got.z, c.moved.z, 1e-4f) << c.aim.x << "," << c.aim.z;
    }
}

TEST_F(RacketSkillActionTest, OutPredictionColoursTheShuttleByItsLanding) {
    struct Case {
        float aimX;
        std::size_t colour;
    };
    // The aim moves sideways from the middle: 0 is well inside, 2.6 close to the 2.614 side edge
    // of the serve test, 4 far beyond it. Each picks its own entry of fallPosColor.
    const Case cases[] = {{0.0f, 0}, {2.6f, 1}, {4.0f, 2}};
    for (const Case& c : cases) {
        RacketStand stand;
        stand.rally.serveEndCheck = true;
        stand.rally.targetArea.AreaCheck(true, true, 0, 0);
        stand.racket->SetSkillOutPredictionValue(0.19f);
        // The flight has to be solved before SkillOutCheck, which colours by where it lands.
        stand.shuttle->solver.TrajectoryCheck(10.0f, {0, 1, -5}, {0, 2.2f, 0}, {c.aimX, 0, 4}, 10.0f, true, 3.0f, 0,
                                              0);
        stand.racket->SkillOutCheck();
        // Stops the test here if nothing was coloured, before the first entry is read.
        ASSERT_EQ(stand.shuttle->colors.size(), 1u) << c.aimX;
        EXPECT_EQ(stand.shuttle->colors[0], stand.racket->fallPosColor[c.colour]) << c.aimX;
    }
    // Only the player's racket with the skill predicts.
    RacketStand without;
    without.racket->SkillOutCheck();
    // The first argument chooses side 1, the second a CPU, so this is a human racket on side 2. It
    // has the skill value and still must not colour.
    RacketStand side2(false, false);
    side2.racket->SetSkillOutPredictionValue(0.19f);
    side2.racket->SkillOutCheck();
    EXPECT_TRUE(without.shuttle->colors.empty());
    EXPECT_TRUE(side2.shuttle->colors.empty());
}
