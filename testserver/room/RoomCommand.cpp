/*
 * Turns the text of a match command into typed values, or nullopt when it does not read. Read cuts
 * the outer "~" parts, ReadShot and ReadFall cut a payload at "#", and ReadLanding cuts a landing
 * record at "_" and its position at ",". Each checks the number of fields before it indexes them.
 * Nothing is stored between calls, and whether a command fits the state of the match is not
 * decided here.
 */
#include "RoomCommand.h"

#include <cmath>
#include <cstdint>

#include "online/match/OnlineNumberText.h"

namespace testserver::room {

std::vector<std::string> RoomCommand::Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    // Empty fields are kept, so "a##b" gives three parts and an empty text gives one empty part;
    // the result is never empty.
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

std::optional<int> RoomCommand::ReadInt(const std::string& text) {
    std::int32_t value = 0;
    if (!OnlineNumberText::TryParseInt32(text, value)) return std::nullopt;
    return value;
}

namespace {

constexpr std::size_t CommandFields = 5;
constexpr std::size_t LandingFields = 4;

bool IsNumber(const std::string& text) {
    double value = 0.0;
    return OnlineNumberText::TryParseDouble(text, value) == OnlineNumberText::RealFault::None;
}

// A real the devices keep as a 32-bit float: it must stay finite once narrowed.
bool IsFloat(const std::string& text) {
    double value = 0.0;
    // 1e39 reads as a double but is beyond a float's range of about 3.4e38, so it is refused here.
    return OnlineNumberText::TryParseDouble(text, value) == OnlineNumberText::RealFault::None &&
           std::isfinite(static_cast<float>(value));
}

}  // namespace

std::optional<RoomCommand::Shot> RoomCommand::ReadShot(const std::string& payload) {
    const auto fields = Split(payload, '#');
    if (fields.size() < CommandFields) return std::nullopt;
    const auto turn = ReadInt(fields[1]);
    const auto error = ReadInt(fields[2]);
    const auto scoreTurn = ReadInt(fields[3]);
    // The error field must read as an integer but is not kept; lag is checked and then passed on
    // as its original text.
    if (!turn || !error || !scoreTurn || !IsNumber(fields[4])) return std::nullopt;
    return Shot{fields[0], *turn, *scoreTurn, fields[4]};
}

std::optional<RoomCommand::Fall> RoomCommand::ReadFall(const std::string& payload) {
    const auto fields = Split(payload, '#');
    if (fields.size() < CommandFields) return std::nullopt;
    // The result data in fields[1] puts the numbers one place further on than in a hit, and it is
    // not examined.
    const auto turn = ReadInt(fields[2]);
    const auto error = ReadInt(fields[3]);
    const auto scoreTurn = ReadInt(fields[4]);
    if (!turn || !error || !scoreTurn) return std::nullopt;
    return Fall{fields[0], *turn, *scoreTurn};
}

std::optional<RoomCommand::Landing> RoomCommand::ReadLanding(const std::string& point) {
    const auto fields = Split(point, '_');
    if (fields.size() != LandingFields) return std::nullopt;
    const auto owner = ReadInt(fields[0]);
    const auto in = ReadInt(fields[1]);
    const auto notInNet = ReadInt(fields[2]);
    const auto position = Split(fields[3], ',');
    if (!owner || !in || !notInNet || position.size() != 3) return std::nullopt;
    for (const auto& coordinate : position)
        if (!IsFloat(coordinate)) return std::nullopt;
    return Landing{*owner != 0, *in != 0, *notInNet != 0};
}

std::optional<RoomCommand> RoomCommand::Read(const std::string& text) {
    const auto parts = Split(text, '~');
    if (parts.size() < 2 || parts.size() > 10) return std::nullopt;
    const auto index = ReadInt(parts[0]);
    const auto kind = ReadInt(parts[1]);
    if (!index || !kind) return std::nullopt;
    // The kind is not held against the enum here. A "~" inside a payload cuts it: "0~4~a~b" yields
    // the payload "a", and "0~2" an empty one.
    return RoomCommand{*index, *kind, parts.size() > 2 ? parts[2] : std::string()};
}

}  // namespace testserver::room
