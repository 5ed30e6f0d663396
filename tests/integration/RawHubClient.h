/*
 * Speaks the room service's protocol from the client side, so that tests can send calls and look
 * at the bare replies. A call is packed as [number, method, argument] and queued, with one write
 * in flight at a time; gRPC's callbacks decode what comes in and append it to a queue, from which
 * WaitFor and its wrappers take messages on the test's thread. One mutex guards the queues and
 * flags shared by the two sides, and a condition variable announces new messages and the end of
 * the stream. The readers at the end pick fields out of decoded values by position.
 */
#pragma once

// A raw client of the room service for tests and benchmarks: one duplex stream on
// "/IRoomHub/Connect" through gRPC's generic stub, with its own MessagePack framing of calls
// and its own reading of answers and broadcasts (nothing shared with the service's code).

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <grpcpp/generic/generic_stub.h>
#include <grpcpp/grpcpp.h>
#include <msgpack.hpp>

namespace rawhub {

// 32-bit FNV-1a: xor the byte, then multiply, with unsigned overflow wrapping by definition. The
// result is reinterpreted as signed to match the ids' type; an empty name gives 2166136261, which
// becomes -2128831035.
constexpr std::int32_t Fnv1a(const char* name) {
    std::uint32_t hash = 2166136261u;
    for (; *name != '\0'; ++name) {
        // Going through uint8_t keeps bytes above 127 from being sign-extended and changing the
        // upper bits of the hash.
        hash ^= static_cast<std::uint8_t>(*name);
        hash *= 16777619u;
    }
    return static_cast<std::int32_t>(hash);
}

// Method ids as they stand on the wire: second in a call or an answer, first in a broadcast. They
// are written out as numbers, not computed with Fnv1a here.
constexpr std::int32_t Join = 805458841;
constexpr std::int32_t Comeback = -1641170674;
constexpr std::int32_t Leave = -97570208;
constexpr std::int32_t Ready = 197800596;
constexpr std::int32_t CheckAlive = -832166760;
constexpr std::int32_t Act = -1881875157;
constexpr std::int32_t CheckConnection = 346473599;
constexpr std::int32_t OnJoin = -1297457280;
constexpr std::int32_t OnAct = 874602716;
constexpr std::int32_t OnResult = 1937311401;
constexpr std::int32_t OnCheckAlive = 1455365449;

using Pk = msgpack::packer<msgpack::sbuffer>;

// One message from the service, told apart by its element count.
struct Message {
    // Other remains for bytes that do not unpack, for a root that is no array and for an array of
    // any size but 2, 3 or 4.
    enum class Kind { Answer, Error, Broadcast, Other } kind = Kind::Other;
    // Client numbers its calls from 1, so -1 on a broadcast cannot match a call.
    std::int64_t callNumber = -1;
    std::int32_t methodId = 0;
    int status = 0;
    std::string detail;
    // Only a view: its arrays and strings live in memory owned by handle. Copies of a Message
    // share that handle, but an object taken out of one must not outlive the last of them.
    msgpack::object value;
    std::shared_ptr<msgpack::object_handle> handle;
    std::string raw;
    std::chrono::steady_clock::time_point at;  // when it arrived
};

inline Message Decode(std::string bytes) {
    Message m;
    m.raw = std::move(bytes);
    m.handle = std::make_shared<msgpack::object_handle>();
    try {
        msgpack::unpack(*m.handle, m.raw.data(), m.raw.size());
    } catch (const std::exception&) {
        // Malformed bytes are not lost: the message comes back as Other with raw filled, so a test
        // can still look at it.
        return m;
    }
    const msgpack::object& root = m.handle->get();
    if (root.type != msgpack::type::ARRAY) return m;
    const auto& a = root.via.array;
    // An error is [call number, status, detail, one more]; the fourth element counts for the size
    // but is not read. It names no method, so methodId stays 0.
    if (a.size == 4) {
        m.kind = Message::Kind::Error;
        m.callNumber = a.ptr[0].as<std::int64_t>();
        m.status = a.ptr[1].as<int>();
        m.detail = a.ptr[2].as<std::string>();
    } else if (a.size == 3) {
        m.kind = Message::Kind::Answer;
        m.callNumber = a.ptr[0].as<std::int64_t>();
        m.methodId = a.ptr[1].as<std::int32_t>();
        m.value = a.ptr[2];
    } else if (a.size == 2) {
        m.kind = Message::Kind::Broadcast;
        m.methodId = a.ptr[0].as<std::int32_t>();
        m.value = a.ptr[1];
    }
    return m;
}

// The packer does not check counts: after pack_array(n) the body has to write exactly n values, or
// the receiver reads the message wrongly.
inline std::string Pack(const std::function<void(Pk&)>& body) {
    msgpack::sbuffer buffer;
    Pk pk(buffer);
    body(pk);
    return std::string(buffer.data(), buffer.size());
}

// gRPC allows one read and one write in flight on a stream. Writes keep to this through writing_
// and pending_, reads by starting the next one only after the last has been handled.
class Client final : public grpc::ClientBidiReactor<grpc::ByteBuffer, grpc::ByteBuffer> {
public:
    explicit Client(int port, const std::string& path = "/IRoomHub/Connect",
                    const grpc::ChannelArguments& arguments = grpc::ChannelArguments())
        : channel_(grpc::CreateCustomChannel("127.0.0.1:" + std::to_string(port), grpc::InsecureChannelCredentials(), arguments)),
          stub_(channel_) {
        // This ties the reactor to the call and has to come before the other two; the read is
        // registered first and begins once StartCall runs.
        stub_.PrepareBidiStreamingCall(&context_, path, grpc::StubOptions(), this);
        StartRead(&readBuffer_);
        StartCall();
    }

