/*
 * Checks how a racket gets its base stats and how stamina then scales the live ones.
 * RacketStatusSet takes the base from the stored racket, a CPU row or the text received from an
 * online opponent, fills the stamina and passes it to the gauge; StaminaSet derives power, speed,
 * control, move speed and reach from it. The sources (save data, cpuId, online text) therefore
 * have to be in place before RacketStatusSet runs. The restart stamina is static, one value per
 * side, and is shared by all rackets of that side.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "data/MstData.h"
#include "data/SaveData.h"
#include "match/racket/RacketInfomation.h"
#include "match/racket/RacketTestStand.h"
#include "support/HostTestFixture.h"

namespace {

class RacketStatusTest : public HostTestFixture {};

// Goes through the row number because a racket's id is not its place in the table: id 2 sits in
// row 1.
const RacketMst& RacketRow(int id) { return MstData::RacketMsts()[MstData::RacketMstNumberFromId(id)]; }

}  // namespace

TEST_F(RacketStatusTest, CalculatorGivesLevelOneBelowTwoAndOneRisePerLevelAbove) {
    const RacketMst& r = RacketRow(2);
    // Levels below 1 must not subtract rises from the row's values.
    for (int level : {-3, 0, 1}) {
        float p, s, st, c;
        RacketInfomation::GetIdRacketStatus(2, level, p, s, st, c);
        EXPECT_FLOAT_EQ(p, r.power) << level;
        EXPECT_FLOAT_EQ(s, r.speed) << level;
        // Stamina is played as half the row's value plus 50, unlike the other three stats, which
        // are taken as they stand.
        EXPECT_FLOAT_EQ(st, r.stamina * 0.5f + 50.0f) << level;
        EXPECT_FLOAT_EQ(c, r.control) << level;
    }
    EXPECT_FLOAT_EQ(RacketInfomation::GetIdPower(2, 11), r.power + r.risePower * 10.0f);
    // Level 11 is ten rises above level 1. The rise is halved like the base, while the 50 is added
    // once.
    EXPECT_FLOAT_EQ(RacketInfomation::GetIdStamina(2, 11), r.stamina * 0.5f + 50.0f + r.riseStamina * 0.5f * 10.0f);
    // This call takes a row number instead of an id: row 1 is the racket with id 2 that r refers
    // to.
    EXPECT_FLOAT_EQ(RacketInfomation::GetNumerControl(1, 3), r.control + r.riseControl * 2.0f);
    // An unknown id reads the first row.
    EXPECT_FLOAT_EQ(RacketInfomation::GetIdSpeed(9999, 1), MstData::RacketMsts()[0].speed);
}

TEST_F(RacketStatusTest, PlayerRacketTakesTheStoredRacketAndLevels) {
    struct Case {
        int storedLevel;
        int storedSkillLevel;
        int playedLevel;
        int playedSkillLevel;
    };
    // A stored level of 0 plays as level 1, for the racket and for its skill alike; higher levels
    // are played as stored.
    const Case cases[] = {{0, 0, 1, 1}, {1, 1, 1, 1}, {7, 4, 7, 4}};
    const int number = 5;
    // The selection is saved as a row number but the levels are saved by id, so both are needed.
    const int id = MstData::RacketIdFromMstNumber(number);
    for (const Case& c : cases) {
        SaveData::SetSelectRacketNumber(number);
        SaveData::SetRacketLevel(id, c.storedLevel);
        SaveData::SetRacketSkillLevel(id, c.storedSkillLevel);
        RacketStand stand;
        stand.racket->RacketStatusSet();
        const Racket& r = *stand.racket;
        EXPECT_EQ(r.racketNumber, number);
        EXPECT_FLOAT_EQ(r.defaultPower, RacketInfomation::GetIdPower(id, c.playedLevel));
        EXPECT_FLOAT_EQ(r.defaultStamina, RacketInfomation::GetIdStamina(id, c.playedLevel));
        EXPECT_FLOAT_EQ(r.stamina, r.defaultStamina);
        EXPECT_EQ(stand.skill->skillLevel, c.playedSkillLevel);
        EXPECT_EQ(r.skillId, RacketRow(id).skillId);
        EXPECT_FLOAT_EQ(stand.gauge->maxStamina, r.defaultStamina);
        // A full set also stores the stamina as side 1's restart value.
        EXPECT_FLOAT_EQ(Racket::RestartUserStamina, r.defaultStamina);
    }
}

TEST_F(RacketStatusTest, StoredRacketOutsideTheTablePlaysTheFirstRacket) {
    // A number beyond the table falls back to row 0 instead of reading past its end.
    SaveData::SetSelectRacketNumber(5000);
    RacketStand stand;
    stand.racket->RacketStatusSet();
    EXPECT_EQ(stand.racket->racketNumber, 0);
    EXPECT_FLOAT_EQ(stand.racket->defaultPower, MstData::RacketMsts()[0].power);
}

TEST_F(RacketStatusTest, CpuRacketTakesItsRowWithHalfStaminaPlusFifty) {
    RacketStand stand(false, true);
    stand.racket->cpuId = 4;
    stand.racket->RacketStatusSet();
    const CpuMst& row = MstData::GetCpuMstFromId(4);
    // The 52 expected below rests on this row value: 4 * 0.5 + 50. If the table changes, the test
    // stops here with the reason.
    ASSERT_FLOAT_EQ(row.stamina, 4.0f);
    EXPECT_FLOAT_EQ(stand.racket->defaultStamina, 52.0f);
    EXPECT_FLOAT_EQ(stand.racket->defaultPower, row.power);
    EXPECT_FLOAT_EQ(stand.racket->defaultSpeed, row.speed);
    EXPECT_FLOAT_EQ(stand.racket->defaultControl, row.control);
    EXPECT_EQ(stand.racket->racketNumber, MstData::RacketMstNumberFromId(row.racketId));
    // Side 2 keeps its stamina in the enemy value, apart from side 1's.
    EXPECT_FLOAT_EQ(Racket::RestartEnemyStamina, 52.0f);
    // A CPU on side 1 of an online match still plays its row.
    RacketStand side1(true, true);
    // Online mode alone must not send a racket to the received text; on side 1 the CPU row still
    // counts.
    side1.rally.onlineMode = true;
    side1.racket->cpuId = 4;
    side1.racket->RacketStatusSet();
    EXPECT_FLOAT_EQ(side1.racket->defaultStamina, 52.0f);
}

TEST_F(RacketStatusTest, OnlineOpponentTextIsReadWithinTheGameRanges) {
    struct Case {
        const char* text;
        int id, level, skillLevel;
        // True when the text can't be read as exactly three whole numbers. Then nothing of it is
        // used: the first racket plays at levels 1 and 1, and an error is logged.
        bool refused;
    };
    // Readable numbers are clamped, the level to 1..100 and the skill level to 1..10, so 500 and
    // 40 become 100 and 10. An unknown racket id replaces only the id and keeps the levels.
    // -2147483648 still fits an int and is clamped to 1, while 99999999999999 doesn't fit and
    // refuses the whole text.
    const int first = MstData::RacketMsts()[0].id;
    const Case cases[] = {
        {"7_12_3", 7, 12, 3, false},
        {"9999_12_3", first, 12, 3, false},  // unknown racket
        {"7_0_0", 7, 1, 1, false},
        {"7_500_40", 7, 100, 10, false},
        {"7_-5_-2147483648", 7, 1, 1, false},
        {"", first, 1, 1, true},
        {"7_12", first, 1, 1, true},
        {"7_12_3_4", first, 1, 1, true},
        {"7_x_3", first, 1, 1, true},
        {"7__3", first, 1, 1, true},
        {"7_12_3 ", first, 1, 1, true},
        {"99999999999999_1_1", first, 1, 1, true},
    };
    for (const Case& c : cases) {
        // Drops the messages of the case before, which could otherwise satisfy the log checks.
        log.Clear();
        RacketStand stand(false, true);
        stand.racket->OnlineEnemyRacketSet(c.text);
        EXPECT_EQ(stand.racket->onlineEnemyRacketId(), c.id) << c.text;
        EXPECT_EQ(stand.racket->onlineEnemyRacketLevel(), c.level) << c.text;
        EXPECT_EQ(stand.racket->onlineEnemySkillLevel(), c.skillLevel) << c.text;
        EXPECT_EQ(log.ContainsError("unreadable racket text"), c.refused) << c.text;
        // The values finally used are logged for refused texts as well.
        EXPECT_TRUE(log.Contains(std::to_string(c.id) + " : " + std::to_string(c.level) + " : " +
                                 std::to_string(c.skillLevel)))
            << c.text;
    }
}

TEST_F(RacketStatusTest, OnlineOpponentPlaysTheReceivedRacket) {
    RacketStand stand(false, true);
    stand.rally.onlineMode = true;
    // Has to come before RacketStatusSet, which reads the received id and levels in online mode.
    stand.racket->OnlineEnemyRacketSet("7_12_3");
    stand.racket->RacketStatusSet();
    EXPECT_FLOAT_EQ(stand.racket->defaultPower, RacketInfomation::GetIdPower(7, 12));
    EXPECT_FLOAT_EQ(stand.racket->defaultStamina, RacketInfomation::GetIdStamina(7, 12));
    EXPECT_EQ(stand.racket->skillId, RacketRow(7).skillId);
    EXPECT_EQ(stand.skill->skillLevel, 3);
}

TEST_F(RacketStatusTest, RestartTakesTheKeptStaminaOnceAndJumpsTheGauge) {
    RacketStand stand;
    // Well away from a full stamina, so a refill can't pass for the kept value.
    Racket::RestartUserStamina = 30.0f;
    stand.racket->SetRestartStaminaSet(true);
    stand.racket->RacketStatusSet();
    EXPECT_FLOAT_EQ(stand.racket->stamina, 30.0f);
    EXPECT_FLOAT_EQ(stand.gauge->shown, 30.0f);
    // The gauge is set straight to the kept value, once.
    EXPECT_EQ(stand.gauge->jumps, 1);
    // The request is used up by the set that served it, so the next one fills the stamina again.
    EXPECT_FALSE(stand.racket->RestartStaminaSet());
    EXPECT_FLOAT_EQ(Racket::RestartUserStamina, 30.0f);
    // The next status set starts full again and keeps that.
    stand.racket->RacketStatusSet();
    EXPECT_FLOAT_EQ(stand.racket->stamina, stand.racket->defaultStamina);
    EXPECT_FLOAT_EQ(Racket::RestartUserStamina, stand.racket->defaultStamina);
}

TEST_F(RacketStatusTest, StaminaTiersScaleTheLiveStats) {
    struct Case {
        float stamina;
        float factor;
        int colour;
        bool sweat;
    };
    // Base stamina 100: tiers at 80 % and 30 %.
    const Case cases[] = {{100, 1.0f, 0, false}, {80, 1.0f, 0, false}, {79.9f, 0.9f, 1, false},
                          {30, 0.9f, 1, false},  {29.9f, 0.7f, 2, true}, {0, 0.7f, 2, true}};
    // One stand runs through all the cases with falling stamina, so each tier has to replace what
    // the tier before left behind.
    RacketStand stand;
    auto* sweat = platform::GameObject::Create("Sweat");
    stand.racket->sweat = sweat;
    Racket& r = *stand.racket;
    // The base stats are written directly, without RacketStatusSet, so that stamina values read as
    // percentages.
    r.defaultStamina = 100.0f;
    r.defaultPower = 10.0f;
    r.defaultSpeed = 20.0f;
    r.defaultControl = 30.0f;
    r.SetSkillAddPower(1.0f);
    for (const Case& c : cases) {
        r.StaminaSet(c.stamina, false);
        // The skill's power is added after the tier factor and isn't scaled: at 79.9 stamina 0.9 *
        // 10 + 1 = 10, not 0.9 * 11 = 9.9.
        EXPECT_FLOAT_EQ(r.power, c.factor * 10.0f + 1.0f) << c.stamina;
        EXPECT_FLOAT_EQ(r.speed, c.factor * 20.0f) << c.stamina;
        EXPECT_FLOAT_EQ(r.control, c.factor * 30.0f) << c.stamina;
        // The limits belong to the upper tier: exactly 80 still gives full stats and colour 0,
        // exactly 30 still gives 0.9 and colour 1.
        EXPECT_EQ(stand.gauge->colour, c.colour) << c.stamina;
        EXPECT_FLOAT_EQ(stand.gauge->nowStamina, c.stamina);
        EXPECT_EQ(sweat->ActiveSelf(), c.sweat) << c.stamina;
        // Reach: 2 m for the player plus 1.5 cm per point of speed; the camera rig follows.
        EXPECT_FLOAT_EQ(r.GetReach(), 2.0f + r.speed * 0.015f);
        EXPECT_FLOAT_EQ(stand.rig->speedStatus, r.speed / 1000.0f);
    }
}

TEST_F(RacketStatusTest, ExtraSkillStaminaFillsTheShareEarly) {
    RacketStand stand;
    Racket& r = *stand.racket;
    r.defaultStamina = 100.0f;
    r.SetSkillAddStamina(20.0f);
    r.StaminaSet(76.0f, false);  // (76 + 20) / 120 = 0.8
    EXPECT_FLOAT_EQ(r.StaminaNowPercent(), 0.8f);
    // The skill's 20 counts in both the stamina and its maximum. Without it 76 of 100 would
    // already be in the second tier.
    EXPECT_EQ(stand.gauge->colour, 0);
    r.StaminaSet(100.0f, false);
    EXPECT_FLOAT_EQ(r.StaminaNowPercent(), 1.0f);
}

TEST_F(RacketStatusTest, MoveSpeedNeverFallsBelowOneOrHalfItsBase) {
    struct Case {
        float base;
        float stamina;
        float moveSpeed;
    };
    // The tier factor is applied first, then the floor of 1: 1.5 * 0.7 = 1.05 stays, 1.2 * 0.7 =
    // 0.84 is raised to 1. A base of 0.8 is raised even at full stamina, and 3.0 at half stamina
    // is 3.0 * 0.9 = 2.7.
    const Case cases[] = {{1.5f, 10.0f, 1.05f}, {1.2f, 10.0f, 1.0f}, {0.8f, 100.0f, 1.0f}, {3.0f, 50.0f, 2.7f}};
    for (const Case& c : cases) {
        RacketStand stand(false, true);
        stand.racket->defaultStamina = 100.0f;
        stand.racket->defaultMoveSpeed = c.base;
        stand.racket->StaminaSet(c.stamina, false);
        EXPECT_FLOAT_EQ(stand.racket->moveSpeed, c.moveSpeed) << c.base;
        // A CPU's reach starts from 1 m where the player's starts from 2 m; the share from speed
        // is the same.
        EXPECT_FLOAT_EQ(stand.racket->GetReach(), 1.0f + stand.racket->speed * 0.015f);
    }
}

TEST_F(RacketStatusTest, BoardWeakeningScalesBaseStatsAndRefills) {
    RacketStand stand(false, true);
    Racket& r = *stand.racket;
    r.cpuId = 4;
    r.RacketStatusSet();
    // The argument is the percentage taken away: 25 leaves 52 * 0.75 = 39 stamina and 4 * 0.75 = 3
    // power.
    r.DefaultStatusPercentSet(25.0f);
    EXPECT_FLOAT_EQ(r.defaultStamina, 52.0f * 0.75f);
    EXPECT_FLOAT_EQ(r.defaultPower, 4.0f * 0.75f);
    EXPECT_FLOAT_EQ(r.stamina, r.defaultStamina);
    EXPECT_FLOAT_EQ(stand.gauge->shown, r.defaultStamina);
    // Weakened to nothing: the lowest tier, no division by zero.
    r.DefaultStatusPercentSet(100.0f);
    // Stamina and its base are both 0 here, and 0 / 0 would give NaN, which matches no tier limit.
    // The share has to come out as 0.
    EXPECT_FLOAT_EQ(r.StaminaNowPercent(), 0.0f);
    EXPECT_EQ(stand.gauge->colour, 2);
}

TEST_F(RacketStatusTest, InitializeReadsTheCpuRowShowsRarityAndHidesThePlayersModel) {
    RacketStand stand;
    Racket& r = *stand.racket;
    for (int i = 0; i < 3; ++i) r.rarityEffects.emplace_back(platform::GameObject::Create("Rarity"));
    r.rarityEffects.emplace_back();  // an empty entry is skipped
    SaveData::SetSelectRacketNumber(2);  // rarity 1
    // The CPU row is read for the player's racket too, which takes its move speed from it.
    r.cpuId = 30;
    r.Initialize();
    EXPECT_FLOAT_EQ(r.defaultMoveSpeed, MstData::GetCpuMstFromId(30).moveSpeed);
    EXPECT_EQ(r.cpuMst, &MstData::GetCpuMstFromId(30));
    EXPECT_FALSE(r.rarityEffects[0]->ActiveSelf());
    // The rarity is the index of the effect shown, so rarity 1 lights the second entry and the
    // others are switched off.
    EXPECT_TRUE(r.rarityEffects[1]->ActiveSelf());
    EXPECT_FALSE(r.rarityEffects[2]->ActiveSelf());
    EXPECT_FALSE(r.racketModelParent->GetGameObject().ActiveSelf());
    EXPECT_FALSE(r.shadow->GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(r.radius, 0.8f);
    EXPECT_EQ(stand.gauge->steps, 1);
    EXPECT_TRUE(stand.gauge->GetGameObject().ActiveSelf());

    RacketStand tutorial(false, true);
    // With battle type 2 the gauge is hidden, and as this racket is a CPU its model stays visible.
    tutorial.rally.battleType = 2;
    tutorial.racket->Initialize();
    EXPECT_FALSE(tutorial.gauge->GetGameObject().ActiveSelf());
    EXPECT_TRUE(tutorial.racket->racketModelParent->GetGameObject().ActiveSelf());
}

// The player's racket turned into a CPU plays as its CPU row: the row's move speed and status,
// the CPU's reach, the model shown; turned back it plays the stored racket again.
TEST_F(RacketStatusTest, CpuModeChangeTakesTheCpuRowsStatusAndGivesItBack) {
    SaveData::SetSelectRacketNumber(2);
    RacketStand stand;
    Racket& r = *stand.racket;
    // A different row from the one used later, so a row kept from Initialize would show up in the
    // checks.
    r.cpuId = 1;
    r.Initialize();
    const float playerPower = r.defaultPower;
    const float playerReach = r.reach;

    // Set before the change, because CpuModeChange looks up the row by this id.
    r.cpuId = 40;
    r.CpuModeChange(true);
    const CpuMst& row = MstData::GetCpuMstFromId(40);
    EXPECT_TRUE(r.isCpu);
    // Compares addresses: the racket points at the row in the table and holds no copy.
    EXPECT_EQ(r.cpuMst, &row);
    EXPECT_FLOAT_EQ(r.defaultMoveSpeed, row.moveSpeed);
    EXPECT_FLOAT_EQ(r.defaultPower, row.power);
    EXPECT_FLOAT_EQ(r.defaultSpeed, row.speed);
    EXPECT_FLOAT_EQ(r.defaultControl, row.control);
    EXPECT_FLOAT_EQ(r.defaultStamina, row.stamina * 0.5f + 50.0f);
    EXPECT_FLOAT_EQ(r.stamina, r.defaultStamina);
    EXPECT_FLOAT_EQ(Racket::RestartUserStamina, r.defaultStamina) << "side 1 keeps its own stamina";
    EXPECT_EQ(r.racketNumber, MstData::RacketMstNumberFromId(row.racketId));
    EXPECT_FLOAT_EQ(r.reach, 1.0f + r.speed * 0.01f * 1.5f) << "the CPU's reach";
    EXPECT_TRUE(r.racketModelParent->GetGameObject().ActiveSelf());

    r.CpuModeChange(false);
    EXPECT_FALSE(r.isCpu);
    // cpuId is still 40 at this point, so these values can only come from the stored racket again.
    // Reach depends on speed, so it returns to its old value only once the status has been
    // recomputed.
    EXPECT_FLOAT_EQ(r.defaultPower, playerPower);
    EXPECT_FLOAT_EQ(r.reach, playerReach);
    EXPECT_FALSE(r.racketModelParent->GetGameObject().ActiveSelf());
}
