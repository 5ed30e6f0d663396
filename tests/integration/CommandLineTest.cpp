// Both apps and the local server, started with command lines a newcomer might type: each fault
// is named in a line and ends the program with status 2 before anything is opened.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "HeadlessRun.h"

namespace {

// One row of a table: the arguments as typed, the exit status and a text to look for in the
// output. ExpectCases starts the given program once for each row. Both apps go through the shared
// table and then through one of their own, since an option can be valid in one app and refused by
// the other; the server has a single table.
struct CommandLineCase {
    const char* arguments;
    int status;
    // A line the program must print.
    const char* says;
};

// Each row is a fresh process, so no row depends on the one before. The checks don't stop the
// loop: a wrong row is reported with its command line and the rest still run.
void ExpectCases(const std::string& program, const std::vector<CommandLineCase>& cases) {
    for (const CommandLineCase& c : cases) {
        SCOPED_TRACE(program + " " + c.arguments);
        int status = 0;
        const std::string out = RunProgram(program, c.arguments, status);
        EXPECT_EQ(status, c.status) << out;
        // A search within the output, so a row may give just a part of the line, such as "not
        // 80x".
        EXPECT_NE(out.find(c.says), std::string::npos) << out;
    }
}

// The mistakes both apps answer alike.
const std::vector<CommandLineCase> kSharedCases = {
    {"--scene", 2, "--scene needs a value"},
    {"--mode", 2, "--mode needs a value"},
    {"--mode free --cpu", 2, "--cpu needs a value"},
    {"--mode free --cpu --length 2", 2, "--cpu needs a value"},
    {"--mode quick", 2, "--mode is free, board, tutorial or bonus, not quick"},
    {"--mode free --cpu 101", 2, "--cpu is a CPU id from 1 to 100"},
    {"--cpu 3", 2, "--cpu applies only to a free battle (--mode free), not to a scene run"},
    {"--mode board --length 2", 2, "--length applies only to a free battle (--mode free), not to a board stage"},
    {"--mode free --stage 3", 2, "--stage applies only to a board stage (--mode board), not to a free battle"},
    {"--mode bonus --step 2", 2, "--step applies only to the tutorial (--mode tutorial), not to the bonus stage"},
    {"--bogus", 2, "unknown option --bogus"},
    {"free", 2, "unexpected argument free"},
    {"--help", 0, "usage:"},
    {"--mode free --cpu 3 --help", 0, "usage:"},
    {"--mode free --cpu --help", 0, "usage:"},
    {"--scene NoSuchScene", 2, "no scene named NoSuchScene"},
};

}  // namespace

// Besides the shared mistakes, this covers options that exist but don't fit the chosen run. Their
// message says where the option does apply; --screenshot, for example, is referred to the windowed
// app. Online mode has its own set of options, so --stage, known to board mode, is an unknown
// option there.
TEST(CommandLine, TheHeadlessGameNamesEachFault) {
    ExpectCases(BADMINTON_HEADLESS_PATH, kSharedCases);
    ExpectCases(BADMINTON_HEADLESS_PATH,
                {
                    {"--data-dir /tmp --mode free", 2, "--data-dir applies only to a scene run (without --mode)"},
                    {"--mode tutorial --p1 cpu", 2, "--p1 applies only to a free battle (--mode free)"},
                    {"--rallies 3", 2, "--rallies applies only to a match run (--mode), not to a scene run"},
                    {"--scene Main --seed 4", 2, "--seed applies only to a match run (--mode)"},
                    {"--screenshot shot.png", 2, "--screenshot applies only to badminton (the window)"},
                    {"--frames ten", 2, "--frames needs a whole number, not ten"},
                    {"--mode free --frames 0", 2, "--frames needs at least 1"},
                    {"--mode online", 2, "--mode online needs --data-dir: each device keeps its own store"},
                    {"--mode online --data-dir /tmp/x --matches 0", 2, "--matches needs a whole number from 1 to 1000, not 0"},
                    {"--mode online --data-dir /tmp/x --room-port 70000", 2, "--room-port needs a port from 1 to 65535"},
                    {"--mode online --data-dir /tmp/x --stage 3", 2, "unknown option --stage for --mode online"},
                });
}

