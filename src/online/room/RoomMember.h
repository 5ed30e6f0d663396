#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "online/room/GameStatus.h"

namespace ServiceDefinition {

// One player in a room. Seventeen fields travel (keys 0 to 16); the generated id, user number,
// version, event number and daily ticket stay with the room service. A member is a value
// record: it is always written whole and a nil in its place is refused.
class RoomMember {
public:
    static constexpr bool IsValueRecord = true;
    using Text = std::optional<std::string>;

    // What the reader starts from: the wire constructor with every carried value empty.
    RoomMember();
    // Every field; an absent or empty name becomes "名無し".
    RoomMember(Text roomId, Text generateId, std::int32_t platform, std::int32_t userId, Text ver, std::int32_t eventId,
               std::int32_t dailyTicket, std::int32_t rate, std::int32_t grade, std::int32_t playerId, Text name,
               std::shared_ptr<GameStatus> gameStatus, Text icon, std::int32_t count_all, std::int32_t count_win,
               std::int32_t win_consective, std::int32_t tactics, Text select_racket, Text language, std::int32_t debug,
               std::int32_t netType, float lagSec);
    // The carried fields in key order, stored as given (an empty name stays empty); the fields
    // that do not travel read as unknown: empty id and version, -1 for the numbers.
    RoomMember(Text roomId, std::int32_t rate, std::int32_t grade, std::int32_t playerId, Text name,
               std::shared_ptr<GameStatus> gameStatus, Text icon, std::int32_t count_all, std::int32_t count_win,
               std::int32_t win_consective, std::int32_t tactics, Text select_racket, std::int32_t platform, Text language,
               std::int32_t debug, std::int32_t netType, float lagSec);
    // A member known only by its standing.
    RoomMember(Text roomId, std::int32_t rate, std::int32_t grade, std::int32_t playerId, Text name,
               std::shared_ptr<GameStatus> gameStatus);

    // A default member: empty texts, zero numbers, a new status, so "名無し" and unseated.
    static RoomMember Create();
    static RoomMember Create(Text roomId);
    // A copy of rm seated at playerId; the copy shares rm's status.
    static RoomMember Create(const RoomMember& rm, std::int32_t playerId);

    // The seat: 0 acts first, 1 second, -1 while unseated.
    std::int32_t GetPlayerIndex() const { return PlayerId - 1; }
    std::string MemberId() const;
    static std::string ConvertMemberId(const Text& generateId, std::int32_t platform);
    void SetConnectionId(Text connectionId);
    void SetHstId(Text hstId);
    bool IsDefault() const { return UserId == 0; }

    Text RoomId;
    Text GenerateId;
    std::int32_t UserId = 0;
    Text Ver;
    std::int32_t EventId = 0;
    std::int32_t DailyTicket = 0;
    std::int32_t Rate = 0;
    std::int32_t Grade = 0;
    std::int32_t PlayerId = 0;
    Text Name;
    std::shared_ptr<GameStatus> gameStatus;
    Text Icon;
    std::int32_t Count_All = 0;
    std::int32_t Count_Win = 0;
    std::int32_t Win_Consective = 0;
    std::int32_t Tactics = 0;
    Text Select_Racket;
    std::int32_t Platform = 0;
    Text Language;
    std::int32_t Debug = 0;
    std::int32_t NetType = 0;
    float LagSec = 0.0f;

    static constexpr auto MessagePackKeys() {
        return std::make_tuple(&RoomMember::RoomId, &RoomMember::Rate, &RoomMember::Grade, &RoomMember::PlayerId,
                               &RoomMember::Name, &RoomMember::gameStatus, &RoomMember::Icon, &RoomMember::Count_All,
                               &RoomMember::Count_Win, &RoomMember::Win_Consective, &RoomMember::Tactics,
                               &RoomMember::Select_Racket, &RoomMember::Platform, &RoomMember::Language,
                               &RoomMember::Debug, &RoomMember::NetType, &RoomMember::LagSec);
    }
};

}  // namespace ServiceDefinition
