/*
 * Hands work from any thread to the one that drains, through a queue guarded by g_mutex. Post()
 * appends, and Drain() takes the whole queue in one swap and runs it in order.
 */
#include "platform/MainThreadDispatcher.h"

#include <deque>
#include <exception>
#include <mutex>
#include <string>

#include "platform/Log.h"

namespace platform {
namespace {

std::mutex g_mutex;
std::deque<std::function<void()>> g_queue;

}  // namespace

void MainThreadDispatcher::Post(std::function<void()> work) {
    // An empty function would throw when called, so it is never queued.
    if (!work) return;
    std::lock_guard lock(g_mutex);
    g_queue.push_back(std::move(work));
}

std::size_t MainThreadDispatcher::Drain() {
    // Most frames have nothing posted: return before making a batch (a deque allocates).
    {
        std::lock_guard lock(g_mutex);
        if (g_queue.empty()) return 0;
    }
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard lock(g_mutex);
        batch.swap(g_queue);
    }
    // Runs without the lock, so work may itself call Post() or Clear(). Clear() then drops only
    // what is queued, not the rest of this batch.
    for (auto& work : batch) {
        // No exception may escape a frame.
        try {
            work();
        } catch (const std::exception& e) {
            Log::Error(std::string("MainThreadDispatcher: posted work threw: ") + e.what());
        } catch (...) {
            Log::Error("MainThreadDispatcher: posted work threw");
        }
    }
    // Work that threw is counted too.
    return batch.size();
}

std::size_t MainThreadDispatcher::Pending() {
    std::lock_guard lock(g_mutex);
    return g_queue.size();
}

void MainThreadDispatcher::Clear() {
    std::lock_guard lock(g_mutex);
    g_queue.clear();
}

}  // namespace platform
