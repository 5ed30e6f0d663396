#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "HubFrame.h"
#include "HubStream.h"
#include "MatchScore.h"
#include "RoomRecords.h"
#include "RoomServiceOptions.h"
#include "backend/PlayerBackend.h"

namespace testserver::room {

// What a player sent with Join.
struct JoinRequest {
    std::string generateId;
    int platform = 0;
    std::string ver;
    std::string name;
    std::string friendKey;
    std::string rule;
    std::string language;
    int debug = 0;
    int netType = 0;
    float lagSec = 0.0f;
};

// One room of two seats: pairing, the set-up of play, the relay of commands in one order with
// the service's verdicts, scores and results, rematches, absences and returns. Every operation
// takes the room's one lock, so everything a room sends leaves in one order.
class MatchRoom : public std::enable_shared_from_this<MatchRoom> {
public:
    using Clock = std::chrono::steady_clock;
    using Log = std::function<void(const std::string&)>;

    MatchRoom(std::string id, std::string ruleText, MatchScore::Rule rule, std::string friendKey, PlayerBackend& players,
              const RoomServiceOptions& options, Log log);

    // A generated id as logs may show it: never whole.
    static std::string MaskedId(const std::string& id);

    const std::string& Id() const { return id_; }
    const std::string& RuleText() const { return ruleText_; }
    const std::string& FriendKey() const { return friendKey_; }
    bool Closed() const;
    // One member waits alone.
    bool Waiting() const;
    int FreeSeat() const;

    // Seats the joiner, binds its stream, answers the Join and tells every member with OnJoin.
    // False when the seat is not free.
    bool Join(const JoinRequest& request, int seat, const std::shared_ptr<HubStream>& stream,
              std::optional<std::int64_t> callNumber);
    // Re-binds the member's seat to `stream` (closing an older stream) and answers. False when
    // the member holds no seat here.
    bool Comeback(const std::string& generateId, int platform, const std::shared_ptr<HubStream>& stream,
                  std::optional<std::int64_t> callNumber);
    void Ready(int seat, std::optional<std::int64_t> callNumber, bool requestInit);
    void Act(int seat, std::optional<std::int64_t> callNumber, const std::string& command);
    void Leave(int seat, std::optional<std::int64_t> callNumber);
    void CheckAlive(int seat, std::optional<std::int64_t> callNumber);
    // The seat's stream ended (ignored when the seat has moved to another stream).
    void StreamEnded(int seat, const HubStream* stream);
    // Test controls: end the member's stream from the server's side; send it raw bytes.
    bool Drop(const std::string& generateId, int platform);
    bool Inject(const std::string& generateId, int platform, std::string bytes);
    // The generated id of the seat's member (empty for a free seat).
    std::string MemberAt(int seat) const;
    // Check-alive, graces and turn limits.
    void Tick(Clock::time_point now);

private:
    // The room's lock for an operation that may send: messages are queued on the members'
    // streams in the room's order while it is held, and the writes they start are started once
    // it is released, so no write runs under the room's lock.
    class Locked {
    public:
        explicit Locked(MatchRoom& room) : room_(room), lock_(room.mutex_) {}
        ~Locked();
        Locked(const Locked&) = delete;
        Locked& operator=(const Locked&) = delete;

    private:
        MatchRoom& room_;
        std::unique_lock<std::mutex> lock_;
    };

    enum class Phase { Waiting, SettingUp, Playing, Finished, Closed };
    struct Seat {
        bool taken = false;
        JoinRequest who;
        std::shared_ptr<HubStream> stream;
        ConnectType type = ConnectType::Connect;
        bool readyAsked = false;
        bool retry = false;
        bool aliveOutstanding = false;
        int missed = 0;
        bool absent = false;
        Clock::time_point absentSince;
        double reserve = 13.0;
        // The room's refusals in a row of this member's shot at one turn.
        int refusedTurn = -1;
        int refusedScoreTurn = -1;
        int refusedShots = 0;
        // The member's online record as of the last change the room made or saw (join,
        // return, match start and end), so that a relay does not look it up.
        OnlinePlayer profile;
    };

    std::vector<MemberRecord> Members() const;
    MemberRecord RecordOf(int seat) const;
    KyokuInitRecord SetUpFor(int seat) const;
    void Send(int seat, grpc::Slice frame, bool more = false);
    void Send(int seat, std::string frame, bool more = false);
    void Broadcast(std::string frame);
    void Relay(const std::string& command);
    // `more`: a relay to the same seat follows at once.
    void AnswerBool(int seat, std::optional<std::int64_t> callNumber, std::int32_t method, bool value, bool more = false);
    void Refuse(int seat, std::optional<std::int64_t> callNumber, std::int32_t method, int status, const std::string& why);

    void StartMatch(Clock::time_point now);
    void ResetForRematch();
    // Scores a landing reported by `sender` whose point goes to `winner`; returns the text relayed.
    std::string Land(int sender, int winner, const std::string& point, const std::string& turn, const std::string& error,
                     const std::string& scoreTurn, Clock::time_point now);
    // A landing the service makes itself (absence, turn expiry): the point to `winner` at 0,0,0.
    void ServerLanding(int winner, Clock::time_point now);
    // Ends the match, records rates and counts, and gives the result data text.
    std::string FinishMatch(int winner, int resultType);
    void GoAbsent(int seat, ConnectType type, bool closeStream, Clock::time_point now);
    void AbsentLoss(int seat);
    void EndRoomWithResult(int stayer);
    void CloseRoom();
    void StartTurn(Clock::time_point now, bool serve);
    void SettleTurn(int seat, Clock::time_point now);
    bool AnyAbsent() const;
    void RefreshProfiles();
    int SeatOf(const std::string& generateId, int platform) const;
    std::int64_t UnixNow() const;

    const std::string id_;
    const std::string ruleText_;
    const MatchScore::Rule rule_;
    const std::string friendKey_;
    PlayerBackend& players_;
    const RoomServiceOptions& options_;
    Log log_;

    mutable std::mutex mutex_;
    // Streams whose write in flight waits to be started when the lock is released.
    std::vector<std::shared_ptr<HubStream>> starts_;
    Phase phase_ = Phase::Waiting;
    Seat seats_[2];
    MatchScore match_;
    int mstRoomId_ = 1;
    std::string lastResult_;
    Clock::time_point lastCheckAlive_;
    Clock::time_point turnStart_;
    bool turnServe_ = true;
};

}  // namespace testserver::room
