#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// The single table of the game's serialised record, list and enumeration types. Each row has a
// fixed index; a record type is tied to its row by a TableIndex specialisation below, and the
// serializer refuses (at compile time) to encode or decode a record that has no row. Rows whose
// types are not built yet are listed so their indices stay fixed; when a type lands, add its
// forward declaration and its TableIndex line and set `built` in the .cpp.

namespace QM {
class GeneralDto;
class GeneralJson;
class IncentiveDto;
class IncentiveJson;
class NewsDto;
class NewsJson;
class NotificationOneDto;
class NotificationOneJson;
class PresentDto;
class PresentJson;
class RecordOnlineDataDto;
class RecordOnlineDataJson;
class TakeoverCustomDto;
class TakeoverCustomJson;
class TakeoverDto;
class TakeoverJson;
class UserDto;
class UserJson;
}  // namespace QM
namespace QM::Ad {
class AdDto;
class AdJson;
}  // namespace QM::Ad
namespace QM3::Mvc::Core {
class MessagePackObjectBase;
}
class RankingDto2;
class RankingJson2;
class RateRankingJson;
class RateRankingRewardJson;
namespace QM3::Mvc::User {
class UserDto;
class UserMpo;
}  // namespace QM3::Mvc::User
class LeagueDateDto;
class OnlineUserDto;
class OnlineUserJson;
namespace Redezoriv {
class OnlineBetaDto;
class OnlineInfoDto;
class OnlineInfoJson;
}  // namespace Redezoriv
namespace ServiceDefinition {
class ActResponse;
class ComebackResult;
class CommandList;
class ConnectionResult;
class GameStatus;
class JoinResponse;
class JoinResult;
class KyokuInit;
class KyokuResult;
class ResultResponse;
class RoomMember;
enum class ConnectType : std::int32_t;
enum class KyokuState : std::int32_t;
}  // namespace ServiceDefinition

