// badminton-headless --trajectory-check: the trajectory check tool over a rally log file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "HeadlessRun.h"

namespace {

class TrajectoryCheckCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's own name is part of the file name, so the two tests do not write to or remove
        // each other's log when they run at the same time.
        path = std::filesystem::temp_directory_path() /
               ("trajectory-check-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt");
    }
    void TearDown() override { std::filesystem::remove(path); }
    // Binary mode keeps "\n" as one byte on each platform. The stream is a temporary, so it is
    // flushed and closed before the tool opens the file.
    void Write(const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

    std::filesystem::path path;
};

TEST_F(TrajectoryCheckCommandTest, EveryRallyOfTheLogIsShown) {
    // "~" parts the rallies. The two score lists are paired by position: 21,15,3 and 18,21,5 come
    // out as 21 - 18, 15 - 21 and 3 - 5.
    Write("21,15,3_18,21,5_12:25:0.5,1.2,-4:-0.3,0,4_2_0.25_-0.5_1_0.1,0,2_0_1~"
          "1,0,0_0,0,0_12:25:0.5,1.2,-4:-0.3,0,4_5\n");
    // Starting at -1 keeps a run that set no status from passing as 0.
    int status = -1;
    const std::string out = RunHeadless("--trajectory-check " + path.string(), status, false);
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("rally 1 / 2\n21 - 18\n15 - 21\n3 - 5\n"), std::string::npos) << out;
    EXPECT_NE(out.find("network: Wifi"), std::string::npos) << out;
    EXPECT_NE(out.find("hit: 打てなかった"), std::string::npos) << out;
    EXPECT_NE(out.find("rally 2 / 2\n1 - 0\n"), std::string::npos) << out;
    EXPECT_NE(out.find("fall lag: データなし"), std::string::npos) << out;
}

TEST_F(TrajectoryCheckCommandTest, AnUnreadableRallyOrFileFails) {
    Write("1,2_3_12:25:0.5,1.2,-4:-0.3,0,4_2");
    int status = -1;
    const std::string out = RunHeadless("--trajectory-check " + path.string(), status, false);
    EXPECT_EQ(status, 1) << out;
    EXPECT_NE(out.find("error: "), std::string::npos) << out;
    // Exit code 2 stands for a path with no file, apart from 1 for a file whose rally cannot be
    // read.
    RunHeadless("--trajectory-check " + path.string() + ".missing", status, false);
    EXPECT_EQ(status, 2);
}

}  // namespace
