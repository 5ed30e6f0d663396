#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// A calendar date and time counted in 100 ns ticks from 0001-01-01 00:00:00, the range the
// server's records use (year 1 to 9999). It carries no time zone: the caller knows whether a
// value is UTC or local.
class DateTime {
public:
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerDay = 86'400 * TicksPerSecond;
    static constexpr std::int64_t MaxTicks = 3'652'059 * TicksPerDay - 1;  // 9999-12-31 23:59:59.9999999
    // Ticks from 0001-01-01 to 1970-01-01.
    static constexpr std::int64_t UnixEpochTicks = 719'162 * TicksPerDay;

    constexpr DateTime() = default;
    static DateTime FromTicks(std::int64_t ticks);
    // Out-of-range parts give nullopt.
    static std::optional<DateTime> FromParts(int year, int month, int day, int hour = 0, int minute = 0,
                                             int second = 0, int millisecond = 0);
    static DateTime FromUnixSeconds(std::int64_t seconds, std::uint32_t nanoseconds = 0);

    std::int64_t Ticks() const { return ticks_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    // 0 Sunday to 6 Saturday.
    int DayOfWeek() const;
    DateTime Date() const;

    // Saturates at the ends of the range instead of wrapping.
    DateTime AddTicks(std::int64_t ticks) const;
    DateTime AddSeconds(double seconds) const;
    DateTime AddDays(double days) const;
    double SecondsSince(const DateTime& earlier) const;
    std::int64_t UnixSeconds() const;

    // "yyyy/MM/dd HH:mm:ss", the text form the game stores for date-times.
    std::string ToText() const;
    // Reads the form above (also with "-" or "T" separators and without the time); nullopt when malformed.
    static std::optional<DateTime> Parse(std::string_view text);

    friend constexpr bool operator==(DateTime a, DateTime b) { return a.ticks_ == b.ticks_; }
    friend constexpr auto operator<=>(DateTime a, DateTime b) { return a.ticks_ <=> b.ticks_; }

private:
    explicit constexpr DateTime(std::int64_t ticks) : ticks_(ticks) {}
    std::int64_t ticks_ = 0;
};

}  // namespace platform
