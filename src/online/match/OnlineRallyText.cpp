/*
 * Writes and reads the texts that describe shots, landings and interrupted matches. Reading splits
 * a text at "_" into fields, splits positions and point lists again at ",", and passes each number
 * to OnlineNumberText. A record that breaks a rule is logged in shortened form and comes back as
 * nullopt, so callers get a whole record or none. Positions are passed through as written: the
 * parsers do not mirror them, so turning them into the reader's frame is left to the caller.
 */
#include "online/match/OnlineRallyText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "online/match/OnlineNumberText.h"
#include "platform/Log.h"

namespace OnlineRallyText {

namespace {

// A text of 80 chars is logged whole; one of 81 is cut to 80 and gets "..." after it.
constexpr std::size_t kLoggedChars = 80;
constexpr std::size_t kShotFieldsMin = 2;
// Three flags, the position, the match-over flag and two point lists: 3 + 1 + 1 + 2 = 7.
constexpr std::size_t kRelayedLandingFields = 7;
// Equal to the landing's count, but for a different layout, so the two change independently.
constexpr std::size_t kRestoreFields = 7;

// The second finite check is for the narrowing: "1e39" is a valid double but too large for a
// float, so it is refused here. On failure the caller's value is left as it was.
bool ReadFloat(std::string_view text, float& value) {
    double number = 0.0;
    if (OnlineNumberText::TryParseDouble(text, number) != OnlineNumberText::RealFault::None) return false;
    const auto narrowed = static_cast<float>(number);
    if (!std::isfinite(narrowed)) return false;
    value = narrowed;
    return true;
}

bool ReadInt(std::string_view text, int& value) {
    std::int32_t number = 0;
    if (!OnlineNumberText::TryParseInt32(text, number)) return false;
    value = number;
    return true;
}

// Needs exactly three parts. When a later part fails, the earlier ones have already been written,
// so the caller must discard the vector on false.
bool ReadVector(std::string_view text, platform::Vector3& value) {
    const std::vector<std::string> parts = OnlineNumberText::SplitFields(text, ',');
    if (parts.size() != 3) return false;
    return ReadFloat(parts[0], value.x) && ReadFloat(parts[1], value.y) && ReadFloat(parts[2], value.z);
}

// Only logs; the caller still has to return nullopt itself.
void Refuse(const char* what, std::string_view reason, std::string_view text) {
    platform::Log::Error(std::string(what) + " refused (" + std::string(reason) + "): \"" + Shortened(text) + "\"");
}

}  // namespace

// A half turn about the vertical axis, and its own inverse: (1, 2, 3) becomes (-1, 2, -3), and a
// second call gives (1, 2, 3) back. The same call therefore serves both directions.
platform::Vector3 MirrorFrame(platform::Vector3 p) { return {-p.x, p.y, -p.z}; }

std::string FloatText(float value) {
    // Also catches -0, which MirrorFrame makes out of 0, so that it is not written as "-0".
    if (value == 0.0f) return "0";
    // Seven digits with sign, point and exponent stay well under 32 chars, so the conversion
    // cannot run out of room and its error code is not checked.
    std::array<char, 32> buffer{};
    // Seven digits do not keep every float exactly: 1234567.75 is written as "1234568".
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::general, 7);
    std::string text(buffer.data(), result.ptr);
    for (char& c : text)
        if (c == 'e') c = 'E';
    return text;
}

std::string VectorText(platform::Vector3 p) { return FloatText(p.x) + "," + FloatText(p.y) + "," + FloatText(p.z); }

std::string Shortened(std::string_view text) {
    std::string out(text.substr(0, kLoggedChars));
    if (text.size() > kLoggedChars) out += "...";
    return out;
}

// No points give an empty text, which ParseGameList reads back as zeros.
std::string GameListText(const std::vector<int>& points) {
    std::string out;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i > 0) out += ',';
        out += std::to_string(points[i]);
    }
    return out;
}

std::optional<std::vector<int>> ParseGameList(std::string_view text, int games) {
    // A negative count becomes 0 here; cast directly, it would turn into a huge size.
    const std::size_t size = games > 0 ? static_cast<std::size_t>(games) : 0;
    std::vector<int> points;
    // Splitting an empty text yields one empty field, which would be refused as a number, so the
    // loop is skipped for it.
    if (!text.empty()) {
        for (const std::string& field : OnlineNumberText::SplitFields(text, ',')) {
            int value = 0;
            if (!ReadInt(field, value) || value < 0) {
                Refuse("Point list", "not a point", text);
                return std::nullopt;
            }
            points.push_back(value);
        }
    }
    // Must come before the resize, which would silently drop the surplus games. In a match of
    // three games "21" becomes {21, 0, 0}.
    if (points.size() > size) {
        Refuse("Point list", "more games than the match has", text);
        return std::nullopt;
    }
    points.resize(size, 0);
    return points;
}

