#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include <grpcpp/generic/async_generic_service.h>
#include <grpcpp/support/byte_buffer.h>

namespace testserver::room {

class MatchRoom;

// One client's duplex stream on the room service. It owns itself while gRPC runs it and is
// shared with the room that seats its member; once gRPC is done with it, sending does nothing.
// Messages are sent one at a time in the order asked for, each write started outside the
// stream's lock.
class HubStream final : public grpc::ServerGenericBidiReactor {
public:
    using MessageHandler = std::function<void(const std::shared_ptr<HubStream>&, std::string&&)>;
    using EndHandler = std::function<void(const std::shared_ptr<HubStream>&)>;
    // Told (under the sender's locks) that the stream went over its bound of waiting bytes;
    // Abort must then be called from a thread that holds none of them.
    using OverflowHandler = std::function<void(const std::shared_ptr<HubStream>&)>;

    // Whom the stream speaks for, once Join or Comeback has bound it.
    struct Binding {
        bool bound = false;
        std::string generateId;
        int platform = 0;
        std::weak_ptr<MatchRoom> room;
        int seat = -1;
    };

    struct Limits {
        // Bytes at most per message read: a longer one closes the stream.
        std::size_t maxMessage = 0;
        // Bytes at most waiting to be written (a reader that stops reading): a send that would
        // go over ends the stream as dropped.
        std::size_t maxWaiting = 0;
    };

    // Starts reading; gRPC takes the returned reactor. `context` is gRPC's for this stream.
    static HubStream* Open(std::uint64_t id, Limits limits, grpc::GenericCallbackServerContext* context,
                           MessageHandler onMessage, EndHandler onEnd, OverflowHandler onOverflow,
                           std::function<void(const std::string&)> log);

    std::uint64_t Id() const { return id_; }
    // The bytes of one message as gRPC writes them, taken over without a copy; a copy of the
    // slice shares the bytes, so one frame can go to every member.
    static grpc::Slice Frame(std::string bytes);
    // False when the stream is closing or gone. `more`: another message follows at once, so
    // gRPC may hold this one back and write both together.
    bool Send(grpc::Slice frame, bool more = false);
    // Send in two steps, for a caller that queues under a lock of its own and writes after
    // releasing it: Start means the message became the write in flight, and the caller must
    // call StartQueued (once, soon, with no lock held that a reaction of the stream takes).
    enum class Queued { Refused, Behind, Start };
    Queued Queue(grpc::Slice frame, bool more);
    void StartQueued();
    bool Send(std::string bytes, bool more = false) { return Send(Frame(std::move(bytes)), more); }
    // Ends the stream from the server's side; messages not yet written are dropped.
    void Close(const grpc::Status& status);
    // Ends a stream that went over its bound: cancels the write stuck behind the stalled
    // reader and reports the end like any dropped stream.
    void Abort();

    Binding GetBinding() const;
    void Bind(Binding binding);
    // Forgets the binding when it is still to `room`.
    void Unbind(const MatchRoom* room);

    HubStream(std::uint64_t id, Limits limits, grpc::GenericCallbackServerContext* context, MessageHandler onMessage,
              EndHandler onEnd, OverflowHandler onOverflow, std::function<void(const std::string&)> log);

private:
    void OnReadDone(bool ok) override;
    void OnWriteDone(bool ok) override;
    void OnCancel() override;
    void OnDone() override;

    // Takes the next message as the write in flight; the caller starts it once the lock is
    // released (only the taker of `writing_` touches the write buffer until it is done).
    void TakeNextLocked();
    void FinishLocked(const grpc::Status& status);
    // Finish may be called now: not yet called, no write in flight, and no abort waiting to
    // cancel through the context (which Finish would let gRPC free).
    bool MayFinishLocked() const;
    void Ended();

    const std::uint64_t id_;
    const Limits limits_;
    grpc::GenericCallbackServerContext* const context_;
    MessageHandler onMessage_;
    EndHandler onEnd_;
    OverflowHandler onOverflow_;
    std::function<void(const std::string&)> log_;

    mutable std::mutex mutex_;
    std::shared_ptr<HubStream> self_;
    grpc::ByteBuffer readBuffer_;
    grpc::ByteBuffer writeBuffer_;
    grpc::WriteOptions writeOptions_;
    std::deque<std::pair<grpc::Slice, bool>> pending_;
    std::size_t waiting_ = 0;      // bytes queued or in flight
    std::size_t inFlight_ = 0;     // bytes of the write in flight
    bool writing_ = false;
    bool overflowed_ = false;  // over the bound; Abort ends it
    bool aborted_ = false;     // Abort has cancelled through the context
    bool closing_ = false;   // no more sends; Finish once the write in flight is done
    bool finished_ = false;  // Finish has been called
    bool done_ = false;
    bool ended_ = false;     // the end was reported
    grpc::Status closeStatus_;
    Binding binding_;
};

}  // namespace testserver::room
