/*
 * Converts calendar parts, Unix seconds and text to a single count of ticks from 0001-01-01, and
 * back. FromParts and Parse answer bad input with nullopt, while FromTicks, FromUnixSeconds and
 * the Add methods stop at the ends of the range 0 to MaxTicks. The calendar fields aren't stored:
 * each getter works its value out from ticks_.
 */
#include "platform/DateTime.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace platform {
namespace {

// Days from 0001-01-01 of a proleptic Gregorian date (Hinnant's civil algorithms, shifted).
std::int64_t DaysFromCivil(int y, int m, int d) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day comes last, where it shifts no other month.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01 the shifted year is 1969, giving era 4, yoe 369, doy 306 and doe 135080; this
    // line then comes to 0 and the result to 719162.
    const std::int64_t daysFrom1970 = era * 146097 + doe - 719468;
    return daysFrom1970 + 719162;
}

struct Civil {
    int year, month, day;
};

// Inverse of DaysFromCivil. Day 0 gives z = 306, so era and yoe are 0, doy is 306 and mp is 10,
// which is January of the following year: 0001-01-01.
Civil CivilFromDays(std::int64_t daysFrom0001) {
    std::int64_t z = daysFrom0001 - 719162 + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    // The leap days are taken out of doe first, so that dividing by 365 gives the year within the
    // 400-year era.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int y = static_cast<int>(yoe + era * 400 + (m <= 2));
    return {y, m, d};
}

// The month must be 1 to 12, as it indexes the table.
int DaysInMonth(int y, int m) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m == 2 && ((y % 4 == 0 && y % 100 != 0) || y % 400 == 0)) return 29;
    return days[m - 1];
}

// Takes at most digitsMax digits off the front of text; on failure text is left as it was. Further
// digits stay behind for the next check to reject: "20240/1/1" reads 2024, then finds 0 where a
// separator must be.
bool ReadNumber(std::string_view& text, int digitsMin, int digitsMax, int& out) {
    std::size_t n = 0;
    while (n < text.size() && n < static_cast<std::size_t>(digitsMax) && text[n] >= '0' && text[n] <= '9') ++n;
    if (n < static_cast<std::size_t>(digitsMin)) return false;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + n, out);
    if (ec != std::errc()) return false;
    text.remove_prefix(n);
    return true;
}

bool Expect(std::string_view& text, std::string_view allowed) {
    if (text.empty() || allowed.find(text.front()) == std::string_view::npos) return false;
    text.remove_prefix(1);
    return true;
}

}  // namespace

DateTime DateTime::FromTicks(std::int64_t ticks) { return DateTime(std::clamp<std::int64_t>(ticks, 0, MaxTicks)); }

std::optional<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute, int second,
                                            int millisecond) {
    // The month is tested before DaysInMonth uses it as an index, so the order of these tests
    // matters.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999)
        return std::nullopt;
    const std::int64_t days = DaysFromCivil(year, month, day);
    const std::int64_t seconds = days * 86400 + hour * 3600 + minute * 60 + second;
    return DateTime(seconds * TicksPerSecond + millisecond * TicksPerMillisecond);
}

DateTime DateTime::FromUnixSeconds(std::int64_t seconds, std::uint32_t nanoseconds) {
    const std::int64_t limit = MaxTicks / TicksPerSecond;
    // Clamped while still in seconds, so the multiplication below can't overflow; FromTicks then
    // limits the sum with the nanoseconds, counted in ticks of 100.
    const std::int64_t fromZero = std::clamp<std::int64_t>(seconds, -UnixEpochTicks / TicksPerSecond,
                                                           limit - UnixEpochTicks / TicksPerSecond);
    return FromTicks(UnixEpochTicks + fromZero * TicksPerSecond + nanoseconds / 100);
}

