#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <variant>

#include "online/room/ComebackResult.h"
#include "online/room/ConnectionResult.h"
#include "online/room/JoinResult.h"
#include "online/room/KyokuInit.h"

namespace ServiceDefinition {

// Every answer a call of the room hub can get.
using RoomHubAnswer = std::variant<std::shared_ptr<KyokuInit>, ConnectionResult, JoinResult, bool, ComebackResult>;

struct RoomHubOutcome {
    enum class Status { Answered, Failed, Cancelled };
    Status status = Status::Cancelled;
    std::optional<RoomHubAnswer> answer;  // Answered
    std::int32_t statusCode = 0;          // Failed: the error answer's status
    std::string detail;                   // Failed
    std::string message;                  // Failed
};

// A call waiting for its answer. It completes once, with an answer, an error or a cancel;
// later completions are refused, so an answer after a cancel changes nothing.
class RoomHubCall {
public:
    using Completion = std::function<void(const RoomHubOutcome&)>;

    // The status a call fails with when its answer arrived but could not be read (gRPC's
    // "internal" code); the detail carries the decoder's reason.
    static constexpr std::int32_t UndecodableAnswerStatus = 13;

    explicit RoomHubCall(Completion completion = {}) : completion_(std::move(completion)) {}

    bool TrySetResult(RoomHubAnswer answer);
    bool TrySetError(std::int32_t statusCode, std::string detail, std::string message);
    bool TrySetCanceled();

    bool IsCompleted() const;
    std::optional<RoomHubOutcome> Outcome() const;

private:
    bool Complete(RoomHubOutcome outcome);

    Completion completion_;
    mutable std::mutex mutex_;
    std::optional<RoomHubOutcome> outcome_;
};

}  // namespace ServiceDefinition
