/*
 * Builds member records and updates the ids kept in their shared game status. Every constructor
 * and Create factory ends in the constructor that takes all the fields, the one place where an
 * empty name is replaced. Construction from carried fields then puts the given name back, so the
 * two routes differ in what an empty name turns into. The status is held by shared_ptr, so an id
 * set through one member shows in each member that shares that status.
 */
#include "online/room/RoomMember.h"

#include <utility>

#include "online/room/Define.h"
#include "platform/Log.h"

namespace ServiceDefinition {

namespace {
const char* const NoName = "名無し";
}  // namespace

// Goes through the wire constructor, so Name stays nil and UserId becomes -1. IsDefault() tests
// for 0 and is therefore false here, unlike for a member made by Create().
RoomMember::RoomMember() : RoomMember(std::nullopt, 0, 0, 0, std::nullopt, nullptr, std::nullopt, 0, 0, 0, 0, std::nullopt, 0, std::nullopt, 0, 0, 0.0f) {}

// The argument order is not that of the wire constructor: platform comes third here and thirteenth
// there. Many neighbours are plain integers, so two swapped arguments still compile.
RoomMember::RoomMember(Text roomId, Text generateId, std::int32_t platform, std::int32_t userId, Text ver,
                       std::int32_t eventId, std::int32_t dailyTicket, std::int32_t rate, std::int32_t grade,
                       std::int32_t playerId, Text name, std::shared_ptr<GameStatus> status, Text icon,
                       std::int32_t count_all, std::int32_t count_win, std::int32_t win_consective, std::int32_t tactics,
                       Text select_racket, Text language, std::int32_t debug, std::int32_t netType, float lagSec)
    : RoomId(std::move(roomId)),
      GenerateId(std::move(generateId)),
      UserId(userId),
      Ver(std::move(ver)),
      EventId(eventId),
      DailyTicket(dailyTicket),
      Rate(rate),
      Grade(grade),
      PlayerId(playerId),
      Name(name && !name->empty() ? std::move(name) : Text(NoName)),
      gameStatus(std::move(status)),
      Icon(std::move(icon)),
      Count_All(count_all),
      Count_Win(count_win),
      Win_Consective(win_consective),
      Tactics(tactics),
      Select_Racket(std::move(select_racket)),
      Platform(platform),
      Language(std::move(language)),
      Debug(debug),
      NetType(netType),
      LagSec(lagSec) {}

// The wire form keeps the name exactly as sent, so it is set again after the full
// constructor's "名無し" rule.
RoomMember::RoomMember(Text roomId, std::int32_t rate, std::int32_t grade, std::int32_t playerId, Text name,
                       std::shared_ptr<GameStatus> status, Text icon, std::int32_t count_all, std::int32_t count_win,
                       std::int32_t win_consective, std::int32_t tactics, Text select_racket, std::int32_t platform,
                       Text language, std::int32_t debug, std::int32_t netType, float lagSec)
    : RoomMember(std::move(roomId), std::string(), platform, -1, std::string(), -1, -1, rate, grade, playerId, name,
                 std::move(status), std::move(icon), count_all, count_win, win_consective, tactics, std::move(select_racket),
                 std::move(language), debug, netType, lagSec) {
    // The delegation above passes name by copy while the other texts are moved, so the value is
    // still intact at this point.
    Name = std::move(name);
}

// Platform is -1 here, whereas Create() gives 0.
RoomMember::RoomMember(Text roomId, std::int32_t rate, std::int32_t grade, std::int32_t playerId, Text name,
                       std::shared_ptr<GameStatus> status)
    : RoomMember(std::move(roomId), rate, grade, playerId, std::move(name), std::move(status), std::string(), 0, 0, 0, 0,
                 std::string(), -1, std::string(), 0, 0, 0.0f) {}

RoomMember RoomMember::Create() { return Create(Text(std::string())); }

RoomMember RoomMember::Create(Text roomId) {
    const Text empty = std::string();
    // UserId 0 is what makes IsDefault() true, and PlayerId 0 makes GetPlayerIndex() return -1.
    // The status is never null here, so both id setters work on the result.
    return RoomMember(std::move(roomId), empty, 0, 0, empty, 0, 0, 0, 0, 0, empty, std::make_shared<GameStatus>(), empty, 0, 0,
                      0, 0, empty, empty, 0, 0, 0.0f);
}

RoomMember RoomMember::Create(const RoomMember& rm, std::int32_t playerId) {
    // This runs the full constructor, so the name rule applies again: a source whose Name is empty
    // or nil yields a copy named "名無し".
    return RoomMember(rm.RoomId, rm.GenerateId, rm.Platform, rm.UserId, rm.Ver, rm.EventId, rm.DailyTicket, rm.Rate, rm.Grade,
                      playerId, rm.Name, rm.gameStatus, rm.Icon, rm.Count_All, rm.Count_Win, rm.Win_Consective, rm.Tactics,
                      rm.Select_Racket, rm.Language, rm.Debug, rm.NetType, rm.LagSec);
}

std::string RoomMember::MemberId() const { return ConvertMemberId(GenerateId, Platform); }

// A nil id counts as an empty one. Id "abc" on platform 2 gives "abc", then SplitId, then "2"; a
// member built from carried fields has an empty id, so its result begins with SplitId.
std::string RoomMember::ConvertMemberId(const Text& generateId, std::int32_t platform) {
    return generateId.value_or(std::string()) + Define::SplitId + std::to_string(platform);
}

// A member read with a nil status has nowhere to keep the ids; the room service always sends
// one, so the call is refused with a log line rather than inventing a status.
void RoomMember::SetConnectionId(Text connectionId) {
    if (!gameStatus) {
        platform::Log::Error("RoomMember.SetConnectionId: the member has no game status");
        return;
    }
    // The write goes to the shared status, so a copy seated by Create(rm, playerId) and its source
    // both see the new id.
    gameStatus->connectionId = std::move(connectionId);
}

void RoomMember::SetHstId(Text hstId) {
    if (!gameStatus) {
        platform::Log::Error("RoomMember.SetHstId: the member has no game status");
        return;
    }
    gameStatus->hstId = std::move(hstId);
}

}  // namespace ServiceDefinition
