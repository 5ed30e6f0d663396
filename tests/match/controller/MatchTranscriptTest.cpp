/*
 * Checks the options of a match run, the exact text of the transcript's lines, and a transcript
 * written during a match. The option and line tests call static functions and need no scene. The
 * last test runs the controller on the recorder: it places the shuttle, sets the landing flag and
 * steps a frame, in which the transcript component notices the change and writes its line.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/controller/GameControllerTestStand.h"
#include "match/controller/MatchRunOptions.h"
#include "match/controller/MatchTranscript.h"
#include "match/shuttle/ShuttleTrajectoryPrediction.h"
#include "platform/Transform.h"

TEST(MatchRunOptionsTest, ParsesTheMatchOptionsAndLeavesTheRest) {
    MatchRunOptions options;
    std::vector<std::string_view> rest;
    std::string error;
    ASSERT_TRUE(MatchRunOptions::Parse({"--mode", "free", "--cpu", "12", "--data-dir", "/tmp/x", "--length", "12",
                                        "--seed", "18446744073709551615", "--p1", "cpu", "--rallies", "3"},
                                       options, rest, error))
        << error;
    EXPECT_EQ(options.cpu, 12);
    // The option counts rows from one and the table from zero, so 12 becomes 11. The length works
    // the same way.
    EXPECT_EQ(options.CpuNumber(), 11);
    EXPECT_EQ(options.length, 12);
    EXPECT_EQ(options.LengthNumber(), 11);
    // This is 2^64 - 1, the largest unsigned 64-bit value, which a parser going through a signed
    // type would refuse or change.
    EXPECT_EQ(options.seed, 18446744073709551615ull);
    EXPECT_EQ(options.p1, MatchRunOptions::Player1::Cpu);
    EXPECT_EQ(options.rallies, 3);
    // An option the parser doesn't know is passed on together with its value and in its original
    // order, for another parser to read.
    EXPECT_EQ(rest, (std::vector<std::string_view>{"--data-dir", "/tmp/x"}));
    EXPECT_EQ(options.Player1CpuId(), 12) << "side 1 takes the opponent's row unless told";
    EXPECT_EQ(options.p1Skill, 5);

    // The same options object is used again, so each check looks only at what the latest call
    // passed.
    ASSERT_TRUE(MatchRunOptions::Parse({"--p1-cpu", "40", "--p1-skill", "0"}, options, rest, error)) << error;
    EXPECT_EQ(options.Player1CpuId(), 40);
    EXPECT_EQ(options.p1Skill, 0);
    // 0 and 10 are the ends of the accepted range; the refusal test below takes -1 and 11.
    ASSERT_TRUE(MatchRunOptions::Parse({"--p1-skill", "10"}, options, rest, error)) << error;
    EXPECT_EQ(options.p1Skill, 10);
}

TEST(MatchRunOptionsTest, ParsesTheModesAndTheirStageOrStep) {
    MatchRunOptions options;
    std::vector<std::string_view> rest;
    std::string error;
    ASSERT_TRUE(MatchRunOptions::Parse({"--mode", "board", "--stage", "3"}, options, rest, error)) << error;
    EXPECT_EQ(options.mode, "board");
    EXPECT_EQ(options.stage, 3);
    ASSERT_TRUE(MatchRunOptions::Parse({"--mode", "tutorial", "--step", "5"}, options, rest, error)) << error;
    EXPECT_EQ(options.mode, "tutorial");
    EXPECT_EQ(options.step, 5);
    ASSERT_TRUE(MatchRunOptions::Parse({"--mode", "bonus"}, options, rest, error)) << error;
    EXPECT_EQ(options.mode, "bonus");
}

TEST(MatchRunOptionsTest, RefusesBadValuesWithAReason) {
    // Many of these lie one step outside a range: 0 and 101 for a CPU, 13 for the length, 6 for
    // the step. "3x" has text after a number, and the lone "--cpu" has no value.
    const std::vector<std::vector<std::string_view>> cases = {
        {"--mode", "online"}, {"--cpu", "0"},     {"--cpu", "101"},  {"--cpu", "3x"},   {"--length", "13"},
        {"--seed", "-1"},    {"--p1", "human"},  {"--rallies", "0"}, {"--frames", "0"}, {"--cpu"},
        {"--stage", "0"},    {"--step", "0"},    {"--step", "6"},   {"--p1-cpu", "0"}, {"--p1-cpu", "101"},
        {"--p1-skill", "-1"}, {"--p1-skill", "11"}, {"--p1-skill", "high"},
    };
    for (const auto& args : cases) {
        // Fresh objects for each case, so that a message left by an earlier one can't satisfy the
        // check for a reason.
        MatchRunOptions options;
        std::vector<std::string_view> rest;
        std::string error;
        EXPECT_FALSE(MatchRunOptions::Parse(args, options, rest, error)) << args.front();
        EXPECT_FALSE(error.empty()) << args.front();
    }
}

TEST(MatchTranscriptLines, ServeHitAndLandingLines) {
    EXPECT_EQ(MatchTranscript::ServeLine(3, false, true, {-1.307f, 1.0f, 4.0f}),
              "serve 3 server=p2 court=right at=(-1.307,1.000,4.000)");
    // "2.5" is not a decimal number: it is rally 2, hit 5.
    EXPECT_EQ(MatchTranscript::HitLine(2, 5, true, 11.25f, 32.5f, 64, 9),
              "hit 2.5 by=p1 power=11.250 angle=32.500 landing=64 iterations=9");
    EXPECT_EQ(MatchTranscript::LandingLine(1, {0.5f, 0.0f, -3.25f}, true, false),
              "landing 1 at=(0.500,0.000,-3.250) net=yes point=p2");
}

TEST(MatchTranscriptLines, GameLine) { EXPECT_EQ(MatchTranscript::GameLine(2, 21, 17), "game 2 p1=21 p2=17"); }

TEST_F(GameControllerTest, TranscriptFollowsServesHitsAndLandingsForAFixedNumberOfRallies) {
    GameController& game = StartMatch(GameController::BattleType::FreeBattle);
    ShuttleTrajectoryPrediction solver{ShuttleTrajectorySettings::MatchScene()};
    // Solved once by hand, because no real racket does it here. The hit line below takes its power
    // 10 and angle 30 from this result.
    solver.MathTrajectory(10.0f, 30.0f, {0.0f, 1.0f, -4.0f}, {0.0f, 0.0f, 4.0f}, 3.0f);
    std::vector<std::string> lines;
    auto* transcript = game.GetGameObject().AddComponent<MatchTranscript>();
    transcript->gameController = &game;
    transcript->solver = &solver;
    transcript->rallyLimit = 2;
    // The lambda holds a reference to lines, so the vector has to stay alive for as long as the
    // transcript can write.
    transcript->write = [&lines](const std::string& line) { lines.push_back(line); };

    SecondsUntilServe();
    // One more frame gives the transcript the chance to see the serve that has just become
    // playable.
    Step();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("serve 1 server=p1 court=right", 0), 0u) << lines[0];

    game.AreaCheck();  // as the racket does before it hits
    game.HitAction(true);
    Step();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].rfind("hit 1.1 by=p1 power=10.000 angle=30.000", 0), 0u) << lines[1];

    // Into the receiver's service box, diagonal to the server's right court.
    game.GetShuttle()->SetPosition({-1.0f, 0.0f, 3.0f});
    pieces.landed = true;
    Step();
    // The flag is a state and not a single event, so it is cleared after one frame; left on, it
    // would also report a landing in the next rally.
    pieces.landed = false;
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2], "landing 1 at=(-1.000,0.000,3.000) net=no point=p1");
    EXPECT_FALSE(transcript->Finished());

    // The winner of the rally serves the next one.
    SecondsUntilServe();
    Step();
    ASSERT_EQ(lines.size(), 4u) << lines.back();
    EXPECT_EQ(lines[3].rfind("serve 2 server=p1", 0), 0u) << lines[3];

    // The shuttle comes down at negative z, player 1's own side, so this point goes to player 2.
    game.GetShuttle()->SetPosition({0.0f, 0.0f, -1.0f});
    pieces.landed = true;
    Step();
    EXPECT_TRUE(transcript->Finished());
    EXPECT_EQ(transcript->Rallies(), 2);
    EXPECT_EQ(lines.back(), "landing 2 at=(0.000,0.000,-1.000) net=no point=p2");
    // The transcript has stopped; the match itself goes on to the next serve.
    StepSeconds(5.0);
    // The limit of two rallies ends only the writing: the controller has reached turn 3 while the
    // last line is unchanged.
    EXPECT_EQ(game.nowTurn, 3);
    EXPECT_EQ(lines.back(), "landing 2 at=(0.000,0.000,-1.000) net=no point=p2");
}
