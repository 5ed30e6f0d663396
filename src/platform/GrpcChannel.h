#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace grpc {
class Channel;
}

namespace platform {

// gRPC's connectivity states, with gRPC's numbers.
enum class GrpcChannelState { Idle = 0, Connecting = 1, Ready = 2, TransientFailure = 3, Shutdown = 4 };

const char* GrpcChannelStateName(GrpcChannelState state);

// One plain-text (insecure) gRPC channel to host:port. Connecting never blocks the caller: the
// wait runs on a thread of the channel's own and reports through a callback on that thread.
// Shutdown drops the channel: its state reads Shutdown from then on, streams still open on it
// end as gRPC ends them.
class GrpcChannel {
public:
    using ConnectDone = std::function<void(bool connected, GrpcChannelState state)>;

    static std::shared_ptr<GrpcChannel> Create(const std::string& host, int port);
    ~GrpcChannel();
    GrpcChannel(const GrpcChannel&) = delete;
    GrpcChannel& operator=(const GrpcChannel&) = delete;

    const std::string& Target() const { return target_; }
    // tryToConnect: an idle channel starts connecting.
    GrpcChannelState State(bool tryToConnect = false) const;

    // Waits for Ready up to deadlineSeconds of wall-clock time (0 or less: no deadline), then
    // calls done once on the wait's thread; also with false when the channel is shut down
    // meanwhile. A second connect while one waits replaces nothing: both are answered.
    void ConnectAsync(double deadlineSeconds, ConnectDone done);
    void Shutdown();

    // The gRPC channel for a stream, null once shut down.
    std::shared_ptr<grpc::Channel> Native() const;

private:
    explicit GrpcChannel(std::string target);

    const std::string target_;
    mutable std::mutex mutex_;
    std::shared_ptr<grpc::Channel> channel_;
    std::atomic<bool> shutdown_{false};
    std::vector<std::thread> waits_;
};

}  // namespace platform
