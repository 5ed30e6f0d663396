// The trajectory check tool over a rally log.
#include <gtest/gtest.h>

#include <string>

#include "online/match/TrajectoryCheckManager.h"
#include "support/GameTestFixture.h"

namespace {

// Underscores split a rally into fields. The first two are score lists paired by position, so
// 21,15,3 with 18,21,5 gives the rows 21 - 18, 15 - 21 and 3 - 5. The path comes next, then the
// values behind the read-outs: 2 shows as Wifi, 0.25 as the lag and -0.5 as the height shift.
constexpr const char* kRally1 = "21,15,3_18,21,5_12:25:0.5,1.2,-4:-0.3,0,4_2_0.25_-0.5_1_0.1,0,2_0_1";
// Ends at its fourth field. The 5 there yields an empty connection text, which differs from the
// NoData text used for absent fields.
constexpr const char* kRally2 = "1,0,0_0,0,0_12:25:0.5,1.2,-4:-0.3,0,4_5";
// The fourth field is 0 here and still has a text of its own, so zero counts as a value and not as
// absent.
constexpr const char* kRally3 = "2,0,0_0,0,0_12:25:0.5,1.2,-4:-0.3,0,4_0_0.1_0.2";

class TrajectoryCheckManagerTest : public GameTestFixture {
protected:
    // Acts like a user pasting a log with the tool switched on. Both inputs must be set before
    // SettingsChanged, because that call is what reads them.
    void Paste(const std::string& text) {
        tool.dataCheck = true;
        tool.dataLog = text;
        tool.SettingsChanged();
    }
    TrajectoryCheckManager tool;
};

TEST_F(TrajectoryCheckManagerTest, ARallyShowsItsScoresPathAndReadOuts) {
    Paste(kRally1);
    EXPECT_EQ(tool.scoreText, "21 - 18\n15 - 21\n3 - 5\n");
    EXPECT_EQ(tool.netCheckText, "Wifi");
    EXPECT_EQ(tool.shuttleFallTime, "0.25秒のラグ\n(ラリー中の最大)");
    EXPECT_EQ(tool.shuttleWarpPosY, "-0.5上に移動\n(ラリー中の最大)");
    EXPECT_EQ(tool.hitType, "打てなかった");
    // ASSERT rather than EXPECT, since the next lines dereference the position.
    ASSERT_TRUE(tool.shuttleFallPos);
    EXPECT_FLOAT_EQ(tool.shuttleFallPos->y, 0.02f);
    // Drawn unmirrored: the marker sits where the solver's own path lands.
    EXPECT_FLOAT_EQ(tool.shuttleFallPos->x, tool.trajectory.GetMoveLastPos().x);
    EXPECT_FLOAT_EQ(tool.shuttleFallPos->z, tool.trajectory.GetMoveLastPos().z);
    // The first triple of the logged path ends in -4, so a negative z at the start shows that the
    // sign was not turned over.
    EXPECT_LT(tool.trajectory.MovePositonList()[0].z, 0.0f);
    EXPECT_TRUE(tool.lastError.empty());
}

TEST_F(TrajectoryCheckManagerTest, OlderRalliesShowNoDataForTheirMissingFields) {
    Paste(kRally2);
    EXPECT_EQ(tool.netCheckText, "");
    EXPECT_EQ(tool.shuttleFallTime, TrajectoryCheckManager::NoData);
    EXPECT_EQ(tool.shuttleWarpPosY, TrajectoryCheckManager::NoData);
    EXPECT_EQ(tool.hitType, TrajectoryCheckManager::NoData);
    Paste(kRally3);
    EXPECT_EQ(tool.netCheckText, "繋がっていない");
    EXPECT_EQ(tool.hitType, TrajectoryCheckManager::NoData);  // six fields: no hit field
}

TEST_F(TrajectoryCheckManagerTest, SteppingWrapsAroundAndANewLogStartsAtItsFirstRally) {
    // A tilde joins rallies into one log, giving indexes 0, 1 and 2 here.
    const std::string log = std::string(kRally1) + "~" + kRally2 + "~" + kRally3;
    Paste(log);
    // The flag works like a button: the test sets it, and SettingsChanged takes the step and
    // clears it again. Two steps lead from 0 to 2, and a third wraps to 0.
    tool.nextData = true;
    tool.SettingsChanged();
    tool.nextData = true;
    tool.SettingsChanged();
    EXPECT_EQ(tool.checkNum, 2);
    tool.nextData = true;
    tool.SettingsChanged();
    EXPECT_EQ(tool.checkNum, 0);
    EXPECT_FALSE(tool.nextData);
    // Stepping back from 0 wraps to the last index, 2, whose scores are those of kRally3.
    tool.backData = true;
    tool.SettingsChanged();
    EXPECT_EQ(tool.checkNum, 2);
    EXPECT_EQ(tool.scoreText, "2 - 0\n0 - 0\n0 - 0\n");
    // The index stands at 2 when this different log arrives, so 0 proves a reset. The empty
    // connection text belongs to kRally2, now the first rally.
    Paste(std::string(kRally2) + "~" + kRally1);
    EXPECT_EQ(tool.checkNum, 0);
    EXPECT_EQ(tool.netCheckText, "");
    Paste("");
    EXPECT_TRUE(tool.oldData.empty());
}

TEST_F(TrajectoryCheckManagerTest, AFieldThatDoesNotReadStopsWithAnError) {
    // A readable rally goes first so that there is an earlier connection text for the failing one
    // to leave in place.
    Paste(kRally1);
    Paste("1,2_3_12:25:0.5,1.2,-4:-0.3,0,4_2");  // second score list shorter than the first
    EXPECT_FALSE(tool.lastError.empty());
    EXPECT_EQ(tool.netCheckText, "Wifi");  // left as it was
    EXPECT_TRUE(log.ContainsError("TrajectoryCheckManager"));
    // The scores are shown before the path is read, so an unreadable path still leaves 1 - 1 on
    // display beside the error.
    Paste("1_1_not a path_2");
    EXPECT_FALSE(tool.lastError.empty());
    EXPECT_EQ(tool.scoreText, "1 - 1\n");
}

TEST_F(TrajectoryCheckManagerTest, NothingHappensWhileSwitchedOff) {
    // Sets the log directly, because Paste would also switch the tool on.
    tool.dataLog = kRally1;
    tool.SettingsChanged();
    EXPECT_TRUE(tool.scoreText.empty());
}

}  // namespace
