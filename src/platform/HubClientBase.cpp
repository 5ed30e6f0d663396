/*
 * Runs a hub over one gRPC bidirectional call of raw bytes: HubClientBase forwards to a Stream,
 * which does the work. Outgoing messages share one queue and one write buffer, while the read loop
 * decodes a message, hands it to a waiting call or to the owner's handlers, and then asks for the
 * next. The Stream holds a reference to itself while the call lives, so it can outlast the hub,
 * and detaching cuts the link to the hub first. ConnectHub must come before the first write, since
 * a fresh stream counts as open although it has no call yet.
 */
#include "platform/HubClientBase.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <map>
#include <mutex>
#include <thread>

#include <grpcpp/generic/generic_stub.h>
#include <grpcpp/grpcpp.h>

#include "platform/HubMessageCodec.h"
#include "platform/Log.h"
#include "platform/MainThreadDispatcher.h"
#include "platform/WorkerTasks.h"

namespace platform {

namespace {

// Joins the slices of a received buffer into one block. If the dump fails the result is empty,
// which the codec turns down as an empty message, so the failure reaches the log and the read loop
// goes on.
std::vector<std::uint8_t> ToBytes(const grpc::ByteBuffer& buffer) {
    std::vector<grpc::Slice> slices;
    std::vector<std::uint8_t> out;
    if (!buffer.Dump(&slices).ok()) return out;
    out.reserve(buffer.Length());
    for (const auto& slice : slices) out.insert(out.end(), slice.begin(), slice.end());
    return out;
}

void LogFailure(const std::string& what) { Log::Error("HubClientBase: " + what); }

}  // namespace

// gRPC works with a bare pointer to this reactor until OnDone, which is why its lifetime hangs on
// self_ as well as on the hub. Two locks split the state: mutex_ covers the call, the write queue
// and the waiting calls, handlerMutex_ the link to the owner. Pending calls, write callbacks and
// owner handlers are run with neither lock held, so they may call back into the hub.
class HubClientBase::Stream final : public grpc::ClientBidiReactor<grpc::ByteBuffer, grpc::ByteBuffer>,
                                    public std::enable_shared_from_this<Stream> {
public:
    explicit Stream(HubClientBase* owner) : owner_(owner) {}

    bool Open(const std::shared_ptr<GrpcChannel>& channel, Options options) {
        std::shared_ptr<grpc::Channel> native = channel ? channel->Native() : nullptr;
        {
            std::lock_guard lock(mutex_);
            options_ = std::move(options);
            // Without a usable channel the stream is marked as ended, so later calls are cancelled
            // at once and WhenDisconnected runs its callback straight away. started_ stays false,
            // which tells Dispose that there is no call to cancel.
            if (!native || channel->State() == GrpcChannelState::Shutdown) {
                ended_ = true;
                return false;
            }
            stub_ = std::make_unique<grpc::GenericStub>(native);
            // Set before the call can start: from here the stream keeps itself alive until OnDone
            // lets go, even if the hub is destroyed first.
            self_ = shared_from_this();
            started_ = true;
            stub_->PrepareBidiStreamingCall(&context_, options_.methodPath, grpc::StubOptions(), this);
            // Writes start from outside the reactions (the main thread, the check-alive worker):
            // without a hold gRPC may free the call once the server ends the stream with no write
            // in flight, and the next write would run on freed memory. Released once the stream
            // has ended and the last write has come back (ReleaseHoldLocked).
            AddHold();
            holding_ = true;
        }
        // gRPC holds back operations asked for before StartCall, so the first read is already in
        // place when the call begins.
        StartRead(&readBuffer_);
        StartCall();
        return true;
    }

    void WriteCall(std::int32_t methodId, const Bytes& argument, std::shared_ptr<HubPendingCall> call) {
        std::int32_t number = 0;
        bool queued = false;
        {
            std::lock_guard lock(mutex_);
            if (!ended_) {
                // Answers are matched by number, so a number that still waits is passed over: with
                // the counter at 4 and call 4 unanswered, the new call gets 5.
                do {
                    number = nextCallNumber_++;
                    if (nextCallNumber_ < 0) nextCallNumber_ = 0;
                } while (waiting_.count(number) != 0);
                // Registered before the write is queued, and under the same lock, so an answer
                // cannot arrive for a number the map does not hold yet.
                waiting_[number] = call;
                Enqueue(HubMessageCodec::EncodeCall(number, methodId, argument), {});
                queued = true;
            }
        }
        if (!queued) {
            call->Cancel();
            return;
        }
        // The answer may already have come by now; the timer then finds nothing to take and does
        // nothing.
        ArmDeadline(number, call);
    }

    void WriteWithoutAnswer(std::int32_t methodId, const Bytes& argument, std::function<void(bool)> written) {
        {
            std::lock_guard lock(mutex_);
            if (!ended_) {
                Enqueue(HubMessageCodec::EncodeCallWithoutAnswer(methodId, argument), std::move(written));
                return;
            }
        }
        // A refused write is reported on the caller's own thread, before this method returns.
        if (written) written(false);
    }

    void Dispose() {
        {
            std::lock_guard lock(mutex_);
            // Before Open succeeds there is no call to cancel, and after OnDone nothing is left of
            // it. ended_ is not set here: a call written just after Dispose is still queued until
            // the failed read marks the end, and OnDone then cancels it.
            if (!started_ || done_) return;
        }
        // Outside the lock: gRPC may report the cancel on this thread.
        context_.TryCancel();
    }

    void WhenDisconnected(std::function<void()> done) {
        {
            std::lock_guard lock(mutex_);
            // ended_ is set as soon as a read fails, before OnDone runs. A callback added between
            // the two runs here at once, while those stored earlier still wait for OnDone.
            if (!ended_) {
                disconnected_.push_back(std::move(done));
                return;
            }
        }
        if (done) done();
    }

    bool IsEnded() const {
        std::lock_guard lock(mutex_);
        return ended_;
    }

    std::size_t Waiting() const {
        std::lock_guard lock(mutex_);
        return waiting_.size();
    }

    // No handler starts after this; one running on another thread is waited for. One running
    // on this thread (the handler dropped the hub's last owner) is not: it is on its way out.
    void Detach() {
        std::unique_lock lock(handlerMutex_);
        // Cleared before the wait, so a Dispatch that gets the lock later finds no owner, and
        // those that got it earlier are listed in dispatching_.
        owner_ = nullptr;
        const std::thread::id self = std::this_thread::get_id();
        handlerIdle_.wait(lock, [&] {
            for (const std::thread::id& id : dispatching_)
                if (id != self) return false;
            return true;
        });
    }

private:
    struct Write {
        std::vector<std::uint8_t> bytes;
        std::function<void(bool)> written;
    };

    bool IsWaiting(std::int32_t number, const std::shared_ptr<HubPendingCall>& call) const {
        std::lock_guard lock(mutex_);
        auto it = waiting_.find(number);
        return it != waiting_.end() && it->second == call;
    }

    // Under mutex_.
    void Enqueue(std::vector<std::uint8_t> bytes, std::function<void(bool)> written) {
        writes_.push_back(Write{std::move(bytes), std::move(written)});
        // An idle writer means the queue was empty, so the entry just added is at the front.
        // Otherwise OnWriteDone starts it when its turn comes.
        if (!writing_) WriteNextLocked();
    }

    void WriteNextLocked() {
        Write& next = writes_.front();
        grpc::Slice slice(next.bytes.data(), next.bytes.size());
        // gRPC uses writeBuffer_ until OnWriteDone, so it is a member and is not refilled while
        // writing_ is set. The entry also stays at the front of the queue until then, because
        // OnWriteDone takes its callback from there.
        writeBuffer_ = grpc::ByteBuffer(&slice, 1);
        writing_ = true;
        StartWrite(&writeBuffer_);
    }

    // Starts a timer that fails the call if it still waits when the time is up. A zero or negative
    // setting starts none, and an unanswered call then waits until the stream ends. The timer
    // holds weak references, so it does not prolong the life of the stream or of a finished call.
    void ArmDeadline(std::int32_t number, const std::shared_ptr<HubPendingCall>& call) {
        const double seconds = options_.callDeadlineSeconds;
        if (seconds <= 0.0) return;
        std::weak_ptr<Stream> weak = weak_from_this();
        std::weak_ptr<HubPendingCall> weakCall = call;
        WorkerTasks::RunAfter(seconds, [weak, weakCall, number, seconds] {
            std::shared_ptr<Stream> stream = weak.lock();
            std::shared_ptr<HubPendingCall> waitingCall = weakCall.lock();
            if (!stream || !waitingCall || !stream->Take(number, waitingCall)) return;
            LogFailure("call " + std::to_string(number) + " unanswered after " + std::to_string(static_cast<int>(seconds)) +
                       " s: deadline exceeded");
            waitingCall->Fail(DeadlineExceededStatus, "Deadline Exceeded", "no answer within the call's deadline");
        });
    }

    // Removes the call when it still waits under that number.
    bool Take(std::int32_t number, const std::shared_ptr<HubPendingCall>& call) {
        std::lock_guard lock(mutex_);
        auto it = waiting_.find(number);
        // Comparing the call too keeps a timer armed for one call from removing a different one
        // under the same number. As the check and the erase share one lock, only one of two
        // rivals, such as a deadline and an error answer, gets true and may fail the call.
        if (it == waiting_.end() || (call && it->second != call)) return false;
        waiting_.erase(it);
        return true;
    }

    std::shared_ptr<HubPendingCall> Find(std::int32_t number) const {
        std::lock_guard lock(mutex_);
        auto it = waiting_.find(number);
        return it == waiting_.end() ? nullptr : it->second;
    }

    void OnWriteDone(bool ok) override {
        std::function<void(bool)> written;
        std::vector<std::function<void(bool)>> dropped;
        bool release = false;
        {
            std::lock_guard lock(mutex_);
            writing_ = false;
            written = std::move(writes_.front().written);
            writes_.pop_front();
            if (!ok || ended_) {
                // The stream is broken or has ended: nothing more goes out; OnDone follows.
                for (auto& w : writes_) dropped.push_back(std::move(w.written));
                writes_.clear();
            } else if (!writes_.empty()) {
                WriteNextLocked();
            }
            release = ReleaseHoldLocked();
        }
        if (release) RemoveHold();
        // The write that came back reports its own result first; the ones dropped behind it then
        // report false in queue order.
        if (written) written(ok);
        for (auto& d : dropped)
            if (d) d(false);
    }

    // Under mutex_. True once (the caller then removes the hold outside the lock, since gRPC may
    // finish the call from there) when the stream has ended and no write is in flight: from then
    // on no write can start.
    bool ReleaseHoldLocked() {
        if (!holding_ || !ended_ || writing_) return false;
        holding_ = false;
        return true;
    }

    void OnReadDone(bool ok) override {
        if (!ok) {
            // The stream ended: writes are refused from now on (the queued ones fail in OnDone,
            // or when the one in flight comes back); OnDone follows.
            bool release = false;
            {
                std::lock_guard lock(mutex_);
                ended_ = true;
                release = ReleaseHoldLocked();
            }
            if (release) RemoveHold();
            return;
        }
        // Copied out and cleared first, since the same buffer takes the next message. The next
        // read starts after Handle returns, so messages are handled one at a time in order of
        // arrival. A handler that blocks on this thread for another answer from the same hub would
        // hold up the very read that brings it.
        const std::vector<std::uint8_t> bytes = ToBytes(readBuffer_);
        readBuffer_.Clear();
        Handle(bytes);
        StartRead(&readBuffer_);
    }

    void Handle(const std::vector<std::uint8_t>& bytes) {
        HubDecodeResult decoded = HubMessageCodec::Decode(bytes);
        if (!decoded.Ok()) {
            LogFailure("a message of " + std::to_string(bytes.size()) + " bytes does not read: " + decoded.error);
            return;
        }
        HubMessage& m = *decoded.message;
        switch (m.kind) {
            case HubMessageKind::ErrorAnswer: {
                std::shared_ptr<HubPendingCall> call = Find(m.callNumber);
                // The deadline may remove the call between Find and Take. Take then returns false,
                // and the call is not failed a second time.
                if (!call || !Take(m.callNumber, call)) {
                    LogFailure("an error answer for call " + std::to_string(m.callNumber) + ", which nobody waits for");
                    return;
                }
                call->Fail(m.statusCode, m.detail.value_or(""), m.message.value_or(""));
                return;
            }
            case HubMessageKind::Answer: {
                std::shared_ptr<HubPendingCall> call = Find(m.callNumber);
                if (!call) {
                    LogFailure("an answer for call " + std::to_string(m.callNumber) + ", which nobody waits for");
                    return;
                }
                bool handled = false;
                const bool delivered = Dispatch([&](HubClientBase& owner) {
                    try {
                        handled = owner.OnResponseEvent(m.methodId, *call, m.value);
                    } catch (const std::exception& e) {
                        LogFailure(std::string("the answer handler failed: ") + e.what());
                        handled = false;
                    }
                });
                // The call leaves the map after the handler has accepted the answer. With an
                // unknown method id, an exception or a detached owner it keeps waiting, and the
                // deadline, if one is set, or the end of the stream finishes it.
                if (delivered && handled) Take(m.callNumber, call);
                return;
            }
            case HubMessageKind::Broadcast: {
                if (!options_.broadcastsOnMainThread) {
                    Broadcast(m.methodId, m.value);
                    return;
                }
                std::shared_ptr<Stream> self = shared_from_this();
                // The posted task holds the stream, not the hub: if the hub is detached before the
                // main thread gets here, Dispatch returns false and the broadcast is dropped.
                MainThreadDispatcher::Post([self, methodId = m.methodId, value = std::move(m.value)] { self->Broadcast(methodId, value); });
                return;
            }
        }
    }

    void Broadcast(std::int32_t methodId, const std::vector<std::uint8_t>& value) {
        Dispatch([&](HubClientBase& owner) {
            try {
                owner.OnBroadcastEvent(methodId, value);
            } catch (const std::exception& e) {
                LogFailure(std::string("the broadcast handler failed: ") + e.what());
            }
        });
    }

    // Runs the handler on the owner unless it is detached; the lock is not held meanwhile, so
    // a handler may use the hub freely. False when detached.
    template <typename Handler>
    bool Dispatch(Handler&& handler) {
        HubClientBase* owner = nullptr;
        {
            std::lock_guard lock(handlerMutex_);
            if (!owner_) return false;
            owner = owner_;
            // Listed under the same lock as the owner check, which leaves Detach two cases: it
            // clears owner_ first and the handler does not start, or it finds this entry and
            // waits.
            dispatching_.push_back(std::this_thread::get_id());
        }
        handler(*owner);
        {
            // The handler may have destroyed the owner, so from here on the code touches the
            // stream's own members alone.
            std::lock_guard lock(handlerMutex_);
            auto it = std::find(dispatching_.begin(), dispatching_.end(), std::this_thread::get_id());
            if (it != dispatching_.end()) dispatching_.erase(it);
        }
        handlerIdle_.notify_all();
        return true;
    }

    void OnDone(const grpc::Status& status) override {
        std::map<std::int32_t, std::shared_ptr<HubPendingCall>> waiting;
        std::vector<std::function<void()>> disconnected;
        std::vector<std::function<void(bool)>> dropped;
        std::shared_ptr<Stream> keep;
        {
            std::lock_guard lock(mutex_);
            ended_ = true;
            done_ = true;
            // Swapped out so that the callbacks below run without the lock.
            waiting.swap(waiting_);
            disconnected.swap(disconnected_);
            for (auto& w : writes_) dropped.push_back(std::move(w.written));
            writes_.clear();
            // Moved to a local that outlives the lock, so the stream cannot be destroyed while its
            // own mutex is held.
            keep = std::move(self_);
        }
        // A cancelled status is the normal result of Dispose, so it is not logged.
        if (!status.ok() && status.error_code() != grpc::StatusCode::CANCELLED)
            Log::Info("HubClientBase: the stream ended: " + std::to_string(status.error_code()) + " " + status.error_message());
        // Waiting calls are cancelled first, in ascending number, then unsent writes report false,
        // and the disconnect callbacks come last.
        for (auto& [number, call] : waiting) call->Cancel();
        for (auto& d : dropped)
            if (d) d(false);
        for (auto& d : disconnected)
            if (d) d();
        // `keep` may be the last owner: nothing touches the stream after this.
    }

    mutable std::mutex mutex_;
    // Set in Open before the call starts; the deadline and broadcast code then reads it without
    // the lock.
    Options options_;
    std::unique_ptr<grpc::GenericStub> stub_;
    // Has to outlive the call, since gRPC uses it until OnDone.
    grpc::ClientContext context_;
    grpc::ByteBuffer readBuffer_;
    grpc::ByteBuffer writeBuffer_;
    std::shared_ptr<Stream> self_;
    std::map<std::int32_t, std::shared_ptr<HubPendingCall>> waiting_;
    // While writing_ is set, the front entry is the write in flight.
    std::deque<Write> writes_;
    std::vector<std::function<void()>> disconnected_;
    std::int32_t nextCallNumber_ = 0;
    bool writing_ = false;
    bool holding_ = false;
    bool started_ = false;
    // Set when opening or a read fails, and from then on new writes are refused. done_ follows in
    // OnDone, once gRPC has finished with the call.
    bool ended_ = false;
    bool done_ = false;

    std::mutex handlerMutex_;
    std::condition_variable handlerIdle_;
    std::vector<std::thread::id> dispatching_;
    HubClientBase* owner_;
};

HubClientBase::HubClientBase() : stream_(std::make_shared<Stream>(this)) {}

// A derived destructor must have detached already, because its overrides are gone by now;
// detaching again does no harm. A stream whose call is still open lives on until OnDone, so its
// waiting calls are cancelled even after the hub is gone.
HubClientBase::~HubClientBase() {
    DetachHandlers();
    stream_->Dispose();
}

void HubClientBase::DetachHandlers() { stream_->Detach(); }

bool HubClientBase::ConnectHub(const std::shared_ptr<GrpcChannel>& channel, Options options) {
    return stream_->Open(channel, std::move(options));
}

void HubClientBase::WriteCall(std::int32_t methodId, Bytes argument, std::shared_ptr<HubPendingCall> call) {
    if (!call) return;
    stream_->WriteCall(methodId, argument, std::move(call));
}

void HubClientBase::WriteCallWithoutAnswer(std::int32_t methodId, Bytes argument, std::function<void(bool)> written) {
    stream_->WriteWithoutAnswer(methodId, argument, std::move(written));
}

void HubClientBase::Dispose() { stream_->Dispose(); }

void HubClientBase::WhenDisconnected(std::function<void()> done) { stream_->WhenDisconnected(std::move(done)); }

bool HubClientBase::IsDisconnected() const { return stream_->IsEnded(); }

std::size_t HubClientBase::WaitingCalls() const { return stream_->Waiting(); }

}  // namespace platform
