/*
 * Runs tables of second counts through the time texts: the clock form, the minutes form and the
 * "how long" form in the player's language. The float forms are checked against the whole-second
 * ones, which they reach by cutting off the fraction.
 */
#include <gtest/gtest.h>

#include <climits>

#include "data/Language.h"
#include "data/Localization.h"
#include "data/SaveData.h"
#include "data/TimeCheck.h"
#include "support/HostTestFixture.h"

class TimeCheckTest : public HostTestFixture {};

TEST_F(TimeCheckTest, TimeStringCheck) {
    struct Case {
        int seconds;
        bool countDown;
        const char* expected;
    };
    // Counting down adds one second before the split, so 59 shows as a full minute. INT_MAX plus
    // one is 2147483648 seconds, or 596523 hours, 14 minutes and 8 seconds, which shows that the
    // sum does not wrap. A negative count is not split: all of it lands in the seconds field.
    const Case cases[] = {
        {3661, false, "01:01:01"}, {59, true, "00:01:00"},    {0, false, "00:00:00"},
        {360000, false, "100:00:00"}, {3599, true, "01:00:00"}, {59, false, "00:00:59"},
        {-5, false, "00:00:-05"},  {-1, true, "00:00:00"},     {INT_MAX, true, "596523:14:08"},
        {INT_MIN, false, "00:00:-2147483648"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.seconds));
        EXPECT_EQ(TimeCheck::TimeStringCheck(c.seconds, c.countDown), c.expected);
    }
}

TEST_F(TimeCheckTest, MinutesTimeStringCheck) {
    // This form adds the extra second every time. Hours appear once the sum passes 3600: 3599
    // becomes 3600 and still reads 60:00, while 3600 becomes 3601 and reads 01:00:01.
    const std::pair<int, const char*> cases[] = {
        {0, "00:01"}, {59, "01:00"}, {3599, "60:00"}, {3600, "01:00:01"}, {-5, "00:-04"}, {INT_MAX, "596523:14:08"},
    };
    for (auto [seconds, expected] : cases) EXPECT_EQ(TimeCheck::MinutesTimeStringCheck(seconds), expected) << seconds;
}

TEST_F(TimeCheckTest, FloatFormsCutTowardZero) {
    EXPECT_EQ(TimeCheck::TimeStringCheck(59.9f, false), "00:00:59");
    EXPECT_EQ(TimeCheck::TimeStringCheck(-5.9f, false), "00:00:-05");
    EXPECT_EQ(TimeCheck::MinutesTimeStringCheck(58.99f), "00:59");
    EXPECT_EQ(TimeCheck::GetDifferenceTime(86399.9f), TimeCheck::GetDifferenceTime(86399));
    // Values beyond the int range stop at its ends and NaN gives 0. 2147483520 is the largest
    // float below 2^31, so it must pass unchanged.
    const std::pair<float, int> cuts[] = {
        {1.0e20f, INT_MAX}, {-1.0e20f, INT_MIN}, {std::numeric_limits<float>::quiet_NaN(), 0}, {-0.5f, 0},
        {2147483520.0f, 2147483520},
    };
    for (auto [value, expected] : cuts) EXPECT_EQ(TimeCheck::WholeSeconds(value), expected) << value;
}

TEST_F(TimeCheckTest, GetDifferenceTimeUsesTheUnitKeyWithTheWholeCount) {
    SaveData::SetLanguageKey(static_cast<int>(Language::LANGUAGE::English));
    // The saved key has to be set before this call, which puts it into effect for the texts below.
    Language::SetLanguage();
    const std::pair<int, const char*> cases[] = {
        {86400, "1 day(s)"},     {86399, "23 hour(s)"}, {3600, "1 hour(s)"},
        {60, "1 minute(s)"},     {59, "less than a minute"}, {0, "less than a minute"},
        {864000, "10 day(s)"},   {3599, "59 minute(s)"},
    };
    for (auto [seconds, expected] : cases) EXPECT_EQ(TimeCheck::GetDifferenceTime(seconds), expected) << seconds;

    SaveData::SetLanguageKey(static_cast<int>(Language::LANGUAGE::Japanese));
    Language::SetLanguage();
    EXPECT_EQ(TimeCheck::GetDifferenceTime(86400 * 2), "2日");
}
