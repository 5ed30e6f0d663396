#pragma once

#include <charconv>
#include <optional>
#include <string_view>

namespace testserver {

// A TCP port as given on the command line: a whole number from 0 (any free port) to 65535.
inline std::optional<int> ParsePort(std::string_view text) {
    int port = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, port);
    if (text.empty() || ec != std::errc() || ptr != end || port < 0 || port > 65535) return std::nullopt;
    return port;
}

}  // namespace testserver
