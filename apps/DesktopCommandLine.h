#pragma once

#include <string>

#include "match/controller/MatchRunOptions.h"

// What the desktop app was asked to do on its command line.
struct DesktopOptions {
    std::string dataDir;
    // Empty: the consent scene, then sign-in and the title.
    std::string scene;
    // --mode ...: straight into the match, past the title.
    bool match = false;
    MatchRunOptions matchOptions;
    std::string screenshot;
    long long frames = 1;
    // --banner: the ad banner shows from the start, as it does once the game has loaded one.
    bool banner = false;
    // --layout FILE: what the screenshot's frame shows that a finished screen must not.
    std::string layout;
    int width = 0;
    int height = 0;
};

void PrintDesktopUsage();

// 0 to go on, otherwise the exit status: -1 after --help, 2 for a command line that cannot be
// run (the reason is printed on standard error).
int ParseDesktopOptions(int argc, char** argv, DesktopOptions& out);
