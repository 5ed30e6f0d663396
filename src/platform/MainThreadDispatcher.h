#pragma once

#include <cstddef>
#include <functional>

namespace platform {

// Worker and network threads post work here; the host drains the queue once per frame on
// the main thread, so game state is only ever touched there.
class MainThreadDispatcher {
public:
    // Any thread.
    static void Post(std::function<void()> work);
    // Main thread: runs everything posted before the call, in posting order; work posted
    // while draining waits for the next drain. Returns how many ran.
    static std::size_t Drain();
    static std::size_t Pending();
    // Drops everything queued (tests, full wipe).
    static void Clear();
};

}  // namespace platform
