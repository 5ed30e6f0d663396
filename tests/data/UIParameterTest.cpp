/*
 * Checks the wait times read from the asset, from hand-written rows and with no assets at all.
 * Whatever cannot be read leaves the two-second default in place.
 */
#include <gtest/gtest.h>

#include "DataHostTestFixture.h"
#include "data/UIParameter.h"

class UIParameterTest : public DataHostTestFixture {};

TEST_F(UIParameterTest, AssetGivesTwoSecondWaits) {
    EXPECT_FLOAT_EQ(UIParameter::Instance().coinTossWaitTime, 2.0f);
    EXPECT_FLOAT_EQ(UIParameter::Instance().userInfoWaitTime, 2.0f);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(UIParameterTest, ReadsFieldsAndKeepsDefaultsForBadOnes) {
    struct Case {
        const char* asset;
        float userInfo;
        float coinToss;
        int errors;
    };
    // Zero is a valid wait, while a negative one is not. A row needs exactly a name and a value,
    // so one cell or three cost an error line, as does an unknown name. An empty table is no
    // error.
    const Case cases[] = {
        {"coinTossWaitTime\t3.5\n", 2.0f, 3.5f, 0},
        {"userInfoWaitTime\t0\ncoinTossWaitTime\t1\n", 0.0f, 1.0f, 0},
        {"coinTossWaitTime\tsoon\n", 2.0f, 2.0f, 1},
        {"coinTossWaitTime\t-1\n", 2.0f, 2.0f, 1},
        {"coinTossWaitTime\n", 2.0f, 2.0f, 1},
        {"coinTossWaitTime\t1\t2\n", 2.0f, 2.0f, 1},
        {"speed\t9\n", 2.0f, 2.0f, 1},
        {"", 2.0f, 2.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asset);
        // Each case counts its own lines, so those of the case before must go first.
        log.Clear();
        UIParameter p = UIParameter::FromRows(TsvAsset::Parse(c.asset));
        EXPECT_FLOAT_EQ(p.userInfoWaitTime, c.userInfo);
        EXPECT_FLOAT_EQ(p.coinTossWaitTime, c.coinToss);
        EXPECT_EQ(static_cast<int>(log.Lines().size()), c.errors);
    }
}

TEST_F(UIParameterTest, MissingAssetGivesTheDefaults) {
    // This comes before the first use of Instance() in the test, so that the parameters are looked
    // for on the host that has no assets.
    UseHostWithoutAssets();
    EXPECT_FLOAT_EQ(UIParameter::Instance().coinTossWaitTime, 2.0f);
    EXPECT_TRUE(log.ContainsError("UIParameter.tsv"));
}