    ~Client() override {
        // gRPC may call into the reactor until OnDone, so the members must live until then.
        // Cancelling first ends a stream that the server would otherwise keep open, and with it
        // this wait.
        context_.TryCancel();
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return done_; });
    }

    void SendRaw(std::string bytes) {
        std::lock_guard lock(mutex_);
        // After the stream has closed the bytes are dropped without notice; Call still gives a
        // number, and waiting for its answer gives nullopt.
        if (closed_) return;
        pending_.push_back(std::move(bytes));
        // With a write in flight the message just waits in the queue, and OnWriteDone sends it in
        // its turn.
        if (!writing_) WriteNext();
    }

    // A call that expects an answer; gives its call number.
    std::int64_t Call(std::int32_t method, const std::function<void(Pk&)>& argument) {
        const std::int64_t number = nextCall_++;
        // The first join of a client goes out as [1, 805458841, [eleven values]].
        SendRaw(Pack([&](Pk& p) {
            p.pack_array(3);
            p.pack(number);
            p.pack(method);
            argument(p);
        }));
        return number;
    }

    std::int64_t JoinCall(const std::string& generateId, const std::string& name, const std::string& friendKey,
                          const std::string& rule) {
        return Call(Join, [&](Pk& p) {
            // Eleven positions, of which the caller sets four: 0, 4, 5 and 6. The rest are
            // constants, so adding or dropping one means changing this count as well.
            p.pack_array(11);
            p.pack(generateId);
            p.pack(0);
            p.pack("1.0.0");
            p.pack(999999);
            p.pack(name);
            p.pack(friendKey);
            p.pack(rule);
            p.pack("English");
            p.pack(0);
            p.pack(2);
            p.pack_float(0.0f);
        });
    }
    std::int64_t MemberCall(std::int32_t method, const std::string& roomId, const std::string& generateId,
                            const std::function<void(Pk&)>& last) {
        return Call(method, [&](Pk& p) {
            // An empty function as `last` leaves out the fourth element, and the count written
            // here must follow that.
            p.pack_array(last ? 4 : 3);
            p.pack(roomId);
            p.pack(generateId);
            p.pack(0);
            if (last) last(p);
        });
    }
    std::int64_t ReadyCall(const std::string& roomId, const std::string& generateId, bool requestInit) {
        return MemberCall(Ready, roomId, generateId, [&](Pk& p) { p.pack(requestInit); });
    }
    std::int64_t ActCall(const std::string& roomId, const std::string& generateId, const std::string& command) {
        return MemberCall(Act, roomId, generateId, [&](Pk& p) { p.pack(command); });
    }
    std::int64_t CheckAliveCall(const std::string& generateId) {
        return Call(CheckAlive, [&](Pk& p) {
            p.pack_array(2);
            p.pack(generateId);
            p.pack(0);
        });
    }
    std::int64_t ComebackCall(const std::string& generateId) {
        return Call(Comeback, [&](Pk& p) {
            p.pack_array(3);
            p.pack(generateId);
            p.pack(0);
            p.pack("1.0.0");
        });
    }

    // The first message (kept in arrival order) that `match` accepts, taken out of the queue.
    std::optional<Message> WaitFor(const std::function<bool(const Message&)>& match,
                                   std::chrono::milliseconds timeout = std::chrono::milliseconds(5000)) {
        std::unique_lock lock(mutex_);
        // A fixed point in time, so a stream of messages that do not match cannot stretch the wait
        // beyond the timeout.
        const auto until = std::chrono::steady_clock::now() + timeout;
        while (true) {
            for (auto it = received_.begin(); it != received_.end(); ++it) {
                // `match` runs with the mutex held, so it must not call back into this client.
                // Messages it turns down stay queued for later waits.
                if (match(*it)) {
                    Message m = std::move(*it);
                    received_.erase(it);
                    return m;
                }
            }
            if (done_ || changed_.wait_until(lock, until) == std::cv_status::timeout) {
                // A message may have come in just as the wait timed out, so the queue is searched
                // once more before giving up.
                for (auto it = received_.begin(); it != received_.end(); ++it)
                    if (match(*it)) {
                        Message m = std::move(*it);
                        received_.erase(it);
                        return m;
                    }
                return std::nullopt;
            }
        }
    }
    std::optional<Message> Answer(std::int64_t callNumber) {
        return WaitFor([callNumber](const Message& m) {
            // An error counts as the answer too, so callers check the kind before they read value.
            return (m.kind == Message::Kind::Answer || m.kind == Message::Kind::Error) && m.callNumber == callNumber;
        });
    }
    std::optional<Message> Broadcast(std::int32_t method, std::chrono::milliseconds timeout = std::chrono::milliseconds(5000)) {
        return WaitFor([method](const Message& m) { return m.kind == Message::Kind::Broadcast && m.methodId == method; }, timeout);
    }
    // Broadcasts of `method` received so far, without waiting.
    std::size_t Count(std::int32_t method) {
        std::lock_guard lock(mutex_);
        std::size_t n = 0;
        // Counts what is still queued: a broadcast already taken out by WaitFor is no longer
        // included.
        for (const auto& m : received_)
            if (m.kind == Message::Kind::Broadcast && m.methodId == method) ++n;
        return n;
    }
    bool WaitDone(std::chrono::milliseconds timeout = std::chrono::milliseconds(5000)) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, timeout, [this] { return done_; });
    }
    // Channel settings under which a client that stops reading stops the server's writes soon:
    // a small receive window that does not grow with the measured bandwidth (otherwise the
    // client's transport takes megabytes on its behalf).
    static grpc::ChannelArguments SmallWindow() {
        grpc::ChannelArguments arguments;
        arguments.SetInt(GRPC_ARG_HTTP2_BDP_PROBE, 0);
        arguments.SetInt(GRPC_ARG_HTTP2_STREAM_LOOKAHEAD_BYTES, 64 * 1024);
        return arguments;
    }
    // A device that stops reading: the read in flight is the last one taken.
    void StopReading() {
        std::lock_guard lock(mutex_);
        // The read in flight is not cancelled. Its message is still queued, and then OnReadDone
        // sees the flag and starts no other.
        paused_ = true;
    }
    void ResumeReading() {
        bool restart = false;
        {
            std::lock_guard lock(mutex_);
            paused_ = false;
            // Restarts only if reading had really stopped. If the last read is still in flight,
            // OnReadDone finds paused_ cleared and carries on by itself; a second StartRead here
            // would overlap with it.
            restart = readStopped_;
            readStopped_ = false;
        }
        if (restart) StartRead(&readBuffer_);
    }
    grpc::Status FinalStatus() {
        std::lock_guard lock(mutex_);
        // Before OnDone this is a default Status, which reads as OK, so it means something only
        // once WaitDone has given true.
        return status_;
    }

