#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "HubStream.h"
#include "MatchRoom.h"
#include "RoomServiceOptions.h"
#include "backend/PlayerBackend.h"

namespace grpc {
class Server;
}

namespace testserver::room {

// The local room service: one duplex method "/IRoomHub/Connect" on 127.0.0.1 carrying the hub's
// calls and broadcasts as raw MessagePack bytes. It pairs registered players into rooms, relays
// their match commands with its verdicts, keeps scores, rates and life in the shared player
// store, and drives check-alive, graces and turn limits from a timer thread.
class RoomService {
public:
    static constexpr std::size_t MaxMessageBytes = 64 * 1024;
    // Per stream: a member whose device stops reading costs the service at most this much
    // before its stream is ended as dropped (a match's relays are a few hundred bytes each,
    // so a reader that is merely slow stays far below it).
    static constexpr std::size_t MaxWaitingBytes = 1024 * 1024;
    static constexpr std::size_t MaxCommandBytes = 2 * 1024;
    static constexpr std::size_t MaxNameBytes = 64;
    static constexpr int DefaultPort = 50051;

    explicit RoomService(std::shared_ptr<PlayerBackend> players, RoomServiceOptions options = {});
    ~RoomService();
    RoomService(const RoomService&) = delete;
    RoomService& operator=(const RoomService&) = delete;

    // 0 picks a free port. False when the port cannot be bound.
    bool Start(int port = 0);
    void Stop();
    int Port() const { return port_; }

    // Test controls: end a member's stream from the server's side; send a member raw bytes.
    bool DropStream(const std::string& generateId);
    bool InjectFrame(const std::string& generateId, std::string bytes);
    // The generated id seated at `seat` of the room (empty when there is none), for a test that
    // knows a device only by the room and seat it printed.
    std::string MemberAt(const std::string& roomId, int seat) const;
    std::size_t OpenRooms() const;
    // Every line the service logged (refusals included), oldest first.
    std::vector<std::string> LogLines() const;

private:
    class Hub;

    void OnMessage(const std::shared_ptr<HubStream>& stream, std::string&& bytes);
    void OnEnd(const std::shared_ptr<HubStream>& stream);
    // A stream over its bound is ended from the timer thread, outside every room's lock.
    void OnOverflow(const std::shared_ptr<HubStream>& stream);
    void AbortOverflowed();
    void HandleJoin(const std::shared_ptr<HubStream>& stream, const IncomingCall& call);
    void HandleComeback(const std::shared_ptr<HubStream>& stream, const IncomingCall& call);
    void HandleSeated(const std::shared_ptr<HubStream>& stream, const IncomingCall& call);
    void Refuse(const std::shared_ptr<HubStream>& stream, const IncomingCall& call, int status, const std::string& why);
    std::shared_ptr<MatchRoom> FindRoomOf(const std::string& generateId, int platform) const;
    std::string NewRoomId();
    void TimerLoop();
    void Log(const std::string& line);

    std::shared_ptr<PlayerBackend> players_;
    RoomServiceOptions options_;
    std::unique_ptr<Hub> hub_;
    std::unique_ptr<grpc::Server> server_;
    int port_ = 0;
    std::atomic<std::uint64_t> nextStreamId_{1};

    mutable std::mutex registryMutex_;
    std::map<std::string, std::shared_ptr<MatchRoom>> rooms_;
    std::map<std::string, std::string> roomOfMember_;  // member id (generated id "_" platform) → room id
    std::mt19937_64 random_;
    std::uint64_t roomCounter_ = 0;

    std::mutex overflowMutex_;
    std::vector<std::shared_ptr<HubStream>> overflowed_;

    std::mutex timerMutex_;
    std::condition_variable timerWake_;
    bool stopping_ = false;
    std::thread timer_;

    mutable std::mutex logMutex_;
    std::vector<std::string> log_;
};

}  // namespace testserver::room
