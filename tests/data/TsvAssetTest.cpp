/*
 * Feeds hand-written text to the table parser and the duration reader, and checks what a missing
 * asset leaves in the log.
 */
#include <gtest/gtest.h>

#include "data/TsvAsset.h"
#include "DataHostTestFixture.h"

class TsvAssetTest : public DataHostTestFixture {};

TEST_F(TsvAssetTest, SplitsRowsAndCellsAndUnescapes) {
    // The byte order mark is a literal of its own because the hex escape would swallow the
    // following "a". The empty line gives no row, the lone tab gives two empty cells, and the
    // unknown escape \x stays as written.
    auto rows = TsvAsset::Parse("\xEF\xBB\xBF" "a\tb\r\n\n" "line\\none\ttab\\there\tback\\\\slash\\x\n" "\t\n" "last");
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0], (TsvAsset::Row{"a", "b"}));
    EXPECT_EQ(rows[1], (TsvAsset::Row{"line\none", "tab\there", "back\\slash\\x"}));
    EXPECT_EQ(rows[2], (TsvAsset::Row{"", ""}));
    EXPECT_EQ(rows[3], (TsvAsset::Row{"last"}));
    EXPECT_TRUE(TsvAsset::Parse("").empty());
}

TEST_F(TsvAssetTest, MissingAssetIsALoggedNothing) {
    EXPECT_FALSE(TsvAsset::Load("Nothing").has_value());
    EXPECT_TRUE(log.ContainsError("Nothing.tsv"));
}

TEST_F(TsvAssetTest, ReadsDurations) {
    EXPECT_EQ(TsvAsset::ReadSeconds("2.5"), 2.5f);
    EXPECT_EQ(TsvAsset::ReadSeconds("0"), 0.0f);
    // The whole cell must be a finite number from zero up that fits a float.
    for (const char* bad : {"", "-1", "abc", "2.5s", "nan", "inf", " 2", "1e99"})
        EXPECT_FALSE(TsvAsset::ReadSeconds(bad).has_value()) << bad;
}
