/*
 * Checks a calendar date-time value: building it from parts, refusing impossible parts, turning it
 * into text and back, and arithmetic. FromParts and Parse answer with an optional, so bad input
 * shows as an empty result and not as an adjusted date. Addition differs: it stops at the first or
 * last moment that can be held.
 */
#include <gtest/gtest.h>

#include "platform/DateTime.h"

using platform::DateTime;

TEST(DateTime, PartsRoundTripAcrossTheRange) {
    // The dates sit on edges: the first and last years, 29 February 2000, which exists because
    // 2000 divides by 400, and 1 March 1900, the day after a 28-day February.
    struct Case {
        int y, mo, d, h, mi, s, ms;
    } cases[] = {{1, 1, 1, 0, 0, 0, 0},      {1970, 1, 1, 0, 0, 0, 0},       {2000, 2, 29, 23, 59, 59, 999},
                 {2026, 12, 27, 15, 14, 18, 5}, {9999, 12, 31, 23, 59, 59, 999}, {1900, 3, 1, 12, 0, 0, 0}};
    for (const auto& c : cases) {
        auto dt = DateTime::FromParts(c.y, c.mo, c.d, c.h, c.mi, c.s, c.ms);
        ASSERT_TRUE(dt.has_value()) << c.y;
        EXPECT_EQ(dt->Year(), c.y);
        EXPECT_EQ(dt->Month(), c.mo);
        EXPECT_EQ(dt->Day(), c.d);
        EXPECT_EQ(dt->Hour(), c.h);
        EXPECT_EQ(dt->Minute(), c.mi);
        EXPECT_EQ(dt->Second(), c.s);
        EXPECT_EQ(dt->Millisecond(), c.ms);
    }
    EXPECT_EQ(DateTime::FromParts(1970, 1, 1)->Ticks(), DateTime::UnixEpochTicks);
    EXPECT_EQ(DateTime::FromParts(1, 1, 1)->Ticks(), 0);
    EXPECT_EQ(DateTime::FromParts(2026, 12, 27)->DayOfWeek(), 0);  // a Sunday
}

TEST(DateTime, InvalidPartsAreRefused) {
    EXPECT_FALSE(DateTime::FromParts(0, 1, 1));
    EXPECT_FALSE(DateTime::FromParts(2023, 2, 29));
    EXPECT_FALSE(DateTime::FromParts(2024, 13, 1));
    EXPECT_FALSE(DateTime::FromParts(2024, 1, 1, 24));
    EXPECT_FALSE(DateTime::FromParts(10000, 1, 1));
}

TEST(DateTime, TextFormRoundTripsAndMalformedTextIsRefused) {
    const auto dt = *DateTime::FromParts(2026, 3, 4, 5, 6, 7);
    EXPECT_EQ(dt.ToText(), "2026/03/04 05:06:07");
    EXPECT_EQ(DateTime::Parse(dt.ToText()), dt);
    EXPECT_EQ(DateTime::Parse("2026-03-04T05:06:07"), dt);
    EXPECT_EQ(DateTime::Parse("2026/3/4"), DateTime::FromParts(2026, 3, 4));
    // A complete date or time followed by a stray character is refused too, so Parse has to
    // account for the whole text.
    for (const char* bad : {"", "garbage", "2026/02/30 00:00:00", "2026/01/01 10", "2026/01/01 10:00:00x",
                            "99999/01/01", "-1/01/01"})
        EXPECT_FALSE(DateTime::Parse(bad).has_value()) << bad;
}

TEST(DateTime, ArithmeticSaturatesAtTheEnds) {
    const auto start = *DateTime::FromParts(1, 1, 1);
    EXPECT_EQ(start.AddSeconds(-5), start);
    EXPECT_EQ(start.AddSeconds(61).Minute(), 1);
    const auto end = DateTime::FromTicks(DateTime::MaxTicks);
    EXPECT_EQ(end.AddDays(1), end);
    EXPECT_DOUBLE_EQ(start.AddSeconds(90).SecondsSince(start), 90.0);
    EXPECT_EQ(DateTime::FromUnixSeconds(0).UnixSeconds(), 0);
    // One second before the epoch is 23:59:59 on 31 December 1969, so earlier moments count as
    // negative seconds.
    EXPECT_EQ(DateTime::FromUnixSeconds(-1).UnixSeconds(), -1);
}
