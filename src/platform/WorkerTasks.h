#pragma once

#include <functional>

namespace platform {

// Work off the main thread: one worker thread runs tasks in the order posted and timers when
// due (timers count wall-clock seconds). Work must not touch game state; it hands results to
// the main thread through MainThreadDispatcher. An exception from a task is logged.
class WorkerTasks {
public:
    static void Run(std::function<void()> work);
    static void RunAfter(double seconds, std::function<void()> work);
    // Blocks until every task posted so far has run and no timer is due before `seconds` from now
    // (tests). Returns false when that did not happen within the seconds.
    static bool WaitIdle(double seconds = 5.0);
    // Drops pending timers and tasks and stops the thread; the next Run starts it again.
    static void Shutdown();
};

}  // namespace platform
