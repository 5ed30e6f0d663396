/*
 * Advances one shared clock: BeginFrame turns the host's frame time into real and scaled game
 * time, and the getters return what it last stored.
 */
#include "platform/Time.h"

#include <algorithm>

namespace platform {
namespace {

struct TimeState {
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    double elapsed = 0.0;
    double realtime = 0.0;
    std::int64_t frameCount = 0;
    int targetFrameRate = -1;
};

TimeState g_time;

}  // namespace

float Time::DeltaTime() { return g_time.deltaTime; }
float Time::UnscaledDeltaTime() { return g_time.unscaledDeltaTime; }
float Time::TimeScale() { return g_time.timeScale; }
// The comparison is also false for NaN, which therefore becomes 0.
void Time::SetTimeScale(float scale) { g_time.timeScale = scale > 0.0f ? scale : 0.0f; }
double Time::ElapsedTime() { return g_time.elapsed; }
double Time::RealtimeSinceStartup() { return g_time.realtime; }
std::int64_t Time::FrameCount() { return g_time.frameCount; }
int Time::TargetFrameRate() { return g_time.targetFrameRate; }
void Time::SetTargetFrameRate(int framesPerSecond) { g_time.targetFrameRate = framesPerSecond; }

void Time::BeginFrame(double realDt) {
    g_time.unscaledDeltaTime = static_cast<float>(realDt);
    // Summed from the same float as the frame time, so real and game time agree at scale 1.
    g_time.realtime += g_time.unscaledDeltaTime;
    // Capped before scaling: a 0.5 s frame at scale 0.5 gives about 0.167 s, and at scale 2 about
    // 0.667 s.
    float capped = std::min(static_cast<float>(realDt), MaximumDeltaTime());
    g_time.deltaTime = capped * g_time.timeScale;
    g_time.elapsed += g_time.deltaTime;
    ++g_time.frameCount;
}

// Also puts the time scale back to 1 and the target frame rate to -1.
void Time::Reset() { g_time = TimeState{}; }

}  // namespace platform
