#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "online/room/RoomHubCall.h"

namespace ServiceDefinition {

// The calls of the room hub. Each returns its waiting call, which completes once: with the
// answer, with an error answer's status, or cancelled when the stream ends first. The
// completion runs on the thread that completed the call (the stream's receiving thread, a
// deadline's worker, or the caller's own when the hub has already ended).
class IRoomHub {
public:
    using Text = std::optional<std::string>;
    using Call = std::shared_ptr<RoomHubCall>;
    using Completion = RoomHubCall::Completion;

    virtual ~IRoomHub() = default;

    virtual Call Join(const Text& generateId, std::int32_t platform, const Text& ver, std::int32_t eventId, const Text& name,
                      const Text& friendKey, const Text& rule, const Text& language, std::int32_t debug,
                      std::int32_t netType, float lagSec, Completion completion = {}) = 0;
    virtual Call Comeback(const Text& generateId, std::int32_t platform, const Text& ver, Completion completion = {}) = 0;
    virtual Call Leave(const Text& roomId, const Text& generateId, std::int32_t platform, Completion completion = {}) = 0;
    virtual Call Ready(const Text& roomId, const Text& generateId, std::int32_t platform, bool requestInit,
                       Completion completion = {}) = 0;
    virtual Call CheckAlive(const Text& generateId, std::int32_t platform, Completion completion = {}) = 0;
    virtual Call Act(const Text& roomId, const Text& generateId, std::int32_t platform, const Text& command,
                     Completion completion = {}) = 0;
    virtual Call CheckConnection(const Text& generateId, Completion completion = {}) = 0;

    // The companion that writes the same calls without waiting for answers; null where the
    // hub has none (the companion itself).
    virtual IRoomHub* FireAndForget() = 0;
    // Closes the hub call; answered true at once.
    virtual Call DisposeAsync(Completion completion = {}) = 0;
    // Answered true when the stream has ended, for whatever reason.
    virtual Call WaitForDisconnect(Completion completion = {}) = 0;
    // A short text naming the hub, for log lines.
    virtual std::string ToString() const = 0;
};

}  // namespace ServiceDefinition
