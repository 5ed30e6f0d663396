/*
 * Runs the headless game as a child process, once per mode or stage, and checks what it printed.
 * The tests read whole output lines by their prefix and pull the numbers out with sscanf. Each run
 * has a fixed seed, so expectations such as a won mission or a passed target hold for that seed's
 * rallies and may need a new seed when play changes. The exit status is asserted before any
 * parsing, and the log on standard error is left out so that it cannot mix with the parsed lines.
 */
#include <gtest/gtest.h>

#include "HeadlessRun.h"

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Searching backwards from position 0 can only match at the line's start, so this is a prefix test
// that does not scan the rest. Matches keep their printed order and come without the newline.
std::vector<std::string> LinesStartingWith(const std::string& out, const std::string& start) {
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(start, 0) == 0) lines.push_back(line);
    return lines;
}

}  // namespace

TEST(HeadlessModesTest, BoardStagePlaysToItsEndAndJudgesTheMission) {
    int status = 0;
    // Stage 2 is a time-limit mission the bot wins inside its limit.
    const std::string out = RunHeadless("--mode board --stage 2 --seed 1", status, false);
    ASSERT_EQ(status, 0) << out;
    EXPECT_EQ(out.rfind("match board stage=2 ", 0), 0u) << out;
    const auto mission = LinesStartingWith(out, "mission stage=");
    ASSERT_EQ(mission.size(), 1u) << out;
    int stage = 0, type = 0, cleared = 0, playTime = 0, level = 0, exp = 0;
    // sscanf returns how many fields it filled, so 6 means that all of them were printed, in this
    // order.
    ASSERT_EQ(std::sscanf(mission[0].c_str(), "mission stage=%d type=%d cleared=%d play_time=%d level=%d exp=%d", &stage,
                          &type, &cleared, &playTime, &level, &exp),
              6)
        << mission[0];
    EXPECT_EQ(type, 1);  // time limit
    EXPECT_EQ(cleared, 1);
    EXPECT_GT(exp, 0) << "a cleared stage adds its experience";
    EXPECT_FALSE(LinesStartingWith(out, "mission rest_time=").empty()) << out;
}

TEST(HeadlessModesTest, BoardStagesPlayTheirCourtGimmick) {
    struct Case {
        int stage;
        int kind;
    };
    // Stage 108 sets target bonuses, stage 105 changes the shuttle's speed.
    for (const Case c : {Case{108, 1}, Case{105, 2}}) {
        SCOPED_TRACE(c.stage);
        int status = 0;
        const std::string out = RunHeadless("--mode board --stage " + std::to_string(c.stage) + " --seed 1", status, false);
        ASSERT_EQ(status, 0) << out;
        const auto start = LinesStartingWith(out, "gimmick start ");
        ASSERT_EQ(start.size(), 1u) << out;
        int kind = 0, live = 0;
        float x[2], y[2], z[2];
        // Eight fields: kind, live and two x, y, z triples. With fewer than two targets printed
        // the count falls short and the test stops before reading unset positions.
        ASSERT_EQ(std::sscanf(start[0].c_str(), "gimmick start kind=%d live=%d at=(%f,%f,%f) at=(%f,%f,%f)", &kind, &live,
                              &x[0], &y[0], &z[0], &x[1], &y[1], &z[1]),
                  8)
            << start[0];
        EXPECT_EQ(kind, c.kind);
        EXPECT_EQ(live, 2);
        for (int i = 0; i < 2; ++i) {
            // Drawn within 1.5 m of the centre; the nudge away from the other target adds up to 1 m.
            EXPECT_LE(std::abs(x[i]), 2.5f);
            EXPECT_GE(y[i], 1.6f);
            EXPECT_LE(y[i], 2.5f);
            EXPECT_EQ(z[i], 0.0f) << "targets float in the net's plane";
        }
        EXPECT_GT(std::abs(x[0] - x[1]), 1.0f) << "the second target keeps its distance";

        // Every rally's bonus is the stock its passed targets brought.
        std::istringstream lines(out);
        // The stock line carries a running total, so each one replaces the value instead of adding
        // to it. After stock=1 and stock=3, a bonus line of p1=3 p2=0 passes, because the sum is
        // compared with the last stock printed before it.
        int stock = 0, hits = 0, bonuses = 0;
        for (std::string line; std::getline(lines, line);) {
            int value = 0, p1 = 0, p2 = 0;
            if (std::sscanf(line.c_str(), "gimmick hit stock=%d", &value) == 1) {
                stock = value;
                ++hits;
            } else if (line.rfind("gimmick hit speed=", 0) == 0) {
                // Speed targets print this form without a stock, so they count as hits while the
                // stock stays as it was.
                ++hits;
            } else if (std::sscanf(line.c_str(), "gimmick bonus p1=%d p2=%d", &p1, &p2) == 2) {
                EXPECT_EQ(p1 + p2, stock) << line;
                EXPECT_TRUE(p1 == 0 || p2 == 0) << "only the rally's winner takes the stock";
                ++bonuses;
            }
        }
        EXPECT_GT(hits, 1) << "this seed's rallies pass targets, and hit ones are replaced\n" << out;
        if (c.kind == 1) {
            EXPECT_GT(bonuses, 0) << out;
        } else {
            EXPECT_EQ(bonuses, 0) << "speed targets bring no points";
        }
    }
}

