#include "data/MstTables.h"

#include <charconv>
#include <iterator>
#include <string>

namespace {

constexpr int kCpuCount = 100;

// Play grade of each CPU, ids 1 to 100 in order: ids 1 to 40 repeat 1 to 5, ids 41 to 84
// cycle through all seven grades, id 85 and the strongest fifteen are set by hand.
// clang-format off
constexpr int kCpuLevels[kCpuCount] = {
    1, 2, 3, 4, 5, 1, 2, 3, 4, 5,  // 1 to 10
    1, 2, 3, 4, 5, 1, 2, 3, 4, 5,  // 11 to 20
    1, 2, 3, 4, 5, 1, 2, 3, 4, 5,  // 21 to 30
    1, 2, 3, 4, 5, 1, 2, 3, 4, 5,  // 31 to 40
    6, 7, 1, 2, 3, 4, 5, 6, 7, 1,  // 41 to 50
    2, 3, 4, 5, 6, 7, 1, 2, 3, 4,  // 51 to 60
    5, 6, 7, 1, 2, 3, 4, 5, 6, 7,  // 61 to 70
    1, 2, 3, 4, 5, 6, 7, 1, 2, 3,  // 71 to 80
    4, 5, 6, 7, 4, 2, 3, 4, 5, 6,  // 81 to 90
    7, 6, 7, 6, 7, 6, 6, 7, 7, 7,  // 91 to 100
};
// clang-format on

// Highest CPU id of each skill level 1 to 10; the steps are not all ten ids wide.
constexpr int kSkillLevelLastId[] = {10, 19, 29, 39, 50, 59, 69, 79, 89, 100};

int CpuSkillLevel(int n) {
    int level = 1;
    for (int lastId : kSkillLevelLastId) {
        if (n <= lastId) return level;
        ++level;
    }
    return static_cast<int>(std::size(kSkillLevelLastId));
}

// The CPUs play the first 35 rackets, then again from racket 1, then from racket 6.
int CpuRacketId(int n) {
    if (n <= 35) return n;
    if (n <= 70) return n - 35;
    return n - 65;
}

// 1.7 + 0.063 n, held as the float nearest its three-decimal value (1.763, 2.33, ... 8), the
// same number a written literal gives.
float CpuMoveSpeed(int n) {
    const int thousandths = 1700 + 63 * n;
    const std::string text = std::to_string(thousandths / 1000) + "." +
                             std::to_string(1000 + thousandths % 1000).substr(1);
    float value = 0.0f;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

}  // namespace

std::vector<CpuMst> mst_tables::BuildCpuMsts() {
    std::vector<CpuMst> rows;
    rows.reserve(kCpuCount);
    for (int n = 1; n <= kCpuCount; ++n) {
        const std::string name = "CPU Lv." + std::to_string(n);
        const float stat = static_cast<float>(n);
        rows.emplace_back(n, kCpuLevels[n - 1], CpuRacketId(n), CpuSkillLevel(n), stat, stat, stat, stat,
                          CpuMoveSpeed(n), name, name, 50.0f + 0.5f * stat, name, 5 + (n + 2) / 5);
    }
    return rows;
}
