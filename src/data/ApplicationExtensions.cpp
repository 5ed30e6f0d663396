/*
 * Orders two dotted version texts. Each text is split at its dots into integers by ReadVersion,
 * with ReadPart checking each piece, and CompareVersion then lets the first differing number
 * decide.
 */
#include "data/ApplicationExtensions.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>
#include <vector>

namespace {

// An integer part as the server writes it: optional surrounding blanks and sign, then digits.
std::optional<std::int32_t> ReadPart(std::string_view part) {
    constexpr std::string_view blanks = " \t\r\n";
    std::size_t first = part.find_first_not_of(blanks);
    // A blank part, as in "1..2" or "1.", makes the whole version unreadable.
    if (first == std::string_view::npos) return std::nullopt;
    part = part.substr(first, part.find_last_not_of(blanks) - first + 1);
    // from_chars takes a minus but no plus, so the plus is removed here and a second sign after it
    // refused.
    if (part.front() == '+') {
        part.remove_prefix(1);
        if (part.empty() || part.front() == '+' || part.front() == '-') return std::nullopt;
    }

    std::int32_t value = 0;
    auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    // Trailing characters ("2b") and values beyond 32 bits are both refused.
    if (error != std::errc{} || end != part.data() + part.size()) return std::nullopt;
    return value;
}

std::optional<std::vector<std::int32_t>> ReadVersion(std::string_view version) {
    std::vector<std::int32_t> parts;
    while (true) {
        std::size_t dot = version.find('.');
        std::optional<std::int32_t> part = ReadPart(version.substr(0, dot));
        if (!part) return std::nullopt;
        parts.push_back(*part);
        if (dot == std::string_view::npos) return parts;
        version.remove_prefix(dot + 1);
    }
}

}  // namespace

namespace QM {

int ApplicationExtensions::CompareVersion(std::string_view target, std::string_view compare) {
    // An empty text ranks below any other, even an unreadable one.
    if (target.empty() && compare.empty()) return 0;
    if (target.empty()) return -1;
    if (compare.empty()) return 1;

    auto targetParts = ReadVersion(target);
    auto compareParts = ReadVersion(compare);
    if (!targetParts || !compareParts) return -2;

    std::size_t common = std::min(targetParts->size(), compareParts->size());
    for (std::size_t i = 0; i < common; ++i) {
        if ((*targetParts)[i] > (*compareParts)[i]) return 1;
        if ((*targetParts)[i] < (*compareParts)[i]) return -1;
    }
    // With equal leading numbers the longer text is newer: "1.2" against "1.2.0" gives -1.
    if (targetParts->size() == compareParts->size()) return 0;
    return targetParts->size() > compareParts->size() ? 1 : -1;
}

}  // namespace QM
