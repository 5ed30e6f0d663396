/*
 * Converts a launch to and from the one-line text that carries it between devices. Writing puts
 * eight numbers in a fixed order; reading splits at the colons, then splits the last two parts at
 * the commas, and only then converts the pieces in that same order. A record is built after all
 * eight numbers have passed, so the caller gets a whole record or none, with one log line for a
 * refusal.
 */
#include "match/shuttle/TrajectoryShotRecord.h"

#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

#include "platform/Log.h"

namespace {

constexpr std::size_t kNumberCount = 8;
// Longest shortest-round-trip float text ("-1.17549435e-38") plus room to spare.
constexpr std::size_t kNumberChars = 24;
// Received texts can be anything; only this much of one goes into the log.
constexpr std::size_t kLoggedChars = 80;

void AppendNumber(std::string& out, float value) {
    // to_chars writes no terminating zero, so the end of the text is known only from result.ptr.
    std::array<char, kNumberChars> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    out.append(buffer.data(), result.ptr);
}

void Refuse(std::string_view reason, std::string_view text) {
    std::string line = "Shot record refused (";
    line += reason;
    line += "): \"";
    line += text.substr(0, kLoggedChars);
    if (text.size() > kLoggedChars) line += "...";
    line += "\"";
    platform::Log::Error(line);
}

// Splits `text` at `separator` into exactly out.size() pieces; false for any other count.
template <std::size_t N>
bool SplitExactly(std::string_view text, char separator, std::array<std::string_view, N>& out) {
    std::size_t index = 0;
    std::size_t begin = 0;
    while (true) {
        const std::size_t end = text.find(separator, begin);
        // Tested before the write: with N = 4, a fifth piece returns here instead of landing past
        // the end of the array. Empty pieces count too, so "1:" gives two; ReadNumber refuses the
        // empty one later.
        if (index == N) return false;
        out[index++] = text.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin);
        if (end == std::string_view::npos) break;
        begin = end + 1;
    }
    return index == N;
}

enum class NumberFault { None, NotANumber, NotFinite };

NumberFault ReadNumber(std::string_view field, float& value) {
    const char* first = field.data();
    const char* last = field.data() + field.size();
    const auto result = std::from_chars(first, last, value);
    // "1e99" is well formed but too large for a float, which from_chars reports as out of range.
    if (result.ec == std::errc::result_out_of_range) return NumberFault::NotFinite;
    // from_chars stops at the first character it cannot use, so "1.5x" succeeds with ptr at the x;
    // comparing ptr with the end refuses it. An empty field fails through ec.
    if (result.ec != std::errc() || result.ptr != last) return NumberFault::NotANumber;
    // Needed although parsing succeeded, because from_chars accepts "inf" and "nan" as floats.
    if (!std::isfinite(value)) return NumberFault::NotFinite;
    return NumberFault::None;
}

}  // namespace

std::string TrajectoryShotRecord::ToText() const {
    const std::array<float, kNumberCount> numbers{power,    angle,    startPos.x, startPos.y,
                                                  startPos.z, aimPos.x, aimPos.y,   aimPos.z};
    // Separator written before each number after the first.
    constexpr std::array<char, kNumberCount> separators{'\0', ':', ':', ',', ',', ':', ',', ','};
    std::string out;
    out.reserve(kNumberCount * 16);
    for (std::size_t i = 0; i < kNumberCount; ++i) {
        if (i > 0) out += separators[i];
        AppendNumber(out, numbers[i]);
    }
    return out;
}

std::optional<TrajectoryShotRecord> TrajectoryShotRecord::Parse(std::string_view text) {
    std::array<std::string_view, 4> parts;
    std::array<std::string_view, 3> start;
    std::array<std::string_view, 3> aim;
    // The order matters: parts[2] and parts[3] are filled only once the first split has succeeded.
    if (!SplitExactly(text, ':', parts) || !SplitExactly(parts[2], ',', start) ||
        !SplitExactly(parts[3], ',', aim)) {
        Refuse("wrong field count", text);
        return std::nullopt;
    }
    const std::array<std::string_view, kNumberCount> fields{parts[0], parts[1], start[0], start[1],
                                                            start[2], aim[0],   aim[1],   aim[2]};
    std::array<float, kNumberCount> numbers{};
    for (std::size_t i = 0; i < kNumberCount; ++i) {
        switch (ReadNumber(fields[i], numbers[i])) {
            case NumberFault::None:
                break;
            case NumberFault::NotANumber:
                Refuse("not a number", text);
                return std::nullopt;
            case NumberFault::NotFinite:
                Refuse("not a finite number", text);
                return std::nullopt;
        }
    }
    TrajectoryShotRecord record;
    record.power = numbers[0];
    record.angle = numbers[1];
    record.startPos = {numbers[2], numbers[3], numbers[4]};
    record.aimPos = {numbers[5], numbers[6], numbers[7]};
    return record;
}
