#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The options of a scripted match run without a window:
//   --mode free --cpu N --length L --seed S --p1 bot|cpu [--rallies R] [--frames F]
//   --mode board --stage N | --mode tutorial [--step K] | --mode bonus, with --seed, --rallies, --frames
// N is the CPU opponent's id (1 to 100), L the match-length row of free battle (1 to 12),
// S the random seed; side 1 is played by the swipe driver (bot) or by the CPU's logic (cpu).
struct MatchRunOptions {
    enum class Player1 { Bot, Cpu };

    std::string mode = "free";
    // The battle board's stage id (--stage) and the tutorial's first step, 1 to 5 (--step).
    int stage = 1;
    int step = 1;
    int cpu = 1;
    int length = 1;
    std::uint64_t seed = 1;
    Player1 p1 = Player1::Bot;
    // The run stops at the match's result, after this many rallies (landings) when given, or
    // after the frame budget (an hour of play, far beyond the longest match).
    int rallies = 0;
    long long frames = 60LL * 60 * 60;

    // The free-battle choices as the selection screen stores them: the CPU row index and the
    // match-length row index.
    int CpuNumber() const;
    int LengthNumber() const;

    // Parses the match options among args; any argument it does not know is left in rest.
    // Returns false with an error text for a known option with a bad value.
    static bool Parse(const std::vector<std::string_view>& args, MatchRunOptions& out,
                      std::vector<std::string_view>& rest, std::string& error);
};
