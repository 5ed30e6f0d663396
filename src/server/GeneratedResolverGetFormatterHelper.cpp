/*
 * Holds a fixed table of the message types and answers lookups in it by index or by type name.
 * Callers get pointers or a span into that constant table, which lives as long as the program, so
 * nothing has to be freed. A found entry can then be passed to FormatterName to build the name of
 * its formatter.
 */
#include "server/GeneratedResolverGetFormatterHelper.h"

#include <array>

namespace MessagePack::Resolvers {

namespace {

using K = TypeKind;

// Index, type, kind, number of keys, built in this tree yet.
constexpr std::array<TypeTableEntry, 56> Table{{
    {0, "ServiceDefinition.RoomMember[]", K::Array, 0, true},
    {1, "List<Redezoriv.OnlineInfoDto>", K::List, 0, true},
    {2, "List<QM.Ad.AdDto>", K::List, 0, true},
    {3, "List<QM.GeneralDto>", K::List, 0, true},
    {4, "List<QM.IncentiveDto>", K::List, 0, true},
    {5, "List<QM.NewsDto>", K::List, 0, true},
    {6, "List<QM.PresentDto>", K::List, 0, true},
    {8, "List<LeagueDateDto>", K::List, 0, true},
    {9, "List<RankingDto2>", K::List, 0, true},
    {11, "List<string>", K::List, 0, true},
    {12, "ServiceDefinition.ConnectType", K::Enumeration, 0, true},
    {13, "ServiceDefinition.KyokuState", K::Enumeration, 0, true},
    {14, "Redezoriv.OnlineBetaDto", K::Record, 3, true},
    {15, "Redezoriv.OnlineInfoDto", K::Record, 7, true},
    {16, "Redezoriv.OnlineInfoJson", K::Reply, 9, true},
    {17, "QM.Ad.AdDto", K::Record, 7, true},
    {18, "QM.Ad.AdJson", K::Reply, 2, true},
    {19, "QM.GeneralDto", K::Record, 12, true},
    {20, "QM.GeneralJson", K::Reply, 2, true},
    {21, "QM.IncentiveDto", K::Record, 18, true},
    {22, "QM.IncentiveJson", K::Reply, 2, true},
    {23, "QM.NewsDto", K::Record, 10, true},
    {24, "QM.NewsJson", K::Reply, 2, true},
    {25, "QM.NotificationOneDto", K::Record, 4, true},
    {26, "QM.NotificationOneJson", K::Reply, 2, true},
    {27, "QM.PresentDto", K::Record, 6, true},
    {28, "QM.PresentJson", K::Reply, 2, true},
    {29, "QM.RecordOnlineDataDto", K::Record, 3, true},
    {30, "QM.RecordOnlineDataJson", K::Reply, 2, true},
    {31, "QM.TakeoverCustomDto", K::Record, 3, true},
    {32, "QM.TakeoverCustomJson", K::Reply, 6, true},
    {33, "QM.TakeoverDto", K::Record, 2, true},
    {34, "QM.TakeoverJson", K::Reply, 5, true},
    {35, "QM.UserDto", K::Record, 2, true},
    {36, "QM.UserJson", K::Reply, 2, true},
    {37, "QM3.Mvc.Core.MessagePackObjectBase", K::Reply, 1, true},
    {38, "QM3.Mvc.User.UserDto", K::Record, 1, true},
    {39, "QM3.Mvc.User.UserMpo", K::Reply, 2, true},
    {44, "LeagueDateDto", K::Record, 3, true},
    {45, "OnlineUserDto", K::Record, 4, true},
    {46, "OnlineUserJson", K::Reply, 3, true},
    {47, "RankingDto2", K::Record, 5, true},
    {48, "RankingJson2", K::Reply, 5, true},
    {49, "RateRankingJson", K::Reply, 3, true},
    {50, "RateRankingRewardJson", K::Reply, 5, true},
    {54, "ServiceDefinition.ActResponse", K::Record, 2, true},
    {55, "ServiceDefinition.ComebackResult", K::ValueRecord, 1, true},
    {56, "ServiceDefinition.CommandList", K::ValueRecord, 1, true},
    {57, "ServiceDefinition.ConnectionResult", K::ValueRecord, 1, true},
    {58, "ServiceDefinition.GameStatus", K::Record, 5, true},
    {59, "ServiceDefinition.JoinResponse", K::Record, 1, true},
    {60, "ServiceDefinition.JoinResult", K::ValueRecord, 1, true},
    {61, "ServiceDefinition.KyokuInit", K::Record, 9, true},
    {62, "ServiceDefinition.KyokuResult", K::Record, 2, true},
    {63, "ServiceDefinition.ResultResponse", K::ValueRecord, 3, true},
    {64, "ServiceDefinition.RoomMember", K::ValueRecord, 17, true},
}};

}  // namespace

// The span is in table order. Its positions are not the entries' indices, because some numbers are
// skipped: position 7 holds index 8.
std::span<const TypeTableEntry> GeneratedResolverGetFormatterHelper::Entries() { return Table; }

// Compares the stored index instead of subscripting the table, since the numbering has gaps.
// Find(8) gives the list of LeagueDateDto, while Find(7) matches no row and gives null.
const TypeTableEntry* GeneratedResolverGetFormatterHelper::Find(int index) {
    for (const auto& entry : Table)
        if (entry.index == index) return &entry;
    // Callers must test for null before they use the result.
    return nullptr;
}

// The name must match in full, including namespace, case and any list or array marks: "QM.NewsDto"
// is found, "NewsDto" is not.
const TypeTableEntry* GeneratedResolverGetFormatterHelper::Find(std::string_view typeName) {
    for (const auto& entry : Table)
        if (typeName == entry.typeName) return &entry;
    return nullptr;
}

std::string GeneratedResolverGetFormatterHelper::FormatterName(const TypeTableEntry& entry) {
    // Only records, replies and value records get a name. Arrays, lists and enumerations return an
    // empty string, so a caller should check for that before using the result.
    if (entry.kind != TypeKind::Record && entry.kind != TypeKind::Reply && entry.kind != TypeKind::ValueRecord) return {};
    // The type's full name is kept inside the result: "QM.Ad.AdDto" gives
    // "MessagePack.Formatters.QM.Ad.AdDtoFormatter".
    return std::string("MessagePack.Formatters.") + entry.typeName + "Formatter";
}

}  // namespace MessagePack::Resolvers
