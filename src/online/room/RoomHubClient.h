#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "online/room/IRoomHubReceiver.h"
#include "online/room/RoomHubCall.h"

namespace ServiceDefinition {

// A method's id on the stream: the FNV-1a 32-bit hash of its name's bytes, read as a signed
// number.
constexpr std::int32_t RoomHubMethodId(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (const char c : name) {
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 16777619u;
    }
    return static_cast<std::int32_t>(hash);
}

// The game's half of the room hub: the method ids, the argument value of each call, and the
// reading of answers and broadcasts by method id. It holds no state; the stream, its framing
// (platform::HubMessageCodec), the call numbers and the receive loop belong to the transport.
class RoomHubClient {
public:
    using Bytes = std::vector<std::uint8_t>;
    using Text = std::optional<std::string>;

    static constexpr std::int32_t MethodId(std::string_view name) { return RoomHubMethodId(name); }

    static constexpr std::int32_t JoinMethodId = RoomHubMethodId("Join");
    static constexpr std::int32_t ComebackMethodId = RoomHubMethodId("Comeback");
    static constexpr std::int32_t LeaveMethodId = RoomHubMethodId("Leave");
    static constexpr std::int32_t ReadyMethodId = RoomHubMethodId("Ready");
    static constexpr std::int32_t CheckAliveMethodId = RoomHubMethodId("CheckAlive");
    static constexpr std::int32_t ActMethodId = RoomHubMethodId("Act");
    static constexpr std::int32_t CheckConnectionMethodId = RoomHubMethodId("CheckConnection");
    static constexpr std::int32_t OnJoinMethodId = RoomHubMethodId("OnJoin");
    static constexpr std::int32_t OnActMethodId = RoomHubMethodId("OnAct");
    static constexpr std::int32_t OnResultMethodId = RoomHubMethodId("OnResult");
    static constexpr std::int32_t OnCheckAliveMethodId = RoomHubMethodId("OnCheckAlive");

    // Argument values: the parameters as one array in declaration order; a single parameter
    // alone. Texts are strings or nil, integers in their shortest form, lagSec a float 32.
    static Bytes JoinArgument(const Text& generateId, std::int32_t platform, const Text& ver, std::int32_t eventId,
                              const Text& name, const Text& friendKey, const Text& rule, const Text& language,
                              std::int32_t debug, std::int32_t netType, float lagSec);
    static Bytes ComebackArgument(const Text& generateId, std::int32_t platform, const Text& ver);
    static Bytes LeaveArgument(const Text& roomId, const Text& generateId, std::int32_t platform);
    static Bytes ReadyArgument(const Text& roomId, const Text& generateId, std::int32_t platform, bool requestInit);
    static Bytes CheckAliveArgument(const Text& generateId, std::int32_t platform);
    static Bytes ActArgument(const Text& roomId, const Text& generateId, std::int32_t platform, const Text& command);
    static Bytes CheckConnectionArgument(const Text& generateId);

    // An answer for a waiting call: read by the method id and handed to the call, unless it
    // has completed already. An answer that does not read fails the call with the reason. An
    // id that is none of the seven calls does nothing (the call stays waiting); false then.
    static bool OnResponseEvent(std::int32_t methodId, RoomHubCall& call, std::span<const std::uint8_t> value);

    enum class Dispatch { Delivered, Ignored, Failed };
    // A broadcast: read by the method id and handed to the receiver. An unknown id is dropped
    // without error (Ignored); a payload that does not read is logged and dropped (Failed).
    static Dispatch OnBroadcastEvent(std::int32_t methodId, std::span<const std::uint8_t> value,
                                     IRoomHubReceiver& receiver);
};

}  // namespace ServiceDefinition
