/*
 * Acts out an analytics SDK from a script of status, delay, silence and failure. Set-up and event
 * calls go through Note, which records them and may throw; the readiness check hands its answer to
 * a worker. Journal, script and answer count share one mutex-guarded State, which a pending answer
 * keeps alive through its own pointer.
 */
#include "platform/SimulatedAppAnalytics.h"

#include <algorithm>

#include "platform/WorkerTasks.h"

namespace platform {

void SimulatedAppAnalytics::CheckAndFixDependencies(ReadyHandler answer) {
    int status;
    double delay;
    {
        std::lock_guard lock(state_->mutex);
        state_->journal.push_back("CheckAndFixDependencies");
        // A silenced check is still journaled; only its answer is dropped.
        if (state_->silent) return;
        status = state_->status;
        // Status and delay are copied at the call, so a later SetReadiness doesn't alter an answer
        // already under way.
        delay = state_->delay;
    }
    // The real SDK answers from its own thread; so does this one, to keep callers honest.
    WorkerTasks::RunAfter(delay, [state = state_, status, answer = std::move(answer)] {
        // Runs before the lock is taken: the handler may call back into this object, and the mutex
        // isn't recursive. Counting afterwards means a test that sees the count rise knows the
        // handler has returned.
        if (answer) answer(status);
        std::lock_guard lock(state->mutex);
        ++state->answered;
    });
}

void SimulatedAppAnalytics::Note(std::string entry, bool setUpCall) {
    std::lock_guard lock(state_->mutex);
    state_->journal.push_back(entry);
    // The entry is already in the journal, so a set-up call that throws still shows up there.
    if (setUpCall && state_->throws) throw std::runtime_error("analytics set-up failed: " + entry);
}

void SimulatedAppAnalytics::SetAnalyticsCollectionEnabled(bool enabled) {
    Note(std::string("SetAnalyticsCollectionEnabled:") + (enabled ? "true" : "false"), true);
}

void SimulatedAppAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
    Note("SetUserProperty:" + name + "=" + value, true);
}

void SimulatedAppAnalytics::SetUserId(const std::string& userId) { Note("SetUserId:" + userId, true); }

void SimulatedAppAnalytics::LogEvent(const std::string& name) { Note("LogEvent:" + name, false); }

void SimulatedAppAnalytics::SetReadiness(int status, double delaySeconds) {
    std::lock_guard lock(state_->mutex);
    state_->status = status;
    state_->delay = delaySeconds;
}

void SimulatedAppAnalytics::SetSilent(bool silent) {
    std::lock_guard lock(state_->mutex);
    state_->silent = silent;
}

void SimulatedAppAnalytics::SetThrowOnSetUp(bool throws) {
    std::lock_guard lock(state_->mutex);
    state_->throws = throws;
}

void SimulatedAppAnalytics::Reset() {
    // Answers still in flight belong to the old state and no longer count.
    state_ = std::make_shared<State>();
}

std::vector<std::string> SimulatedAppAnalytics::Journal() const {
    std::lock_guard lock(state_->mutex);
    return state_->journal;
}

int SimulatedAppAnalytics::Count(const std::string& entry) const {
    std::lock_guard lock(state_->mutex);
    return static_cast<int>(std::count(state_->journal.begin(), state_->journal.end(), entry));
}

int SimulatedAppAnalytics::AnswersDelivered() const {
    std::lock_guard lock(state_->mutex);
    return state_->answered;
}

}  // namespace platform
