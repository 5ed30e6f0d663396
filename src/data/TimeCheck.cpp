/*
 * Turns a number of seconds into clock text or into a rough duration in the current language. The
 * float forms go through WholeSeconds to the int forms, so both cut and clamp in one place. The
 * clock forms share TwoDigits for their fields, while GetDifferenceTime picks a single unit and
 * the table text that goes with it.
 */
#include "data/TimeCheck.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "data/Localization.h"
#include "data/TextFormat.h"

namespace {

// "00" form: at least two digits, the sign in front of them.
std::string TwoDigits(std::int64_t value) {
    // The sign comes off before padding so that it doesn't count as a digit: -5 becomes "-05".
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
    return value < 0 ? "-" + digits : digits;
}

// 64-bit so that the added second of a countdown cannot overflow at the int limit.
std::string HoursMinutesSeconds(std::int64_t t) {
    // Values below a minute, negative ones included, stay whole in the seconds field: 3725 gives
    // 01:02:05, but -75 gives 00:00:-75.
    std::int64_t hours = 0, minutes = 0, seconds = t;
    if (t >= 3600) {
        hours = t / 3600;
        t %= 3600;
        seconds = t;
    }
    if (t >= 60) {
        minutes = t / 60;
        seconds = t % 60;
    }
    return TwoDigits(hours) + ":" + TwoDigits(minutes) + ":" + TwoDigits(seconds);
}

}  // namespace

int TimeCheck::WholeSeconds(float checkTime) {
    if (std::isnan(checkTime)) return 0;
    // A float holds 2147483648 exactly but not the int maximum one below it, so the test uses this
    // value.
    if (checkTime >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (checkTime <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(checkTime);
}

std::string TimeCheck::TimeStringCheck(int checkTime, bool countDown) {
    return HoursMinutesSeconds(static_cast<std::int64_t>(checkTime) + (countDown ? 1 : 0));
}

std::string TimeCheck::TimeStringCheck(float checkTime, bool countDown) {
    return TimeStringCheck(WholeSeconds(checkTime), countDown);
}

std::string TimeCheck::MinutesTimeStringCheck(int checkTime) {
    // Tested before the second is added: 3599 keeps the short form and reads 60:00, while 3600
    // reads 01:00:01.
    if (checkTime >= 3600) return TimeStringCheck(checkTime, true);
    std::int64_t t = static_cast<std::int64_t>(checkTime) + 1;
    std::int64_t minutes = 0, seconds = t;
    if (t >= 60) {
        minutes = t / 60;
        seconds = t % 60;
    }
    return TwoDigits(minutes) + ":" + TwoDigits(seconds);
}

std::string TimeCheck::MinutesTimeStringCheck(float checkTime) { return MinutesTimeStringCheck(WholeSeconds(checkTime)); }

std::string TimeCheck::GetDifferenceTime(int checkTime) {
    // The division drops the remainder, so 90000 seconds count as 1 day.
    if (checkTime > 86399) return TextFormat::Format(Localization::GetText("271"), checkTime / 86400);
    if (checkTime >= 3600) return TextFormat::Format(Localization::GetText("272"), checkTime / 3600);
    if (checkTime >= 60) return TextFormat::Format(Localization::GetText("273"), checkTime / 60);
    return TextFormat::Format(Localization::GetText("274"), checkTime / 60);
}

std::string TimeCheck::GetDifferenceTime(float checkTime) { return GetDifferenceTime(WholeSeconds(checkTime)); }
