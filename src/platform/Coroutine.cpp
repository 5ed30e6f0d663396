#include "platform/Coroutine.h"

#include <string>

#include "platform/Component.h"
#include "platform/Host.h"
#include "platform/Log.h"
#include "platform/Time.h"

namespace platform {

Coroutine& Coroutine::operator=(Coroutine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Coroutine::~Coroutine() {
    if (handle_) handle_.destroy();
}

bool Coroutine::await_ready() const noexcept { return !handle_ || handle_.done(); }

std::coroutine_handle<> Coroutine::await_suspend(Handle parent) noexcept {
    auto& child = handle_.promise();
    child.state = parent.promise().state;
    child.continuation = parent;
    child.state->leaf = handle_;
    return handle_;
}

void Coroutine::await_resume() const {
    if (handle_ && handle_.promise().exception) std::rethrow_exception(handle_.promise().exception);
}

namespace detail {

std::coroutine_handle<> CoroutinePromise::FinalAwaiter::await_suspend(
    std::coroutine_handle<CoroutinePromise> self) noexcept {
    CoroutinePromise& p = self.promise();
    if (p.continuation) {
        p.state->leaf = p.continuation;
        return p.continuation;
    }
    p.state->finished = true;
    return std::noop_coroutine();
}

void CoroutinePromise::unhandled_exception() {
    if (continuation) {
        exception = std::current_exception();
        return;
    }
    // The outermost step: log and end it; the frame goes on.
    std::string owner = state->owner ? state->owner->Name() : std::string("?");
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error("Timed step of '" + owner + "' threw: " + e.what());
    } catch (...) {
        Log::Error("Timed step of '" + owner + "' threw");
    }
}

void SuspendOn(RoutineState& state, WaitKind kind, double seconds, CustomWaitBase* custom) {
    state.kind = kind;
    state.custom = custom;
    const std::int64_t frame = Time::FrameCount();
    if (kind == WaitKind::EndOfFrame) {
        Host* host = Host::Current();
        bool inEnd = host && host->Coroutines().InEndOfFramePhase();
        state.readyFrame = inEnd ? frame + 1 : frame;
    } else {
        state.readyFrame = frame + 1;
    }
    if (kind == WaitKind::GameSeconds) state.until = Time::ElapsedTime() + seconds;
    if (kind == WaitKind::RealSeconds) state.until = Time::RealtimeSinceStartup() + seconds;
}

}  // namespace detail

bool CoroutineHandle::IsRunning() const {
    Host* host = Host::Current();
    return host && host->Coroutines().IsRunning(*this);
}

namespace detail {
namespace {

// Frames are pooled by size in steps of 64 bytes up to 8 KiB; larger ones (none in the game
// today) go to the heap. Blocks go back to the calling thread's list and are never returned
// to the system: the pool only ever holds as many frames as were alive at once. Under the
// address sanitizer the pool is off, so a use of a finished step's frame is still caught.
constexpr std::size_t kFrameStep = 64;
constexpr std::size_t kPooledClasses = 128;

struct FreeFrame {
    FreeFrame* next;
};

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPoolFrames = false;
#else
constexpr bool kPoolFrames = true;
#endif

thread_local FreeFrame* t_freeFrames[kPooledClasses] = {};

std::size_t FrameClass(std::size_t size) { return (size + kFrameStep - 1) / kFrameStep; }

}  // namespace

void* CoroutinePromise::operator new(std::size_t size) {
    const std::size_t c = FrameClass(size);
    if (!kPoolFrames || c >= kPooledClasses) return ::operator new(size);
    if (FreeFrame* frame = t_freeFrames[c]) {
        t_freeFrames[c] = frame->next;
        return frame;
    }
    return ::operator new(c * kFrameStep);
}

void CoroutinePromise::operator delete(void* frame, std::size_t size) noexcept {
    const std::size_t c = FrameClass(size);
    if (!kPoolFrames || c >= kPooledClasses) {
        ::operator delete(frame);
        return;
    }
    auto* block = static_cast<FreeFrame*>(frame);
    block->next = t_freeFrames[c];
    t_freeFrames[c] = block;
}

}  // namespace detail

}  // namespace platform
