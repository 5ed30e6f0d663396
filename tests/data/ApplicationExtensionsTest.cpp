/*
 * Checks the comparison of dotted version strings against a table of pairs, covering missing
 * parts, empty strings, spaces, signs, the 32-bit limit and text that is not a number.
 */
#include <gtest/gtest.h>

#include "data/ApplicationExtensions.h"

TEST(ApplicationExtensionsTest, CompareVersion) {
    struct Case {
        const char* target;
        const char* compare;
        // The result is 1 when the target is newer, 0 when equal, -1 when older and -2 when either
        // string cannot be read. Parts compare as numbers, so "1.10" is above "1.9"; if all shared
        // parts are equal, the longer string is newer.
        int expected;
    };
    const Case cases[] = {
        {"1.2.10", "1.2.9", 1},
        {"1.0", "1.0", 0},
        {"1.0", "1.0.0", -1},
        {"1.0.1", "1.0", 1},
        {"", "1.0", -1},
        {"1.0", "", 1},
        {"", "", 0},
        {"1.a", "1.0", -2},
        {"1.0", "1.a", -2},
        {"2.beta", "1.0", -2},  // a later unreadable part is not outweighed by a newer first part
        {"1.0", "1.0.x", -2},
        {"1..0", "1.0", -2},
        {"1.0.", "1.0", -2},
        {".", "1", -2},
        {"2147483647", "2147483646", 1},
        {"2147483648", "1", -2},  // beyond a 32-bit integer
        {"1.99999999999999999999", "1.0", -2},
        {"-1", "0", -1},
        {"+2", "1", 1},
        {"+-2", "1", -2},
        {"- 1", "1", -2},
        {" 1.2 ", "1.2", 0},
        {"1.2\n", "1.2", 0},
        {"0x10", "1", -2},
        {"1,0", "1.0", -2},
        {"１.0", "1.0", -2},  // full-width digit
        {"10", "9", 1},
        {"1.10", "1.9", 1},
        {"01.2", "1.2", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QM::ApplicationExtensions::CompareVersion(c.target, c.compare), c.expected)
            << "'" << c.target << "' vs '" << c.compare << "'";
    }
}
