#pragma once

#include <chrono>
#include <functional>
#include <thread>

// Runs frame() until done() holds, for tests whose answer comes from another thread or
// process (loopback HTTP, a child process). False when realSeconds pass first.
inline bool RunFramesUntil(const std::function<void()>& frame, const std::function<bool()>& done,
                           double realSeconds = 10.0) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}
