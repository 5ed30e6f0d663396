/*
 * Keeps the started steps in one list and resumes each when its wait is over. Start appends a step
 * and runs it to its first wait; the wait records its kind and due frame or time in the step's
 * state, which RunWaits tests in each phase. Finish destroys a step but leaves an empty slot while
 * runDepth_ is above 0, so indices held by outer loops stay valid, and Compact removes the slots
 * later.
 */
#include "platform/CoroutineScheduler.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/Component.h"
#include "platform/Guarded.h"
#include "platform/Time.h"

namespace platform {

CoroutineHandle CoroutineScheduler::Start(Component& owner, Coroutine routine) {
    // The list takes over the frame here; otherwise the routine's destructor would destroy it on
    // return.
    Coroutine::Handle handle = routine.Release();
    detail::RoutineState& state = handle.promise().ownState;
    state.id = nextId_++;
    state.owner = &owner;
    state.root = handle;
    state.leaf = handle;
    ++owner.routineCount_;
    routines_.push_back(handle);
    // Copied before the step runs: a step that ends without waiting destroys its frame, and state
    // with it.
    CoroutineHandle result{state.id};
    // Runs at once up to its first wait.
    Resume(routines_.size() - 1);
    return result;
}

void CoroutineScheduler::Resume(std::size_t index) {
    Coroutine::Handle handle = routines_[index];
    detail::RoutineState& state = handle.promise().ownState;
    state.kind = detail::WaitKind::None;
    state.custom = nullptr;
    state.running = true;
    ++runDepth_;
    // The leaf is the innermost nested step, the one that is actually waiting; the outer ones
    // continue as it ends.
    state.leaf.resume();
    --runDepth_;
    state.running = false;
    if (state.finished || state.stopRequested) {
        // The vector may have grown while the step ran; find it again.
        auto it = std::find(routines_.begin(), routines_.end(), handle);
        if (it != routines_.end()) Finish(static_cast<std::size_t>(it - routines_.begin()));
    }
}

void CoroutineScheduler::Finish(std::size_t index) {
    Coroutine::Handle handle = routines_[index];
    if (!handle) return;
    detail::RoutineState& state = handle.promise().ownState;
    // The owner must still be alive here, as its count is lowered.
    if (state.owner) --state.owner->routineCount_;
    // Emptied before the frame is destroyed, so destructors of the step's locals that call back
    // into the scheduler no longer find it.
    routines_[index] = {};
    // Destroying the outermost frame destroys the nested steps it awaits.
    handle.destroy();
    if (runDepth_ == 0) Compact();
}

void CoroutineScheduler::Stop(const Component& owner, CoroutineHandle target) {
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        Coroutine::Handle h = routines_[i];
        if (!h) continue;
        detail::RoutineState& state = h.promise().ownState;
        if (state.id != target.id) continue;
        if (state.owner != &owner) return;
        // A running step can't have its frame destroyed under it; Resume finishes it once it
        // suspends.
        if (state.running) {
            state.stopRequested = true;
        } else {
            Finish(i);
        }
        return;
    }
}

void CoroutineScheduler::StopAll(const Component& owner) {
    if (owner.routineCount_ == 0) return;
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        Coroutine::Handle h = routines_[i];
        if (!h) continue;
        detail::RoutineState& state = h.promise().ownState;
        if (state.owner != &owner) continue;
        if (state.running) {
            state.stopRequested = true;
        } else {
            ++runDepth_;  // keep indices stable while the loop runs
            Finish(i);
            --runDepth_;
        }
    }
    if (runDepth_ == 0) Compact();
}

bool CoroutineScheduler::IsRunning(CoroutineHandle target) const {
    if (!target) return false;
    for (Coroutine::Handle h : routines_) {
        if (!h) continue;
        const detail::RoutineState& state = h.promise().ownState;
        // A step asked to stop counts as ended, even while it still runs towards its next wait.
        if (state.id == target.id) return !state.finished && !state.stopRequested;
    }
    return false;
}

void CoroutineScheduler::RunWaits(bool endOfFrame) {
    inEndOfFrame_ = endOfFrame;
    ++runDepth_;
    const std::int64_t frame = Time::FrameCount();
    // Index loop: steps started meanwhile are appended and are not ready in this phase.
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        Coroutine::Handle h = routines_[i];
        if (!h) continue;
        detail::RoutineState& state = h.promise().ownState;
        if (state.finished || state.stopRequested || state.running) continue;
        // A next-frame wait begun in frame 10 is due in frame 11. An end-of-frame wait begun in
        // frame 10 is due in 10, or in 11 if it began during the end phase itself.
        if (state.readyFrame > frame) continue;
        bool ready = false;
        switch (state.kind) {
            case detail::WaitKind::EndOfFrame:
                ready = endOfFrame;
                break;
            case detail::WaitKind::NextFrame:
                ready = !endOfFrame;
                break;
            case detail::WaitKind::GameSeconds:
                // Checked once per frame, so a wait until 2.5 ends in the first frame whose time
                // is 2.5 or more, say 2.51.
                ready = !endOfFrame && Time::ElapsedTime() >= state.until;
                break;
            case detail::WaitKind::RealSeconds:
                ready = !endOfFrame && Time::RealtimeSinceStartup() >= state.until;
                break;
            case detail::WaitKind::Custom:
                if (endOfFrame) break;
                // When Guarded returns false the step is marked and finished below, so its test
                // isn't asked again.
                if (!Guarded([&] { ready = !state.custom->KeepWaiting(); },
                             [&] { return "Wait test of '" + state.owner->Name() + "'"; })) {
                    state.stopRequested = true;
                }
                break;
            case detail::WaitKind::None:
                break;
        }
        if (state.stopRequested) {
            Finish(i);
            continue;
        }
        if (ready) Resume(i);
    }
    --runDepth_;
    inEndOfFrame_ = false;
    Compact();
}

void CoroutineScheduler::Compact() {
    if (runDepth_ > 0) return;
    std::erase(routines_, Coroutine::Handle{});
}

void CoroutineScheduler::Clear() {
    // Keeps Finish from compacting, which would shift later steps down and make the loop skip
    // some.
    ++runDepth_;
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        if (routines_[i]) Finish(i);
    }
    --runDepth_;
    routines_.clear();
}

std::size_t CoroutineScheduler::Count() const {
    // Slots emptied but not yet compacted are left out.
    return static_cast<std::size_t>(std::count_if(routines_.begin(), routines_.end(), [](Coroutine::Handle h) {
        return h && !h.promise().ownState.finished;
    }));
}

}  // namespace platform
