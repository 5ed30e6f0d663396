#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Log.h"

// The lookups that grades and leagues share. A table is a list of rows, each with a threshold
// (the least value for the row), walked in the order it was given; nothing sorts it.
namespace ThresholdTable {

// Differences of thresholds are taken in 64 bits and held to the 32-bit range, so a server row
// at the edge of the range cannot wrap a result.
inline std::int32_t Clamp32(std::int64_t v) {
    if (v > INT32_MAX) return INT32_MAX;
    if (v < INT32_MIN) return INT32_MIN;
    return static_cast<std::int32_t>(v);
}

// The last row, in table order, whose threshold is at most the value; the first row when the
// value is below every threshold. The table is never empty.
template <typename Row, typename Threshold>
const Row& RowFor(const std::vector<Row>& rows, std::int32_t value, Threshold threshold) {
    const Row* taken = &rows.front();
    for (const Row& row : rows)
        if (threshold(row) <= value) taken = &row;
    return *taken;
}

// The threshold of the first row above the value, minus the value; 0 when no row is above.
template <typename Row, typename Threshold>
std::int32_t StillNeeded(const std::vector<Row>& rows, std::int32_t value, Threshold threshold) {
    for (const Row& row : rows)
        if (threshold(row) > value) return Clamp32(static_cast<std::int64_t>(threshold(row)) - value);
    return 0;
}

// The value range of row k: from its threshold to one below the next row's; the last row has
// no upper end (max 0, top true). A row outside the table gives 0, 0 and top, with an error
// line, so a caller showing the range shows the top's form rather than a stale one.
template <typename Row, typename Threshold>
void Range(const std::vector<Row>& rows, std::int32_t k, std::int32_t& minNum, std::int32_t& maxNum, bool& top,
           Threshold threshold, std::string_view caller) {
    minNum = 0;
    maxNum = 0;
    top = false;
    if (k < 0 || static_cast<std::size_t>(k) >= rows.size()) {
        platform::Log::Error(std::string(caller) + ": row " + std::to_string(k) + " is outside the table of " +
                             std::to_string(rows.size()));
        top = true;
        return;
    }
    const auto index = static_cast<std::size_t>(k);
    minNum = threshold(rows[index]);
    if (index + 1 < rows.size()) {
        maxNum = Clamp32(static_cast<std::int64_t>(threshold(rows[index + 1])) - 1);
    } else {
        top = true;
    }
}

}  // namespace ThresholdTable
