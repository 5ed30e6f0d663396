#pragma once

#include <charconv>
#include <string_view>

// A whole, non-negative number given on the command line.
inline bool ParseCount(std::string_view text, long long& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && out >= 0;
}
