/*
 * Checks the read-only tables behind MstData: their lengths, the rule that ids run from 1 in row
 * order, the links between tables and the lookups from id to row and back. Most tests walk a list
 * of literal cases, so a deliberate change of the game data has to be repeated here. The lookups
 * by id and by row number fall back silently to the first row or the first id. The calls ending in
 * MstAt also fall back, but log an error, so their tests run on GameTestFixture and read its log.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "data/MstData.h"
#include "support/GameTestFixture.h"

namespace {

// Length and ids of one table, read through the same callables for every table.
struct TableShape {
    const char* name;
    size_t expectedLength;
    // The tables hold different row types, so each entry copies its ids into a plain vector of int
    // that one loop can check.
    std::function<std::vector<int>()> ids;
};

template <typename Row>
std::vector<int> IdsOf(const std::vector<Row>& rows) {
    std::vector<int> ids;
    for (const Row& r : rows) ids.push_back(r.id);
    return ids;
}

}  // namespace

TEST(MstDataTest, EveryTableHasItsLengthAndIdsFollowTheRowIndex) {
    const TableShape tables[] = {
        {"RacketMsts", 45, [] { return IdsOf(MstData::RacketMsts()); }},
        {"CpuMsts", 100, [] { return IdsOf(MstData::CpuMsts()); }},
        {"SkillMsts", 45, [] { return IdsOf(MstData::SkillMsts()); }},
        {"GachaMsts", 2, [] { return IdsOf(MstData::GachaMsts()); }},
        {"FreeBattleMsts", 12, [] { return IdsOf(MstData::FreeBattleMsts()); }},
        {"BoardMsts", 200, [] { return IdsOf(MstData::BoardMsts()); }},
        {"BoardMissionMsts", 51, [] { return IdsOf(MstData::BoardMissionMsts()); }},
        {"AchievementMsts", 70, [] { return IdsOf(MstData::AchievementMsts()); }},
    };
    size_t total = 0;
    for (const TableShape& t : tables) {
        SCOPED_TRACE(t.name);
        // Held in a local because each call builds a new vector.
        const std::vector<int> ids = t.ids();
        // A wrong length ends the whole test here, since the ids and the total below would then
        // say nothing useful.
        ASSERT_EQ(ids.size(), t.expectedLength);
        // Row 0 must hold id 1 and row 44 id 45. The lookups tested below depend on this: the row
        // number is the id minus 1.
        for (size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(ids[i], static_cast<int>(i) + 1) << "row " << i;
        total += ids.size();
    }
    // 45 + 100 + 45 + 2 + 12 + 200 + 51 + 70 = 525, the sum of the lengths above.
    EXPECT_EQ(total, 525u);
    EXPECT_EQ(MstData::RacketLevelUpCost().size(), 100u);
    EXPECT_EQ(MstData::BattleBoardNeedExp().size(), 20u);
    EXPECT_EQ(MstData::BanStCheckArray().size(), 16u);
}

TEST(MstDataTest, TablesAreBuiltOnceAndStayTheSame) {
    // Addresses are compared, not contents. Callers may hold references to rows, which would
    // dangle if an accessor rebuilt its table.
    const auto* rackets = &MstData::RacketMsts();
    const auto* first = &MstData::GetCpuMstFromId(1);
    EXPECT_EQ(rackets, &MstData::RacketMsts());
    EXPECT_EQ(first, &MstData::CpuMsts()[0]);
    EXPECT_EQ(first, &MstData::GetCpuMstFromId(1));
}

TEST(MstDataTest, EveryCrossReferenceNamesARow) {
    // Searches by id instead of using the FromId lookups: those give the first row for an unknown
    // id and would hide a broken link.
    const auto has = [](const auto& rows, int id) {
        return std::any_of(rows.begin(), rows.end(), [id](const auto& r) { return r.id == id; });
    };
    for (const RacketMst& r : MstData::RacketMsts()) {
        EXPECT_TRUE(has(MstData::SkillMsts(), r.skillId)) << "racket " << r.id;
        // Stricter than the link check: racket n carries skill n, which works because both tables
        // have 45 rows.
        EXPECT_EQ(r.skillId, r.id);
    }
    for (const CpuMst& c : MstData::CpuMsts()) {
        EXPECT_TRUE(has(MstData::RacketMsts(), c.racketId)) << "CPU " << c.id;
        // Levels 1 to 10 match the ten values that a skill row holds.
        EXPECT_GE(c.skillLevel, 1) << "CPU " << c.id;
        EXPECT_LE(c.skillLevel, 10) << "CPU " << c.id;
    }
    for (const BoardMst& b : MstData::BoardMsts()) {
        EXPECT_TRUE(has(MstData::CpuMsts(), b.cpuId)) << "stage " << b.id;
        EXPECT_TRUE(has(MstData::BoardMissionMsts(), b.boardMissionId)) << "stage " << b.id;
    }
    for (const GachaMst& g : MstData::GachaMsts())
        for (int id : g.racketIds) EXPECT_TRUE(has(MstData::RacketMsts(), id)) << "gacha " << g.id << " racket " << id;
    // rewardValue is checked as a racket id only where the reward is a racket; other reward types
    // are skipped.
    for (const AchievementMst& a : MstData::AchievementMsts())
        if (a.rewardType == RewardType::Racket) {
            EXPECT_TRUE(has(MstData::RacketMsts(), a.rewardValue)) << a.id;
        }
}

TEST(MstDataTest, RowNumberFromIdGivesRowZeroForUnknownIds) {
    struct Case {
        const char* name;
        std::function<int(int)> numberFromId;
        int lastId;
    };
    const Case cases[] = {
        {"racket", MstData::RacketMstNumberFromId, 45},
        {"cpu", MstData::CpuMstNumberFromId, 100},
        {"skill", MstData::SkillMstNumberFromId, 45},
        {"gacha", MstData::GachaMstNumberFromId, 2},
        {"achievement", MstData::AchievementMstNumberFromId, 70},
        {"board", MstData::BoardMstNumberFromId, 200},
        {"mission", MstData::BoardMissionMstNumberFromId, 51},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Row 0 is also the answer for unknown ids, so this line alone proves little; id 2 and the
        // last id show that the lookup really finds rows.
        EXPECT_EQ(c.numberFromId(1), 0);
        EXPECT_EQ(c.numberFromId(2), 1);
        EXPECT_EQ(c.numberFromId(c.lastId), c.lastId - 1);
        // 0 and lastId + 1 lie just outside the range. INT_MIN would overflow a bare id - 1, so
        // the range has to be tested before subtracting.
        for (int unknown : {0, -1, c.lastId + 1, INT_MAX, INT_MIN}) EXPECT_EQ(c.numberFromId(unknown), 0) << unknown;
    }
}

TEST(MstDataTest, IdFromRowNumberGivesTheFirstIdOutsideTheTable) {
    struct Case {
        const char* name;
        std::function<int(int)> idFromNumber;
        int length;
    };
    const Case cases[] = {
        {"racket", MstData::RacketIdFromMstNumber, 45},
        {"cpu", MstData::CpuIdFromMstNumber, 100},
        {"skill", MstData::SkillIdFromMstNumber, 45},
        {"gacha", MstData::GachaIdFromMstNumber, 2},
        {"achievement", MstData::AchievementIdFromMstNumber, 70},
        {"board", MstData::BoardIdFromMstNumber, 200},
        {"mission", MstData::BoardMissionIdFromMstNumber, 51},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.idFromNumber(0), 1);
        // With 45 rackets, row 44 gives id 45; the length itself is already the first row number
        // outside the table.
        EXPECT_EQ(c.idFromNumber(c.length - 1), c.length);
        // INT_MAX would overflow a bare number + 1, so the bounds test has to come first here too.
        for (int outside : {-1, c.length, c.length + 1, INT_MAX, INT_MIN}) EXPECT_EQ(c.idFromNumber(outside), 1) << outside;
    }
}

TEST(MstDataTest, RowFromIdGivesTheFirstRowForUnknownIds) {
    EXPECT_EQ(MstData::GetCpuMstFromId(100).id, 100);
    EXPECT_EQ(MstData::GetBoardMstFromId(200).id, 200);
    EXPECT_EQ(MstData::GetBoardMissionMstFromId(51).id, 51);
    // 101 is the first id past the 100 CPUs; 201 and 52 below are the same edge for the stages and
    // the missions.
    for (int unknown : {0, -1, 101}) EXPECT_EQ(MstData::GetCpuMstFromId(unknown).id, 1) << unknown;
    for (int unknown : {0, -1, 201}) EXPECT_EQ(MstData::GetBoardMstFromId(unknown).id, 1) << unknown;
    for (int unknown : {0, -1, 52}) EXPECT_EQ(MstData::GetBoardMissionMstFromId(unknown).id, 1) << unknown;
}

// GoogleTest does not allow TEST and TEST_F in one suite, so the tests that need the fixture's log
// get a suite of their own.
class MstDataStoredSelectionTest : public GameTestFixture {};

TEST_F(MstDataStoredSelectionTest, IndexInsideTheTableGivesThatRowWithoutALogLine) {
    EXPECT_EQ(MstData::RacketMstAt(44).id, 45);
    EXPECT_EQ(MstData::CpuMstAt(99).id, 100);
    EXPECT_EQ(MstData::FreeBattleMstAt(11).id, 12);
    EXPECT_EQ(MstData::FreeBattleMstAt(0).id, 1);
    // The log must stay empty for valid indexes, the first and last rows included; otherwise each
    // normal read would report an error.
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(MstDataStoredSelectionTest, IndexOutsideTheTableLogsAndGivesTheFreshInstallRow) {
    for (int bad : {-1, 45, INT_MAX}) EXPECT_EQ(MstData::RacketMstAt(bad).id, 1) << bad;
    for (int bad : {-1, 100, INT_MIN}) EXPECT_EQ(MstData::CpuMstAt(bad).id, 1) << bad;
    // A fresh install plays 5 points, 1 game: the same row the chooser starts on.
    for (int bad : {-1, 12, 99}) {
        // The row is kept in a reference so that each bad index makes one call and therefore one
        // log line; the count at the end relies on that.
        const FreeBattleMst& row = MstData::FreeBattleMstAt(bad);
        // The constant is a row number counted from 0, and ids start at 1, hence the + 1.
        EXPECT_EQ(row.id, MstData::DefaultFreeBattleMstNumber + 1) << bad;
        EXPECT_EQ(row.pointCount, 5);
        EXPECT_EQ(row.gameCount, 1);
    }
    EXPECT_TRUE(log.ContainsError("racket row 45 is not in the table"));
    EXPECT_TRUE(log.ContainsError("CPU row -1 is not in the table"));
    EXPECT_TRUE(log.ContainsError("match length row 12 is not in the table; using row 1"));
    // Three tables with three bad indexes each give 9 lines, so each bad read logs exactly once.
    EXPECT_EQ(log.Lines().size(), 9u);
}

TEST(MstDataTest, SkillValueClampsRowAndLevel) {
    struct Case {
        // skillNum is a row number from 0, not a skill id, while skillLevel counts from 1.
        int skillNum, skillLevel;
        float expected;
    };
    // Row 24 is skill 25, whose values run 20, 22, 24, 26, 28, 30, 32, 36, 38, 40: level 7 reads
    // index 6 and gives 32, level 8 gives 36. Level 0 counts as 1 and level 11 as 10. Rows 0 and
    // 44 both hold 1 to 10, so row 99 at level 10 gives 10 from either.
    const Case cases[] = {
        {0, 1, 1.0f},      {0, 0, 1.0f},   {0, 11, 10.0f},   {0, 10, 10.0f},     {0, INT_MIN, 1.0f},
        {0, INT_MAX, 10.0f}, {-3, 5, 5.0f}, {99, 1, 1.0f},    {99, 10, 10.0f},   {24, 8, 36.0f},
        {24, 7, 32.0f},    {36, 1, 0.4f},  {36, 10, 0.58f},  {INT_MIN, 3, 3.0f}, {INT_MAX, 11, 10.0f},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MstData::GetSkillValue(c.skillNum, c.skillLevel), c.expected) << c.skillNum << " L" << c.skillLevel;
}

TEST(MstDataTest, RacketLevelUpCostRisesByTwentyAndClampsTheLevel) {
    struct Case {
        int level, coins;
    };
    // The price is 20 * (level + 1): level 1 costs 40, level 50 costs 1020 and level 100 costs
    // 2020. Levels below 1 pay the price of level 1, and those above 100 the price of level 100.
    const Case cases[] = {{1, 40}, {0, 40}, {-5, 40}, {INT_MIN, 40}, {2, 60}, {50, 1020},
                          {99, 2000}, {100, 2020}, {101, 2020}, {250, 2020}, {INT_MAX, 2020}};
    for (const Case& c : cases) EXPECT_EQ(MstData::GetRacketLevelUpCost(c.level), c.coins) << c.level;
    const auto& cost = MstData::RacketLevelUpCost();
    // Starts at 1 because each entry is compared with the one before it.
    for (size_t k = 1; k < cost.size(); ++k) EXPECT_EQ(cost[k] - cost[k - 1], 20) << k;
}

TEST(MstDataTest, BoardExperienceStepsAreTheLevelTable) {
    // Total experience needed for levels 1 to 20, not the gain per level. The leading 0 puts a new
    // player on level 1.
    const std::vector<int> expected = {0,   10,   30,   65,   115,  180,  265,  370,  495,  645,
                                       820, 1030, 1270, 1540, 1850, 2200, 2595, 3025, 3495, 4010};
    EXPECT_EQ(MstData::BattleBoardNeedExp(), expected);
}

TEST(MstDataTest, BannedCharactersAreTheSixteenInOrder) {
    // Entries are strings, not single chars, because the two numerals take three bytes each in
    // UTF-8.
    const std::vector<std::string> expected = {"_", ",", ":",  ";",  "^", "#", "$", "\xE2\x86\x82",
                                               "\xE2\x86\x87", "=", "%", "'", "\"", "\\", "@", "~"};
    EXPECT_EQ(MstData::BanStCheckArray(), expected);
}

TEST(MstDataTest, BanStCheckFindsABannedCharacterAnywhere) {
    struct Case {
        const char* text;
        bool banned;
    };
    const Case cases[] = {
        {"", false},
        {"Player01", false},
        {"山田太郎", false},
        {"name~", true},
        {"~name", true},
        {"na_me", true},
        {"a,b", true},
        {"x:y", true},
        {"x;y", true},
        {"2^3", true},
        {"#1", true},
        {"$5", true},
        {"Lv\xE2\x86\x82", true},       // U+2182 Roman numeral ten thousand
        {"\xE2\x86\x87", true},         // U+2187 Roman numeral fifty thousand
        {"a=b", true},
        {"100%", true},
        {"it's", true},
        {"say \"hi\"", true},
        {"C:\\x", true},
        {"me@home", true},
        {"100\xEF\xBC\x85", false},     // U+FF05 full-width percent sign is allowed
        {"\xE2\x86\x81\xE2\x86\x88", false},  // U+2181 and U+2188 sit beside the banned numerals
        {"\xEF\xBD\x9E", false},        // U+FF5E full-width tilde
        {"NAME_", true},
    };
    // A banned entry has to match as a whole byte sequence. U+2181 and U+2188 share their first
    // two bytes, E2 86, with the banned numerals, so a check byte by byte would wrongly reject
    // them.
    for (const Case& c : cases) EXPECT_EQ(MstData::BanStCheck(c.text), c.banned) << c.text;
}
