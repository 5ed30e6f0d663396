/*
 * Holds the racket catalogue as a compile-time array and turns it into RacketMst rows. The array
 * keeps one plain row per racket, with a single name and no skill number. The builder walks it in
 * order, copies the stats and fills in what can be derived, namely the skill id and the three
 * names. The resulting vector therefore has the array's order, ids 1 to 45 without gaps.
 */
#include "data/MstTables.h"

#include <iterator>

namespace {

// A racket's name is the same text in every language, and racket n carries skill n.
struct RacketRow {
    // Also becomes skillId in the built row, so renumbering a racket changes its skill too. The
    // gacha pools and the per-racket save keys refer to rackets by number as well.
    int id;
    int rarity;
    // These follow the order of the RacketMst constructor's parameters. All eight stat values are
    // floats, so a swapped pair would still compile.
    float power, speed, stamina, control;
    // Same stat order as the line above: racket 1 reads power 5, speed 10, stamina 10, control 5,
    // then 0.2 for each rise.
    float risePower, riseSpeed, riseStamina, riseControl;
    // Points at a string literal, which lives as long as the program, so a row owns nothing and
    // the array can be constexpr.
    const char* name;
};

// clang-format off
constexpr RacketRow kRackets[] = {
    {1, 0, 5.0f, 10.0f, 10.0f, 5.0f, 0.2f, 0.2f, 0.2f, 0.2f, "SY1000"},
    {2, 0, 10.0f, 12.0f, 5.0f, 5.0f, 0.2f, 0.2f, 0.2f, 0.3f, "Bayone75"},
    {3, 1, 15.0f, 5.0f, 10.0f, 5.0f, 0.3f, 0.2f, 0.2f, 0.2f, "P99G"},
    {4, 0, 5.0f, 15.0f, 8.0f, 10.0f, 0.2f, 0.3f, 0.2f, 0.2f, "Fami4000"},
    {5, 0, 9.0f, 15.0f, 13.0f, 5.0f, 0.2f, 0.3f, 0.2f, 0.3f, "KOSEN300"},
    {6, 1, 21.0f, 13.0f, 4.0f, 8.0f, 0.3f, 0.2f, 0.3f, 0.2f, "Honey S200"},
    {7, 0, 7.0f, 8.0f, 18.0f, 17.0f, 0.2f, 0.3f, 0.3f, 0.2f, "IGUN55"},
    {8, 0, 14.0f, 16.0f, 8.0f, 15.0f, 0.3f, 0.4f, 0.2f, 0.2f, "Yog200"},
    {9, 1, 5.0f, 22.0f, 24.0f, 4.0f, 0.2f, 0.3f, 0.4f, 0.2f, "SunF C100"},
    {10, 0, 16.0f, 3.0f, 29.0f, 10.0f, 0.3f, 0.3f, 0.3f, 0.2f, "DP2"},
    {11, 0, 8.0f, 22.0f, 16.0f, 14.0f, 0.3f, 0.4f, 0.2f, 0.3f, "PiSu Con80"},
    {12, 1, 31.0f, 8.0f, 15.0f, 8.0f, 0.3f, 0.3f, 0.4f, 0.2f, "MaxCtrl99"},
    {13, 0, 5.0f, 36.0f, 11.0f, 11.0f, 0.2f, 0.3f, 0.4f, 0.3f, "Spider N"},
    {14, 0, 14.0f, 6.0f, 41.0f, 5.0f, 0.4f, 0.4f, 0.2f, 0.3f, "BurYog"},
    {15, 1, 22.0f, 14.0f, 18.0f, 14.0f, 0.5f, 0.2f, 0.3f, 0.3f, "HollyPower"},
    {16, 0, 2.0f, 42.0f, 22.0f, 5.0f, 0.3f, 0.4f, 0.3f, 0.3f, "NightEdge"},
    {17, 0, 41.0f, 18.0f, 5.0f, 8.0f, 0.4f, 0.3f, 0.3f, 0.3f, "SunRays17"},
    {18, 1, 14.0f, 18.0f, 32.0f, 12.0f, 0.5f, 0.3f, 0.4f, 0.2f, "Sur800"},
    {19, 0, 24.0f, 14.0f, 13.0f, 28.0f, 0.2f, 0.5f, 0.4f, 0.3f, "MocaCo1200"},
    {20, 0, 21.0f, 25.0f, 22.0f, 15.0f, 0.4f, 0.3f, 0.5f, 0.2f, "HuRai"},
    {21, 1, 18.0f, 36.0f, 29.0f, 4.0f, 0.2f, 0.4f, 0.5f, 0.3f, "PrimitivePow"},
    {22, 0, 38.0f, 35.0f, 14.0f, 5.0f, 0.3f, 0.3f, 0.4f, 0.5f, "NanoBlade"},
    {23, 0, 19.0f, 11.0f, 12.0f, 52.0f, 0.3f, 0.2f, 0.6f, 0.4f, "HilaKing99"},
    {24, 1, 26.0f, 36.0f, 11.0f, 24.0f, 0.5f, 0.3f, 0.4f, 0.3f, "StYog10"},
    {25, 0, 19.0f, 17.0f, 36.0f, 28.0f, 0.3f, 0.6f, 0.2f, 0.4f, "AtomRay"},
    {26, 1, 31.0f, 35.0f, 16.0f, 22.0f, 0.5f, 0.5f, 0.3f, 0.2f, "AstNan"},
    {27, 2, 42.0f, 15.0f, 33.0f, 16.0f, 0.5f, 0.4f, 0.4f, 0.3f, "RainbowG30"},
    {28, 0, 32.0f, 33.0f, 41.0f, 5.0f, 0.3f, 0.5f, 0.5f, 0.3f, "MagSpot"},
    {29, 1, 15.0f, 52.0f, 32.0f, 18.0f, 0.4f, 0.4f, 0.4f, 0.4f, "CooRis 110"},
    {30, 2, 51.0f, 34.0f, 15.0f, 21.0f, 0.3f, 0.5f, 0.6f, 0.2f, "DriPow 1200"},
    {31, 0, 36.0f, 25.0f, 42.0f, 22.0f, 0.4f, 0.4f, 0.2f, 0.7f, "TryAce"},
    {32, 1, 59.0f, 18.0f, 41.0f, 12.0f, 0.4f, 0.4f, 0.5f, 0.4f, "HarJU22"},
    {33, 2, 34.0f, 54.0f, 19.0f, 28.0f, 0.4f, 0.4f, 0.5f, 0.4f, "GatP2019"},
    {34, 1, 36.0f, 37.0f, 34.0f, 32.0f, 0.4f, 0.5f, 0.5f, 0.4f, "AncientMag"},
    {35, 2, 45.0f, 38.0f, 25.0f, 40.0f, 0.5f, 0.4f, 0.5f, 0.4f, "NiOG 22G"},
    {36, 1, 25.0f, 13.0f, 20.0f, 34.0f, 0.4f, 0.4f, 0.2f, 0.4f, "SkyShot"},
    {37, 2, 31.0f, 8.0f, 18.0f, 28.0f, 0.1f, 0.3f, 0.4f, 0.3f, "SX-70"},
    {38, 1, 24.0f, 18.0f, 26.0f, 23.0f, 0.2f, 0.3f, 0.3f, 0.3f, "BioWeb2100"},
    {39, 1, 12.0f, 17.0f, 43.0f, 21.0f, 0.2f, 0.2f, 0.5f, 0.2f, "Bezel-S"},
    {40, 0, 26.0f, 10.0f, 25.0f, 36.0f, 0.5f, 0.3f, 0.3f, 0.5f, "Mulin-Proto"},
    {41, 0, 19.0f, 22.0f, 16.0f, 33.0f, 0.3f, 0.4f, 0.3f, 0.4f, "ICEBL"},
    {42, 0, 13.0f, 12.0f, 34.0f, 9.0f, 0.2f, 0.8f, 0.3f, 0.1f, "Cocotte120"},
    {43, 0, 41.0f, 19.0f, 28.0f, 41.0f, 0.3f, 0.2f, 0.4f, 0.2f, "FW1900"},
    {44, 2, 55.0f, 31.0f, 24.0f, 51.0f, 0.3f, 0.3f, 0.4f, 0.4f, "AstroRay"},
    {45, 1, 42.0f, 25.0f, 42.0f, 41.0f, 0.2f, 0.6f, 0.5f, 0.2f, "Mulim100"},
};
// clang-format on

}  // namespace

std::vector<RacketMst> mst_tables::BuildRacketMsts() {
    std::vector<RacketMst> rows;
    // Room for all 45 rows is taken at once, so adding rows never has to move the ones already
    // built.
    rows.reserve(std::size(kRackets));
    // The id is passed twice, as id and as skillId, and the name three times, each becoming its
    // own std::string. Racket 12 ends up with skill 12 and "MaxCtrl99" in all three languages.
    for (const RacketRow& r : kRackets)
        rows.emplace_back(r.id, r.rarity, r.power, r.speed, r.stamina, r.control, r.risePower, r.riseSpeed,
                          r.riseStamina, r.riseControl, r.id, r.name, r.name, r.name);
    return rows;
}