namespace MessagePack::Resolvers {

enum class TypeKind { Array, List, Enumeration, Record, Reply, ValueRecord };

struct TypeTableEntry {
    int index;
    const char* typeName;  // as the server and the room service name it
    TypeKind kind;
    int keys;  // records only: number of positions
    bool built;
};

template <typename T>
struct TableIndex : std::integral_constant<int, -1> {};

#define GAME_RECORD_TABLE_ROW(type, idx) \
    template <>                          \
    struct TableIndex<type> : std::integral_constant<int, idx> {};
GAME_RECORD_TABLE_ROW(std::optional<std::vector<ServiceDefinition::RoomMember>>, 0)
GAME_RECORD_TABLE_ROW(std::optional<std::vector<std::shared_ptr<Redezoriv::OnlineInfoDto>>>, 1)
GAME_RECORD_TABLE_ROW(std::optional<std::vector<std::shared_ptr<QM::Ad::AdDto>>>, 2)
GAME_RECORD_TABLE_ROW(std::optional<std::vector<std::shared_ptr<QM::GeneralDto>>>, 3)
GAME_RECORD_TABLE_ROW(std::optional<std::vector<std::shared_ptr<QM::IncentiveDto>>>, 4)
GAME_RECORD_TABLE_ROW(std::optional<std::vector<std::shared_ptr<LeagueDateDto>>>, 8)
GAME_RECORD_TABLE_ROW(std::optional<std::vector<std::shared_ptr<QM::NewsDto>>>, 5)
GAME_RECORD_TABLE_ROW(std::optional<std::vector<std::shared_ptr<QM::PresentDto>>>, 6)
GAME_RECORD_TABLE_ROW(std::optional<std::vector<std::shared_ptr<RankingDto2>>>, 9)
GAME_RECORD_TABLE_ROW(std::optional<std::vector<std::optional<std::string>>>, 11)
GAME_RECORD_TABLE_ROW(ServiceDefinition::ConnectType, 12)
GAME_RECORD_TABLE_ROW(ServiceDefinition::KyokuState, 13)
GAME_RECORD_TABLE_ROW(Redezoriv::OnlineBetaDto, 14)
GAME_RECORD_TABLE_ROW(Redezoriv::OnlineInfoDto, 15)
GAME_RECORD_TABLE_ROW(Redezoriv::OnlineInfoJson, 16)
GAME_RECORD_TABLE_ROW(QM::Ad::AdDto, 17)
GAME_RECORD_TABLE_ROW(QM::Ad::AdJson, 18)
GAME_RECORD_TABLE_ROW(QM::GeneralDto, 19)
GAME_RECORD_TABLE_ROW(QM::GeneralJson, 20)
GAME_RECORD_TABLE_ROW(QM::IncentiveDto, 21)
GAME_RECORD_TABLE_ROW(QM::IncentiveJson, 22)
GAME_RECORD_TABLE_ROW(QM::NewsDto, 23)
GAME_RECORD_TABLE_ROW(QM::NewsJson, 24)
GAME_RECORD_TABLE_ROW(QM::NotificationOneDto, 25)
GAME_RECORD_TABLE_ROW(QM::NotificationOneJson, 26)
GAME_RECORD_TABLE_ROW(QM::PresentDto, 27)
GAME_RECORD_TABLE_ROW(QM::PresentJson, 28)
GAME_RECORD_TABLE_ROW(QM::RecordOnlineDataDto, 29)
GAME_RECORD_TABLE_ROW(QM::RecordOnlineDataJson, 30)
GAME_RECORD_TABLE_ROW(QM::TakeoverCustomDto, 31)
GAME_RECORD_TABLE_ROW(QM::TakeoverCustomJson, 32)
GAME_RECORD_TABLE_ROW(QM::TakeoverDto, 33)
GAME_RECORD_TABLE_ROW(QM::TakeoverJson, 34)
GAME_RECORD_TABLE_ROW(QM::UserDto, 35)
GAME_RECORD_TABLE_ROW(QM::UserJson, 36)
GAME_RECORD_TABLE_ROW(QM3::Mvc::Core::MessagePackObjectBase, 37)
GAME_RECORD_TABLE_ROW(QM3::Mvc::User::UserDto, 38)
GAME_RECORD_TABLE_ROW(QM3::Mvc::User::UserMpo, 39)
GAME_RECORD_TABLE_ROW(RankingDto2, 47)
GAME_RECORD_TABLE_ROW(RankingJson2, 48)
GAME_RECORD_TABLE_ROW(RateRankingJson, 49)
GAME_RECORD_TABLE_ROW(LeagueDateDto, 44)
GAME_RECORD_TABLE_ROW(OnlineUserDto, 45)
GAME_RECORD_TABLE_ROW(OnlineUserJson, 46)
GAME_RECORD_TABLE_ROW(RateRankingRewardJson, 50)
GAME_RECORD_TABLE_ROW(ServiceDefinition::ActResponse, 54)
GAME_RECORD_TABLE_ROW(ServiceDefinition::ComebackResult, 55)
GAME_RECORD_TABLE_ROW(ServiceDefinition::CommandList, 56)
GAME_RECORD_TABLE_ROW(ServiceDefinition::ConnectionResult, 57)
GAME_RECORD_TABLE_ROW(ServiceDefinition::GameStatus, 58)
GAME_RECORD_TABLE_ROW(ServiceDefinition::JoinResponse, 59)
GAME_RECORD_TABLE_ROW(ServiceDefinition::JoinResult, 60)
GAME_RECORD_TABLE_ROW(ServiceDefinition::KyokuInit, 61)
GAME_RECORD_TABLE_ROW(ServiceDefinition::KyokuResult, 62)
GAME_RECORD_TABLE_ROW(ServiceDefinition::ResultResponse, 63)
GAME_RECORD_TABLE_ROW(ServiceDefinition::RoomMember, 64)
#undef GAME_RECORD_TABLE_ROW

class GeneratedResolverGetFormatterHelper {
public:
    template <typename T>
    static constexpr int Index() {
        return TableIndex<std::remove_cv_t<T>>::value;
    }
    template <typename T>
    static constexpr bool Contains() {
        return Index<T>() >= 0;
    }

    static std::span<const TypeTableEntry> Entries();
    static const TypeTableEntry* Find(int index);
    static const TypeTableEntry* Find(std::string_view typeName);
    // "MessagePack.Formatters." + type name + "Formatter" for records; empty otherwise.
    static std::string FormatterName(const TypeTableEntry& entry);
};

}  // namespace MessagePack::Resolvers
