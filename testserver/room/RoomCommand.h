#pragma once

#include <optional>
#include <string>
#include <vector>

namespace testserver::room {

// A match command as the room service reads it: the sender's seat, the kind, and the payload
// as sent. Kinds: 0 Hit, 1 FallHit, 2 Resign, 3 Retry, 4 Message, 5 Stamp.
struct RoomCommand {
    enum Kind { Hit = 0, FallHit = 1, Resign = 2, Retry = 3, Message = 4, Stamp = 5 };
    int playerIndex = -1;
    int kind = 0;
    std::string payload;

    // "index~kind~payload" (at most 10 "~" parts, parts after the third ignored); absent when
    // the index or the kind is not a decimal integer.
    static std::optional<RoomCommand> Read(const std::string& text);
    // A decimal integer with an optional sign, nothing else.
    static std::optional<int> ReadInt(const std::string& text);
    static std::vector<std::string> Split(const std::string& text, char separator);
    static std::string Join(const std::vector<std::string>& parts, char separator);
};

}  // namespace testserver::room
