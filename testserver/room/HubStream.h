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
// Messages are sent one at a time in the order asked for.
class HubStream final : public grpc::ServerGenericBidiReactor {
public:
    using MessageHandler = std::function<void(const std::shared_ptr<HubStream>&, std::string&&)>;
    using EndHandler = std::function<void(const std::shared_ptr<HubStream>&)>;

    // Whom the stream speaks for, once Join or Comeback has bound it.
    struct Binding {
        bool bound = false;
        std::string generateId;
        int platform = 0;
        std::weak_ptr<MatchRoom> room;
        int seat = -1;
    };

    // Starts reading; gRPC takes the returned reactor. `maxMessage` bytes at most per message:
    // a longer one closes the stream.
    static HubStream* Open(std::uint64_t id, std::size_t maxMessage, MessageHandler onMessage, EndHandler onEnd,
                           std::function<void(const std::string&)> log);

    std::uint64_t Id() const { return id_; }
    // False when the stream is closing or gone. `more`: another message follows at once, so
    // gRPC may hold this one back and write both together.
    bool Send(std::string bytes, bool more = false);
    // Ends the stream from the server's side; messages not yet written are dropped.
    void Close(const grpc::Status& status);

    Binding GetBinding() const;
    void Bind(Binding binding);
    // Forgets the binding when it is still to `room`.
    void Unbind(const MatchRoom* room);

    HubStream(std::uint64_t id, std::size_t maxMessage, MessageHandler onMessage, EndHandler onEnd,
              std::function<void(const std::string&)> log);

private:
    void OnReadDone(bool ok) override;
    void OnWriteDone(bool ok) override;
    void OnCancel() override;
    void OnDone() override;

    void WriteNextLocked();
    void FinishLocked(const grpc::Status& status);
    void Ended();

    const std::uint64_t id_;
    const std::size_t maxMessage_;
    MessageHandler onMessage_;
    EndHandler onEnd_;
    std::function<void(const std::string&)> log_;

    mutable std::mutex mutex_;
    std::shared_ptr<HubStream> self_;
    grpc::ByteBuffer readBuffer_;
    grpc::ByteBuffer writeBuffer_;
    std::deque<std::pair<std::string, bool>> pending_;
    bool writing_ = false;
    bool closing_ = false;   // no more sends; Finish once the write in flight is done
    bool finished_ = false;  // Finish has been called
    bool done_ = false;
    bool ended_ = false;     // the end was reported
    grpc::Status closeStatus_;
    Binding binding_;
};

}  // namespace testserver::room
