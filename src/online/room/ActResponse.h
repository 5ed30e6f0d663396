/*
 * Carries one broadcast as two lists, each set and read as a whole. The setters take their list by
 * value and move it in, so a caller can hand over its own with std::move.
 */
#pragma once

#include <tuple>
#include <utility>

#include "online/room/RoomMemberList.h"

namespace ServiceDefinition {

// The OnAct broadcast: the room's members and the relayed command texts.
class ActResponse {
public:
    const RoomMemberList& Members() const { return members_; }
    void SetMembers(RoomMemberList members) { members_ = std::move(members); }
    const TextList& CommandList() const { return commandList_; }
    void SetCommandList(TextList commands) { commandList_ = std::move(commands); }

    // Gives pointers to the private fields, members before commands, so that outside code can
    // reach them in this order.
    static constexpr auto MessagePackKeys() {
        return std::make_tuple(&ActResponse::members_, &ActResponse::commandList_);
    }

private:
    RoomMemberList members_;
    TextList commandList_;
};

}  // namespace ServiceDefinition
