#pragma once

#include <chrono>
#include <thread>

#include "platform/HttpClient.h"

// Runs without a display step frames as fast as they go; a server call (the start-up sign-in)
// answers in real time, so while one is in flight each frame also takes its real length.
inline void PaceForServerCalls(double frameSeconds) {
    if (platform::HttpClient::InFlight() > 0) std::this_thread::sleep_for(std::chrono::duration<double>(frameSeconds));
}
