/*
 * Reads and writes the player's stored values through the stored_value helpers and the platform's
 * store. Expanding the header's table yields both the descriptor array and the plain accessors,
 * while the language key and the user name have theirs written out. The room id, the last known
 * name and the language key's name live in statics that ResetStatics puts back to their starting
 * values. The wallet, medal and experience helpers build on the accessors and on the MstData
 * catalogue.
 */
#include "data/SaveData.h"

#include "data/MstData.h"

#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/StaticState.h"

namespace {

// Tells no id apart from an empty one. RoomIdSave returns an empty string for both, so only
// HasRoomId shows the difference.
std::optional<std::string> g_roomId;

// Exists for its initialiser, which registers the reset during static initialisation.
const bool g_registered = platform::StaticState::Register([] { SaveData::ResetStatics(); });

// Both macro arguments are the same, so X and XC rows alike get a descriptor.
constexpr StoredValueInfo kTable[] = {SAVE_DATA_VALUES(STORED_VALUE_INFO, STORED_VALUE_INFO)};

// Expands to nothing, so the XC rows get no generated accessors that would clash with the written
// ones.
#define SAVE_DATA_SKIP(name, key, kind, def)

}  // namespace

std::string SaveData::LanguageKeySave = "LanguageKeySave";
std::string SaveData::UserNameSub;

#define SAVE_DATA_DEFINE(name, key, kind, def) STORED_VALUE_ACCESSORS(SaveData, name, key, kind, def)
SAVE_DATA_VALUES(SAVE_DATA_DEFINE, SAVE_DATA_SKIP)
#undef SAVE_DATA_DEFINE

int SaveData::LanguageKey() { return stored_value::ReadInt(LanguageKeySave.c_str(), -1); }
void SaveData::SetLanguageKey(int value) { stored_value::WriteInt(LanguageKeySave.c_str(), value); }

std::string SaveData::UserName() {
    // A stored entry that is no text cannot be read as a name: the last known name stands.
    const auto kind = platform::Services::Store().KindOf("UserNameSave");
    if (kind && *kind != platform::ValueKind::Text) {
        platform::Log::Error("SaveData.UserName: the stored \"UserNameSave\" is no text; keeping the last name");
        return UserNameSub;
    }
    UserNameSub = stored_value::ReadText("UserNameSave", "");
    return UserNameSub;
}

void SaveData::SetUserName(std::string_view value) {
    stored_value::WriteText("UserNameSave", value);
    UserNameSub = std::string(value);
}

std::string SaveData::RoomIdSave() { return g_roomId.value_or(std::string()); }
void SaveData::SetRoomIdSave(std::optional<std::string> id) { g_roomId = std::move(id); }
bool SaveData::HasRoomId() { return g_roomId.has_value(); }

void SaveData::LoadRoomdIdSave() {
    auto& store = platform::Services::Store();
    // A missing key clears the memory copy, so an id held before the load does not outlive it.
    if (store.HasKey(RoomIdSaveKey))
        g_roomId = store.GetString(RoomIdSaveKey, "");
    else
        g_roomId.reset();
}

void SaveData::RecordRoomdIdSave() {
    auto& store = platform::Services::Store();
    store.SetString(RoomIdSaveKey, RoomIdSave());
    store.Save();
}

// Generates a getter and setter pair for one family; an id with no stored entry reads as 0.
#define SAVE_DATA_FAMILY(Name, Prefix)                                                                   \
    int SaveData::Get##Name(int id) { return stored_value::ReadInt(stored_value::FamilyKey(Prefix, id).c_str(), 0); } \
    void SaveData::Set##Name(int id, int value) {                                                        \
        stored_value::WriteInt(stored_value::FamilyKey(Prefix, id).c_str(), value);                      \
    }
SAVE_DATA_FAMILY(RacketLevel, RacketLevelPrefix)
SAVE_DATA_FAMILY(RacketSkillLevel, RacketSkillLevelPrefix)
SAVE_DATA_FAMILY(FreeBattleMedal, FreeBattleMedalPrefix)
SAVE_DATA_FAMILY(AchievementState, AchievementStatePrefix)
SAVE_DATA_FAMILY(GachaEachCount, GachaEachCountPrefix)
#undef SAVE_DATA_FAMILY

std::string SaveData::GetOnlineBattleData(int slot) {
    return stored_value::ReadText(stored_value::FamilyKey(OnlineBattleDataPrefix, slot).c_str(), "");
}

void SaveData::SetOnlineBattleData(int slot, std::string_view value) {
    stored_value::WriteText(stored_value::FamilyKey(OnlineBattleDataPrefix, slot).c_str(), value);
}

void SaveData::DiamondAdd(int amount) {
    // The balance and the daily total are clamped separately, so a balance already at the limit
    // does not stop the daily total from growing.
    SetDiamond(stored_value::SaturatingAdd(Diamond(), amount));
    SetDailyGetDiamond(stored_value::SaturatingAdd(DailyGetDiamond(), amount));
}

void SaveData::CoinAdd(int amount) {
    SetCoin(stored_value::SaturatingAdd(Coin(), amount));
    SetDailyGetCoin(stored_value::SaturatingAdd(DailyGetCoin(), amount));
    SetGetCoinAllCount(stored_value::SaturatingAdd(GetCoinAllCount(), amount));
}

int SaveData::AllMedalCount() {
    // Saturating, so that damaged medal values in a restored save cannot overflow the sum.
    int sum = 0;
    for (const CpuMst& cpu : MstData::CpuMsts()) sum = stored_value::SaturatingAdd(sum, GetFreeBattleMedal(cpu.id));
    return sum;
}

// Thresholds must ascend and there must be at least one. With 10, 30 and 60, experience 5 gives 0,
// 30 gives 2 because an exact match counts as reached, and 60 gives 3.
int SaveData::ExpCheckLevel() {
    const auto& needExp = MstData::BattleBoardNeedExp();
    const int exp = BattleBoardPlayerExp();
    const int last = static_cast<int>(needExp.size()) - 1;
    int i = 0;
    while (i < last && needExp[i] <= exp) ++i;
    // Stopping before the last entry means exactly i thresholds are reached. The loop never tests
    // the last one, so it is compared separately below.
    if (i < last) return i;
    return exp >= needExp[last] ? last + 1 : last;
}

bool SaveData::SendHistoryCheck() { return GenerateId().empty(); }

std::string SaveData::MarketURL() {
    return "market://details?id=" + platform::Services::Device().packageIdentifier;
}

std::span<const StoredValueInfo> SaveData::Table() { return kTable; }

void SaveData::ResetStatics() {
    LanguageKeySave = "LanguageKeySave";
    UserNameSub.clear();
    g_roomId.reset();
}
