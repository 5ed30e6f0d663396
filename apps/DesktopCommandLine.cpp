/*
 * Reads the window app's command line into DesktopOptions. The rule table drives the shared reader
 * and the check of which options fit the run, while the values of match options are left to
 * MatchRunOptions. The first fault found is printed and ends the parse with status 2, possibly
 * with some fields already filled in, so the options count only when 0 is returned.
 */
#include "DesktopCommandLine.h"

#include <cstdio>
#include <string_view>
#include <vector>

#include "CommandLine.h"

namespace {

constexpr std::string_view Free = "a free battle (--mode free)";
constexpr std::string_view Headless = "badminton-headless";

// Each row gives the name, whether a value follows, the runs it fits and the words for the
// refusal, then optionally whether the match parser gets it and which option it needs. A row with
// 0 runs is always refused: "--seed 4 --mode free" ends in "--seed applies only to
// badminton-headless". An option missing from the table is reported as unknown instead.
constexpr OptionRule Rules[] = {
    {"--data-dir", true, AnyRun, "any run"},
    {"--scene", true, SceneRun, "a start at a scene (without --mode)"},
    {"--mode", true, AnyMatch, "a match", true},
    {"--cpu", true, FreeRun, Free, true},
    {"--length", true, FreeRun, Free, true},
    {"--stage", true, BoardRun, "a board stage (--mode board)", true},
    {"--step", true, TutorialRun, "the tutorial (--mode tutorial)", true},
    {"--screenshot", true, AnyRun, "any run"},
    {"--frames", true, AnyRun, "any run", false, "--screenshot"},
    {"--banner", false, AnyRun, "any run"},
    {"--layout", true, AnyRun, "any run", false, "--screenshot"},
    {"--width", true, AnyRun, "any run"},
    {"--height", true, AnyRun, "any run"},
    // The scripted runs' own options, known here so the refusal says where they belong.
    {"--seed", true, 0, Headless},
    {"--p1", true, 0, Headless},
    {"--rallies", true, 0, Headless},
};

// The largest screen side asked for; whether it can be drawn is the framebuffer's to say.
constexpr long long MaxScreenSide = 100000;

int Refuse(const std::string& error) { return RefuseCommandLine("badminton", error); }

}  // namespace

void PrintDesktopUsage() {
    std::puts("usage: badminton [--data-dir DIR] [--scene NAME]");
    std::puts("                 [--mode free --cpu N --length L | --mode board --stage N | --mode tutorial [--step K] | --mode bonus]");
    std::puts("                 [--screenshot FILE [--frames N] [--layout FILE]] [--banner] [--width W --height H]");
    std::puts("  --data-dir DIR     where the player's data is kept (default $BADMINTON_DATA_DIR, else the user data folder)");
    std::puts("  --scene NAME       scene to load first (default ATT: consent step, Main: sign in, then the title)");
    std::puts("  --mode free        play a free battle against CPU N (id 1 to 100) at match length L (1 to 12)");
    std::puts("  --mode board       play battle-board stage N (1 to 200)");
    std::puts("  --mode tutorial    play the tutorial from step K (1 to 5)");
    std::puts("  --mode bonus       play the bonus stage");
    std::puts("  --screenshot FILE  render off screen and write the last frame as a PNG");
    std::puts("  --frames N         frames to render for the screenshot, at 1/60 s each (default 1)");
    std::puts("  --layout FILE      with --screenshot: write the frame's texts that overflow their box or are too small,");
    std::puts("                     its covered controls and its pictures without art (exit 4 when any)");
    std::puts("  --banner           show the ad banner from the start");
    std::puts("  --width, --height  screen size in pixels (default a 540 x 960 window; 1080 x 1920 off screen)");
}

int ParseDesktopOptions(int argc, char** argv, DesktopOptions& out) {
    CommandLine line;
    std::string error;
    if (!ReadCommandLine(argc, argv, Rules, line, error)) return Refuse(error);
    if (line.help) {
        PrintDesktopUsage();
        return -1;
    }
    std::vector<std::string_view> rest;
    // Comes before CheckOptionsApply so that a misspelt mode is named as such. With mode 0 that
    // check would blame the first option given, whichever it was.
    if (!MatchRunOptions::Parse(line.MatchArguments(Rules), out.matchOptions, rest, error)) return Refuse(error);
    if (!CheckOptionsApply(line, Rules, error)) return Refuse(error);
    out.match = line.Has("--mode");
    // An option that wasn't given yields an empty string, which overwrites what the field held.
    out.dataDir = line.Value("--data-dir");
    out.scene = line.Value("--scene");
    out.screenshot = line.Value("--screenshot");
    out.layout = line.Value("--layout");
    out.banner = line.Has("--banner");
    for (const char* name : {"--frames", "--width", "--height"}) {
        // Skipping keeps the defaults: 1 frame, and 0 for a width or height that wasn't given.
        if (!line.Has(name)) continue;
        const std::string_view text = line.Value(name);
        long long number = 0;
        // Zero frames are allowed, but a side must be at least 1, which keeps 0 free to mean "not
        // given".
        const long long lo = std::string_view(name) == "--frames" ? 0 : 1;
        const long long hi = std::string_view(name) == "--frames" ? 100000 : MaxScreenSide;
        // ParseCount takes the whole text or nothing, so "12px" and "-3" fail there; "--width 0"
        // passes it and is caught by the lower limit.
        if (!ParseCount(text, number) || number < lo || number > hi)
            return Refuse(std::string(name) + " needs a whole number from " + std::to_string(lo) + " to " +
                          std::to_string(hi) + ", not " + std::string(text));
        if (std::string_view(name) == "--frames") out.frames = number;
        if (std::string_view(name) == "--width") out.width = static_cast<int>(number);
        if (std::string_view(name) == "--height") out.height = static_cast<int>(number);
    }
    return 0;
}
