#pragma once

#include <string>

// Clock texts of timers and waits. Every operation has an int form and a float form; the
// float form drops the fraction (toward zero) and calls the int form. Negative seconds are
// not refused: they give negative fields ("00:00:-05").
class TimeCheck {
public:
    // Hours, minutes and seconds, at least two digits each, joined by ":"; one second more
    // when counting down, so a countdown shows 00:00:01 in its last second.
    static std::string TimeStringCheck(int checkTime, bool countDown);
    static std::string TimeStringCheck(float checkTime, bool countDown);

    // Minutes and seconds of a countdown (one second more); from one hour on, the
    // hours-minutes-seconds form.
    static std::string MinutesTimeStringCheck(int checkTime);
    static std::string MinutesTimeStringCheck(float checkTime);

    // Whole days, hours or minutes in the current language, or the below-a-minute text.
    static std::string GetDifferenceTime(int checkTime);
    static std::string GetDifferenceTime(float checkTime);

    // The float forms' cut to whole seconds. Out-of-range values are clamped to the int range
    // and NaN counts as 0, so a broken timer value cannot make the conversion undefined.
    static int WholeSeconds(float checkTime);
};
