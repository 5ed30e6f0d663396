/*
 * Reads the system clock as a DateTime, in local or UTC form, and derives the fake clock's UTC
 * from its local time.
 */
#include "platform/LocalClock.h"

#include <chrono>
#include <ctime>

namespace platform {
namespace {

DateTime FromTimePoint(std::chrono::system_clock::time_point tp, bool local) {
    const auto sinceEpoch = tp.time_since_epoch();
    // Floor, not truncation, keeps the nanoseconds non-negative before the epoch: -0.25 s becomes
    // second -1 plus 750,000,000 ns.
    const auto seconds = std::chrono::floor<std::chrono::seconds>(sinceEpoch);
    const auto nanos = std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch - seconds).count();
    std::int64_t unix = seconds.count();
    if (local) {
        std::time_t t = static_cast<std::time_t>(unix);
        std::tm tm{};
        localtime_r(&t, &tm);
        // Adds the zone's offset at this very instant, daylight saving included, so the result's
        // fields read as local time.
        unix += tm.tm_gmtoff;
    }
    return DateTime::FromUnixSeconds(unix, static_cast<std::uint32_t>(nanos));
}

}  // namespace

DateTime SystemLocalClock::Now() const { return FromTimePoint(std::chrono::system_clock::now(), true); }
DateTime SystemLocalClock::UtcNow() const { return FromTimePoint(std::chrono::system_clock::now(), false); }

FakeLocalClock::FakeLocalClock(DateTime now, double utcOffsetHours) : now_(now), utcOffsetHours_(utcOffsetHours) {}

DateTime FakeLocalClock::UtcNow() const { return now_.AddSeconds(-utcOffsetHours_ * 3600.0); }

}  // namespace platform
