#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "online/room/IRoomHub.h"
#include "online/room/IRoomHubReceiver.h"
#include "online/room/RoomHubCall.h"
#include "platform/HubClientBase.h"

namespace ServiceDefinition {

// A method's id on the stream: the FNV-1a 32-bit hash of its name's bytes, read as a signed
// number.
constexpr std::int32_t RoomHubMethodId(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (const char c : name) {
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 16777619u;
    }
    return static_cast<std::int32_t>(hash);
}

// The room hub client over the platform's hub base: the method ids, the argument value of
// each call, and the reading of answers and broadcasts by method id. The stream, its framing
// (platform::HubMessageCodec), the call numbers and the receive loop belong to the base; the
// client holds nothing that changes after it is connected.
class RoomHubClient final : public platform::HubClientBase, public IRoomHub {
public:
    using Bytes = std::vector<std::uint8_t>;
    using Text = std::optional<std::string>;

    static constexpr const char* MethodPath = "/IRoomHub/Connect";

    // Makes a connected client on the channel with the receiver, through the factory that
    // Register installs (once: a second registration does nothing). Null when no factory is
    // registered. The receiver must outlive the client or be detached from it first.
    using Factory = std::function<std::shared_ptr<RoomHubClient>(IRoomHubReceiver* receiver)>;
    static bool Register();
    static std::shared_ptr<RoomHubClient> Connect(const std::shared_ptr<platform::GrpcChannel>& channel,
                                                  IRoomHubReceiver* receiver, platform::HubClientBase::Options options);
    static platform::HubClientBase::Options DefaultOptions();

    explicit RoomHubClient(IRoomHubReceiver* receiver);
    ~RoomHubClient() override;

    Call Join(const Text& generateId, std::int32_t platform, const Text& ver, std::int32_t eventId, const Text& name,
              const Text& friendKey, const Text& rule, const Text& language, std::int32_t debug, std::int32_t netType,
              float lagSec, Completion completion = {}) override;
    Call Comeback(const Text& generateId, std::int32_t platform, const Text& ver, Completion completion = {}) override;
    Call Leave(const Text& roomId, const Text& generateId, std::int32_t platform, Completion completion = {}) override;
    Call Ready(const Text& roomId, const Text& generateId, std::int32_t platform, bool requestInit,
               Completion completion = {}) override;
    Call CheckAlive(const Text& generateId, std::int32_t platform, Completion completion = {}) override;
    Call Act(const Text& roomId, const Text& generateId, std::int32_t platform, const Text& command,
             Completion completion = {}) override;
    Call CheckConnection(const Text& generateId, Completion completion = {}) override;
    IRoomHub* FireAndForget() override;
    Call DisposeAsync(Completion completion = {}) override;
    Call WaitForDisconnect(Completion completion = {}) override;
    std::string ToString() const override;

    // The companion: the same calls written without waiting for an answer; each completes once
    // written, with the answer type's default. Its hub operations fail as not supported.
    class FireAndForgetClient final : public IRoomHub {
    public:
        explicit FireAndForgetClient(RoomHubClient& parent) : parent(parent) {}
        Call Join(const Text& generateId, std::int32_t platform, const Text& ver, std::int32_t eventId, const Text& name,
                  const Text& friendKey, const Text& rule, const Text& language, std::int32_t debug,
                  std::int32_t netType, float lagSec, Completion completion = {}) override;
        Call Comeback(const Text& generateId, std::int32_t platform, const Text& ver, Completion completion = {}) override;
        Call Leave(const Text& roomId, const Text& generateId, std::int32_t platform, Completion completion = {}) override;
        Call Ready(const Text& roomId, const Text& generateId, std::int32_t platform, bool requestInit,
                   Completion completion = {}) override;
        Call CheckAlive(const Text& generateId, std::int32_t platform, Completion completion = {}) override;
        Call Act(const Text& roomId, const Text& generateId, std::int32_t platform, const Text& command,
                 Completion completion = {}) override;
        Call CheckConnection(const Text& generateId, Completion completion = {}) override;
        IRoomHub* FireAndForget() override { return nullptr; }
        Call DisposeAsync(Completion completion = {}) override;
        Call WaitForDisconnect(Completion completion = {}) override;
        std::string ToString() const override { return "RoomHubClient.FireAndForgetClient"; }

