#pragma once

#include <tuple>
#include <utility>

#include "online/room/RoomMemberList.h"

namespace ServiceDefinition {

// The OnJoin broadcast: one member means the player waits alone, two that the pair is made.
class JoinResponse {
public:
    const RoomMemberList& Members() const { return members_; }
    void SetMembers(RoomMemberList members) { members_ = std::move(members); }

    static constexpr auto MessagePackKeys() { return std::make_tuple(&JoinResponse::members_); }

private:
    RoomMemberList members_;
};

}  // namespace ServiceDefinition
