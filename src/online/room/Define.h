#pragma once

namespace ServiceDefinition {

// Room constants shared with the room service.
class Define {
public:
    static constexpr int MemberMax = 2;  // members in a room
    static constexpr char SplitId = '_';  // between the generated id and the platform in a member id
};

}  // namespace ServiceDefinition