TEST(HeadlessModesTest, BonusStageEndsAtTheFirstRallyEndAfterFortySecondsAndPaysTenPerPoint) {
    int status = 0;
    const std::string out = RunHeadless("--mode bonus --seed 1", status, false);
    ASSERT_EQ(status, 0) << out;
    const auto rallies = LinesStartingWith(out, "bonus rally_end play_time=");
    ASSERT_FALSE(rallies.empty()) << out;
    // Every rally end but the last must come before 40 seconds, and the last at or after it. Ends
    // at 12, 31 and 44 pass: the rally under way at 40 is played out, and no other follows it.
    for (std::size_t i = 0; i < rallies.size(); ++i) {
        float at = 0.0f;
        ASSERT_EQ(std::sscanf(rallies[i].c_str(), "bonus rally_end play_time=%f", &at), 1);
        if (i + 1 < rallies.size())
            EXPECT_LT(at, 40.0f) << rallies[i];
        else
            EXPECT_GE(at, 40.0f) << rallies[i];
    }
    const auto end = LinesStartingWith(out, "bonus end ");
    ASSERT_EQ(end.size(), 1u) << out;
    int score = 0, paid = 0, diamonds = 0;
    float playTime = 0.0f;
    ASSERT_EQ(std::sscanf(end[0].c_str(), "bonus end score=%d play_time=%f paid=%d diamonds=%d", &score, &playTime,
                          &paid, &diamonds),
              4)
        << end[0];
    EXPECT_GT(score, 0) << "this seed's rallies pass a target";
    // A score of 7 must pay 70, and the diamond balance printed must then be 70 as well, so the
    // run begins with none.
    EXPECT_EQ(paid, 10 * score);
    EXPECT_EQ(diamonds, paid);
}

TEST(HeadlessModesTest, TutorialBotClearsAllFiveSteps) {
    int status = 0;
    const std::string out = RunHeadless("--mode tutorial --seed 3", status, false);
    ASSERT_EQ(status, 0) << out;
    // The repetitions each step asks for, indexed by step - 1. Step 1 must therefore print
    // "clear=3/3" and step 5 "clear=5/5".
    const int maxCounts[] = {3, 2, 2, 3, 5};
    for (int step = 1; step <= 5; ++step) {
        const std::string cleared = "tutorial step=" + std::to_string(step) + " clear=" +
                                    std::to_string(maxCounts[step - 1]) + "/" + std::to_string(maxCounts[step - 1]);
        EXPECT_FALSE(LinesStartingWith(out, cleared).empty()) << cleared << "\n" << out;
    }
    // The newlines at both ends pin the whole line, so extra fields or a longer number would fail.
    EXPECT_NE(out.find("\ntutorial end finished=1 status=100 diamonds=1000\n"), std::string::npos) << out;
}

TEST(HeadlessModesTest, TutorialCanStartAtALaterStep) {
    int status = 0;
    const std::string out = RunHeadless("--mode tutorial --step 5 --seed 3", status, false);
    ASSERT_EQ(status, 0) << out;
    EXPECT_EQ(out.rfind("match tutorial step=5 ", 0), 0u) << out;
    // The space after the 1 ends the number. Starting at step 5 must not play or report the first
    // step.
    EXPECT_TRUE(LinesStartingWith(out, "tutorial step=1 ").empty()) << out;
    // Only the finished flag is pinned here; status and diamonds are left open for a run that
    // skips steps.
    EXPECT_NE(out.find("\ntutorial end finished=1 "), std::string::npos) << out;
}
