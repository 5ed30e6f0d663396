/*
 * Builds the two gacha rows, each pairing an id with the racket ids it can give, the number 1000
 * and its texts in three languages.
 */
#include "data/MstTables.h"

namespace {

// Both ends are included, so IdRange(36, 45) gives ten ids; a first above last gives an empty
// list.
std::vector<int> IdRange(int first, int last) {
    std::vector<int> ids;
    for (int id = first; id <= last; ++id) ids.push_back(id);
    return ids;
}

// Rackets 1 to 35 except 26 and 34, which only achievements give.
std::vector<int> RegularPool() {
    std::vector<int> ids;
    // Skipping two of the 35 ids leaves 33.
    for (int id = 1; id <= 35; ++id)
        if (id != 26 && id != 34) ids.push_back(id);
    return ids;
}

}  // namespace

std::vector<GachaMst> mst_tables::BuildGachaMsts() {
    std::vector<GachaMst> rows;
    rows.emplace_back(1, RegularPool(), 1000, "レギュラーガチャ", "Regular gacha",
                      "使い勝手の良い汎用ラケットが排出されます。全体的にステータスが高めです。",
                      "Handy general purpose racket is discharged. Overall status is high.", "标准调速器",
                      "会推出使用方便的通用球拍。整体状态都很高。");
    rows.emplace_back(2, IdRange(36, 45), 1000, "ユニークガチャ", "Unique gacha",
                      "癖のあるラケットが入手可能。育てると真価を発揮するラケットもあります。",
                      "A quirky racket is available for advanced players.", "独特的嘎查",
                      "有特色的球拍。也有培育后发挥真正价值的球拍。");
    return rows;
}
