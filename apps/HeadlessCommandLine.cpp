/*
 * Reads the command line of the windowless app for scene runs and match runs. Both share one rule
 * table, but a match run returns as soon as its options are checked, while a scene run goes on to
 * fill in the data folder, server, scene, visit and frame count. The account words have no rule
 * here and would be refused as unexpected arguments, so AccountCommand has to claim such a line
 * first.
 */
#include "HeadlessCommandLine.h"

#include "AccountCommand.h"
#include "HeadlessOnline.h"

#include <cstdio>
#include <string_view>
#include <vector>

#include "CommandLine.h"

namespace {

constexpr std::string_view Free = "a free battle (--mode free)";
constexpr std::string_view Match = "a match run (--mode)";
constexpr std::string_view Scene = "a scene run (without --mode)";
constexpr std::string_view Window = "badminton (the window)";

// Same layout as the window app's table, with different runs for some options: --data-dir is for
// scene runs only here. --frames is the one option marked for the match parser that also fits a
// scene run, so it has two readers: MatchRunOptions with --mode, and the end of
// ParseHeadlessOptions without it.
constexpr OptionRule Rules[] = {
    // A match run keeps its own store in memory: the player's saved data is never its to touch.
    {"--data-dir", true, SceneRun, Scene},
    {"--scene", true, SceneRun, Scene},
    {"--api", true, SceneRun, Scene},
    {"--frames", true, AnyRun, "any run", true},
    {"--visit", true, SceneRun, Scene},
    {"--mode", true, AnyMatch, Match, true},
    {"--cpu", true, FreeRun, Free, true},
    {"--length", true, FreeRun, Free, true},
    {"--p1", true, FreeRun, Free, true},
    {"--p1-cpu", true, FreeRun, Free, true},
    {"--p1-skill", true, AnyMatch, Match, true},
    {"--stage", true, BoardRun, "a board stage (--mode board)", true},
    {"--step", true, TutorialRun, "the tutorial (--mode tutorial)", true},
    {"--seed", true, AnyMatch, Match, true},
    {"--rallies", true, AnyMatch, Match, true},
    // The window's own options, known here so the refusal says where they belong.
    {"--screenshot", true, 0, Window},
    {"--width", true, 0, Window},
    {"--height", true, 0, Window},
};

int Refuse(const std::string& error) { return RefuseCommandLine("badminton-headless", error); }

}  // namespace

// The online and account runs print their own parts of the usage, so a change to their options
// belongs in those classes.
void PrintHeadlessUsage() {
    std::puts("usage: badminton-headless [--data-dir DIR] [--api URL] [--scene NAME] [--frames N] [--visit SCRIPT]");
    std::puts("  --data-dir DIR the player's data (default $BADMINTON_DATA_DIR, else the user data folder)");
    std::puts("  --scene NAME   scene to load first (default ATT: consent step, Main: sign in with the API server, then Title)");
    std::puts("  --api URL      the API server to sign in with (default: the configured one)");
    std::puts("  --frames N     frames to run at 1/60 s each (default 60)");
    std::puts("  --visit SCRIPT then a visit through the pointer: \"tap NAME; wait SECONDS; show; ...\"; show");
    std::puts("                 prints the shown labels, controls and pictures, a refused tap says why");
    std::puts("or:    badminton-headless --mode free --cpu N --length L --seed S --p1 bot|cpu [--p1-cpu M]");
    std::puts("                          [--p1-skill K] [--rallies R] [--frames N]");
    std::puts("  plays a free battle against CPU N (id 1 to 100) at match length L (1 to 12) and prints");
    std::puts("  a line per serve, hit and landing, then each game's score, the winner, the payout and the");
    std::puts("  history report; side 1 is the swipe bot of skill K (bot; 0 to 10, default 5) or the CPU logic");
    std::puts("  with CPU M's status (cpu; M defaults to N); plays to the result, or stops after R rallies or");
    std::puts("  N frames (default four hours of play); the player's saved data is not touched");
    std::puts("or:    badminton-headless --mode board --stage N | --mode tutorial [--step K] | --mode bonus");
    std::puts("                          [--seed S] [--p1-skill K] [--rallies R] [--frames N]");
    std::puts("  plays battle board stage N, the tutorial from step K (1 to 5) or the bonus stage with the");
    std::puts("  swipe driver on side 1, with mission, tutorial step and bonus score lines and the mode's end");
    std::puts("every match run ends with a line saying in words how it went");
    std::puts("or:    badminton-headless --trajectory-check FILE");
    std::puts("  steps through the rallies of an online rally log and prints each one's scores, where its");
    std::puts("  last shot lands, the network kind, the largest fall lag and warp and whether a hit was refused");
    HeadlessOnlineOptions::PrintUsage();
    AccountCommand::PrintUsage(stdout);
}

int ParseHeadlessOptions(int argc, char** argv, HeadlessOptions& out) {
    CommandLine line;
    std::string error;
    if (!ReadCommandLine(argc, argv, Rules, line, error)) return Refuse(error);
    if (line.help) {
        PrintHeadlessUsage();
        return -1;
    }
    out.match = line.Has("--mode");
    // The match parser runs only with --mode. A lone "--cpu 5" therefore goes straight to the
    // check below and is refused as "--cpu applies only to a free battle (--mode free), not to a
    // scene run (without --mode)".
    if (out.match) {
        std::vector<std::string_view> rest;
        // Goes ahead of CheckOptionsApply so that an unknown mode gets its own message.
        if (!MatchRunOptions::Parse(line.MatchArguments(Rules), out.matchOptions, rest, error)) return Refuse(error);
    }
    if (!CheckOptionsApply(line, Rules, error)) return Refuse(error);
    // Nothing is lost by leaving here: --data-dir, --api, --scene and --visit were already refused
    // for a match, and its --frames went to the match parser.
    if (out.match) return 0;
    out.dataDir = line.Value("--data-dir");
    out.api = line.Value("--api");
    // Assigned only when given, so the scene already in out stays as the default; the other texts
    // become empty when left out.
    if (line.Has("--scene")) out.scene = line.Value("--scene");
    out.visit = line.Value("--visit");
    // Zero is accepted, and the only upper limit is what a long long can hold. The number is
    // written straight into out, so it counts only if the parse succeeds.
    if (line.Has("--frames") && !ParseCount(line.Value("--frames"), out.frames))
        return Refuse("--frames needs a whole number, not " + std::string(line.Value("--frames")));
    return 0;
}