#ifdef BADMINTON_PATH
// Built only when the path of the windowed app is defined. Here online is not among the modes, and
// --seed and --p1 are referred to the headless app. --frames is accepted only together with
// --screenshot, so it is refused alone even with a valid number.
TEST(CommandLine, TheWindowedGameNamesEachFault) {
    ExpectCases(BADMINTON_PATH, kSharedCases);
    ExpectCases(BADMINTON_PATH,
                {
                    {"--mode online", 2, "--mode is free, board, tutorial or bonus, not online"},
                    {"--mode free --scene Launcher", 2, "--scene applies only to a start at a scene (without --mode)"},
                    {"--frames 3", 2, "--frames applies only with --screenshot"},
                    {"--seed 4", 2, "--seed applies only to badminton-headless"},
                    {"--mode free --p1 bot", 2, "--p1 applies only to badminton-headless"},
                    {"--screenshot", 2, "--screenshot needs a value"},
                    {"--width 0", 2, "--width needs a whole number from 1 to 100000, not 0"},
                    {"--height tall", 2, "--height needs a whole number from 1 to 100000, not tall"},
                });
}

// 100000 is the largest width and height the options accept, so the command line passes and the
// failure comes later, when the framebuffer is made. That is why the status is 1 and not the 2 of
// a mistyped command.
TEST(CommandLine, AScreenshotWithoutAFramebufferFails) {
    // The process id keeps test runs at the same time apart, so a file found at the end can only
    // come from this run.
    const std::string shot = std::filesystem::temp_directory_path() / ("no-framebuffer-" + std::to_string(getpid()) + ".png");
    int status = 0;
    const std::string out = RunProgram(BADMINTON_PATH, "--screenshot " + shot + " --width 100000 --height 100000", status);
    EXPECT_EQ(status, 1) << out;
    EXPECT_NE(out.find("no off-screen framebuffer of 100000 x 100000"), std::string::npos) << out;
    // A failed screenshot must not leave an empty or partial picture behind.
    EXPECT_FALSE(std::filesystem::exists(shot));
}
#endif

// Starts each app with a data folder that doesn't exist yet and a misspelt scene name. The name
// has to be checked before the store is opened, or a typing mistake would already create files.
TEST(CommandLine, AMistypedSceneTouchesNoSavedData) {
    // Only the path is made up here; the test must not create the folder, because its absence is
    // what is checked.
    const auto dir = std::filesystem::temp_directory_path() / ("unknown-scene-" + std::to_string(getpid()));
    std::vector<std::string> programs = {BADMINTON_HEADLESS_PATH};
#ifdef BADMINTON_PATH
    // The headless app is always tested, the windowed one only where it was built.
    programs.push_back(BADMINTON_PATH);
#endif
    for (const std::string& program : programs) {
        SCOPED_TRACE(program);
        int status = 0;
        // The folder is given ahead of the scene, so a program that opened the store while reading
        // its options in order would be caught.
        const std::string out = RunProgram(program, "--data-dir " + dir.string() + " --scene Mian", status);
        EXPECT_EQ(status, 2) << out;
        EXPECT_NE(out.find("no scene named Mian"), std::string::npos) << out;
        // Both programs share the folder, so one left behind by the first would fail the second
        // one's check too.
        EXPECT_FALSE(std::filesystem::exists(dir)) << "the store was opened for a scene that does not exist";
    }
}

// Port 0 lies inside the server's range, unlike the game's --room-port, which starts at 1. The
// whole text must be a number: 80x is refused and not read as 80.
TEST(CommandLine, TheLocalServerTakesOnlyAValidPort) {
    // An option followed by another option counts as having no value, so "--db --room-port 0" is
    // refused and does not use "--room-port" as a file name. --help is the exception: after --db
    // it still prints the usage and ends with 0. A second bare argument is refused whether the
    // port came bare or through --port.
    ExpectCases(TESTSERVER_PATH, {
                                     {"abc", 2, "the port is a whole number from 0 to 65535, not abc"},
                                     {"99999", 2, "the port is a whole number from 0 to 65535, not 99999"},
                                     {"-1", 2, "the port is a whole number from 0 to 65535, not -1"},
                                     {"80x", 2, "not 80x"},
                                     {"18080 18081", 2, "unexpected argument 18081"},
                                     {"--help", 0, "usage: testserver"},
                                     {"--db --room-port 0", 2, "--db needs a value"},
                                     {"--port --room-port", 2, "--port needs a value"},
                                     {"--content", 2, "--content needs a value"},
                                     {"--room-port 70000", 2, "the room port is a whole number from 0 to 65535, not 70000"},
                                     {"--ad-port x", 2, "the ad port is a whole number from 0 to 65535, not x"},
                                     {"--port 1 2", 2, "unexpected argument 2"},
                                     {"--verbose", 2, "unknown option --verbose"},
                                     {"--db --help", 0, "usage: testserver"},
                                 });
}
