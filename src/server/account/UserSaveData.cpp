/*
 * Carries the player's save between the local store, a record and a JSON text. Save fills the
 * record from SaveData and ToJSON writes it out; FromJSON reads a text into a new record and Load
 * puts that into the store. These steps expand the same field list, so a new scalar row reaches
 * all of them, while a new List row also needs its own ListText_ and ListLoad_ functions. Id lists
 * carry no ids, only positions, so writer and reader must have the master rows in the same order.
 */
#include "server/account/UserSaveData.h"

#include <charconv>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "data/MstData.h"
#include "data/SaveData.h"
#include "platform/Log.h"
#include "platform/StaticState.h"
#include "server/SecretText.h"

namespace QM {

namespace {

// The separator of the per-id lists; never a member of the JSON text.
constexpr char splitChar = '~';

// Each row is turned into text and flags: (Int, Coin, Coin, true) becomes {"Coin", Kind::Int,
// "Coin", true}.
const UserSaveData::Field kTable[] = {
#define USER_SAVE_DATA_ROW(kind, json, source, restored) {#json, UserSaveData::Kind::kind, #source, restored},
    USER_SAVE_DATA_FIELDS(USER_SAVE_DATA_ROW)
#undef USER_SAVE_DATA_ROW
};

// A function-local static is made on the first call, so it does not depend on the order in which
// file statics are initialized.
std::unique_ptr<UsedUserSaveData>& Holder() {
    static std::unique_ptr<UsedUserSaveData> holder;
    return holder;
}

const bool g_registered = platform::StaticState::Register([] { Holder().reset(); });

void AppendInt(std::string& out, long long value) {
    // The longest value, -9223372036854775808, takes 20 characters, so 24 are enough and the error
    // code needs no check.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

// The per-id lists: one decimal value per master row, in row order, each followed by "~".
template <typename Rows, typename Get>
std::string IdList(const Rows& rows, Get get) {
    // Values 3, 0 and 12 give "3~0~12~". A zero is written too, since leaving it out would shift
    // the later values to the wrong rows.
    std::string text;
    text.reserve(rows.size() * 3);
    for (const auto& row : rows) {
        AppendInt(text, get(row.id));
        text += splitChar;
    }
    return text;
}

// Calls apply(entry index, entry) for each "~"-separated entry.
template <typename Apply>
void ForEachEntry(std::string_view list, Apply apply) {
    // "3~~5" gives (0, "3"), (1, ""), (2, "5"): an empty entry still uses up its index, so the
    // later ones keep their rows. The "~" at the end of a list adds no entry, because nothing is
    // left after it.
    std::size_t index = 0;
    while (!list.empty()) {
        const std::size_t cut = list.find(splitChar);
        apply(index++, list.substr(0, cut));
        if (cut == std::string_view::npos) break;
        list.remove_prefix(cut + 1);
    }
}

// The whole entry must be a number within int range: "12" and "-3" pass, "12x", " 7" and an
// overflowing number do not. After a false result value may still have been changed ("12x" leaves
// 12), so callers must test the result first.
bool ReadInt(std::string_view text, int& value) {
    if (text.empty()) return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// Entry i is written to row i's id; empty or unreadable entries and entries past the table
// leave the stored value as it is.
template <typename Rows, typename Set>
void ApplyIdList(std::string_view list, const Rows& rows, Set set) {
    // With rows of ids 10 and 20, the list "4~7~" sets 10 to 4 and 20 to 7.
    ForEachEntry(list, [&](std::size_t i, std::string_view entry) {
        int value = 0;
        if (i < rows.size() && ReadInt(entry, value)) set(rows[i].id, value);
    });
}

// The part of the name after ListText_ or ListLoad_ must equal the row's source in the field list,
// because the Save and Load macros paste it on.
std::string ListText_RacketLevel() { return IdList(MstData::RacketMsts(), SaveData::GetRacketLevel); }
std::string ListText_RacketSkillLevel() { return IdList(MstData::RacketMsts(), SaveData::GetRacketSkillLevel); }
std::string ListText_FreeBattleMedal() { return IdList(MstData::CpuMsts(), SaveData::GetFreeBattleMedal); }
std::string ListText_AchievementState() { return IdList(MstData::AchievementMsts(), SaveData::GetAchievementState); }
std::string ListText_GachaEachCount() { return IdList(MstData::GachaMsts(), SaveData::GetGachaEachCount); }
std::string ListText_OnlineBattleData() {
    std::string text;
    // The number of entries is fixed and the entry index is the slot number, so an empty slot
    // still writes its separator.
    for (int slot = 0; slot < SaveData::MaxBattleData; ++slot) {
        text += SaveData::GetOnlineBattleData(slot);
        text += splitChar;
    }
    return text;
}

void ListLoad_RacketLevel(std::string_view list) { ApplyIdList(list, MstData::RacketMsts(), SaveData::SetRacketLevel); }
void ListLoad_RacketSkillLevel(std::string_view list) {
    ApplyIdList(list, MstData::RacketMsts(), SaveData::SetRacketSkillLevel);
}
void ListLoad_FreeBattleMedal(std::string_view list) { ApplyIdList(list, MstData::CpuMsts(), SaveData::SetFreeBattleMedal); }
void ListLoad_AchievementState(std::string_view list) {
    ApplyIdList(list, MstData::AchievementMsts(), SaveData::SetAchievementState);
}
void ListLoad_GachaEachCount(std::string_view list) { ApplyIdList(list, MstData::GachaMsts(), SaveData::SetGachaEachCount); }
void ListLoad_OnlineBattleData(std::string_view list) {
    ForEachEntry(list, [](std::size_t slot, std::string_view entry) {
        // The range is tested before the index is narrowed to int, so surplus entries are ignored.
        // An empty entry leaves the stored slot as it is, so loading does not clear it.
        if (slot < static_cast<std::size_t>(SaveData::MaxBattleData) && !entry.empty())
            SaveData::SetOnlineBattleData(static_cast<int>(slot), entry);
    });
}

// A JSON string. Bytes that are not valid UTF-8 become U+FFFD, so the text is always one a
// JSON reader accepts (a stored text cut inside a character must not make the save unreadable).
void AppendString(std::string& out, std::string_view text) {
    static constexpr char Hex[] = "0123456789abcdef";
    out += '"';
    std::size_t i = 0;
    while (i < text.size()) {
        // Unsigned, so that bytes from 0x80 up compare as large values and the shift below cannot
        // give a negative index.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            if (c == '"' || c == '\\') {
                out += '\\';
                out += static_cast<char>(c);
            } else if (c < 0x20) {
                // JSON forbids raw control characters. A newline, 0x0A, takes the digits Hex[0]
                // and Hex[10], giving u000a after the backslash.
                out += "\\u00";
                out += Hex[c >> 4];
                out += Hex[c & 15];
            } else {
                out += static_cast<char>(c);
            }
            ++i;
            continue;
        }
        // The lead byte sets the length: C2 to DF two bytes, E0 to EF three, F0 to F4 four. Stray
        // continuation bytes and C0 or C1 get 0. Bytes from F5 up also pass the E0 test, so the
        // next line sets them back to 0.
        std::size_t length = c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c <= 0xDF ? 2 : 0;
        if (c >= 0xF5) length = 0;
        // The length is checked before the following bytes are read, so a character cut off at the
        // end fails without a read past the text.
        bool valid = length > 0 && i + length <= text.size();
        for (std::size_t k = 1; valid && k < length; ++k) valid = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
        if (valid && length >= 3) {
            const auto c1 = static_cast<unsigned char>(text[i + 1]);
            if (c == 0xE0 && c1 < 0xA0) valid = false;  // overlong
            if (c == 0xED && c1 >= 0xA0) valid = false;  // surrogate
            if (c == 0xF0 && c1 < 0x90) valid = false;  // overlong
            if (c == 0xF4 && c1 >= 0x90) valid = false;  // past U+10FFFF
        }
        if (valid) {
            out.append(text.substr(i, length));
            i += length;
        } else {
            // Only one byte is skipped, so the next is judged afresh and a quote after a broken
            // lead byte is still escaped. E3 81 at the end of the text becomes two replacement
            // characters.
            out += "\xEF\xBF\xBD";
            ++i;
        }
    }
    out += '"';
}

// Shortest text that reads back as the same float ("0.72", not "0.7200000286102295"). JSON
// has no NaN or infinity: such a stored value travels as 0.
void AppendFloat(std::string& out, float value) {
    if (!std::isfinite(value)) value = 0.0f;
    // A float's shortest form fits easily. Whole values come out without a fraction, 3.0 as "3",
    // which the float reader accepts.
    char digits[32];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

// A size of 1 means that only the opening brace is there, so the first member gets no comma. The
// name is written unescaped, which holds as long as it is a plain identifier from the field list.
void AppendMember(std::string& out, const char* name) {
    out += out.size() == 1 ? "\"" : ",\"";
    out += name;
    out += "\":";
}

// The field's type picks the overload; List fields are strings and are written like Text.
void AppendValue(std::string& out, std::int32_t value) { AppendInt(out, value); }
void AppendValue(std::string& out, float value) { AppendFloat(out, value); }
void AppendValue(std::string& out, const std::string& value) { AppendString(out, value); }

void ReadMember(const nlohmann::json& member, std::int32_t& field) {
    // The parser stores non-negative integers as unsigned, and is_number_integer is true for those
    // too. Testing unsigned first keeps huge values from wrapping to negative ones. 3000000000 is
    // above 2147483647 and leaves the field alone, as do 1.5 and "5".
    if (member.is_number_unsigned()) {
        const auto value = member.get<std::uint64_t>();
        if (value <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
            field = static_cast<std::int32_t>(value);
    } else if (member.is_number_integer()) {
        const auto value = member.get<std::int64_t>();
        if (value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max())
            field = static_cast<std::int32_t>(value);
    }
}

void ReadMember(const nlohmann::json& member, float& field) {
    if (!member.is_number()) return;
    // A number too large for a float, such as 1e39, turns into infinity here and is not taken.
    const auto value = static_cast<float>(member.get<double>());
    if (std::isfinite(value)) field = value;
}

void ReadMember(const nlohmann::json& member, std::string& field) {
    if (member.is_string()) field = member.get<std::string>();
}

// The log copy of a received object: the generated id masked, the ranking group word emptied.
std::string ReceivedLogCopy(nlohmann::json object) {
    // Works on its own copy of the object, so the record is still filled from the unmasked values.
    if (auto it = object.find("GID"); it != object.end() && it->is_string())
        *it = QM3::Mvc::Core::MaskedSecret(it->get<std::string>());
    if (auto it = object.find("RankingP"); it != object.end()) *it = "";
    // The replace handler substitutes invalid UTF-8, where the default one would throw just for a
    // log line.
    return object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

std::span<const UserSaveData::Field> UserSaveData::Table() { return kTable; }

// The kind picks the helper macro: the Coin row becomes Coin = SaveData::Coin(), the RacketL row
// RacketL = ListText_RacketLevel(). The restored flag plays no part here, so rows that Load skips
// are saved as well.
void UserSaveData::Save() {
#define USER_SAVE_DATA_SAVE_Int(json, source) json = SaveData::source();
#define USER_SAVE_DATA_SAVE_Float(json, source) json = SaveData::source();
#define USER_SAVE_DATA_SAVE_Text(json, source) json = SaveData::source();
#define USER_SAVE_DATA_SAVE_List(json, source) json = ListText_##source();
#define USER_SAVE_DATA_SAVE(kind, json, source, restored) USER_SAVE_DATA_SAVE_##kind(json, source)
    USER_SAVE_DATA_FIELDS(USER_SAVE_DATA_SAVE)
#undef USER_SAVE_DATA_SAVE
#undef USER_SAVE_DATA_SAVE_Int
#undef USER_SAVE_DATA_SAVE_Float
#undef USER_SAVE_DATA_SAVE_Text
#undef USER_SAVE_DATA_SAVE_List
}

std::string UserSaveData::WriteJSON() const {
    std::string out;
    out.reserve(2048);
    out += '{';
#define USER_SAVE_DATA_WRITE(kind, json, source, restored) \
    AppendMember(out, #json);                              \
    AppendValue(out, json);
    USER_SAVE_DATA_FIELDS(USER_SAVE_DATA_WRITE)
#undef USER_SAVE_DATA_WRITE
    out += '}';
    return out;
}

std::string UserSaveData::LogCopy() const {
    UserSaveData copy = *this;
    copy.GID = QM3::Mvc::Core::MaskedSecret(GID);
    copy.RankingP.clear();
    return copy.WriteJSON();
}

// Only the logged text is masked; the returned one holds the real id and ranking word.
std::string UserSaveData::ToJSON() const {
    platform::Log::Info("ToJSON : \n" + LogCopy());
    return WriteJSON();
}

std::shared_ptr<UserSaveData> UserSaveData::FromJSON(std::string_view json) {
    if (json.size() > MaxTextBytes) {
        platform::Log::Info("FromJSON : \n(a text of " + std::to_string(json.size()) + " bytes, over the limit)");
        platform::Log::Info("FromJSON : Failure");
        return nullptr;
    }
    // Only the object and its members are kept: anything nested deeper is dropped while
    // parsing, so a hostile text cannot build a deep tree.
    const auto shallow = [](int depth, nlohmann::json::parse_event_t, nlohmann::json&) { return depth <= 1; };
    // The final false turns exceptions off: a malformed text gives a discarded value, which is not
    // an object and so takes the same failure path as an array or a bare number.
    nlohmann::json tree = nlohmann::json::parse(json.begin(), json.end(), shallow, false);
    if (!tree.is_object()) {
        platform::Log::Info("FromJSON : \n(an unreadable text of " + std::to_string(json.size()) + " bytes)");
        platform::Log::Info("FromJSON : Failure");
        return nullptr;
    }
    platform::Log::Info("FromJSON : \n" + ReceivedLogCopy(tree));
    // Starts with zeros and empty texts, then looks up each table name in the object; names that
    // the table does not have are ignored.
    auto record = std::make_shared<UserSaveData>();
#define USER_SAVE_DATA_READ(kind, json, source, restored) \
    if (auto it = tree.find(#json); it != tree.end()) ReadMember(*it, record->json);
    USER_SAVE_DATA_FIELDS(USER_SAVE_DATA_READ)
#undef USER_SAVE_DATA_READ
    return record;
}

// Scalars are written even when the save text lacked them, so a missing number puts 0 over the
// stored value. An empty list has no entries and changes nothing.
void UserSaveData::Load() const {
    // The scalars first, in table order, then the lists.
#define USER_SAVE_DATA_LOAD_Int(json, source) SaveData::Set##source(json);
#define USER_SAVE_DATA_LOAD_Float(json, source) SaveData::Set##source(json);
#define USER_SAVE_DATA_LOAD_Text(json, source) SaveData::Set##source(json);
// Empty in this pass, which leaves the lists to the second expansion, where the scalar macros are
// empty instead.
#define USER_SAVE_DATA_LOAD_List(json, source)
// The flag is tested by an ordinary if, so the setter of a row marked false is not called but must
// still exist for the code to compile.
#define USER_SAVE_DATA_LOAD(kind, json, source, restored) \
    if (restored) {                                       \
        USER_SAVE_DATA_LOAD_##kind(json, source)          \
    }
    USER_SAVE_DATA_FIELDS(USER_SAVE_DATA_LOAD)
#undef USER_SAVE_DATA_LOAD_Int
#undef USER_SAVE_DATA_LOAD_Float
#undef USER_SAVE_DATA_LOAD_Text
#undef USER_SAVE_DATA_LOAD_List
#define USER_SAVE_DATA_LOAD_Int(json, source)
#define USER_SAVE_DATA_LOAD_Float(json, source)
#define USER_SAVE_DATA_LOAD_Text(json, source)
#define USER_SAVE_DATA_LOAD_List(json, source) ListLoad_##source(json);
    USER_SAVE_DATA_FIELDS(USER_SAVE_DATA_LOAD)
#undef USER_SAVE_DATA_LOAD
#undef USER_SAVE_DATA_LOAD_Int
#undef USER_SAVE_DATA_LOAD_Float
#undef USER_SAVE_DATA_LOAD_Text
#undef USER_SAVE_DATA_LOAD_List
}

UsedUserSaveData::UsedUserSaveData() : userSaveData(std::make_shared<UserSaveData>()) { userSaveData->Save(); }

// Later changes in the store do not show in the shared record until Save is called on it again.
// ResetStatics-style resets drop the holder, so a reference kept across one is no longer valid.
UsedUserSaveData& UsedUserSaveData::Instance() {
    auto& holder = Holder();
    // Plain new, because std::make_unique cannot reach the private constructor.
    if (!holder) holder.reset(new UsedUserSaveData());
    return *holder;
}

}  // namespace QM
