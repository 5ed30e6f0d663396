#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The options of a scripted match run without a window:
//   --mode free --cpu N --length L --seed S --p1 bot|cpu [--p1-cpu M] [--p1-skill K] [--rallies R]
//   [--frames F]
//   --mode board --stage N | --mode tutorial [--step K] | --mode bonus, with --seed, --p1-skill,
//   --rallies, --frames
// N is the CPU opponent's id (1 to 100), L the match-length row of free battle (1 to 12),
// S the random seed; side 1 is played by the swipe bot (bot) of skill K (0 to 10) or by the
// CPU's logic (cpu) with the status of CPU M (1 to 100, N unless given).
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
    // Side 1's own CPU row when it is played by the CPU's logic; 0: the opponent's (--cpu).
    int p1Cpu = 0;
    // The swipe bot's skill, 0 to 10.
    int p1Skill = 5;
    // The run stops at the match's result, after this many rallies (landings) when given, or
    // after the frame budget: four hours of play, far beyond the longest match (two CPU sides of
    // equal rows trade rallies of a hundred hits and more, and their three games of 21 points
    // can take over an hour).
    int rallies = 0;
    long long frames = 4LL * 60 * 60 * 60;

    // The free-battle choices as the selection screen stores them: the CPU row index and the
    // match-length row index.
    int CpuNumber() const;
    int LengthNumber() const;
    // The CPU id whose row side 1 plays with when it is CPU-driven.
    int Player1CpuId() const;

    // Parses the match options among args; any argument it does not know is left in rest.
    // Returns false with an error text for a known option with a bad value.
    static bool Parse(const std::vector<std::string_view>& args, MatchRunOptions& out,
                      std::vector<std::string_view>& rest, std::string& error);
};
