#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/GrpcChannel.h"

namespace platform {

// A call that waits for its answer on a hub stream. The base fails it with an error answer,
// with a deadline or cancels it when the stream ends; the answer itself goes to the hub's
// OnResponseEvent, which completes it.
class HubPendingCall {
public:
    virtual ~HubPendingCall() = default;
    virtual void Fail(std::int32_t statusCode, std::string detail, std::string message) = 0;
    virtual void Cancel() = 0;
};

// The RPC hub over one gRPC duplex-streaming call of raw bytes (gRPC's callback API). Owns the
// stream, the outer framing (HubMessageCodec), the calls waiting for an answer and the receive
// loop. Waiting calls and the write queue share one lock; one write is in flight at a time, in
// the order asked for. Incoming messages are told apart by their element count: an error answer
// fails its call, an answer goes to OnResponseEvent on the receiving thread, a broadcast to
// OnBroadcastEvent (posted to the main thread when so set). A message that does not read, or
// whose handler fails, is logged and the loop goes on. When the stream ends or the hub is
// disposed, every waiting call is cancelled and the disconnect callbacks run.
class HubClientBase {
public:
    using Bytes = std::vector<std::uint8_t>;

    struct Options {
        std::string methodPath;
        // A call unanswered this long fails as deadline exceeded: an answer that never comes
        // (garbled, or for an id nobody reads) must not hold its caller for the stream's life.
        double callDeadlineSeconds = 30.0;
        // Broadcasts go through MainThreadDispatcher (the hub was connected from the main
        // thread) rather than being handled on the receiving thread.
        bool broadcastsOnMainThread = true;
    };

    // gRPC's status codes used by the base.
    static constexpr std::int32_t CancelledStatus = 1;
    static constexpr std::int32_t DeadlineExceededStatus = 4;
    static constexpr std::int32_t UnimplementedStatus = 12;

    HubClientBase();
    virtual ~HubClientBase();
    HubClientBase(const HubClientBase&) = delete;
    HubClientBase& operator=(const HubClientBase&) = delete;

    // Opens the stream on the channel and starts the receive loop. False (and the hub counts as
    // disconnected) when the channel is absent or shut down.
    bool ConnectHub(const std::shared_ptr<GrpcChannel>& channel, Options options);

    // Gives the call a number unique among the waiting ones, remembers it and writes
    // [call number, method id, argument]. On a hub that has ended the call is cancelled at once.
    void WriteCall(std::int32_t methodId, Bytes argument, std::shared_ptr<HubPendingCall> call);
    // Writes [method id, argument]; written (true) or refused / failed (false), reported once on
    // the thread that learnt it.
    void WriteCallWithoutAnswer(std::int32_t methodId, Bytes argument, std::function<void(bool written)> written);

    // Closes the hub call: the stream ends, waiting calls are cancelled.
    void Dispose();
    // Runs done once the stream has ended, for whatever reason: at once when it already has,
    // else on the thread that saw the end.
    void WhenDisconnected(std::function<void()> done);
    bool IsDisconnected() const;
    std::size_t WaitingCalls() const;

protected:
    // The answer to a waiting call, on the receiving thread. False: the method id is none the
    // hub reads; the call stays waiting.
    virtual bool OnResponseEvent(std::int32_t methodId, HubPendingCall& call, std::span<const std::uint8_t> value) = 0;
    virtual void OnBroadcastEvent(std::int32_t methodId, std::span<const std::uint8_t> value) = 0;

    // Call from the derived destructor: no handler runs once it returns.
    void DetachHandlers();

private:
    class Stream;
    std::shared_ptr<Stream> stream_;
};

}  // namespace platform
