/*
 * Turns hub calls into MessagePack argument bytes, and received payloads into call outcomes or
 * receiver calls. An outgoing call packs its parameters, wraps a RoomHubCall in a PendingRoomCall
 * and hands both to the base under the method id; the answer comes back through OnResponseEvent,
 * which picks the type to decode by that same id. Broadcasts go through OnBroadcastEvent to the
 * receiver given at construction. The fire-and-forget companion shares the argument builders, but
 * its calls are settled when the base reports whether the bytes were written.
 */
#include "online/room/RoomHubClient.h"

#include <exception>
#include <utility>

#include "online/room/RoomRecordDecode.h"
#include "platform/Log.h"
#include "server/MessagePackFormatter.h"

namespace ServiceDefinition {

namespace {

using MessagePack::Formatter;
using MessagePack::Packer;

// Writes one argument value: an array of the parameters, or a single parameter bare.
class ArgumentWriter {
public:
    // The count must equal the number of values chained afterwards: from 2 up it is written as the
    // array header before any value, and nothing here checks it later.
    explicit ArgumentWriter(std::uint32_t parameters) {
        if (parameters != 1) pk_.pack_array(parameters);
    }
    ArgumentWriter& Text(const RoomHubClient::Text& value) {
        Formatter<std::optional<std::string>>::Serialize(pk_, value);
        return *this;
    }
    ArgumentWriter& Int(std::int32_t value) {
        Formatter<std::int32_t>::Serialize(pk_, value);
        return *this;
    }
    ArgumentWriter& Real(float value) {
        Formatter<float>::Serialize(pk_, value);
        return *this;
    }
    ArgumentWriter& Bool(bool value) {
        Formatter<bool>::Serialize(pk_, value);
        return *this;
    }
    // Copies the bytes out, so they outlive the writer, which is a local in each argument builder.
    RoomHubClient::Bytes Bytes() const { return RoomHubClient::Bytes(buffer_.data(), buffer_.data() + buffer_.size()); }

private:
    msgpack::sbuffer buffer_;
    // Keeps the address of buffer_, so the writer has to stay where it was built while values are
    // being packed.
    Packer pk_{&buffer_};
};

// True means that the method id was known, not that the call succeeded. A payload that does not
// decode still settles the call, as Failed with status 13, so that its waiter is not left hanging.
template <typename T>
bool Answer(RoomHubCall& call, std::span<const std::uint8_t> value, const char* method) {
    RoomDecodeResult<T> result = DecodeRoomRecord<T>(value);
    if (!result.Ok()) {
        platform::Log::Error(std::string("RoomHubClient: the answer to ") + method + " does not read: " + result.error);
        call.TrySetError(RoomHubCall::UndecodableAnswerStatus, result.error, std::string("undecodable answer to ") + method);
        return true;
    }
    // The result is ignored on purpose: if the call was cancelled while the answer was on its way,
    // the cancel stands and this value is dropped.
    call.TrySetResult(RoomHubAnswer(std::move(*result.value)));
    return true;
}

// Also used by the OnCheckAlive case, which has no record to deliver and so does not go through
// Broadcast.
RoomHubClient::Dispatch Refused(const char* broadcast, const std::string& error) {
    platform::Log::Error(std::string("RoomHubClient: the broadcast ") + broadcast + " does not read: " + error);
    return RoomHubClient::Dispatch::Failed;
}

// Calls deliver only after the decoder reported success, so the receiver is not touched for an
// unreadable payload. An exception thrown by deliver passes through here to the catch in
// OnBroadcastEvent.
template <typename T, typename Deliver>
RoomHubClient::Dispatch Broadcast(std::span<const std::uint8_t> value, const char* broadcast, Deliver deliver) {
    RoomDecodeResult<T> result = DecodeRoomRecord<T>(value);
    if (!result.Ok()) return Refused(broadcast, result.error);
    deliver(std::move(*result.value));
    return RoomHubClient::Dispatch::Delivered;
}

// The platform's waiting call for one of the hub's calls.
class PendingRoomCall final : public platform::HubPendingCall {
public:
    // Shares ownership of the call: as long as the base holds this object, the call lives on and
    // can complete, even if whoever started it dropped the returned handle.
    explicit PendingRoomCall(std::shared_ptr<RoomHubCall> call) : call(std::move(call)) {}
    void Fail(std::int32_t statusCode, std::string detail, std::string message) override {
        call->TrySetError(statusCode, std::move(detail), std::move(message));
    }
    void Cancel() override { call->TrySetCanceled(); }
    std::shared_ptr<RoomHubCall> call;
};

// Must stay above g_registered. Dynamic initialisation within one source file runs from top to
// bottom, and Register assigns to this object; in the other order it could assign before the
// function is constructed.
RoomHubClient::Factory g_factory;

// The completion runs inside this function, before the caller has received the returned call, so
// it must not rely on that handle being stored yet.
std::shared_ptr<RoomHubCall> Answered(RoomHubAnswer answer, RoomHubCall::Completion completion) {
    auto call = std::make_shared<RoomHubCall>(std::move(completion));
    call->TrySetResult(std::move(answer));
    return call;
}

// Fails the call at once without writing to the stream; as in Answered, the completion runs before
// the return.
std::shared_ptr<RoomHubCall> NotSupported(const char* operation, RoomHubCall::Completion completion) {
    auto call = std::make_shared<RoomHubCall>(std::move(completion));
    call->TrySetError(platform::HubClientBase::UnimplementedStatus, "not supported",
                      std::string(operation) + " is not supported by the fire-and-forget client");
    return call;
}

}  // namespace

bool RoomHubClient::Register() {
    static bool registered = false;
    if (registered) return false;
    registered = true;
    // The factory only constructs the client. Opening the stream is left to Connect, which can
    // then report a failure as null.
    g_factory = [](IRoomHubReceiver* receiver) { return std::make_shared<RoomHubClient>(receiver); };
    return true;
}

namespace {
// Registered at load, before the first scene.
const bool g_registered = RoomHubClient::Register();
}  // namespace

platform::HubClientBase::Options RoomHubClient::DefaultOptions() {
    platform::HubClientBase::Options options;
    options.methodPath = MethodPath;
    return options;
}

std::shared_ptr<RoomHubClient> RoomHubClient::Connect(const std::shared_ptr<platform::GrpcChannel>& channel,
                                                      IRoomHubReceiver* receiver, platform::HubClientBase::Options options) {
    (void)g_registered;
    if (!g_factory) return nullptr;
    std::shared_ptr<RoomHubClient> client = g_factory(receiver);
    // Lets a caller set other options and leave the path empty; a path that was given is kept.
    if (options.methodPath.empty()) options.methodPath = MethodPath;
    // When ConnectHub fails, the last reference goes away here and the destructor detaches and
    // disposes the client, so null is all the caller has to handle.
    if (!client->ConnectHub(channel, std::move(options))) return nullptr;
    return client;
}

// The companion receives a reference to a client still under construction. That works because its
// constructor only stores the reference and first uses it when a call is sent.
RoomHubClient::RoomHubClient(IRoomHubReceiver* receiver) : receiver_(receiver), fireAndForgetClient(*this) {}

// Both steps belong here and not in a base destructor: by then receiver_ and the companion would
// be destroyed, and virtual calls would no longer reach this class's handlers.
RoomHubClient::~RoomHubClient() {
    // No handler may run on a half-destroyed client.
    DetachHandlers();
    Dispose();
}

// The pending wrapper and the returned handle share one RoomHubCall, so whatever the base reports
// through the wrapper shows up in the handle and in the completion.
RoomHubClient::Call RoomHubClient::Send(std::int32_t methodId, Bytes argument, Completion completion) {
    auto call = std::make_shared<RoomHubCall>(std::move(completion));
    WriteCall(methodId, std::move(argument), std::make_shared<PendingRoomCall>(call));
    return call;
}

// This call and the six after it each pair a method id with the argument builder for that method.
// OnResponseEvent chooses the answer type by the same id, so a wrong pairing would send arguments
// of one method under another and decode the reply as the wrong type.
RoomHubClient::Call RoomHubClient::Join(const Text& generateId, std::int32_t platform, const Text& ver,
                                        std::int32_t eventId, const Text& name, const Text& friendKey, const Text& rule,
                                        const Text& language, std::int32_t debug, std::int32_t netType, float lagSec,
                                        Completion completion) {
    return Send(JoinMethodId,
                JoinArgument(generateId, platform, ver, eventId, name, friendKey, rule, language, debug, netType, lagSec),
                std::move(completion));
}
RoomHubClient::Call RoomHubClient::Comeback(const Text& generateId, std::int32_t platform, const Text& ver,
                                            Completion completion) {
    return Send(ComebackMethodId, ComebackArgument(generateId, platform, ver), std::move(completion));
}
RoomHubClient::Call RoomHubClient::Leave(const Text& roomId, const Text& generateId, std::int32_t platform,
                                         Completion completion) {
    return Send(LeaveMethodId, LeaveArgument(roomId, generateId, platform), std::move(completion));
}
RoomHubClient::Call RoomHubClient::Ready(const Text& roomId, const Text& generateId, std::int32_t platform,
                                         bool requestInit, Completion completion) {
    return Send(ReadyMethodId, ReadyArgument(roomId, generateId, platform, requestInit), std::move(completion));
}
RoomHubClient::Call RoomHubClient::CheckAlive(const Text& generateId, std::int32_t platform, Completion completion) {
    return Send(CheckAliveMethodId, CheckAliveArgument(generateId, platform), std::move(completion));
}
RoomHubClient::Call RoomHubClient::Act(const Text& roomId, const Text& generateId, std::int32_t platform,
                                       const Text& command, Completion completion) {
    return Send(ActMethodId, ActArgument(roomId, generateId, platform, command), std::move(completion));
}
RoomHubClient::Call RoomHubClient::CheckConnection(const Text& generateId, Completion completion) {
    return Send(CheckConnectionMethodId, CheckConnectionArgument(generateId), std::move(completion));
}

// The pointer refers to a member of this client, so it is valid only while the client lives and
// must not be deleted by the caller.
IRoomHub* RoomHubClient::FireAndForget() { return &fireAndForgetClient; }

// Does its work synchronously despite the name: Dispose has returned before the call is created,
// and the caller gets one already completed with true.
RoomHubClient::Call RoomHubClient::DisposeAsync(Completion completion) {
    Dispose();
    return Answered(true, std::move(completion));
}

// Nothing is sent and no method id is involved; the base's disconnect notice completes the call,
// with true as a mere signal. The lambda holds the call, so it stays alive until then even without
// the caller's handle.
RoomHubClient::Call RoomHubClient::WaitForDisconnect(Completion completion) {
    auto call = std::make_shared<RoomHubCall>(std::move(completion));
    WhenDisconnected([call] { call->TrySetResult(true); });
    return call;
}

std::string RoomHubClient::ToString() const { return "ServiceDefinition.RoomHubClient"; }

// The cast relies on Send being the only place in this class that hands the base a pending call,
// and it always passes a PendingRoomCall. Any new use of WriteCall must do the same.
bool RoomHubClient::OnResponseEvent(std::int32_t methodId, platform::HubPendingCall& call,
                                    std::span<const std::uint8_t> value) {
    return OnResponseEvent(methodId, *static_cast<PendingRoomCall&>(call).call, value);
}

// Without a receiver the payload is dropped before it is decoded. The Dispatch result is not used
// here, since failures were logged where they occurred.
void RoomHubClient::OnBroadcastEvent(std::int32_t methodId, std::span<const std::uint8_t> value) {
    if (receiver_) OnBroadcastEvent(methodId, value, *receiver_);
}

// A successful write completes the call as Answered with the value in `unanswered`, so that value
// says nothing about the server. Leave, for example, completes with false although the message was
// written. A failed write shows up as Cancelled, and that status is the only thing worth testing.
RoomHubClient::Call RoomHubClient::FireAndForgetClient::Send(std::int32_t methodId, Bytes argument,
                                                             RoomHubAnswer unanswered, Completion completion) {
    auto call = std::make_shared<RoomHubCall>(std::move(completion));
    parent.WriteCallWithoutAnswer(methodId, std::move(argument), [call, unanswered = std::move(unanswered)](bool written) {
        if (written)
            call->TrySetResult(unanswered);
        else
            call->TrySetCanceled();
    });
    return call;
}

RoomHubClient::Call RoomHubClient::FireAndForgetClient::Join(const Text& generateId, std::int32_t platform,
                                                             const Text& ver, std::int32_t eventId, const Text& name,
                                                             const Text& friendKey, const Text& rule,
                                                             const Text& language, std::int32_t debug,
                                                             std::int32_t netType, float lagSec, Completion completion) {
    return Send(JoinMethodId,
                JoinArgument(generateId, platform, ver, eventId, name, friendKey, rule, language, debug, netType, lagSec),
                JoinResult{}, std::move(completion));
}
RoomHubClient::Call RoomHubClient::FireAndForgetClient::Comeback(const Text& generateId, std::int32_t platform,
                                                                 const Text& ver, Completion completion) {
    return Send(ComebackMethodId, ComebackArgument(generateId, platform, ver), ComebackResult{}, std::move(completion));
}
RoomHubClient::Call RoomHubClient::FireAndForgetClient::Leave(const Text& roomId, const Text& generateId,
                                                              std::int32_t platform, Completion completion) {
    return Send(LeaveMethodId, LeaveArgument(roomId, generateId, platform), false, std::move(completion));
}
// Completes with a null KyokuInit pointer once written, so a completion must check the pointer
// even when the status is Answered.
RoomHubClient::Call RoomHubClient::FireAndForgetClient::Ready(const Text& roomId, const Text& generateId,
                                                              std::int32_t platform, bool requestInit,
                                                              Completion completion) {
    return Send(ReadyMethodId, ReadyArgument(roomId, generateId, platform, requestInit), std::shared_ptr<KyokuInit>(),
                std::move(completion));
}
RoomHubClient::Call RoomHubClient::FireAndForgetClient::CheckAlive(const Text& generateId, std::int32_t platform,
                                                                   Completion completion) {
    return Send(CheckAliveMethodId, CheckAliveArgument(generateId, platform), false, std::move(completion));
}
RoomHubClient::Call RoomHubClient::FireAndForgetClient::Act(const Text& roomId, const Text& generateId,
                                                            std::int32_t platform, const Text& command,
                                                            Completion completion) {
    return Send(ActMethodId, ActArgument(roomId, generateId, platform, command), false, std::move(completion));
}
RoomHubClient::Call RoomHubClient::FireAndForgetClient::CheckConnection(const Text& generateId, Completion completion) {
    return Send(CheckConnectionMethodId, CheckConnectionArgument(generateId), ConnectionResult{}, std::move(completion));
}
// Leaves the parent's stream open; closing it takes DisposeAsync on the client itself.
RoomHubClient::Call RoomHubClient::FireAndForgetClient::DisposeAsync(Completion completion) {
    return NotSupported("DisposeAsync", std::move(completion));
}
RoomHubClient::Call RoomHubClient::FireAndForgetClient::WaitForDisconnect(Completion completion) {
    return NotSupported("WaitForDisconnect", std::move(completion));
}

// Nil carries no value, so the true in a good result only marks success. The single byte c0
// passes, while 90, an empty array, is refused with the name of the type found. Parse exceptions
// become the error text, so both kinds of failure reach the caller in the same form.
RoomDecodeResult<bool> DecodeRoomNil(std::span<const std::uint8_t> bytes) {
    try {
        msgpack::object_handle handle = MessagePack::MessagePackSerializer::Unpack(bytes);
        if (handle.get().type != msgpack::type::NIL)
            return RoomDecodeResult<bool>{std::nullopt, std::string("expected nil, found ") + MessagePack::ObjectTypeName(handle.get())};
        return RoomDecodeResult<bool>{true, {}};
    } catch (const std::exception& e) {
        return RoomDecodeResult<bool>{std::nullopt, e.what()};
    }
}

// Values are identified by position alone, so the order here is part of the protocol. The first
// chain writes 8 values and the second 3, which makes the 11 announced in the header. An absent
// text is written as nil and keeps its slot, so later positions do not shift.
RoomHubClient::Bytes RoomHubClient::JoinArgument(const Text& generateId, std::int32_t platform, const Text& ver,
                                                 std::int32_t eventId, const Text& name, const Text& friendKey,
                                                 const Text& rule, const Text& language, std::int32_t debug,
                                                 std::int32_t netType, float lagSec) {
    ArgumentWriter w(11);
    w.Text(generateId).Int(platform).Text(ver).Int(eventId).Text(name).Text(friendKey).Text(rule).Text(language);
    w.Int(debug).Int(netType).Real(lagSec);
    return w.Bytes();
}

RoomHubClient::Bytes RoomHubClient::ComebackArgument(const Text& generateId, std::int32_t platform, const Text& ver) {
    ArgumentWriter w(3);
    w.Text(generateId).Int(platform).Text(ver);
    return w.Bytes();
}

// The room id comes first here, as in Ready and Act, whereas Join, Comeback and CheckAlive start
// with generateId. Both are texts, so swapping them would still pack without an error.
RoomHubClient::Bytes RoomHubClient::LeaveArgument(const Text& roomId, const Text& generateId, std::int32_t platform) {
    ArgumentWriter w(3);
    w.Text(roomId).Text(generateId).Int(platform);
    return w.Bytes();
}

RoomHubClient::Bytes RoomHubClient::ReadyArgument(const Text& roomId, const Text& generateId, std::int32_t platform,
                                                  bool requestInit) {
    ArgumentWriter w(4);
    w.Text(roomId).Text(generateId).Int(platform).Bool(requestInit);
    return w.Bytes();
}

RoomHubClient::Bytes RoomHubClient::CheckAliveArgument(const Text& generateId, std::int32_t platform) {
    ArgumentWriter w(2);
    w.Text(generateId).Int(platform);
    return w.Bytes();
}

// Has the same four-slot layout as ReadyArgument, except that the last slot holds a text instead
// of a bool.
RoomHubClient::Bytes RoomHubClient::ActArgument(const Text& roomId, const Text& generateId, std::int32_t platform,
                                                const Text& command) {
    ArgumentWriter w(4);
    w.Text(roomId).Text(generateId).Int(platform).Text(command);
    return w.Bytes();
}

// With a count of 1 no array header is written: the id "ab" becomes a2 61 62, not 91 a2 61 62, and
// an absent id becomes a lone nil.
RoomHubClient::Bytes RoomHubClient::CheckConnectionArgument(const Text& generateId) {
    ArgumentWriter w(1);
    w.Text(generateId);
    return w.Bytes();
}

bool RoomHubClient::OnResponseEvent(std::int32_t methodId, RoomHubCall& call, std::span<const std::uint8_t> value) {
    // The labels are hashes computed at compile time, so two method names that hashed alike would
    // give a duplicate label and fail to compile.
    switch (methodId) {
        // The type named in each case decides which alternative of RoomHubAnswer is stored.
        // Readers such as RoomAnswer::AnswerOf ask for it by type and get null for any other, so a
        // change here has to be matched by them.
        case ReadyMethodId: return Answer<std::shared_ptr<KyokuInit>>(call, value, "Ready");
        case CheckConnectionMethodId: return Answer<ConnectionResult>(call, value, "CheckConnection");
        case JoinMethodId: return Answer<JoinResult>(call, value, "Join");
        case ActMethodId: return Answer<bool>(call, value, "Act");
        case CheckAliveMethodId: return Answer<bool>(call, value, "CheckAlive");
        case LeaveMethodId: return Answer<bool>(call, value, "Leave");
        case ComebackMethodId: return Answer<ComebackResult>(call, value, "Comeback");
        default: return false;
    }
}

RoomHubClient::Dispatch RoomHubClient::OnBroadcastEvent(std::int32_t methodId, std::span<const std::uint8_t> value,
                                                        IRoomHubReceiver& receiver) {
    // The receiver only republishes; should it throw all the same, the broadcast is dropped
    // with a log line rather than let out of the receive loop.
    try {
        switch (methodId) {
            case OnActMethodId:
                return Broadcast<std::shared_ptr<ActResponse>>(value, "OnAct", [&](auto ar) { receiver.OnAct(std::move(ar)); });
            case OnCheckAliveMethodId: {
                // The broadcast has no parameters, so its payload has to be nil; with anything
                // else the receiver is not told, and the result is Failed.
                const RoomDecodeResult<bool> nil = DecodeRoomNil(value);
                if (!nil.Ok()) return Refused("OnCheckAlive", nil.error);
                receiver.OnCheckAlive();
                return Dispatch::Delivered;
            }
            case OnResultMethodId:
                return Broadcast<ResultResponse>(value, "OnResult", [&](auto rr) { receiver.OnResult(std::move(rr)); });
            case OnJoinMethodId:
                return Broadcast<std::shared_ptr<JoinResponse>>(value, "OnJoin", [&](auto jr) { receiver.OnJoin(std::move(jr)); });
            // Left without a log line, unlike the Failed paths, so broadcasts this client does not
            // know pass quietly.
            default: return Dispatch::Ignored;
        }
    } catch (const std::exception& e) {
        // Shares the Failed result with unreadable payloads; only the log text tells the two
        // apart.
        platform::Log::Error(std::string("RoomHubClient: the receiver failed on a broadcast: ") + e.what());
        return Dispatch::Failed;
    }
}

}  // namespace ServiceDefinition
