#pragma once

// The room connection's way of waiting for the hub: each call's outcome is read on the
// stream's thread and handed to the main thread, where the waiting step resumes.

#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "online/room/RoomHubCall.h"
#include "platform/Coroutine.h"
#include "platform/MainThreadDispatcher.h"

namespace RoomAnswer {

using ServiceDefinition::RoomHubOutcome;
using Slot = std::shared_ptr<std::optional<RoomHubOutcome>>;

inline Slot NewSlot() { return std::make_shared<std::optional<RoomHubOutcome>>(); }

// The answer is read on the stream's thread; the step that waits for it resumes on main.
inline ServiceDefinition::RoomHubCall::Completion ToMain(Slot slot) {
    return [slot](const RoomHubOutcome& outcome) {
        platform::MainThreadDispatcher::Post([slot, outcome] { *slot = outcome; });
    };
}

// Resumes once the slot holds its value (a call's outcome, a connect's result), which is set
// on the main thread.
template <typename T>
platform::Coroutine AwaitAnswer(std::shared_ptr<std::optional<T>> slot) {
    // A named wait: this compiler destroys a temporary awaitable with captures twice.
    platform::WaitUntil answered([slot] { return slot->has_value(); });
    co_await answered;
}

inline const char* TrueFalse(bool value) { return value ? "True" : "False"; }

// The text of a call that did not get its answer, as the log shows a failed call.
inline std::string Describe(const RoomHubOutcome& outcome) {
    switch (outcome.status) {
        case RoomHubOutcome::Status::Answered: return "answered";
        case RoomHubOutcome::Status::Cancelled: return "TaskCanceledException: the stream ended before the answer";
        case RoomHubOutcome::Status::Failed:
            return "RpcException: Status(StatusCode=" + std::to_string(outcome.statusCode) + ", Detail=\"" + outcome.detail +
                   "\", Message=\"" + outcome.message + "\")";
    }
    return "unknown";
}

template <typename T>
const T* AnswerOf(const RoomHubOutcome& outcome) {
    if (outcome.status != RoomHubOutcome::Status::Answered || !outcome.answer) return nullptr;
    return std::get_if<T>(&*outcome.answer);
}

}  // namespace RoomAnswer
