#pragma once

#include <cstdio>
#include <memory>

#include "match/controller/MatchRunOptions.h"

class GameController;
namespace platform {
struct HostSettings;
}

// One free battle played without a window from the options, frame by frame at a fixed 1/60 s.
// The run keeps its own in-memory store and seeded random source, so the player's saved data is
// never touched and the same seed gives the same bytes. One run at a time per process; out may
// be null for a silent run.
class HeadlessMatchRun {
public:
    HeadlessMatchRun(const MatchRunOptions& options, const platform::HostSettings& settings, std::FILE* out);
    ~HeadlessMatchRun();
    HeadlessMatchRun(const HeadlessMatchRun&) = delete;
    HeadlessMatchRun& operator=(const HeadlessMatchRun&) = delete;

    // False when the match scene could not be built.
    bool Ready() const;
    // Plays one frame; false once the transcript is finished or the frame budget is spent.
    bool Step();
    // Writes the per-game score, the winner, the payout, the history report and the end line.
    void WriteEnd();
    GameController* Game() const;
    long long Frames() const;

    static constexpr double FrameTime = 1.0 / 60.0;

private:
    struct State;
    std::unique_ptr<State> state_;
};

// Plays a whole run to its end and prints its transcript to out. Returns the process status.
int RunHeadlessMatch(const MatchRunOptions& options, const platform::HostSettings& settings, std::FILE* out);
