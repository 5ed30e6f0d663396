#include "RoomCommand.h"

#include <charconv>

namespace testserver::room {

std::vector<std::string> RoomCommand::Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        if (at == std::string::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

std::string RoomCommand::Join(const std::vector<std::string>& parts, char separator) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) out += separator;
        out += parts[i];
    }
    return out;
}

std::optional<int> RoomCommand::ReadInt(const std::string& text) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (begin != end && *begin == '+') ++begin;
    int value = 0;
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc() || ptr != end || begin == end) return std::nullopt;
    return value;
}

std::optional<RoomCommand> RoomCommand::Read(const std::string& text) {
    const auto parts = Split(text, '~');
    if (parts.size() < 2 || parts.size() > 10) return std::nullopt;
    const auto index = ReadInt(parts[0]);
    const auto kind = ReadInt(parts[1]);
    if (!index || !kind) return std::nullopt;
    return RoomCommand{*index, *kind, parts.size() > 2 ? parts[2] : std::string()};
}

}  // namespace testserver::room
