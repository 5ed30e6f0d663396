#pragma once

#include <string>

#include "match/controller/MatchRunOptions.h"

// What a scripted run without a window was asked to do: a match (--mode ...) or a scene run
// over the player's store.
struct HeadlessOptions {
    bool match = false;
    MatchRunOptions matchOptions;
    // The scene run's.
    std::string dataDir;
    // The API server's address instead of the configured one (empty: the configured one).
    std::string api;
    std::string scene = "ATT";
    long long frames = 60;
};

void PrintHeadlessUsage();

// 0 to go on, otherwise the exit status: -1 after --help, 2 for a command line that cannot be
// run (the reason is printed on standard error).
int ParseHeadlessOptions(int argc, char** argv, HeadlessOptions& out);
