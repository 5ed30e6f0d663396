// The rally texts two devices exchange: shot, landing, restore record and point lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "online/match/OnlineRallyText.h"
#include "support/GameTestFixture.h"

namespace {

using platform::Vector3;

// The fixture adds nothing of its own. The tests lean on the inherited log, which they clear
// before each bad text so that an earlier refusal can't satisfy a later check.
class OnlineRallyTextTest : public GameTestFixture {};

TEST_F(OnlineRallyTextTest, ALandingIsWrittenWithItsFlagsInvertedAndRealsInTheGeneralForm) {
    // The sender wins the point, in, not in the net.
    EXPECT_EQ(OnlineRallyText::LandingText(false, true, true, {0.5f, 0.0f, -2.0f}), "0_1_1_0.5,0,-2");
    // Reals carry up to seven significant digits here, and a small one turns to an upper-case
    // exponent of at least two digits, so 1e-05 is written as 1E-05.
    EXPECT_EQ(OnlineRallyText::LandingText(true, false, false, {-0.3333333f, 1e-05f, 12.5f}),
              "1_0_0_-0.3333333,1E-05,12.5");
    // The mirrored frame is a half turn about the vertical axis: x and z change sign and the
    // height y stays.
    EXPECT_EQ(OnlineRallyText::MirrorFrame({1.0f, 2.0f, -3.0f}), (Vector3{-1.0f, 2.0f, 3.0f}));
}

TEST_F(OnlineRallyTextTest, ARelayedLandingNeedsAllSevenFields) {
    // The fields are point flag, in flag, clear-of-net flag, position, match over, sente list and
    // gote list. The second and third are written inverted, so 1 and 1 read back as out false and
    // net false. The sente list becomes numbers, while the gote list is kept as text.
    const auto landing = OnlineRallyText::ParseRelayedLanding("0_1_1_0.5,0,-2_1_21,15,3_18,21,5", 3);
    ASSERT_TRUE(landing);
    EXPECT_FALSE(landing->senderOpponentPoint);
    EXPECT_FALSE(landing->out);
    EXPECT_FALSE(landing->net);
    EXPECT_EQ(landing->position, (Vector3{0.5f, 0.0f, -2.0f}));
    EXPECT_TRUE(landing->matchOver);
    EXPECT_EQ(landing->sente, (std::vector<int>{21, 15, 3}));
    EXPECT_EQ(landing->goteText, "18,21,5");

    // A match-over field that is not an integer counts as not over.
    const auto notOver = OnlineRallyText::ParseRelayedLanding("1_0_0_0,0,0_x_1_0", 3);
    ASSERT_TRUE(notOver);
    EXPECT_FALSE(notOver->matchOver);
    EXPECT_TRUE(notOver->senderOpponentPoint && notOver->out && notOver->net);

    // In order: four fields, a position with two numbers, a flag that is not an integer, an eighth
    // field, and a coordinate that is not a finite number. Each must leave an error in the log as
    // well as give no result.
    for (const char* bad : {"0_1_1_0.5,0,-2", "0_1_1_0.5,0_0_1_0", "a_1_1_0,0,0_0_1_0", "0_1_1_0,0,0_0_1_0_9",
                            "0_1_1_0,nan,0_0_1_0"}) {
        log.Clear();
        EXPECT_FALSE(OnlineRallyText::ParseRelayedLanding(bad, 3)) << bad;
        EXPECT_TRUE(log.ContainsError("refused")) << bad;
    }
}

TEST_F(OnlineRallyTextTest, PointListsLongerThanTheMatchAreRefusedShorterOnesPadded) {
    struct Case {
        const char* text;
        bool read;
        std::vector<int> points;
    };
    // With three games, "4" reads as 4, 0, 0 and an empty text as three zeros. A fourth entry, a
    // negative number, a gap between commas or a fraction refuses the whole list.
    const Case cases[] = {
        {"21,15,3", true, {21, 15, 3}},
        {"4", true, {4, 0, 0}},
        {"", true, {0, 0, 0}},
        {"1,2,3,4", false, {}},
        {"1,-2", false, {}},
        {"1,,2", false, {}},
        {"1.5", false, {}},
    };
    for (const Case& c : cases) {
        const auto list = OnlineRallyText::ParseGameList(c.text, 3);
        ASSERT_EQ(list.has_value(), c.read) << c.text;
        if (list) {
            EXPECT_EQ(*list, c.points) << c.text;
        }
    }
    EXPECT_EQ(OnlineRallyText::GameListText({21, 15, 3}), "21,15,3");
}

TEST_F(OnlineRallyTextTest, TheRestoreRecordIsReadWholeOrRefused) {
    const auto record = OnlineRallyText::ParseRestoreRecord("1_2_0_21,15,3_18,21,5_140_38", 3);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->serverIndex, 1);
    EXPECT_EQ(record->nowGame, 2);
    EXPECT_EQ(record->sente, (std::vector<int>{21, 15, 3}));
    EXPECT_EQ(record->gote, (std::vector<int>{18, 21, 5}));
    EXPECT_EQ(record->hitTurn, 140);
    EXPECT_EQ(record->scoreTurn, 38);

