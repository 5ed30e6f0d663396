#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

// One device of an online match without a window (--mode online): the player's own store in
// its data folder, signed in with the API server, walked from the title to the online lobby and
// through the lobby's, the name dialog's and the result screen's buttons by the pointer, as a
// person's finger would; the swipe bot plays the rallies.
struct HeadlessOnlineOptions {
    std::string dataDir;
    std::string name = "bot";
    // A friend match with this key (empty: a random match).
    std::string friendKey;
    int matches = 1;
    std::uint64_t seed = 1;
    std::string api;
    // The room service on 127.0.0.1 at this port (0: the configured one).
    int roomPort = 0;
    // The run gives up after this long in real seconds.
    double seconds = 900.0;

    static bool Requested(const std::vector<std::string_view>& args);
    // False with the reason in error for a command line that cannot be run.
    static bool Parse(const std::vector<std::string_view>& args, HeadlessOnlineOptions& out, std::string& error);
    static void PrintUsage();
};

// Runs the device to the end: 0 once it has played its matches and left (or its opponent
// left), 1 when it stopped on the way (the last line says where).
int RunHeadlessOnline(const HeadlessOnlineOptions& options, std::FILE* out);
