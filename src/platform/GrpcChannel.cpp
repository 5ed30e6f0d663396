/*
 * Wraps one gRPC channel whose connection attempts are waited for on threads of their own.
 * ConnectAsync starts a thread per call that watches the connectivity state until it is ready, the
 * deadline passes or shutdown_ is set, and then answers through the callback. mutex_ guards
 * channel_ and waits_, while shutdown_ is atomic so the waits can read it without the lock.
 */
#include "platform/GrpcChannel.h"

#include <chrono>

#include <grpcpp/create_channel.h>
#include <grpcpp/security/credentials.h>

namespace platform {

namespace {

// How often a connect wait looks whether its channel was shut down meanwhile.
constexpr auto WaitSlice = std::chrono::milliseconds(50);

GrpcChannelState FromGrpc(grpc_connectivity_state state) {
    switch (state) {
        case GRPC_CHANNEL_IDLE: return GrpcChannelState::Idle;
        case GRPC_CHANNEL_CONNECTING: return GrpcChannelState::Connecting;
        case GRPC_CHANNEL_READY: return GrpcChannelState::Ready;
        case GRPC_CHANNEL_TRANSIENT_FAILURE: return GrpcChannelState::TransientFailure;
        case GRPC_CHANNEL_SHUTDOWN: return GrpcChannelState::Shutdown;
    }
    return GrpcChannelState::Shutdown;
}

}  // namespace

const char* GrpcChannelStateName(GrpcChannelState state) {
    switch (state) {
        case GrpcChannelState::Idle: return "Idle";
        case GrpcChannelState::Connecting: return "Connecting";
        case GrpcChannelState::Ready: return "Ready";
        case GrpcChannelState::TransientFailure: return "TransientFailure";
        case GrpcChannelState::Shutdown: return "Shutdown";
    }
    return "Shutdown";
}

GrpcChannel::GrpcChannel(std::string target) : target_(std::move(target)) {
    // The new channel stays idle until a state query with tryToConnect, or a call on it, makes it
    // connect.
    channel_ = grpc::CreateChannel(target_, grpc::InsecureChannelCredentials());
}

std::shared_ptr<GrpcChannel> GrpcChannel::Create(const std::string& host, int port) {
    return std::shared_ptr<GrpcChannel>(new GrpcChannel(host + ":" + std::to_string(port)));
}

GrpcChannel::~GrpcChannel() {
    // Sets the flag the waits check, so the joins below need not sit out a long or missing
    // deadline.
    Shutdown();
    std::vector<std::thread> waits;
    {
        std::lock_guard lock(mutex_);
        // Taken out under the lock but joined without it: a callback still running may call Native
        // or State, which lock the same mutex.
        waits.swap(waits_);
    }
    for (auto& wait : waits) {
        if (wait.get_id() == std::this_thread::get_id())
            wait.detach();  // the last owner was the wait's own callback
        else if (wait.joinable())
            wait.join();
    }
}

std::shared_ptr<grpc::Channel> GrpcChannel::Native() const {
    std::lock_guard lock(mutex_);
    return channel_;
}

GrpcChannelState GrpcChannel::State(bool tryToConnect) const {
    // A reference of its own keeps the channel alive if Shutdown drops channel_ during the query.
    const std::shared_ptr<grpc::Channel> channel = Native();
    if (!channel || shutdown_) return GrpcChannelState::Shutdown;
    return FromGrpc(channel->GetState(tryToConnect));
}

void GrpcChannel::ConnectAsync(double deadlineSeconds, ConnectDone done) {
    std::shared_ptr<grpc::Channel> channel = Native();
    if (!channel || shutdown_) {
        // With the channel already shut down no thread is started: done runs on the caller's
        // thread before this returns.
        if (done) done(false, GrpcChannelState::Shutdown);
        return;
    }
    const bool limited = deadlineSeconds > 0.0;
    const auto until = std::chrono::system_clock::now() +
                       std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(limited ? deadlineSeconds : 0.0));
    std::lock_guard lock(mutex_);
    // The thread holds its own reference to the channel, so a Shutdown meanwhile cannot free it
    // under the loop.
    waits_.emplace_back([this, channel, limited, until, done = std::move(done)] {
        grpc_connectivity_state state = channel->GetState(true);
        while (state != GRPC_CHANNEL_READY && !shutdown_) {
            const auto now = std::chrono::system_clock::now();
            if (limited && now >= until) break;
            auto slice = now + WaitSlice;
            // A 120 ms deadline gives slices ending at about 50, 100 and 120 ms.
            if (limited && slice > until) slice = until;
            // Wakes at a change or at the end of the slice; either way the state is read again.
            channel->WaitForStateChange(state, slice);
            state = channel->GetState(true);
        }
        // Shutdown wins over a connection that became ready at the same moment.
        const bool connected = state == GRPC_CHANNEL_READY && !shutdown_;
        if (done) done(connected, shutdown_ ? GrpcChannelState::Shutdown : FromGrpc(state));
    });
}

void GrpcChannel::Shutdown() {
    shutdown_ = true;
    std::shared_ptr<grpc::Channel> channel;
    {
        std::lock_guard lock(mutex_);
        channel.swap(channel_);
    }
    // Dropped outside the lock: the last reference ends gRPC's channel.
}

}  // namespace platform
