/*
 * Runs one client's duplex stream on gRPC's callbacks: reads pass whole messages to the handler,
 * and sends wait in a queue with at most one write in flight. The mutex guards the queue and the
 * state flags, while the handlers for messages, end and overflow run with it released. Closing can
 * be asked for from several sides, but Finish is called once, and only when no write is in flight.
 * A stream that overflows takes a longer way: it is marked under the lock, then Abort cancels it
 * before Finish is allowed. The stream holds a reference to itself from Open until OnDone.
 */
#include "HubStream.h"

#include <algorithm>
#include <vector>

namespace testserver::room {

namespace {

std::string ToBytes(const grpc::ByteBuffer& buffer) {
    std::vector<grpc::Slice> slices;
    std::string out;
    // A buffer that cannot be dumped reads as an empty message.
    if (!buffer.Dump(&slices).ok()) return out;
    out.reserve(buffer.Length());
    for (const auto& slice : slices) out.append(reinterpret_cast<const char*>(slice.begin()), slice.size());
    return out;
}

}  // namespace

HubStream::HubStream(std::uint64_t id, Limits limits, grpc::GenericCallbackServerContext* context, MessageHandler onMessage,
                     EndHandler onEnd, OverflowHandler onOverflow, std::function<void(const std::string&)> log)
    : id_(id),
      limits_(limits),
      context_(context),
      onMessage_(std::move(onMessage)),
      onEnd_(std::move(onEnd)),
      onOverflow_(std::move(onOverflow)),
      log_(std::move(log)) {}

HubStream* HubStream::Open(std::uint64_t id, Limits limits, grpc::GenericCallbackServerContext* context,
                           MessageHandler onMessage, EndHandler onEnd, OverflowHandler onOverflow,
                           std::function<void(const std::string&)> log) {
    auto stream = std::make_shared<HubStream>(id, limits, context, std::move(onMessage), std::move(onEnd), std::move(onOverflow),
                                              std::move(log));
    // Keeps the stream alive while gRPC holds only a raw pointer. It must be set before the first
    // read, whose callback looks for it.
    stream->self_ = stream;
    stream->StartRead(&stream->readBuffer_);
    return stream.get();
}

grpc::Slice HubStream::Frame(std::string bytes) {
    // The string lives on the heap so its bytes stay in place; the slice's last reference deletes
    // it.
    auto* owned = new std::string(std::move(bytes));
    return grpc::Slice(owned->data(), owned->size(), [](void* p) { delete static_cast<std::string*>(p); }, owned);
}

HubStream::Queued HubStream::Queue(grpc::Slice frame, bool more) {
    std::shared_ptr<HubStream> overflowed;
    {
        std::lock_guard lock(mutex_);
        if (closing_ || done_) return Queued::Refused;
        // The write in flight counts too. With a bound of 1000 and 900 waiting, a frame of 100
        // still fits and one of 101 ends the stream.
        if (waiting_ + frame.size() <= limits_.maxWaiting) {
            waiting_ += frame.size();
            pending_.emplace_back(std::move(frame), more);
            if (writing_) return Queued::Behind;
            TakeNextLocked();
            return Queued::Start;
        }
        log_("stream " + std::to_string(id_) + ": over " + std::to_string(limits_.maxWaiting) +
             " bytes waiting to be written, ended as dropped");
        overflowed_ = true;
        closing_ = true;
        pending_.clear();
        // Queued frames are dropped, but the write in flight remains gRPC's until OnWriteDone, so
        // its bytes stay counted.
        waiting_ = inFlight_;
        closeStatus_ = grpc::Status(grpc::StatusCode::RESOURCE_EXHAUSTED, "the client reads too slowly");
        overflowed = self_;
    }
    // Called after the stream's own lock is released, with a reference that keeps the stream alive
    // through the handler.
    if (overflowed && onOverflow_) onOverflow_(overflowed);
    return Queued::Refused;
}

void HubStream::StartQueued() { StartWrite(&writeBuffer_, writeOptions_); }

bool HubStream::Send(grpc::Slice frame, bool more) {
    const Queued queued = Queue(std::move(frame), more);
    if (queued == Queued::Start) StartQueued();
    return queued != Queued::Refused;
}

// Needs the lock held and a message queued. The bytes remain part of `waiting_` until the write is
// done.
void HubStream::TakeNextLocked() {
    auto [slice, more] = std::move(pending_.front());
    pending_.pop_front();
    inFlight_ = slice.size();
    writeBuffer_ = grpc::ByteBuffer(&slice, 1);
    writing_ = true;
    writeOptions_ = grpc::WriteOptions();
    if (more) writeOptions_.set_buffer_hint();
}

bool HubStream::MayFinishLocked() const { return !finished_ && !done_ && !writing_ && (!overflowed_ || aborted_); }

void HubStream::FinishLocked(const grpc::Status& status) {
    closing_ = true;
    pending_.clear();
    waiting_ = inFlight_;
    if (finished_ || done_) return;
    // After an overflow the status set in Queue stands, whatever a later Close passes.
    if (!overflowed_) closeStatus_ = status;
    if (!MayFinishLocked()) return;  // finished from OnWriteDone or Abort
    finished_ = true;
    Finish(closeStatus_);
}

void HubStream::Close(const grpc::Status& status) {
    std::lock_guard lock(mutex_);
    FinishLocked(status);
}

void HubStream::Abort() {
    {
        std::lock_guard lock(mutex_);
        if (!overflowed_ || aborted_) return;
    }
    // Finish has not been called (MayFinishLocked holds it back until here), so gRPC still
    // keeps the context. No lock is held: the cancel may report back at once.
    context_->TryCancel();
    {
        std::lock_guard lock(mutex_);
        // Set only after the cancel: if the write ends in between, OnWriteDone still finds Finish
        // held back, and the context stays valid. Finish then comes from here, or from OnWriteDone
        // if the write is still in flight.
        aborted_ = true;
        if (MayFinishLocked()) {
            finished_ = true;
            Finish(closeStatus_);
        }
    }
    Ended();
}

HubStream::Binding HubStream::GetBinding() const {
    std::lock_guard lock(mutex_);
    return binding_;
}

void HubStream::Bind(Binding binding) {
    std::lock_guard lock(mutex_);
    binding_ = std::move(binding);
}

void HubStream::Unbind(const MatchRoom* room) {
    std::lock_guard lock(mutex_);
    // A stream that has since been bound to another room keeps that binding when the old room lets
    // go.
    if (binding_.bound && binding_.room.lock().get() == room) binding_ = Binding{};
}

void HubStream::Ended() {
    std::shared_ptr<HubStream> self;
    {
        std::lock_guard lock(mutex_);
        // A broken read, a cancel and an abort can all report the same end; only the first gets
        // through to the handler.
        if (ended_) return;
        ended_ = true;
        self = self_;
    }
    if (self && onEnd_) onEnd_(self);
}

void HubStream::OnReadDone(bool ok) {
    std::shared_ptr<HubStream> self;
    {
        std::lock_guard lock(mutex_);
        self = self_;
    }
    if (!self) return;
    if (!ok) {
        // The client closed its side or the stream broke.
        Ended();
        Close(grpc::Status::OK);
        return;
    }
    std::string bytes = ToBytes(readBuffer_);
    readBuffer_.Clear();
    if (bytes.size() > limits_.maxMessage) {
        log_("stream " + std::to_string(id_) + ": message of " + std::to_string(bytes.size()) + " bytes refused, stream closed");
        Close(grpc::Status(grpc::StatusCode::RESOURCE_EXHAUSTED, "message too large"));
        Ended();
        return;
    }
    // The next read starts only after the handler returns, so one stream's messages are handled
    // one at a time and in order.
    onMessage_(self, std::move(bytes));
    // The check and the read share the lock, so a Close from another thread cannot slip between
    // them.
    std::lock_guard lock(mutex_);
    if (!closing_ && !done_) StartRead(&readBuffer_);
}

void HubStream::OnWriteDone(bool ok) {
    std::unique_lock lock(mutex_);
    writing_ = false;
    // The counts are unsigned; the minimum keeps the subtraction from wrapping if `waiting_` was
    // already reset.
    waiting_ -= std::min(waiting_, inFlight_);
    inFlight_ = 0;
    if (!ok) {
        closing_ = true;
        pending_.clear();
        waiting_ = 0;
        if (!overflowed_) closeStatus_ = grpc::Status::CANCELLED;
    }
    if (closing_) {
        // When this is false after an overflow, Abort has yet to cancel and will call Finish
        // itself.
        if (MayFinishLocked()) {
            finished_ = true;
            Finish(closeStatus_);
        }
        return;
    }
    if (pending_.empty()) return;
    TakeNextLocked();
    // `writing_` is still true, so other senders only queue and the write buffer stays untouched
    // once the lock is gone.
    lock.unlock();
    StartQueued();
}

void HubStream::OnCancel() {
    Ended();
    Close(grpc::Status::CANCELLED);
}

void HubStream::OnDone() {
    // Declared outside the locked block so that the mutex is released before the stream, and the
    // mutex with it, may be destroyed.
    std::shared_ptr<HubStream> keep;
    {
        std::lock_guard lock(mutex_);
        done_ = true;
        closing_ = true;
        pending_.clear();
        waiting_ = 0;
        keep = std::move(self_);
    }
    // `keep` may be the last owner: nothing touches the stream after this.
}

}  // namespace testserver::room
