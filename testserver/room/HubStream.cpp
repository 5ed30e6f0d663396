#include "HubStream.h"

#include <vector>

namespace testserver::room {

namespace {

std::string ToBytes(const grpc::ByteBuffer& buffer) {
    std::vector<grpc::Slice> slices;
    std::string out;
    if (!buffer.Dump(&slices).ok()) return out;
    out.reserve(buffer.Length());
    for (const auto& slice : slices) out.append(reinterpret_cast<const char*>(slice.begin()), slice.size());
    return out;
}

}  // namespace

HubStream::HubStream(std::uint64_t id, std::size_t maxMessage, MessageHandler onMessage, EndHandler onEnd,
                     std::function<void(const std::string&)> log)
    : id_(id), maxMessage_(maxMessage), onMessage_(std::move(onMessage)), onEnd_(std::move(onEnd)), log_(std::move(log)) {}

HubStream* HubStream::Open(std::uint64_t id, std::size_t maxMessage, MessageHandler onMessage, EndHandler onEnd,
                           std::function<void(const std::string&)> log) {
    auto stream = std::make_shared<HubStream>(id, maxMessage, std::move(onMessage), std::move(onEnd), std::move(log));
    stream->self_ = stream;
    stream->StartRead(&stream->readBuffer_);
    return stream.get();
}

bool HubStream::Send(std::string bytes, bool more) {
    std::lock_guard lock(mutex_);
    if (closing_ || done_) return false;
    pending_.emplace_back(std::move(bytes), more);
    if (!writing_) WriteNextLocked();
    return true;
}

void HubStream::WriteNextLocked() {
    auto [bytes, more] = std::move(pending_.front());
    pending_.pop_front();
    grpc::Slice slice(bytes);
    writeBuffer_ = grpc::ByteBuffer(&slice, 1);
    writing_ = true;
    grpc::WriteOptions options;
    if (more) options.set_buffer_hint();
    StartWrite(&writeBuffer_, options);
}

void HubStream::FinishLocked(const grpc::Status& status) {
    closing_ = true;
    pending_.clear();
    if (finished_ || done_) return;
    closeStatus_ = status;
    if (writing_) return;  // finished from OnWriteDone
    finished_ = true;
    Finish(status);
}

void HubStream::Close(const grpc::Status& status) {
    std::lock_guard lock(mutex_);
    FinishLocked(status);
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
    if (binding_.bound && binding_.room.lock().get() == room) binding_ = Binding{};
}

void HubStream::Ended() {
    {
        std::lock_guard lock(mutex_);
        if (ended_) return;
        ended_ = true;
    }
    std::shared_ptr<HubStream> self;
    {
        std::lock_guard lock(mutex_);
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
    if (bytes.size() > maxMessage_) {
        log_("stream " + std::to_string(id_) + ": message of " + std::to_string(bytes.size()) + " bytes refused, stream closed");
        Close(grpc::Status(grpc::StatusCode::RESOURCE_EXHAUSTED, "message too large"));
        Ended();
        return;
    }
    onMessage_(self, std::move(bytes));
    std::lock_guard lock(mutex_);
    if (!closing_ && !done_) StartRead(&readBuffer_);
}

void HubStream::OnWriteDone(bool ok) {
    std::lock_guard lock(mutex_);
    writing_ = false;
    if (!ok) {
        closing_ = true;
        pending_.clear();
    }
    if (closing_) {
        if (!finished_ && !done_) {
            finished_ = true;
            Finish(ok ? closeStatus_ : grpc::Status::CANCELLED);
        }
        return;
    }
    if (!pending_.empty()) WriteNextLocked();
}

void HubStream::OnCancel() {
    Ended();
    Close(grpc::Status::CANCELLED);
}

void HubStream::OnDone() {
    std::shared_ptr<HubStream> keep;
    {
        std::lock_guard lock(mutex_);
        done_ = true;
        closing_ = true;
        pending_.clear();
        keep = std::move(self_);
    }
    // `keep` may be the last owner: nothing touches the stream after this.
}

}  // namespace testserver::room
