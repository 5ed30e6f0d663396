#pragma once

#include <tuple>

#include "online/room/RoomMember.h"

namespace ServiceDefinition {

// The answer to Comeback: the player's own member record, copied whole.
class ComebackResult {
public:
    static constexpr bool IsValueRecord = true;

    ComebackResult() = default;
    explicit ComebackResult(const ServiceDefinition::RoomMember& member) : RoomMember(member) {}

    ServiceDefinition::RoomMember RoomMember;

    static constexpr auto MessagePackKeys() { return std::make_tuple(&ComebackResult::RoomMember); }
};

}  // namespace ServiceDefinition
