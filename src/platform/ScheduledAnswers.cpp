/*
 * Gives callbacks back later on the dispatcher, once both a frame count and a time have been
 * reached. Schedule queues an answer and posts a pump, which runs what is due and posts itself
 * again while answers remain. The state is shared with the pump through a weak pointer, so
 * clearing or destroying the owner stops it.
 */
#include "platform/ScheduledAnswers.h"

#include <algorithm>

#include "platform/MainThreadDispatcher.h"
#include "platform/Time.h"

namespace platform {

struct ScheduledAnswers::State {
    struct Entry {
        std::int64_t dueFrame;
        double dueTime;
        std::uint64_t sequence;
        std::function<void()> answer;
    };
    std::vector<Entry> pending;
    std::uint64_t nextSequence = 0;
    bool pumpPosted = false;
    // Set when the owner cleared or dropped this state: its answers are no longer given.
    bool cleared = false;
};

ScheduledAnswers::ScheduledAnswers() : state_(std::make_shared<State>()) {}
ScheduledAnswers::~ScheduledAnswers() { state_->cleared = true; }

void ScheduledAnswers::Schedule(int frames, double seconds, std::function<void()> answer) {
    // At least one frame passes: frames 0 and seconds 0.5 wait for the next frame and for half a
    // second.
    state_->pending.push_back({Time::FrameCount() + std::max(1, frames), Time::RealtimeSinceStartup() + seconds,
                               state_->nextSequence++, std::move(answer)});
    PostPump(state_);
}

void ScheduledAnswers::Clear() {
    // A pump already posted finds the old state cleared and stops.
    state_->cleared = true;
    state_ = std::make_shared<State>();
}

std::size_t ScheduledAnswers::Pending() const { return state_->pending.size(); }

void ScheduledAnswers::PostPump(const std::shared_ptr<State>& state) {
    // One outstanding pump per state serves all its answers.
    if (state->pumpPosted) return;
    state->pumpPosted = true;
    std::weak_ptr<State> weak = state;
    MainThreadDispatcher::Post([weak] {
        std::shared_ptr<State> live = weak.lock();
        if (!live || live->cleared) return;
        // Reset before the answers run; otherwise a Schedule made by one of them could not post a
        // pump.
        live->pumpPosted = false;
        const std::int64_t frame = Time::FrameCount();
        const double now = Time::RealtimeSinceStartup();
        std::vector<State::Entry> due;
        // Due entries are moved out first, because an answer may call Schedule and change pending.
        std::erase_if(live->pending, [&](State::Entry& e) {
            if (e.dueFrame > frame || e.dueTime > now) return false;
            due.push_back(std::move(e));
            return true;
        });
        // Order follows the due frame, then the order of scheduling; dueTime decides only whether
        // an entry is ready.
        std::sort(due.begin(), due.end(), [](const State::Entry& a, const State::Entry& b) {
            return a.dueFrame != b.dueFrame ? a.dueFrame < b.dueFrame : a.sequence < b.sequence;
        });
        for (auto& e : due) {
            if (live->cleared) return;  // an answer cleared the service
            e.answer();
        }
        if (!live->cleared && !live->pending.empty()) PostPump(live);
    });
}

}  // namespace platform
