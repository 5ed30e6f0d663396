/*
 * Checks the text form of a shot record and how two trajectory predictions exchange a shot through
 * it. Records are written to text and parsed back, and the parser is then given foreign and
 * malformed texts. After that one prediction launches a shot and hands its text to a second, whose
 * path must come out with x and z negated. A refused text must change neither the receiver nor the
 * caller's aim, and the reason is read from the captured log.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "match/shuttle/ShuttleTrajectoryPrediction.h"
#include "match/shuttle/TrajectoryShotRecord.h"
#include "platform/Random.h"
#include "support/GameTestFixture.h"

using platform::Vector3;

namespace {
class TrajectoryShotRecordTest : public GameTestFixture {};
}  // namespace

TEST_F(TrajectoryShotRecordTest, WritesShortestRoundTripNumbers) {
    // The shorter of plain and exponent form is expected, so 1e-5f becomes 1e-05. The sign of
    // negative zero must survive as -0.
    const TrajectoryShotRecord record{10.0f, 23.80141f, {-0.5f, 1.0f, -2.5f}, {0.1f, 1e-5f, -0.0f}};
    EXPECT_EQ(record.ToText(), "10:23.80141:-0.5,1,-2.5:0.1,1e-05,-0");
    // 100000 takes six characters and 1e+05 five, so the exponent form wins here while 10.0f stays
    // 10. The smallest subnormal needs only one digit to read back, hence 1e-45.
    const TrajectoryShotRecord extremes{std::numeric_limits<float>::max(), std::numeric_limits<float>::denorm_min(),
                                        {-std::numeric_limits<float>::min(), 100000.0f, 1e20f},
                                        {1.0f / 3.0f, 0, 0}};
    EXPECT_EQ(extremes.ToText(), "3.4028235e+38:1e-45:-1.1754944e-38,1e+05,1e+20:0.33333334,0,0");
}

TEST_F(TrajectoryShotRecordTest, EveryFloatReadsBackBitForBit) {
    // The fixed seed repeats the same sequence on each run, so a failing record can be reproduced.
    platform::SeededRandom bits(7);
    for (int i = 0; i < 20000; ++i) {
        // Bit patterns are drawn rather than values, so subnormals and both zeros can occur. NaN
        // and infinity are drawn again because the parser refuses them.
        auto draw = [&] {
            float f;
            do {
                f = std::bit_cast<float>(static_cast<std::uint32_t>(bits.NextBits()));
            } while (!std::isfinite(f));
            return f;
        };
        const TrajectoryShotRecord record{draw(), draw(), {draw(), draw(), draw()}, {draw(), draw(), draw()}};
        const auto back = TrajectoryShotRecord::Parse(record.ToText());
        ASSERT_TRUE(back.has_value()) << record.ToText();
        // Bytes are compared because == would treat 0 and -0 as equal.
        ASSERT_EQ(std::memcmp(&*back, &record, sizeof record), 0) << record.ToText();
    }
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(TrajectoryShotRecordTest, ReadsWhatAnotherWriterMayPut) {
    // Exponent in capitals, explicit exponent sign, no digits before the point.
    const auto record = TrajectoryShotRecord::Parse("1E+01:-1.5E-05:.5,0,-0:1,2,3");
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->power, 10.0f);
    EXPECT_EQ(record->angle, -1.5e-5f);
    EXPECT_EQ(record->startPos.x, 0.5f);
}

TEST_F(TrajectoryShotRecordTest, RefusesMalformedTextsWithALogLine) {
    struct Bad {
        const char* text;
        const char* reason;
    };
    // The two trailing-comma cases differ: "3,4,5," splits into four parts and fails the count,
    // while "3,4," has the right three parts and fails on the empty last one. 1e39 is well formed
    // but exceeds the largest float, about 3.4e38, so it counts as not finite.
    const std::vector<Bad> cases = {
        {"", "wrong field count"},
        {"10:20:0,1,2", "wrong field count"},
        {"10:20:0,1,2:3,4,5:6", "wrong field count"},
        {"10:20:0,1:3,4,5", "wrong field count"},
        {"10:20:0,1,2,9:3,4,5", "wrong field count"},
        {"10:20:0,1,2:3,4", "wrong field count"},
        {"10:20:0,1,2:3,4,5,", "wrong field count"},
        {"10:20:0,1,2:3,4,", "not a number"},
        {"10::0,1,2:3,4,5", "not a number"},
        {"10:2 0:0,1,2:3,4,5", "not a number"},
        {" 10:20:0,1,2:3,4,5", "not a number"},
        {"10:20:0,1,2:3,4,5x", "not a number"},
        {"1,5:20:0,1,2:3,4,5", "not a number"},
        {"10:20:0,1,2:3,4,0x5", "not a number"},
        {"nan:20:0,1,2:3,4,5", "not a finite number"},
        {"10:inf:0,1,2:3,4,5", "not a finite number"},
        {"10:20:0,-infinity,2:3,4,5", "not a finite number"},
        {"10:20:0,1,2:3,4,1e39", "not a finite number"},
    };
    for (const auto& c : cases) {
        // Without clearing, a reason logged for an earlier text could satisfy a later case.
        log.Clear();
        EXPECT_FALSE(TrajectoryShotRecord::Parse(c.text).has_value()) << c.text;
        EXPECT_TRUE(log.ContainsError(c.reason)) << c.text;
    }
}

TEST_F(TrajectoryShotRecordTest, LogLineOfAHugeTextIsShortened) {
    const std::string huge(100000, '7');
    EXPECT_FALSE(TrajectoryShotRecord::Parse(huge).has_value());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_LT(log.Lines()[0].text.size(), 200u);
}

TEST_F(TrajectoryShotRecordTest, SentShotIsRebuiltMirroredOnTheOtherSide) {
    ShuttleTrajectoryPrediction sender(ShuttleTrajectorySettings::MatchScene());
    ShuttleTrajectoryPrediction receiver(ShuttleTrajectorySettings::MatchScene());
    sender.Initialize();
    receiver.Initialize();
    const Vector3 start{0.37f, 1.234567f, -5.1f};
    const Vector3 aim{-1.13f, 0.0f, 5.77f};
    // Elevation in degrees from the start towards height 2 at z = 0: a rise of 0.765433 over a run
    // of 5.1 gives about 8.5.
    const float angle = std::atan2(2.0f - start.y, -start.z) * 57.29578f;
    sender.TrajectoryCheck(10.0f, start, {0, 2.0f, 0}, aim, angle, true, 3.0f, 0, 0);
    const std::string text = sender.SendGetTrajectoryData();

    Vector3 mirroredAim;
    ASSERT_TRUE(receiver.ReceiveSetTrajectoryData(text, 3.0f, mirroredAim));
    EXPECT_EQ(mirroredAim, (Vector3{1.13f, 0.0f, -5.77f}));
    const auto& sent = sender.MovePositonList();
    const auto& rebuilt = receiver.MovePositonList();
    ASSERT_EQ(sent.size(), rebuilt.size());
    for (std::size_t i = 0; i < sent.size(); ++i) {
        ASSERT_EQ(rebuilt[i], (Vector3{-sent[i].x, sent[i].y, -sent[i].z})) << i;
    }
    EXPECT_EQ(receiver.GetMoveLastPoint(), sender.GetMoveLastPoint());
    EXPECT_EQ(receiver.MaxHeightPoint(), sender.MaxHeightPoint());
    // The receiver's record is the launch it was sent, unmirrored.
    EXPECT_EQ(receiver.SendGetTrajectoryData(), text);
}

TEST_F(TrajectoryShotRecordTest, TheReceiverStartsWhereTheMirroredSenderStarted) {
    ShuttleTrajectoryPrediction receiver(ShuttleTrajectorySettings::MatchScene());
    receiver.Initialize();
    Vector3 aim;
    ASSERT_TRUE(receiver.ReceiveSetTrajectoryData("12:20:1,2,-3:0.5,0,4", 3.0f, aim));
    EXPECT_EQ(receiver.MovePositonList().front(), (Vector3{-1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(aim, (Vector3{-0.5f, 0.0f, -4.0f}));
}

TEST_F(TrajectoryShotRecordTest, RefusedShotLeavesTheReceiverUntouched) {
    ShuttleTrajectoryPrediction receiver(ShuttleTrajectorySettings::MatchScene());
    // The receiver gets a path of its own first, so that a refused shot that overwrote it would
    // show.
    receiver.MathTrajectory(20.0f, 10.0f, {0, 1, -4}, {0, 0, 4}, 3.0f);
    receiver.SetTrajectoryLine();
    const std::vector<Vector3> before = receiver.MovePositonList();
    const int landingBefore = receiver.GetMoveLastPoint();
    Vector3 aim{9, 9, 9};
    EXPECT_FALSE(receiver.ReceiveSetTrajectoryData("10:nan:0,1,2:3,4,5", 3.0f, aim));
    // This text parses; the shot is refused for the 60.0f, where the accepted shots pass 3.0f.
    EXPECT_FALSE(receiver.ReceiveSetTrajectoryData("10:20:0,1,2:3,4,5", 60.0f, aim));
    EXPECT_EQ(aim, (Vector3{9, 9, 9}));
    EXPECT_EQ(receiver.MovePositonList(), before);
    EXPECT_EQ(receiver.GetMoveLastPoint(), landingBefore);
    EXPECT_EQ(log.Count("refused"), 2);
}