    // With three games the game index runs from 0 to 2, so 3 and -1 are refused. The rest fail on
    // a negative hit turn, a negative score turn, a list of four, a missing field and a third
    // field that is not an integer.
    for (const char* bad : {"1_3_0_21,15,3_18,21,5_140_38", "1_-1_0_0_0_0_0", "1_0_0_0_0_-1_0", "1_0_0_0_0_0_-4",
                            "1_0_0_1,2,3,4_0_0_0", "1_0_0_0_0_0", "1_0_x_0_0_0_0"}) {
        log.Clear();
        EXPECT_FALSE(OnlineRallyText::ParseRestoreRecord(bad, 3)) << bad;
        EXPECT_TRUE(log.ContainsError("refused")) << bad;
    }
}

TEST_F(OnlineRallyTextTest, AShotRecordReadsWithTwoThreeOrFourFields) {
    // The trajectory uses colons and commas inside, so it comes through the split at underscores
    // as one field.
    const std::string trajectory = "12.5:30:1,2,-3:0.5,0,4";
    const std::string text = OnlineRallyText::ShotRecordText(1.5f, trajectory, 2.25f, 80.0f);
    EXPECT_EQ(text, "1.5_" + trajectory + "_2.25_80");
    const auto full = OnlineRallyText::ParseShotRecord(text);
    ASSERT_TRUE(full);
    EXPECT_FLOAT_EQ(full->power, 1.5f);
    EXPECT_EQ(full->trajectory, trajectory);
    EXPECT_EQ(full->passingY, 2.25f);
    EXPECT_EQ(full->stamina, 80.0f);

    const auto two = OnlineRallyText::ParseShotRecord("3_" + trajectory);
    ASSERT_TRUE(two);
    // A missing field stays an empty optional, which a reader can tell apart from a height or
    // stamina of 0.
    EXPECT_FALSE(two->passingY);
    EXPECT_FALSE(two->stamina);

    // A passing height that is not a number gives 0 and the shot still replays.
    const auto badHeight = OnlineRallyText::ParseShotRecord("3_" + trajectory + "_high");
    ASSERT_TRUE(badHeight);
    EXPECT_EQ(badHeight->passingY, 0.0f);
    EXPECT_FALSE(badHeight->stamina);

    // Power and trajectory are both required, and the power must be a number. A bad stamina
    // refuses the record, unlike a bad passing height, which falls back to 0.
    EXPECT_FALSE(OnlineRallyText::ParseShotRecord("3"));
    EXPECT_FALSE(OnlineRallyText::ParseShotRecord("x_" + trajectory));
    EXPECT_FALSE(OnlineRallyText::ParseShotRecord("3_" + trajectory + "_1_tired"));
}

}  // namespace