// The trajectory goes in unescaped, so it must not contain "_": the fields after it would shift by
// one.
std::string ShotRecordText(float power, const std::string& trajectory, float passingY, float stamina) {
    return FloatText(power) + "_" + trajectory + "_" + FloatText(passingY) + "_" + FloatText(stamina);
}

std::optional<ShotRecord> ParseShotRecord(std::string_view text) {
    const std::vector<std::string> fields = OnlineNumberText::SplitFields(text, '_');
    ShotRecord record;
    if (fields.size() < kShotFieldsMin || !ReadFloat(fields[0], record.power)) {
        Refuse("Shot", "no readable power", text);
        return std::nullopt;
    }
    record.trajectory = fields[1];
    // An unreadable height still sets passingY, to 0, whereas a missing field leaves it empty.
    // Stamina is stricter: an unreadable one refuses the whole shot.
    if (fields.size() >= 3) {
        float height = 0.0f;
        record.passingY = ReadFloat(fields[2], height) ? height : 0.0f;
    }
    if (fields.size() >= 4) {
        float stamina = 0.0f;
        if (!ReadFloat(fields[3], stamina)) {
            Refuse("Shot", "stamina is not a number", text);
            return std::nullopt;
        }
        record.stamina = stamina;
    }
    return record;
}

// Writes 1 for true, so a ball that fell in but touched the net gives "1_1_0_" and then the
// position when the point goes to the sender's opponent.
std::string LandingText(bool pointToSenderOpponent, bool fellIn, bool notInNet, platform::Vector3 position) {
    std::string out;
    out += pointToSenderOpponent ? '1' : '0';
    out += '_';
    out += fellIn ? '1' : '0';
    out += '_';
    out += notInNet ? '1' : '0';
    out += '_';
    out += VectorText(position);
    return out;
}

std::optional<RelayedLanding> ParseRelayedLanding(std::string_view text, int games) {
    const std::vector<std::string> fields = OnlineNumberText::SplitFields(text, '_');
    if (fields.size() != kRelayedLandingFields) {
        Refuse("Landing", "not seven fields", text);
        return std::nullopt;
    }
    std::array<int, 3> flags{};
    for (std::size_t i = 0; i < flags.size(); ++i) {
        if (!ReadInt(fields[i], flags[i])) {
            Refuse("Landing", "a flag is not an integer", text);
            return std::nullopt;
        }
    }
    RelayedLanding landing;
    if (!ReadVector(fields[3], landing.position)) {
        Refuse("Landing", "no readable position", text);
        return std::nullopt;
    }
    landing.senderOpponentPoint = flags[0] != 0;
    // Fields 1 and 2 say "in" and "not in net", so zero is what sets out and net.
    landing.out = flags[1] == 0;
    landing.net = flags[2] == 0;
    int over = 0;
    landing.matchOver = ReadInt(fields[4], over) && over != 0;
    // Both lists are parsed before either is checked, so each bad one gets its own error line.
    auto sente = ParseGameList(fields[5], games);
    auto gote = ParseGameList(fields[6], games);
    if (!sente || !gote) return std::nullopt;
    // The texts are kept as relayed, without the padding that the parsed lists receive.
    landing.senteText = fields[5];
    landing.goteText = fields[6];
    landing.sente = std::move(*sente);
    landing.gote = std::move(*gote);
    return landing;
}

std::optional<RestoreRecord> ParseRestoreRecord(std::string_view text, int games) {
    const std::vector<std::string> fields = OnlineNumberText::SplitFields(text, '_');
    if (fields.size() != kRestoreFields) {
        Refuse("Restore record", "not seven fields", text);
        return std::nullopt;
    }
    RestoreRecord record;
    // Field 2 must read as an integer for the record to be accepted, but its value is dropped.
    int unused = 0;
    if (!ReadInt(fields[0], record.serverIndex) || !ReadInt(fields[1], record.nowGame) || !ReadInt(fields[2], unused) ||
        !ReadInt(fields[5], record.hitTurn) || !ReadInt(fields[6], record.scoreTurn)) {
        Refuse("Restore record", "a number does not read", text);
        return std::nullopt;
    }
    // Games count from 0: a match of three accepts 0 to 2, and a match of no games refuses every
    // record.
    if (record.nowGame < 0 || record.nowGame >= games) {
        Refuse("Restore record", "the game lies outside the match", text);
        return std::nullopt;
    }
    if (record.hitTurn < 0 || record.scoreTurn < 0) {
        Refuse("Restore record", "a negative counter", text);
        return std::nullopt;
    }
    auto sente = ParseGameList(fields[3], games);
    auto gote = ParseGameList(fields[4], games);
    if (!sente || !gote) return std::nullopt;
    record.sente = std::move(*sente);
    record.gote = std::move(*gote);
    return record;
}

}  // namespace OnlineRallyText
