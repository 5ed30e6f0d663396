/*
 * Compares the racket table with values written out by hand. One test reads nine whole rows, one
 * sorts the ids by rarity, and one finds the lowest and highest growth figures and looks for
 * repeated names. The last two walk the whole table, so an edit to a racket that is not among the
 * nine can still fail here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/MstData.h"

namespace {

struct RacketCase {
    int id, rarity;
    // The four base stats come first, then their four rises in the same order; the initialisers
    // below depend on this order.
    float power, speed, stamina, control, risePower, riseSpeed, riseStamina, riseControl;
    const char* name;
};

}  // namespace

// Rows read back from the written table, across the range and through every rarity.
TEST(MstRacketTableTest, SpotChecksMatchTheWrittenRows) {
    const RacketCase cases[] = {
        {1, 0, 5, 10, 10, 5, 0.2f, 0.2f, 0.2f, 0.2f, "SY1000"},
        {6, 1, 21, 13, 4, 8, 0.3f, 0.2f, 0.3f, 0.2f, "Honey S200"},
        {23, 0, 19, 11, 12, 52, 0.3f, 0.2f, 0.6f, 0.4f, "HilaKing99"},
        {27, 2, 42, 15, 33, 16, 0.5f, 0.4f, 0.4f, 0.3f, "RainbowG30"},
        {30, 2, 51, 34, 15, 21, 0.3f, 0.5f, 0.6f, 0.2f, "DriPow 1200"},
        {35, 2, 45, 38, 25, 40, 0.5f, 0.4f, 0.5f, 0.4f, "NiOG 22G"},
        {41, 0, 19, 22, 16, 33, 0.3f, 0.4f, 0.3f, 0.4f, "ICEBL"},
        {42, 0, 13, 12, 34, 9, 0.2f, 0.8f, 0.3f, 0.1f, "Cocotte120"},
        {45, 1, 42, 25, 42, 41, 0.2f, 0.6f, 0.5f, 0.2f, "Mulim100"},
    };
    for (const RacketCase& c : cases) {
        SCOPED_TRACE(c.id);
        // The lookup gives row 0 for an unknown id, so the id check that follows shows that the
        // intended row was reached.
        const RacketMst& r = MstData::RacketMsts()[MstData::RacketMstNumberFromId(c.id)];
        EXPECT_EQ(r.id, c.id);
        EXPECT_EQ(r.rarity, c.rarity);
        // Exact float comparison works because the table is expected to hold the same literals,
        // with no arithmetic in between.
        EXPECT_EQ(r.power, c.power);
        EXPECT_EQ(r.speed, c.speed);
        EXPECT_EQ(r.stamina, c.stamina);
        EXPECT_EQ(r.control, c.control);
        EXPECT_EQ(r.risePower, c.risePower);
        EXPECT_EQ(r.riseSpeed, c.riseSpeed);
        EXPECT_EQ(r.riseStamina, c.riseStamina);
        EXPECT_EQ(r.riseControl, c.riseControl);
        EXPECT_EQ(r.skillId, c.id);
        // A racket has one name for all three languages, so the same literal is expected three
        // times.
        EXPECT_EQ(r.nameJp, c.name);
        EXPECT_EQ(r.nameEn, c.name);
        EXPECT_EQ(r.nameCn, c.name);
    }
}

TEST(MstRacketTableTest, RarityGradesAreCountedAsWritten) {
    std::vector<int> grade1, grade2;
    int grade0 = 0;
    for (const RacketMst& r : MstData::RacketMsts()) {
        if (r.rarity == 0) ++grade0;
        if (r.rarity == 1) grade1.push_back(r.id);
        if (r.rarity == 2) grade2.push_back(r.id);
    }
    // 23 + 16 + 6 = 45, so each racket has one of the three grades and no other grade occurs.
    EXPECT_EQ(grade0, 23);
    EXPECT_EQ(grade1, (std::vector<int>{3, 6, 9, 12, 15, 18, 21, 24, 26, 29, 32, 34, 36, 38, 39, 45}));
    EXPECT_EQ(grade2, (std::vector<int>{27, 30, 33, 35, 37, 44}));
}

TEST(MstRacketTableTest, ExtremesOfTheRisesAndNamesAreUnique) {
    // The start values lie outside the real range of 0.1 to 0.8, so the first racket replaces
    // both.
    float minRise = 1.0f, maxRise = 0.0f;
    std::vector<std::string> minAt, maxAt;
    std::vector<std::string> names;
    for (const RacketMst& r : MstData::RacketMsts()) {
        const std::pair<const char*, float> rises[] = {
            {"power", r.risePower}, {"speed", r.riseSpeed}, {"stamina", r.riseStamina}, {"control", r.riseControl}};
        for (const auto& [stat, rise] : rises) {
            const std::string at = std::to_string(r.id) + " " + stat;
            // A new lowest value empties the list, and the next line then adds the current entry.
            // Ties are only added: racket 37's power sets 0.1, and racket 42's control joins it.
            if (rise < minRise) minRise = rise, minAt.clear();
            if (rise == minRise) minAt.push_back(at);
            if (rise > maxRise) maxRise = rise, maxAt.clear();
            if (rise == maxRise) maxAt.push_back(at);
        }
        names.push_back(r.nameEn);
    }
    EXPECT_EQ(minRise, 0.1f);
    EXPECT_EQ(minAt, (std::vector<std::string>{"37 power", "42 control"}));
    EXPECT_EQ(maxRise, 0.8f);
    EXPECT_EQ(maxAt, (std::vector<std::string>{"42 speed"}));
    std::sort(names.begin(), names.end());
    // Sorting puts equal names side by side, so finding no equal neighbours means that no name is
    // used twice.
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
}
