#pragma once

#include <cstdint>

namespace platform {

// The frame clock. The host writes it once at the start of every frame; game code reads it.
// Game time (scaled) follows the time scale and is capped per frame at MaximumDeltaTime so a
// hitch never throws the match forward; real time is the sum of the real frame times the host
// was given (headless runs give a fixed 1/60 s, so every run is reproducible).
class Time {
public:
    // The physics step h. One constant for every device: both sides of an online match
    // solve shots with it and must get the same paths.
    static constexpr float FixedDeltaTime() { return 0.02f; }
    // Longest game-time step of one frame (real frame times above it are cut down to it).
    static constexpr float MaximumDeltaTime() { return 1.0f / 3.0f; }

    // Game seconds of this frame: min(real frame time, MaximumDeltaTime) × time scale.
    static float DeltaTime();
    // Real seconds of this frame, unaffected by the time scale.
    static float UnscaledDeltaTime();
    static float TimeScale();
    // Negative values count as 0.
    static void SetTimeScale(float scale);
    // Game seconds since the host started (sum of DeltaTime).
    static double ElapsedTime();
    // Real seconds since the host started (sum of the real frame times).
    static double RealtimeSinceStartup();
    // Frames stepped so far; 0 before the first frame, 1 during the first.
    static std::int64_t FrameCount();
    // What the game asks of the display loop; -1 for the platform's default.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);

    // The host's side: starts a frame of realDt seconds.
    static void BeginFrame(double realDt);
    static void Reset();
};

}  // namespace platform
