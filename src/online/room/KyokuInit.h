/*
 * Holds the setup for a stretch of play as nine carried values, built in one go by the constructor
 * or filled field by field from the defaults. The member list is private and goes through
 * SetMembers, while the other values are open fields. The texts are optional, so an absent text
 * stays distinct from an empty one.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "online/room/KyokuState.h"
#include "online/room/RoomMemberList.h"

namespace ServiceDefinition {

// The answer to Ready: how the next stretch of play is set up.
class KyokuInit {
public:
    using Text = std::optional<std::string>;

    KyokuInit() = default;
    KyokuInit(Text reproductionKyokuData, KyokuState state, float defaultUserHaveTime, float onePlayTime,
              float onePlayUseHaveTime, RoomMemberList members, Text friendKey, Text rule, std::int32_t mstRoomId)
        : ReproductionKyokuData(std::move(reproductionKyokuData)),
          State(state),
          DefaultUserHaveTime(defaultUserHaveTime),
          OnePlayTime(onePlayTime),
          OnePlayUseHaveTime(onePlayUseHaveTime),
          Friend(std::move(friendKey)),
          Rule(std::move(rule)),
          MstRoomId(mstRoomId) {
        SetMembers(std::move(members));
    }

    Text ReproductionKyokuData;  // restore record of an interrupted match; empty when none
    KyokuState State = KyokuState::Ready;
    float DefaultUserHaveTime = 0.0f;
    float OnePlayTime = 0.0f;
    float OnePlayUseHaveTime = 0.0f;
    Text Friend;
    Text Rule;  // points per game and games per match joined by "_"
    std::int32_t MstRoomId = 0;

    const RoomMemberList& Members() const { return members_; }
    void SetMembers(RoomMemberList members) { members_ = std::move(members); }

    // The order here sets each key, not the order of declaration: members_ has key 5, between
    // OnePlayUseHaveTime and Friend, though it is declared last. Moving an entry changes the
    // layout for both ends.
    static constexpr auto MessagePackKeys() {
        return std::make_tuple(&KyokuInit::ReproductionKyokuData, &KyokuInit::State, &KyokuInit::DefaultUserHaveTime,
                               &KyokuInit::OnePlayTime, &KyokuInit::OnePlayUseHaveTime, &KyokuInit::members_,
                               &KyokuInit::Friend, &KyokuInit::Rule, &KyokuInit::MstRoomId);
    }

private:
    RoomMemberList members_;
};

}  // namespace ServiceDefinition
