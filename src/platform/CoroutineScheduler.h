#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/Coroutine.h"

namespace platform {

// The host's list of started timed steps, in start order.
class CoroutineScheduler {
public:
    CoroutineScheduler() = default;
    CoroutineScheduler(const CoroutineScheduler&) = delete;
    CoroutineScheduler& operator=(const CoroutineScheduler&) = delete;
    ~CoroutineScheduler() { Clear(); }

    CoroutineHandle Start(Component& owner, Coroutine routine);
    void Stop(const Component& owner, CoroutineHandle handle);
    void StopAll(const Component& owner);
    bool IsRunning(CoroutineHandle handle) const;
    // Resumes every step whose wait is over: the end-of-frame waits when endOfFrame is set,
    // every other kind otherwise.
    void RunWaits(bool endOfFrame);
    // Ends every step (host shut-down).
    void Clear();
    std::size_t Count() const;

    // Frame phase bookkeeping read by the waits.
    bool InEndOfFramePhase() const { return inEndOfFrame_; }

private:
    void Resume(std::size_t index);
    void Finish(std::size_t index);
    void Compact();

    std::vector<Coroutine::Handle> routines_;
    std::uint64_t nextId_ = 1;
    bool inEndOfFrame_ = false;
    int runDepth_ = 0;
};

}  // namespace platform
