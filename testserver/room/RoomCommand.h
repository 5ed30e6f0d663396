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

    // The five "#" fields of a Hit: shot record, turn, error, scoreTurn, lag.
    struct Shot {
        std::string te;
        int turn = 0;
        int scoreTurn = 0;
        std::string lag;  // as sent: it reads as a number
    };
    // The five "#" fields of a FallHit: landing record, result data, turn, error, scoreTurn.
    struct Fall {
        std::string point;
        int turn = 0;
        int scoreTurn = 0;
    };
    // A landing record as a device sends it: three integer flags (non-zero means yes) and the
    // stop position, three finite reals.
    struct Landing {
        bool pointToSenderOpponent = false;
        bool in = false;
        bool notInNet = false;
    };

    // "index~kind~payload" (at most 10 "~" parts, parts after the third ignored); absent when
    // the index or the kind is not a decimal integer.
    static std::optional<RoomCommand> Read(const std::string& text);
    // A decimal integer as the devices read one: an optional sign and blanks around it, within
    // 32 bits.
    static std::optional<int> ReadInt(const std::string& text);
    // The devices drop a Hit or FallHit whose payload has fewer than five fields or whose
    // number fields do not read; such a payload is absent here too. Fields after the fifth are
    // ignored, as the devices ignore them.
    static std::optional<Shot> ReadShot(const std::string& payload);
    static std::optional<Fall> ReadFall(const std::string& payload);
    // Exactly the four fields the devices write, each readable; anything else is absent (the
    // devices would refuse it once relayed).
    static std::optional<Landing> ReadLanding(const std::string& point);
    static std::vector<std::string> Split(const std::string& text, char separator);
};

}  // namespace testserver::room
