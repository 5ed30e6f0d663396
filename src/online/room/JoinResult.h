#pragma once

#include <tuple>

#include "online/room/RoomMember.h"

namespace ServiceDefinition {

// The answer to Join: the player's own member record, copied whole.
class JoinResult {
public:
    static constexpr bool IsValueRecord = true;

    JoinResult() = default;
    explicit JoinResult(const ServiceDefinition::RoomMember& member) : RoomMember(member) {}

    ServiceDefinition::RoomMember RoomMember;

    static constexpr auto MessagePackKeys() { return std::make_tuple(&JoinResult::RoomMember); }
};

}  // namespace ServiceDefinition
