#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace platform {

class Component;
class CoroutineScheduler;

// Timed multi-frame steps. A member function returning Coroutine and using co_await is a
// timed step; Component::StartCoroutine runs it at once up to its first wait, and the host
// resumes it when that wait is over:
//
//   platform::Coroutine Spinner::Show(float timeOut) {
//       cover->SetActive(true);
//       co_await platform::WaitForSeconds{0.5f};   // game time: held while the time scale is 0
//       spinner->SetActive(true);
//       co_await platform::WaitForSecondsRealtime{timeOut};
//       co_await platform::NextFrame{};
//       co_await OtherStep();                        // runs the nested step to its end
//   }
//
// A step belongs to the component that started it: it ends when stopped through its handle,
// when the component is disabled, its object deactivated or destroyed. Waits are resumed in
// the frame phase after the per-frame callbacks (end-of-frame waits after the late
// callbacks); a wait never ends in the frame phase in which it began. Predicate and custom
// waits are tested once when awaited (an already satisfied one does not wait at all) and
// then once per frame. Capturing lambdas must not be timed steps (their captures die first);
// pass what the step needs as parameters instead.

namespace detail {

enum class WaitKind : std::uint8_t { None, NextFrame, GameSeconds, RealSeconds, EndOfFrame, Custom };

struct CoroutinePromise;
class CustomWaitBase;

// Bookkeeping of one started step, shared by the nested steps it awaits.
struct RoutineState {
    std::uint64_t id = 0;
    Component* owner = nullptr;
    std::coroutine_handle<CoroutinePromise> root;
    std::coroutine_handle<CoroutinePromise> leaf;
    WaitKind kind = WaitKind::None;
    std::int64_t readyFrame = 0;
    double until = 0.0;
    CustomWaitBase* custom = nullptr;
    bool running = false;
    bool stopRequested = false;
    bool finished = false;
};

void SuspendOn(RoutineState& state, WaitKind kind, double seconds, CustomWaitBase* custom);

}  // namespace detail

// The task type of a timed step. Move-only; destroying a step that was never started frees it.
class [[nodiscard]] Coroutine {
public:
    using promise_type = detail::CoroutinePromise;
    using Handle = std::coroutine_handle<promise_type>;

    Coroutine() = default;
    explicit Coroutine(Handle handle) : handle_(handle) {}
    Coroutine(Coroutine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Coroutine& operator=(Coroutine&& other) noexcept;
    Coroutine(const Coroutine&) = delete;
    Coroutine& operator=(const Coroutine&) = delete;
    ~Coroutine();

    bool Valid() const { return static_cast<bool>(handle_); }

    // Awaiting a step inside another runs it at once as part of the same started step.
    bool await_ready() const noexcept;
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const;

private:
    friend class CoroutineScheduler;
    Handle Release() { return std::exchange(handle_, {}); }
    Handle handle_;
};

namespace detail {

struct CoroutinePromise {
    RoutineState ownState;
    RoutineState* state = &ownState;
    std::coroutine_handle<CoroutinePromise> continuation;
    std::exception_ptr exception;

    Coroutine get_return_object() { return Coroutine(std::coroutine_handle<CoroutinePromise>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<CoroutinePromise> self) noexcept;
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    // Step frames come from a pool of reused blocks, so starting a step in steady play (a
    // banner, a wait) allocates nothing once the pool has warmed up.
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;
};

}  // namespace detail

// Identifies a started step for StopCoroutine; empty (false) when none was started.
struct CoroutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    // True while the step has not ended (needs the host that runs it).
    bool IsRunning() const;
    friend bool operator==(CoroutineHandle a, CoroutineHandle b) { return a.id == b.id; }
};

// Resumes in the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const noexcept {
        detail::SuspendOn(*h.promise().state, detail::WaitKind::NextFrame, 0.0, nullptr);
    }
    void await_resume() const noexcept {}
};

// Resumes once this many seconds of game time have passed (held while the time scale is 0).
struct WaitForSeconds {
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const noexcept {
        detail::SuspendOn(*h.promise().state, detail::WaitKind::GameSeconds, seconds, nullptr);
    }
    void await_resume() const noexcept {}
};

// Resumes once this many real seconds have passed, whatever the time scale.
struct WaitForSecondsRealtime {
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const noexcept {
        detail::SuspendOn(*h.promise().state, detail::WaitKind::RealSeconds, seconds, nullptr);
    }
    void await_resume() const noexcept {}
};

// Resumes at the end of this frame, after the late callbacks and the physics steps.
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const noexcept {
        detail::SuspendOn(*h.promise().state, detail::WaitKind::EndOfFrame, 0.0, nullptr);
    }
    void await_resume() const noexcept {}
};

namespace detail {
class CustomWaitBase {
public:
    virtual ~CustomWaitBase() = default;
    virtual bool KeepWaiting() = 0;
};
}  // namespace detail

// A wait with its own test, asked once when awaited and then once per frame; the step resumes
// on the first test that gives false.
class CustomWait : public detail::CustomWaitBase {
public:
    bool await_ready() { return !KeepWaiting(); }
    void await_suspend(Coroutine::Handle h) {
        detail::SuspendOn(*h.promise().state, detail::WaitKind::Custom, 0.0, this);
    }
    void await_resume() const noexcept {}
};

// Waits until the predicate gives true.
class WaitUntil : public CustomWait {
public:
    explicit WaitUntil(std::function<bool()> predicate) : predicate_(std::move(predicate)) {}
    bool KeepWaiting() override { return !predicate_(); }

private:
    std::function<bool()> predicate_;
};

// Waits while the predicate gives true.
class WaitWhile : public CustomWait {
public:
    explicit WaitWhile(std::function<bool()> predicate) : predicate_(std::move(predicate)) {}
    bool KeepWaiting() override { return predicate_(); }

private:
    std::function<bool()> predicate_;
};

}  // namespace platform
