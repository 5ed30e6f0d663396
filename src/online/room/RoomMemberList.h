#pragma once

#include <optional>
#include <vector>

#include "online/room/RoomMember.h"

namespace ServiceDefinition {

// The members of a room as the records carry them: nil when absent, and every element a whole
// member (a nil element fails the decode).
using RoomMemberList = std::optional<std::vector<RoomMember>>;
// A list of texts (command texts): nil when absent; an element may be nil.
using TextList = std::optional<std::vector<std::optional<std::string>>>;

}  // namespace ServiceDefinition
