#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace testserver::room {

// Periods and switches of the room service; tests shorten them.
struct RoomServiceOptions {
    // OnCheckAlive to every seated member this often; this many unanswered in a row mark the
    // member as not responding.
    std::chrono::milliseconds checkAlivePeriod{3000};
    int noResponseMax = 6;
    // How long a running match waits for an absent member to come back.
    std::chrono::milliseconds comebackGrace{10000};
    // The turn limit: a turn's own seconds, the reserve (refilled when a turn used at most
    // `quickTurnSeconds`), and the extra seconds of a serve. Off unless switched on.
    bool turnLimit = false;
    double turnSeconds = 3.0;
    double reserveSeconds = 13.0;
    double reserveRefill = 1.0;
    double quickTurnSeconds = 2.0;
    double serveExtraSeconds = 8.0;
    // A member whose shot the room refuses this many times in a row at one turn of a running
    // match has lost its way in it: the match ends as that member's resignation.
    int refusedShotLimit = 5;
    // Seeds the seat draw and the room ids; 0 seeds from the machine.
    std::uint64_t seed = 0;
    // The players' clock (unix seconds) for life; empty means the machine's UTC clock.
    std::function<std::int64_t()> unixNow;
};

}  // namespace testserver::room
