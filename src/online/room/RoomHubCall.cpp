/*
 * Settles a waiting call: each TrySet function builds one outcome and passes it to Complete, where
 * the mutex decides which of several racing threads wins, and that thread runs the completion.
 */
#include "online/room/RoomHubCall.h"

namespace ServiceDefinition {

bool RoomHubCall::Complete(RoomHubOutcome outcome) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (outcome_) return false;
        // Copied, not moved: the completion below still reads the parameter once the lock is
        // released.
        outcome_ = outcome;
    }
    // Outside the lock: the completion may look at the call again.
    if (completion_) completion_(outcome);
    // The winning caller gets true only after the completion has returned on its own thread.
    return true;
}

bool RoomHubCall::TrySetResult(RoomHubAnswer answer) {
    RoomHubOutcome outcome;
    outcome.status = RoomHubOutcome::Status::Answered;
    outcome.answer = std::move(answer);
    return Complete(std::move(outcome));
}

bool RoomHubCall::TrySetError(std::int32_t statusCode, std::string detail, std::string message) {
    RoomHubOutcome outcome;
    outcome.status = RoomHubOutcome::Status::Failed;
    outcome.statusCode = statusCode;
    outcome.detail = std::move(detail);
    outcome.message = std::move(message);
    return Complete(std::move(outcome));
}

bool RoomHubCall::TrySetCanceled() {
    RoomHubOutcome outcome;
    outcome.status = RoomHubOutcome::Status::Cancelled;
    return Complete(std::move(outcome));
}

bool RoomHubCall::IsCompleted() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return outcome_.has_value();
}

// Returns a copy, so the reader needs no lock afterwards.
std::optional<RoomHubOutcome> RoomHubCall::Outcome() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return outcome_;
}

}  // namespace ServiceDefinition