private:
    void WriteNext() {
        // Callers hold the mutex and have checked that pending_ is not empty and no write is in
        // flight.
        grpc::Slice slice(pending_.front());
        pending_.pop_front();
        // A member and not a local, since gRPC needs the buffer to stay as it is until
        // OnWriteDone.
        writeBuffer_ = grpc::ByteBuffer(&slice, 1);
        writing_ = true;
        StartWrite(&writeBuffer_);
    }
    void OnWriteDone(bool ok) override {
        std::lock_guard lock(mutex_);
        writing_ = false;
        // A failed write ends sending for good; whatever is still in pending_ stays unsent.
        if (!ok) closed_ = true;
        if (!closed_ && !pending_.empty()) WriteNext();
    }
    void OnReadDone(bool ok) override {
        // No further message will come, so no read is started and the stream can go on to OnDone.
        if (!ok) return;
        std::vector<grpc::Slice> slices;
        std::string bytes;
        if (readBuffer_.Dump(&slices).ok())
            for (const auto& s : slices) bytes.append(reinterpret_cast<const char*>(s.begin()), s.size());
        Message m = Decode(std::move(bytes));
        m.at = std::chrono::steady_clock::now();
        {
            std::lock_guard lock(mutex_);
            received_.push_back(std::move(m));
            changed_.notify_all();
            // Decided under the same lock as in ResumeReading, so exactly one of the two sides
            // starts the next read.
            readStopped_ = paused_;
            if (readStopped_) return;
        }
        StartRead(&readBuffer_);
    }
    void OnDone(const grpc::Status& status) override {
        // Notified under the lock: once done_ is seen the destructor may free the variable.
        std::lock_guard lock(mutex_);
        status_ = status;
        done_ = true;
        closed_ = true;
        changed_.notify_all();
    }

    std::shared_ptr<grpc::Channel> channel_;
    grpc::GenericStub stub_;
    grpc::ClientContext context_;
    grpc::ByteBuffer readBuffer_;
    grpc::ByteBuffer writeBuffer_;
    std::int64_t nextCall_ = 1;

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::string> pending_;
    std::deque<Message> received_;
    bool writing_ = false;
    // Set by a failed write or by OnDone, so it can be true while done_ is still false and
    // callbacks may yet come.
    bool closed_ = false;
    bool paused_ = false;
    bool readStopped_ = false;  // paused with no read in flight
    bool done_ = false;
    grpc::Status status_;
};