    private:
        Call Send(std::int32_t methodId, Bytes argument, RoomHubAnswer unanswered, Completion completion);
        RoomHubClient& parent;
    };

    static constexpr std::int32_t MethodId(std::string_view name) { return RoomHubMethodId(name); }

    static constexpr std::int32_t JoinMethodId = RoomHubMethodId("Join");
    static constexpr std::int32_t ComebackMethodId = RoomHubMethodId("Comeback");
    static constexpr std::int32_t LeaveMethodId = RoomHubMethodId("Leave");
    static constexpr std::int32_t ReadyMethodId = RoomHubMethodId("Ready");
    static constexpr std::int32_t CheckAliveMethodId = RoomHubMethodId("CheckAlive");
    static constexpr std::int32_t ActMethodId = RoomHubMethodId("Act");
    static constexpr std::int32_t CheckConnectionMethodId = RoomHubMethodId("CheckConnection");
    static constexpr std::int32_t OnJoinMethodId = RoomHubMethodId("OnJoin");
    static constexpr std::int32_t OnActMethodId = RoomHubMethodId("OnAct");
    static constexpr std::int32_t OnResultMethodId = RoomHubMethodId("OnResult");
    static constexpr std::int32_t OnCheckAliveMethodId = RoomHubMethodId("OnCheckAlive");

    // Argument values: the parameters as one array in declaration order; a single parameter
    // alone. Texts are strings or nil, integers in their shortest form, lagSec a float 32.
    static Bytes JoinArgument(const Text& generateId, std::int32_t platform, const Text& ver, std::int32_t eventId,
                              const Text& name, const Text& friendKey, const Text& rule, const Text& language,
                              std::int32_t debug, std::int32_t netType, float lagSec);
    static Bytes ComebackArgument(const Text& generateId, std::int32_t platform, const Text& ver);
    static Bytes LeaveArgument(const Text& roomId, const Text& generateId, std::int32_t platform);
    static Bytes ReadyArgument(const Text& roomId, const Text& generateId, std::int32_t platform, bool requestInit);
    static Bytes CheckAliveArgument(const Text& generateId, std::int32_t platform);
    static Bytes ActArgument(const Text& roomId, const Text& generateId, std::int32_t platform, const Text& command);
    static Bytes CheckConnectionArgument(const Text& generateId);

    // An answer for a waiting call: read by the method id and handed to the call, unless it
    // has completed already. An answer that does not read fails the call with the reason. An
    // id that is none of the seven calls does nothing (the call stays waiting); false then.
    static bool OnResponseEvent(std::int32_t methodId, RoomHubCall& call, std::span<const std::uint8_t> value);

    enum class Dispatch { Delivered, Ignored, Failed };
    // A broadcast: read by the method id and handed to the receiver. An unknown id is dropped
    // without error (Ignored); a payload that does not read is logged and dropped (Failed).
    static Dispatch OnBroadcastEvent(std::int32_t methodId, std::span<const std::uint8_t> value,
                                     IRoomHubReceiver& receiver);

protected:
    bool OnResponseEvent(std::int32_t methodId, platform::HubPendingCall& call, std::span<const std::uint8_t> value) override;
    void OnBroadcastEvent(std::int32_t methodId, std::span<const std::uint8_t> value) override;

private:
    Call Send(std::int32_t methodId, Bytes argument, Completion completion);

    IRoomHubReceiver* receiver_;
    FireAndForgetClient fireAndForgetClient;
};

}  // namespace ServiceDefinition