int DateTime::Year() const { return CivilFromDays(ticks_ / TicksPerDay).year; }
int DateTime::Month() const { return CivilFromDays(ticks_ / TicksPerDay).month; }
int DateTime::Day() const { return CivilFromDays(ticks_ / TicksPerDay).day; }
int DateTime::Hour() const { return static_cast<int>((ticks_ / (3600 * TicksPerSecond)) % 24); }
int DateTime::Minute() const { return static_cast<int>((ticks_ / (60 * TicksPerSecond)) % 60); }
int DateTime::Second() const { return static_cast<int>((ticks_ / TicksPerSecond) % 60); }
int DateTime::Millisecond() const { return static_cast<int>((ticks_ / TicksPerMillisecond) % 1000); }
// 0001-01-01 was a Monday.
int DateTime::DayOfWeek() const { return static_cast<int>((ticks_ / TicksPerDay + 1) % 7); }
DateTime DateTime::Date() const { return DateTime(ticks_ - ticks_ % TicksPerDay); }

DateTime DateTime::AddTicks(std::int64_t ticks) const {
    // Compares with the room left instead of forming the sum, which could overflow.
    if (ticks > 0 && ticks_ > MaxTicks - ticks) return DateTime(MaxTicks);
    if (ticks < 0 && ticks_ < -ticks) return DateTime(0);
    return DateTime(ticks_ + ticks);
}

DateTime DateTime::AddSeconds(double seconds) const {
    // NaN and infinity leave the time unchanged; they don't move it to either end.
    if (!std::isfinite(seconds)) return *this;
    const double ticks = std::round(seconds * static_cast<double>(TicksPerSecond));
    // Checked as doubles, because converting a value outside the integer's range would be
    // undefined.
    if (ticks >= static_cast<double>(MaxTicks)) return DateTime(MaxTicks);
    if (ticks <= -static_cast<double>(MaxTicks)) return DateTime(0);
    return AddTicks(static_cast<std::int64_t>(ticks));
}

DateTime DateTime::AddDays(double days) const { return AddSeconds(days * 86400.0); }

double DateTime::SecondsSince(const DateTime& earlier) const {
    return static_cast<double>(ticks_ - earlier.ticks_) / static_cast<double>(TicksPerSecond);
}

// One tick before 1970 gives -1, not 0: d is -1, and (1 + TicksPerSecond - 1) / TicksPerSecond is
// 1, then negated.
std::int64_t DateTime::UnixSeconds() const {
    const std::int64_t d = ticks_ - UnixEpochTicks;
    // Floor division so times before 1970 round down.
    return d >= 0 ? d / TicksPerSecond : -((-d + TicksPerSecond - 1) / TicksPerSecond);
}

// Fractions of a second are dropped, so parsing the text again gives the time cut to whole
// seconds.
std::string DateTime::ToText() const {
    const Civil c = CivilFromDays(ticks_ / TicksPerDay);
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%04d/%02d/%02d %02d:%02d:%02d", c.year, c.month, c.day, Hour(), Minute(),
                  Second());
    return buffer;
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // The time fields start at 0, so a date alone means midnight.
    int y, mo, d, h = 0, mi = 0, s = 0;
    if (!ReadNumber(text, 1, 4, y) || !Expect(text, "/-") || !ReadNumber(text, 1, 2, mo) || !Expect(text, "/-") ||
        !ReadNumber(text, 1, 2, d))
        return std::nullopt;
    if (!text.empty()) {
        if (!Expect(text, " T") || !ReadNumber(text, 1, 2, h) || !Expect(text, ":") || !ReadNumber(text, 1, 2, mi))
            return std::nullopt;
        // Seconds may be left out: "2024-3-5 7:08" is accepted, but a colon with no digits after
        // it is not.
        if (!text.empty() && (!Expect(text, ":") || !ReadNumber(text, 1, 2, s))) return std::nullopt;
        if (!text.empty()) return std::nullopt;
    }
    // Only the shape has been checked so far; FromParts rejects values such as month 13 or
    // February 30.
    return FromParts(y, mo, d, h, mi, s);
}

}  // namespace platform