// Readers of the service's records, by position.
inline const msgpack::object& At(const msgpack::object& array, std::uint32_t i) { return array.via.array.ptr[i]; }
inline std::string MemberRoomId(const msgpack::object& member) { return At(member, 0).as<std::string>(); }
inline int MemberPlayerId(const msgpack::object& member) { return At(member, 3).as<int>(); }
// Nested: element 3 of the array at position 5 of the member. At checks neither type nor length,
// so the record must have that shape.
inline int MemberConnectType(const msgpack::object& member) { return At(At(member, 5), 3).as<int>(); }
// JoinResult / ComebackResult: [member]
inline const msgpack::object& ResultMember(const Message& m) { return At(m.value, 0); }
// ActResponse / JoinResponse: [members, ...]
inline const msgpack::object& Members(const Message& m) { return At(m.value, 0); }
// Tells nil from an empty list, which Commands cannot: it gives an empty vector for both.
inline bool CommandListNil(const Message& m) { return At(m.value, 1).type == msgpack::type::NIL; }
inline std::vector<std::string> Commands(const Message& m) {
    std::vector<std::string> out;
    const auto& list = At(m.value, 1);
    if (list.type != msgpack::type::ARRAY) return out;
    for (std::uint32_t i = 0; i < list.via.array.size; ++i) out.push_back(list.via.array.ptr[i].as<std::string>());
    return out;
}

}  // namespace rawhub
