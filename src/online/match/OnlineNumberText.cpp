#include "online/match/OnlineNumberText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace OnlineNumberText {

namespace {

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Takes one leading sign off; true when it was a minus.
bool TakeSign(std::string_view& text) {
    if (text.empty()) return false;
    if (text.front() == '-') {
        text.remove_prefix(1);
        return true;
    }
    if (text.front() == '+') text.remove_prefix(1);
    return false;
}

}  // namespace

bool TryParseInt32(std::string_view text, std::int32_t& value) {
    text = Trim(text);
    const bool negative = TakeSign(text);
    if (text.empty()) return false;
    // Accumulate towards the negative side, which holds one more value than the positive.
    std::int64_t magnitude = 0;
    constexpr std::int64_t limit = static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::max()) + 1;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > limit) return false;
    }
    if (!negative && magnitude == limit) return false;
    value = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
    return true;
}

RealFault TryParseDouble(std::string_view text, double& value) {
    text = Trim(text);
    const bool negative = TakeSign(text);
    // A second sign ("--1", "+-1") is not a number, though from_chars would take the minus.
    if (text.empty() || text.front() == '-' || text.front() == '+') return RealFault::NotANumber;
    double magnitude = 0.0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    const auto result = std::from_chars(first, last, magnitude, std::chars_format::general);
    if (result.ptr != last && result.ec == std::errc()) return RealFault::NotANumber;
    // Beyond the range of a 64-bit real either way: refused like infinity rather than guessed.
    if (result.ec == std::errc::result_out_of_range) return result.ptr == last ? RealFault::NotFinite : RealFault::NotANumber;
    if (result.ec != std::errc()) return RealFault::NotANumber;
    if (!std::isfinite(magnitude)) return RealFault::NotFinite;
    value = negative ? -magnitude : magnitude;
    return RealFault::None;
}

std::string DoubleText(double value) {
    if (value == 0.0) return "0";
    std::array<char, 40> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::general, 15);
    std::string text(buffer.data(), result.ptr);
    // The general format names the exponent with a capital E.
    for (char& c : text)
        if (c == 'e') c = 'E';
    return text;
}

std::vector<std::string> SplitFields(std::string_view text, char separator) {
    std::vector<std::string> fields;
    std::size_t begin = 0;
    for (;;) {
        const std::size_t end = text.find(separator, begin);
        fields.emplace_back(text.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin));
        if (end == std::string_view::npos) return fields;
        begin = end + 1;
    }
}

}  // namespace OnlineNumberText
