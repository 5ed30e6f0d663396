/*
 * Runs posted work on one background thread, which starts with the first post and starts again
 * with the first post after a shutdown. Run and RunAfter fill two queues of a single shared Worker
 * under its mutex and signal wake. Loop takes one item at a time, runs it unlocked and signals
 * idle, which WaitIdle watches. Shutdown empties both queues and joins the thread.
 */
#include "platform/WorkerTasks.h"

#include <chrono>
#include <cstdint>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include "platform/Guarded.h"

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

struct Worker {
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::deque<std::function<void()>> tasks;
    std::multimap<Clock::time_point, std::function<void()>> timers;
    std::thread thread;
    bool stopping = false;
    bool busy = false;
    // Each started thread serves one generation: a task that posts again while Shutdown stops
    // its thread starts a new one, and the old thread must still end.
    std::uint64_t generation = 0;

    // At process exit a worker nobody shut down is stopped here (timers still waiting are
    // dropped): a joinable thread left to its destructor would end the process.
    ~Worker() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
            tasks.clear();
            timers.clear();
        }
        wake.notify_all();
        if (thread.joinable()) thread.join();
    }

    // Due timers go ahead of posted tasks: a timer that falls due while three tasks are queued
    // runs before the next of them. The stop test opens each round, so queued work is not started
    // once a stop is seen.
    void Loop(std::uint64_t mine) {
        std::unique_lock lock(mutex);
        for (;;) {
            if (stopping || generation != mine) return;
            std::function<void()> work;
            auto now = Clock::now();
            if (!timers.empty() && timers.begin()->first <= now) {
                work = std::move(timers.begin()->second);
                timers.erase(timers.begin());
            } else if (!tasks.empty()) {
                work = std::move(tasks.front());
                tasks.pop_front();
            }
            if (work) {
                // Marks work that has left its queue but not finished, so WaitIdle does not take
                // empty queues for idle. The lock is released for the call because the task may
                // post through Run, which locks the same mutex.
                busy = true;
                lock.unlock();
                Guarded(work, [] { return "A worker task"; });
                lock.lock();
                busy = false;
                idle.notify_all();
                continue;
            }
            idle.notify_all();
            if (timers.empty()) {
                wake.wait(lock);
            } else {
                // A copy: the timer may be gone (Shutdown clears them) while this thread waits.
                const Clock::time_point due = timers.begin()->first;
                wake.wait_until(lock, due);
            }
        }
    }

    void EnsureStarted() {
        if (!thread.joinable()) {
            stopping = false;
            const std::uint64_t mine = ++generation;
            // The caller holds the mutex, so the new thread waits at the top of Loop until the
            // caller has queued its work.
            thread = std::thread([this, mine] { Loop(mine); });
        }
    }
};

Worker& TheWorker() {
    static Worker worker;
    return worker;
}

}  // namespace

void WorkerTasks::Run(std::function<void()> work) {
    if (!work) return;
    Worker& w = TheWorker();
    std::lock_guard lock(w.mutex);
    w.EnsureStarted();
    w.tasks.push_back(std::move(work));
    w.wake.notify_all();
}

void WorkerTasks::RunAfter(double seconds, std::function<void()> work) {
    if (!work) return;
    Worker& w = TheWorker();
    std::lock_guard lock(w.mutex);
    w.EnsureStarted();
    auto due = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds > 0 ? seconds : 0));
    w.timers.emplace(due, std::move(work));
    w.wake.notify_all();
}

bool WorkerTasks::WaitIdle(double seconds) {
    Worker& w = TheWorker();
    std::unique_lock lock(w.mutex);
    auto limit = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    // With a limit of 5 s, a timer due in 3 s must run first, while one due in 10 s is ignored.
    return w.idle.wait_until(lock, limit, [&] {
        bool timerDue = !w.timers.empty() && w.timers.begin()->first <= limit;
        return w.tasks.empty() && !w.busy && !timerDue;
    });
}

void WorkerTasks::Shutdown() {
    Worker& w = TheWorker();
    std::thread t;
    {
        std::lock_guard lock(w.mutex);
        w.stopping = true;
        // If the task now running calls Run, stopping goes back to false, but the changed number
        // still ends the old thread: it serves 1, this makes 2 and the restart makes 3.
        ++w.generation;
        w.tasks.clear();
        w.timers.clear();
        w.wake.notify_all();
        t = std::move(w.thread);
    }
    // Joined outside the lock, since Loop has to take the mutex again before it can return.
    if (t.joinable()) t.join();
}

}  // namespace platform
