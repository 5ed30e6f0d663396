/*
 * Checks the sound list from two sides: the loaded asset must agree with the SoundName enums entry
 * by entry, and a table parsed from text must keep its good rows while the bad ones are logged.
 * The last test asks for the names of values, with and without an enumerator.
 */
#include <gtest/gtest.h>

#include "data/SoundName.h"
#include "data/SoundPool.h"
#include "data/TsvAsset.h"
#include "support/HostTestFixture.h"

class SoundPoolTest : public HostTestFixture {};

TEST_F(SoundPoolTest, AssetListsEveryClipInValueOrderWithALength) {
    SoundPool pool = SoundPool::Load();
    ASSERT_EQ(pool.Bgm().size(), static_cast<std::size_t>(SoundName::BgmCount));
    ASSERT_EQ(pool.Se().size(), static_cast<std::size_t>(SoundName::SeCount));
    // The index is the enumerator's value, so two swapped rows fail here even though the sizes
    // match.
    for (int i = 0; i < SoundName::BgmCount; ++i) {
        EXPECT_EQ(pool.Bgm()[i]->name, SoundName::Name(static_cast<SoundName::Bgm>(i)));
        EXPECT_GT(pool.Bgm()[i]->length, 0.0f);
    }
    for (int i = 0; i < SoundName::SeCount; ++i) {
        EXPECT_EQ(pool.Se()[i]->name, SoundName::Name(static_cast<SoundName::Se>(i)));
        EXPECT_GT(pool.Se()[i]->length, 0.0f);
    }
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SoundPoolTest, UnreadableRowsAreLoggedAndLeftOut) {
    SoundPool pool = SoundPool::FromRows(TsvAsset::Parse(
        "kind\tname\tlength\n"
        "bgm\tBGM_Title\t90\n"
        "voice\tHello\t1\n"
        "se\tSE_Net\n"
        "se\t\t1\n"
        "se\tSE_Net\t-1\n"
        "se\tSE_Net\tlong\n"
        "se\n"
        "se\tSE_Stamp\t0.5\n"));
    ASSERT_EQ(pool.Bgm().size(), 1u);
    ASSERT_EQ(pool.Se().size(), 1u);
    EXPECT_EQ(pool.Se()[0]->name, "SE_Stamp");
    EXPECT_FLOAT_EQ(pool.Se()[0]->length, 0.5f);
    // Eight rows follow the header and two are kept. The other six are an unknown kind, two with
    // cells missing, an empty name, a negative length and a length that is no number.
    EXPECT_EQ(log.Count("cannot be read"), 6);
}

TEST(SoundNameTest, NamesOfValuesAndOfNone) {
    EXPECT_EQ(SoundName::Name(SoundName::Bgm::BGM_BoardBattle), "BGM_BoardBattle");
    EXPECT_EQ(SoundName::Name(SoundName::Se::ME_Online_Battle_Start), "ME_Online_Battle_Start");
    EXPECT_EQ(static_cast<int>(SoundName::Se::ME_Online_Battle_Start), 33);
    // A value that has no name comes out as its decimal digits.
    EXPECT_EQ(SoundName::Name(static_cast<SoundName::Se>(SoundName::None)), "-2147483648");
    EXPECT_EQ(SoundName::Name(static_cast<SoundName::Bgm>(4)), "4");
}
