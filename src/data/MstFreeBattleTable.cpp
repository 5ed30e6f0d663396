#include "data/MstTables.h"

// Each row: id, points per game, games per match, and the most points the opponent may have
// scored for a silver and for a gold medal.
std::vector<FreeBattleMst> mst_tables::BuildFreeBattleMsts() {
    return {
        {1, 3, 1, 1, 0},
        {2, 5, 1, 2, 0},
        {3, 8, 1, 3, 1},
        {4, 11, 1, 4, 1},
        {5, 15, 1, 6, 2},
        {6, 21, 1, 8, 2},
        {7, 3, 3, 2, 0},
        {8, 5, 3, 3, 1},
        {9, 8, 3, 5, 2},
        {10, 11, 3, 7, 3},
        {11, 15, 3, 9, 4},
        {12, 21, 3, 15, 6},
    };
}
