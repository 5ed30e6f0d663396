/*
 * Tests the seeded generator for repeatability and range limits, and the scripted one for handing
 * out queued values before it falls back to generated ones. Integer Range excludes its upper
 * bound, while RangeInclusive and the float Range may return it. Fixed seeds make the statistical
 * checks give the same result on every run.
 */
#include <gtest/gtest.h>

#include <array>
#include <climits>

#include "platform/Random.h"

using platform::ScriptedRandom;
using platform::SeededRandom;

TEST(SeededRandom, SameSeedSameDraws) {
    SeededRandom a(99), b(99), c(100);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const int x = a.Range(0, 1000);
        EXPECT_EQ(x, b.Range(0, 1000));
        // Two seeds may agree on single draws, so one difference in a hundred is enough.
        differs |= x != c.Range(0, 1000);
    }
    EXPECT_TRUE(differs);
}

TEST(SeededRandom, IntegerRangesStayInsideTheirBounds) {
    SeededRandom r(1);
    std::array<int, 5> seen{};
    for (int i = 0; i < 10000; ++i) {
        const int v = r.Range(-2, 3);
        // These checks also protect the array below: v + 2 stays within 0 to 4.
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        ++seen[static_cast<std::size_t>(v + 2)];
    }
    for (int n : seen) EXPECT_GT(n, 1700);  // roughly uniform: 2000 expected each
    EXPECT_EQ(r.Range(5, 5), 5);
    // An empty or reversed range returns its lower bound.
    EXPECT_EQ(r.Range(5, 1), 5);
    for (int i = 0; i < 1000; ++i) {
        const int v = r.RangeInclusive(0, 99);
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 99);
    }
    // The width of this range does not fit in an int, and below, INT_MAX + 1 would overflow if the
    // inclusive form simply added one.
    const int big = r.Range(INT_MIN, INT_MAX);
    EXPECT_LT(big, INT_MAX);
    EXPECT_GE(r.RangeInclusive(INT_MAX - 1, INT_MAX), INT_MAX - 1);
}

TEST(SeededRandom, RealRangesIncludeBothEnds) {
    SeededRandom r(2);
    // Started at the opposite ends so that the first draws replace them.
    float lo = 1, hi = 0;
    for (int i = 0; i < 20000; ++i) {
        const float v = r.Range(0.0f, 1.0f);
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);
    EXPECT_EQ(r.Range(2.0f, 2.0f), 2.0f);
}

TEST(ScriptedRandom, QueuedValuesComeFirstAndAreClampedIntoTheRange) {
    ScriptedRandom r(5);
    r.PushInt(0);
    r.PushInt(99);
    r.PushInt(500);
    r.PushReal(0.25f);
    EXPECT_EQ(r.RangeInclusive(0, 99), 0);
    EXPECT_EQ(r.RangeInclusive(0, 99), 99);
    // 500 is clamped to 99, not 100, because the upper bound is excluded.
    EXPECT_EQ(r.Range(0, 100), 99);
    EXPECT_EQ(r.Range(0.0f, 1.0f), 0.25f);
    EXPECT_TRUE(r.Exhausted());
    const int fallback = r.Range(10, 20);
    EXPECT_GE(fallback, 10);
    EXPECT_LT(fallback, 20);
    // Three queued integers and the fallback are counted; the real draw is not.
    EXPECT_EQ(r.IntDraws(), 4);
}
