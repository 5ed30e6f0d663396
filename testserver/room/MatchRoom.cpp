/*
 * Runs one two-seat match room: members join, report ready, exchange commands, and finish, rematch
 * or leave. Incoming calls take the room's lock, move the phase from Waiting through SettingUp and
 * Playing to Finished or Closed, and queue answers and relays on the members' streams. The score
 * object decides whether a hit or landing is accepted, and the player backend holds the lasting
 * rates and counts. A periodic Tick handles whatever no call reports, such as silence, long
 * absence and expired turns. The private helpers expect the lock to be held already; the mutex is
 * not recursive, so they must not call the locking public methods.
 */
#include "MatchRoom.h"

#include <algorithm>

#include "RoomCommand.h"
#include "backend/OnlineRules.h"

namespace testserver::room {

namespace {

// The status sent in the error frame when a command cannot be read or does not fit the room. It is
// the same number as gRPC's INVALID_ARGUMENT.
constexpr int InvalidArgument = 3;

// Result types carried in the result data.
constexpr int ResultByPoints = 0;
constexpr int ResultByResign = 1;
constexpr int ResultByAbsence = 3;

// A landing the service makes: the point to the sender, in, not in the net, no position.
const char* const ServerPoint = "0_1_1_0,0,0";

// Keeps the fraction, so turn times compare exactly with the limits held as doubles.
double Seconds(MatchRoom::Clock::duration d) { return std::chrono::duration<double>(d).count(); }

}  // namespace

// The backend and the options are kept by reference and must outlive the room. The check-alive
// clock starts at construction, so the first check goes out one full period later and not on the
// first Tick.
MatchRoom::MatchRoom(std::string id, std::string ruleText, MatchScore::Rule rule, std::string friendKey,
                     PlayerBackend& players, const RoomServiceOptions& options, Log log)
    : id_(std::move(id)),
      ruleText_(std::move(ruleText)),
      rule_(rule),
      friendKey_(std::move(friendKey)),
      players_(players),
      options_(options),
      log_(std::move(log)),
      match_(rule),
      lastCheckAlive_(Clock::now()) {}

// An id of four characters or fewer is masked entirely, because its first four characters would
// already be the whole id.
std::string MatchRoom::MaskedId(const std::string& id) { return id.size() <= 4 ? "****" : id.substr(0, 4) + "…"; }

bool MatchRoom::Closed() const {
    std::lock_guard lock(mutex_);
    return phase_ == Phase::Closed;
}

// The inequality holds when exactly one seat is taken, so an empty room does not count as waiting.
bool MatchRoom::Waiting() const {
    std::lock_guard lock(mutex_);
    return phase_ == Phase::Waiting && (seats_[0].taken != seats_[1].taken);
}

// Gives the lowest free seat, or -1 when both are taken. The lock is released on return, so the
// answer can be stale by the time it is used; Join checks the seat again under its own lock.
int MatchRoom::FreeSeat() const {
    std::lock_guard lock(mutex_);
    if (!seats_[0].taken) return 0;
    if (!seats_[1].taken) return 1;
    return -1;
}

// Wall-clock seconds for the player records, replaceable through the options. Turns and graces use
// the steady clock instead, which does not jump when the system time is changed.
std::int64_t MatchRoom::UnixNow() const {
    if (options_.unixNow) return options_.unixNow();
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// While this is true a hit is refused, a match does not start and the turn limit does not run.
bool MatchRoom::AnyAbsent() const { return seats_[0].absent || seats_[1].absent; }

// Copies the backend's records into the seats. Call it after a backend update and before building
// member records, or the members are sent the old rates and counts. A player the backend does not
// find gets a default record in place of the earlier copy.
void MatchRoom::RefreshProfiles() {
    for (auto& s : seats_)
        if (s.taken) s.profile = players_.Find(s.who.generateId).value_or(OnlinePlayer{});
}

// Builds the record from the seat and its cached profile, without asking the backend. It reflects
// the moment of the call, so phase, score and connection type must be updated first.
MemberRecord MatchRoom::RecordOf(int seat) const {
    const Seat& s = seats_[seat];
    const OnlinePlayer& player = s.profile;
    MemberRecord m;
    m.roomId = id_;
    m.rate = player.rate;
    m.grade = OnlineRules::GradeFromCountWin(player.countWin);
    // Player ids on the wire count from 1 while seats count from 0: seat 0 is player 1.
    m.playerId = seat + 1;
    m.name = s.who.name;
    m.gameStatus.isMyTurn = phase_ == Phase::Playing && match_.SideToHit() == seat;
    m.gameStatus.onePlayLifeTime = static_cast<float>(options_.turnSeconds);
    m.gameStatus.reserveLifeTime = static_cast<float>(s.reserve);
    m.gameStatus.connectType = s.type;
    // Five fields joined by underscores: rate, grade, matches, wins, wins in a row. A rate of
    // 1500, grade 3, 20 matches, 12 wins and a run of 2 give "1500_3_20_12_2".
    m.gameStatus.playData = std::to_string(player.rate) + "_" + std::to_string(m.grade) + "_" + std::to_string(player.countAll) +
                            "_" + std::to_string(player.countWin) + "_" + std::to_string(player.winConsecutive);
    m.icon = player.icon;
    m.countAll = player.countAll;
    m.countWin = player.countWin;
    m.winConsecutive = player.winConsecutive;
    m.selectRacket = player.selectRacket;
    m.platform = s.who.platform;
    m.language = s.who.language;
    m.debug = s.who.debug;
    m.netType = s.who.netType;
    m.lagSec = s.who.lagSec;
    return m;
}

// Taken seats in seat order, so a room with one member gives a list of one.
std::vector<MemberRecord> MatchRoom::Members() const {
    std::vector<MemberRecord> members;
    for (int seat = 0; seat < 2; ++seat)
        if (seats_[seat].taken) members.push_back(RecordOf(seat));
    return members;
}

// The set-up as one seat sees it: the default reserve comes from the options, but the usable
// reserve is what this seat has left, which matters on a return into a running match. A room
// without a friend key sends "0". Ready adds the state and the score where the phase needs them.
KyokuInitRecord MatchRoom::SetUpFor(int seat) const {
    KyokuInitRecord k;
    k.defaultUserHaveTime = static_cast<float>(options_.reserveSeconds);
    k.onePlayTime = static_cast<float>(options_.turnSeconds);
    k.onePlayUseHaveTime = static_cast<float>(seats_[seat].reserve);
    k.members = Members();
    k.friendKey = friendKey_.empty() ? "0" : friendKey_;
    k.rule = ruleText_;
    k.mstRoomId = mstRoomId_;
    return k;
}

// The list is taken while the lock is still held, since other threads add to it under that lock.
// After the unlock only the local copy is used, and its shared pointers keep each stream alive
// even if its seat has dropped it meanwhile.
MatchRoom::Locked::~Locked() {
    std::vector<std::shared_ptr<HubStream>> starts;
    starts.swap(room_.starts_);
    lock_.unlock();
    for (const auto& stream : starts) stream->StartQueued();
}

// A seat that is free or has no stream is skipped silently, so callers may send to both seats
// without checking for absence. When the queue reports Start, the stream is noted for the lock's
// destructor to start; forgetting that would leave the queued frame unstarted.
void MatchRoom::Send(int seat, grpc::Slice frame, bool more) {
    const Seat& s = seats_[seat];
    if (!s.taken || !s.stream) return;
    if (s.stream->Queue(std::move(frame), more) == HubStream::Queued::Start) starts_.push_back(s.stream);
}

void MatchRoom::Send(int seat, std::string frame, bool more) { Send(seat, HubStream::Frame(std::move(frame)), more); }

void MatchRoom::Broadcast(std::string frame) {
    // One frame for both members: each write takes a reference to the same bytes.
    const grpc::Slice shared = HubStream::Frame(std::move(frame));
    for (int seat = 0; seat < 2; ++seat) Send(seat, shared);
}

// Sends the command to both members, the sender included, together with fresh member records.
// Apply a command's effect to the room before relaying it, so the records show the state after it.
void MatchRoom::Relay(const std::string& command) {
    const auto members = Members();
    Broadcast(BroadcastFrame(Method::OnAct, [&](Packer& p) { PackActResponse(p, members, std::vector<std::string>{command}); }));
}

// A call without a call number expects no reply, so nothing is sent for it.
void MatchRoom::AnswerBool(int seat, std::optional<std::int64_t> callNumber, std::int32_t method, bool value, bool more) {
    if (callNumber) Send(seat, AnswerFrame(*callNumber, method, [value](Packer& p) { p.pack(value); }), more);
}

// The refusal is logged even when the call carried no number and so gets no error frame.
void MatchRoom::Refuse(int seat, std::optional<std::int64_t> callNumber, std::int32_t method, int status,
                       const std::string& why) {
    log_("room " + id_ + " seat " + std::to_string(seat) + ": refused (" + std::to_string(method) + "): " + why);
    if (callNumber) Send(seat, ErrorFrame(*callNumber, status, why, why));
}

// Needs the Waiting phase and a free seat in the range 0 to 1; otherwise it returns false before
// changing anything. The joiner's own answer is queued ahead of the OnJoin broadcast, so it learns
// its seat before it sees the member list.
bool MatchRoom::Join(const JoinRequest& request, int seat, const std::shared_ptr<HubStream>& stream,
                     std::optional<std::int64_t> callNumber) {
    Locked lock(*this);
    if (phase_ != Phase::Waiting || seat < 0 || seat > 1 || seats_[seat].taken) return false;
    Seat& s = seats_[seat];
    // Starts from a blank seat, so no flags, counters or reserve carry over.
    s = Seat{};
    s.taken = true;
    s.who = request;
    s.stream = stream;
    s.reserve = options_.reserveSeconds;
    // The binding holds the room weakly, so a stream does not keep a finished room alive. The room
    // must be owned by a shared pointer, or the weak pointer is empty.
    stream->Bind(HubStream::Binding{true, request.generateId, request.platform, weak_from_this(), seat});
    const bool paired = seats_[0].taken && seats_[1].taken;
    if (paired) {
        phase_ = Phase::SettingUp;
    } else {
        // The room's league follows its first member's rate.
        mstRoomId_ = OnlineRules::LeagueFromRate(players_.Find(request.generateId).value_or(OnlinePlayer{}).rate);
    }
    players_.Update(request.generateId, [](OnlinePlayer& p) { p.openRoom = true; });
    RefreshProfiles();
    const MemberRecord own = RecordOf(seat);
    if (callNumber) Send(seat, AnswerFrame(*callNumber, Method::Join, [&](Packer& p) { PackMemberResult(p, own); }));
    const auto members = Members();
    Broadcast(BroadcastFrame(Method::OnJoin, [&](Packer& p) { PackJoinResponse(p, members); }));
    log_("room " + id_ + ": " + MaskedId(request.generateId) + " seated at " + std::to_string(seat) + (paired ? ", paired" : ", waiting"));
    return true;
}

// Works while a match is being set up, is running or has finished. A waiting room has nothing to
// return to, because a lone member's absence closes it. The member need not be marked absent: a
// new stream may arrive before the end of the old one was noticed.
bool MatchRoom::Comeback(const std::string& generateId, int platform, const std::shared_ptr<HubStream>& stream,
                         std::optional<std::int64_t> callNumber) {
    Locked lock(*this);
    if (phase_ == Phase::Closed || phase_ == Phase::Waiting) return false;
    const int seat = SeatOf(generateId, platform);
    if (seat < 0) return false;
    Seat& s = seats_[seat];
    // The older stream is unbound before it is closed. Its late end is harmless to the seat as
    // well, since StreamEnded compares the stream with the one the seat now holds.
    if (s.stream && s.stream != stream) {
        s.stream->Unbind(this);
        s.stream->Close(grpc::Status(grpc::StatusCode::ABORTED, "replaced by a newer stream"));
    }
    s.stream = stream;
    stream->Bind(HubStream::Binding{true, generateId, platform, weak_from_this(), seat});
    // Clears the absence and the missed checks together; a check sent on the old stream must not
    // count against the new one.
    s.absent = false;
    s.type = ConnectType::Comeback;
    s.aliveOutstanding = false;
    s.missed = 0;
    // The clock of the turn that waited for the return starts again.
    if (phase_ == Phase::Playing && !AnyAbsent()) StartTurn(Clock::now(), turnServe_);
    RefreshProfiles();
    const MemberRecord own = RecordOf(seat);
    if (callNumber) Send(seat, AnswerFrame(*callNumber, Method::Comeback, [&](Packer& p) { PackMemberResult(p, own); }));
    log_("room " + id_ + ": " + MaskedId(generateId) + " came back to seat " + std::to_string(seat));
    return true;
}

// What the answer holds depends on the phase: nil when no set-up was asked for or the room is
// closed, the score to restore during play, a waiting state after the result, and the plain set-up
// before play. Only this last case records the seat as ready.
void MatchRoom::Ready(int seat, std::optional<std::int64_t> callNumber, bool requestInit) {
    Locked lock(*this);
    const auto answer = [&](const std::optional<KyokuInitRecord>& init) {
        if (!callNumber) return;
        Send(seat, AnswerFrame(*callNumber, Method::Ready, [&](Packer& p) {
                 if (init) PackKyokuInit(p, *init);
                 else p.pack_nil();
             }));
    };
    // Without requestInit the call only reports readiness (a rematch, a restored return).
    if (!requestInit || phase_ == Phase::Closed) {
        answer(std::nullopt);
        return;
    }
    Seat& s = seats_[seat];
    if (phase_ == Phase::Playing) {
        // A return into a running match: the restore record of its counters.
        s.type = ConnectType::Ready;
        KyokuInitRecord init = SetUpFor(seat);
        init.state = KyokuState::Playing;
        init.reproductionKyokuData = match_.RestoreRecord();
        answer(init);
        return;
    }
    if (phase_ == Phase::Finished) {
        KyokuInitRecord init = SetUpFor(seat);
        init.state = KyokuState::NextKyokuWait;
        answer(init);
        return;
    }
    s.readyAsked = true;
    // The answer is queued before the match may start, so the second member to report ready gets
    // its set-up ahead of the opening OnAct.
    answer(SetUpFor(seat));
    if (phase_ == Phase::SettingUp && seats_[0].readyAsked && seats_[1].readyAsked && !AnyAbsent()) StartMatch(Clock::now());
}

// Runs once both seats have asked for the set-up and neither is absent, so both seats are known to
// be taken. Each player is charged a life and marked as having an unfinished match; FinishMatch or
// CloseRoom clears that mark.
void MatchRoom::StartMatch(Clock::time_point now) {
    phase_ = Phase::Playing;
    match_ = MatchScore(rule_);
    const std::int64_t unixNow = UnixNow();
    for (auto& s : seats_) {
        s.type = ConnectType::Ready;
        s.reserve = options_.reserveSeconds;
        players_.Update(s.who.generateId, [&](OnlinePlayer& p) {
            OnlineRules::SpendLife(p, unixNow);
            p.unfinishedMatch = true;
        });
    }
    // The opening turn is a serve and gets the extra serve time.
    StartTurn(now, true);
    RefreshProfiles();
    const auto members = Members();
    Broadcast(BroadcastFrame(Method::OnAct, [&](Packer& p) { PackActResponse(p, members, std::nullopt); }));
    log_("room " + id_ + ": match started, rule " + ruleText_);
}

// Goes back to SettingUp, not straight to play: the ready flags are cleared, so both members must
// ask for the set-up again before StartMatch runs and charges another life.
void MatchRoom::ResetForRematch() {
    phase_ = Phase::SettingUp;
    match_ = MatchScore(rule_);
    for (auto& s : seats_) {
        s.type = ConnectType::Connect;
        s.readyAsked = false;
        s.retry = false;
        s.reserve = options_.reserveSeconds;
    }
    log_("room " + id_ + ": rematch agreed");
}

// Reads the command, checks that it speaks for the sender's own seat and that the room has a
// match, then handles it by kind. Where a command is accepted, the sender's answer is queued first
// and the relay to both follows. The seat indexes the array directly, so it must be 0 or 1.
void MatchRoom::Act(int seat, std::optional<std::int64_t> callNumber, const std::string& text) {
    Locked lock(*this);
    const auto command = RoomCommand::Read(text);
    if (!command) return Refuse(seat, callNumber, Method::Act, InvalidArgument, "malformed command");
    // A member may act only for its own seat; otherwise one could resign or hit for the other. The
    // call is answered with false and nothing reaches the opponent.
    if (command->playerIndex != seat) {
        log_("room " + id_ + " seat " + std::to_string(seat) + ": command with player index " +
             std::to_string(command->playerIndex) + " refused, not relayed");
        return AnswerBool(seat, callNumber, Method::Act, false);
    }
    if (phase_ == Phase::Closed || phase_ == Phase::Waiting)
        return Refuse(seat, callNumber, Method::Act, InvalidArgument, "no match in this room");
    const Clock::time_point now = Clock::now();
    // The opening of texts the room writes itself: seat and command kind, each followed by a
    // tilde.
    const std::string head = std::to_string(seat) + "~" + std::to_string(command->kind) + "~";
    switch (command->kind) {
        case RoomCommand::Hit: {
            const auto shot = RoomCommand::ReadShot(command->payload);
            if (!shot) return Refuse(seat, callNumber, Method::Act, InvalidArgument, "malformed hit");
            Seat& sender = seats_[seat];
            // A hit counts only during play, with both members present, and when the score object
            // accepts the sender's turn and landing counters. This keeps repeated or late shots
            // from advancing the rally.
            if (phase_ == Phase::Playing && !AnyAbsent() && match_.CanHit(seat, shot->turn, shot->scoreTurn)) {
                sender.refusedShots = 0;
                // The order matters: the time used must be charged before StartTurn overwrites the
                // turn's start and its serve flag. The next turn is a return, hence false.
                SettleTurn(seat, now);
                match_.Hit(seat);
                StartTurn(now, false);
                AnswerBool(seat, callNumber, Method::Act, true, true);
                return Relay(text);
            }
            log_("room " + id_ + " seat " + std::to_string(seat) + ": hit out of turn (turn " + std::to_string(shot->turn) +
                 ", scoreTurn " + std::to_string(shot->scoreTurn) + "), relayed as an error");
            // Refusals are counted per pair of turn and landing counters. A shot with a different
            // pair starts again from zero, so only repeats at one point in play add up.
            if (sender.refusedTurn != shot->turn || sender.refusedScoreTurn != shot->scoreTurn) {
                sender.refusedTurn = shot->turn;
                sender.refusedScoreTurn = shot->scoreTurn;
                sender.refusedShots = 0;
            }
            AnswerBool(seat, callNumber, Method::Act, true, true);
            // Rebuilt from the fields the devices read, so nothing else the sender added travels on.
            Relay(head + shot->te + "#" + std::to_string(shot->turn) + "#1#" + std::to_string(shot->scoreTurn) + "#" + shot->lag);
            // The counter rises on each refusal, in any phase, but ends the match only during
            // play. With a limit of 3, the third refused shot at the same counters gives the win
            // to the other seat.
            if (++sender.refusedShots >= options_.refusedShotLimit && phase_ == Phase::Playing) {
                log_("room " + id_ + " seat " + std::to_string(seat) + ": shot refused " +
                     std::to_string(sender.refusedShots) + " times at one turn, the match ends as its resignation");
                sender.refusedShots = 0;
                const std::string resultData = FinishMatch(1 - seat, ResultByResign);
                Relay(std::to_string(seat) + "~" + std::to_string(RoomCommand::Resign) + "~" + resultData);
            }
            return;
        }
        case RoomCommand::FallHit: {
            const auto fall = RoomCommand::ReadFall(command->payload);
            if (!fall) return Refuse(seat, callNumber, Method::Act, InvalidArgument, "malformed landing");
            // The devices confirm only a landing they can read, and only at their own landing
            // count: anything else scored here would leave the room's lists and their boards apart.
            const auto landing = RoomCommand::ReadLanding(fall->point);
            // The landing count must equal the room's own, so a second report of a landing already
            // scored no longer fits.
            if (landing && phase_ == Phase::Playing && match_.CanLand(seat) && fall->scoreTurn == match_.Landings()) {
                // The report names the winner relative to its sender, and this turns it into a
                // seat. If seat 0 hit last and seat 1 reports the point for its opponent, the
                // winner is seat 0; if that shot was out and not in the net, the next step turns
                // it to seat 1.
                int winner = landing->pointToSenderOpponent ? 1 - seat : seat;
                // The devices' rule, so the lists agree with their boards: a shot that fell out
                // on the receiving half (not in the net) gives the point to the receiver.
                if (!landing->in && landing->notInNet && winner == match_.LastHitter()) winner = 1 - winner;
                const std::string relayed = Land(seat, winner, fall->point, std::to_string(fall->turn), "0",
                                                 std::to_string(fall->scoreTurn), now);
                AnswerBool(seat, callNumber, Method::Act, true, true);
                return Relay(relayed);
            }
            log_("room " + id_ + " seat " + std::to_string(seat) + ": " + (landing ? "landing not expected" : "unreadable landing") +
                 ", relayed as an error");
            AnswerBool(seat, callNumber, Method::Act, true, true);
            // With the error mark, no result data and the room's own counters: a device reads
            // nothing from it to score, and its count keeps it from disturbing a landing that
            // is still being confirmed. The landing record goes along only when it reads.
            return Relay(head + (landing ? fall->point : std::string()) + "##" + std::to_string(match_.Hits()) + "#1#" +
                         std::to_string(match_.Landings()));
        }
        case RoomCommand::Resign: {
            // Outside play there is no match to lose, and going on would record a second result
            // for a finished one.
            if (phase_ != Phase::Playing) {
                log_("room " + id_ + " seat " + std::to_string(seat) + ": resignation outside a match refused");
                return AnswerBool(seat, callNumber, Method::Act, false);
            }
            const std::string resultData = FinishMatch(1 - seat, ResultByResign);
            AnswerBool(seat, callNumber, Method::Act, true, true);
            return Relay(head + resultData);
        }
        case RoomCommand::Retry: {
            const auto value = RoomCommand::ReadInt(command->payload);
            if (!value) return Refuse(seat, callNumber, Method::Act, InvalidArgument, "malformed rematch request");
            if (phase_ != Phase::Finished) {
                log_("room " + id_ + " seat " + std::to_string(seat) + ": rematch request before the result refused");
                return AnswerBool(seat, callNumber, Method::Act, false);
            }
            // The value 1 asks for a rematch, and any other number withdraws the request. The
            // rematch is set up once both flags stand at the same time.
            seats_[seat].retry = *value == 1;
            // Reset before relaying, so that the echo no longer reports both members ready.
            if (seats_[0].retry && seats_[1].retry) ResetForRematch();
            AnswerBool(seat, callNumber, Method::Act, true, true);
            return Relay(text);
        }
        case RoomCommand::Message: {
            if (!RoomCommand::ReadInt(command->payload)) return Refuse(seat, callNumber, Method::Act, InvalidArgument, "malformed greeting");
            AnswerBool(seat, callNumber, Method::Act, true, true);
            return Relay(text);
        }
        case RoomCommand::Stamp: {
            const auto id = RoomCommand::ReadInt(command->payload);
            // Stamp ids run from 0 to 3; others are refused and not passed on.
            if (!id || *id < 0 || *id > 3) return Refuse(seat, callNumber, Method::Act, InvalidArgument, "unknown stamp");
            AnswerBool(seat, callNumber, Method::Act, true, true);
            return Relay(text);
        }
        default: return Refuse(seat, callNumber, Method::Act, InvalidArgument, "unknown command kind");
    }
}

// Scores first, because the suffix and the check for the end of the match both read the new score.
// A running match starts a serve turn and leaves the result field empty. For sender 1, turn 4 and
// landing count 2 the text is "1~1~", the point and suffix, then "##4#0#2"; if the match ends, the
// result stands between the first two hash signs.
std::string MatchRoom::Land(int sender, int winner, const std::string& point, const std::string& turn,
                            const std::string& error, const std::string& scoreTurn, Clock::time_point now) {
    match_.Land(winner);
    std::string resultData;
    if (match_.Over()) {
        resultData = FinishMatch(winner, ResultByPoints);
    } else {
        StartTurn(now, true);
    }
    return std::to_string(sender) + "~1~" + point + match_.LandingSuffix() + "#" + resultData + "#" + turn + "#" + error + "#" +
           scoreTurn;
}

// Reads both counters before Land changes the score, so the text carries the counts at which the
// landing happened, as a device's own report does. The winner is also named as the sender, which
// fits a point text that gives the point to the sender.
void MatchRoom::ServerLanding(int winner, Clock::time_point now) {
    const std::string turn = std::to_string(match_.Hits());
    const std::string scoreTurn = std::to_string(match_.Landings());
    Relay(Land(winner, winner, ServerPoint, turn, "0", scoreTurn, now));
}

// Reached by points, resignation or absence. In the last two cases the score is not yet over and
// is closed in the winner's favour first. Calling it twice for one match would count the match
// twice for both players, so callers check the phase beforehand.
std::string MatchRoom::FinishMatch(int winner, int resultType) {
    if (!match_.Over()) match_.EndWith(winner);
    phase_ = Phase::Finished;
    // Both rates are read before either is updated, because each new rate depends on both old
    // ones.
    const OnlinePlayer p0 = players_.Find(seats_[0].who.generateId).value_or(OnlinePlayer{});
    const OnlinePlayer p1 = players_.Find(seats_[1].who.generateId).value_or(OnlinePlayer{});
    const auto rates = OnlineRules::RatesAfter(p0.rate, p1.rate, winner);
    players_.Update(seats_[0].who.generateId, [&](OnlinePlayer& p) {
        OnlineRules::CountMatch(p, rates.rate0, winner == 0);
        p.unfinishedMatch = false;
    });
    players_.Update(seats_[1].who.generateId, [&](OnlinePlayer& p) {
        OnlineRules::CountMatch(p, rates.rate1, winner == 1);
        p.unfinishedMatch = false;
    });
    // Rematch requests count only from this result on, so earlier ones are cleared.
    for (auto& s : seats_) s.retry = false;
    RefreshProfiles();
    // rate0_rate1_winner_over_sente_gote_resultType_seasonChange
    lastResult_ = std::to_string(rates.rate0) + "_" + std::to_string(rates.rate1) + "_" + std::to_string(winner) + "_1_" +
                  match_.GameList(0) + "_" + match_.GameList(1) + "_" + std::to_string(resultType) + "_0";
    // With new rates 1510 and 1490, seat 0 winning by resignation, the text is "1510_1490_0_1_",
    // the two game lists joined by an underscore, then "_1_0".
    log_("room " + id_ + ": match over, seat " + std::to_string(winner) + " wins: " + lastResult_);
    return lastResult_;
}

// The answer is queued first, because GoAbsent drops the seat's stream and a later Send would be
// skipped. During set-up or play, leaving does not close the room by itself: the grace period runs
// as for a lost connection, and the member can still come back.
void MatchRoom::Leave(int seat, std::optional<std::int64_t> callNumber) {
    Locked lock(*this);
    AnswerBool(seat, callNumber, Method::Leave, true);
    Seat& s = seats_[seat];
    if (s.stream) s.stream->Unbind(this);
    log_("room " + id_ + " seat " + std::to_string(seat) + ": left");
    GoAbsent(seat, ConnectType::Disconnect, false, Clock::now());
}

// An answer clears the whole count of missed checks, so only silence in a row leads to a
// disconnect.
void MatchRoom::CheckAlive(int seat, std::optional<std::int64_t> callNumber) {
    Locked lock(*this);
    seats_[seat].aliveOutstanding = false;
    seats_[seat].missed = 0;
    AnswerBool(seat, callNumber, Method::CheckAlive, true);
}

// Compares the ended stream with the seat's current one, so the end of a replaced stream does not
// mark a returned member as absent.
void MatchRoom::StreamEnded(int seat, const HubStream* stream) {
    Locked lock(*this);
    if (seat < 0 || seat > 1 || seats_[seat].stream.get() != stream) return;
    log_("room " + id_ + " seat " + std::to_string(seat) + ": stream ended");
    GoAbsent(seat, ConnectType::Disconnect, false, Clock::now());
}

// Both the id and the platform must match; the same id on another platform does not find the seat.
int MatchRoom::SeatOf(const std::string& generateId, int platform) const {
    for (int seat = 0; seat < 2; ++seat)
        if (seats_[seat].taken && seats_[seat].who.generateId == generateId && seats_[seat].who.platform == platform) return seat;
    return -1;
}

bool MatchRoom::Drop(const std::string& generateId, int platform) {
    Locked lock(*this);
    const int seat = SeatOf(generateId, platform);
    if (seat < 0 || !seats_[seat].stream) return false;
    log_("room " + id_ + " seat " + std::to_string(seat) + ": stream dropped by the service");
    GoAbsent(seat, ConnectType::Disconnect, true, Clock::now());
    return true;
}

// Queues directly rather than through Send, because the caller needs to know whether the stream
// refused the bytes.
bool MatchRoom::Inject(const std::string& generateId, int platform, std::string bytes) {
    Locked lock(*this);
    const int seat = SeatOf(generateId, platform);
    if (seat < 0 || !seats_[seat].stream) return false;
    const auto queued = seats_[seat].stream->Queue(HubStream::Frame(std::move(bytes)), false);
    if (queued == HubStream::Queued::Start) starts_.push_back(seats_[seat].stream);
    return queued != HubStream::Queued::Refused;
}

std::string MatchRoom::MemberAt(int seat) const {
    std::lock_guard lock(mutex_);
    if (seat < 0 || seat > 1 || !seats_[seat].taken) return "";
    return seats_[seat].who.generateId;
}

// The one place where a seat becomes absent. A seat already absent is left alone, so a second
// report does not restart its grace period. The phase then decides: a waiting room closes, a
// finished one sends its result and closes, and set-up or play waits for a return until Tick sees
// the grace run out.
void MatchRoom::GoAbsent(int seat, ConnectType type, bool closeStream, Clock::time_point now) {
    Seat& s = seats_[seat];
    if (!s.taken || s.absent || phase_ == Phase::Closed) return;
    if (s.stream) {
        s.stream->Unbind(this);
        if (closeStream) s.stream->Close(grpc::Status(grpc::StatusCode::UNAVAILABLE, "connection ended by the room service"));
    }
    // The stream is dropped and the absence marked before any point is scored, so the relay below
    // goes to the stayer alone and shows the new connection type.
    s.stream.reset();
    s.absent = true;
    s.type = type;
    s.absentSince = now;
    const int stayer = 1 - seat;
    switch (phase_) {
        case Phase::Waiting: return CloseRoom();
        case Phase::Finished: return EndRoomWithResult(stayer);
        case Phase::Playing:
            // The open rally goes to the member who stayed at once.
            if (match_.RallyOpen() && !seats_[stayer].absent) {
                ServerLanding(stayer, now);
                if (match_.Over()) return EndRoomWithResult(stayer);
            }
            return;
        case Phase::SettingUp:
        case Phase::Closed: return;
    }
}

// The loss is relayed before the room ends, so the stayer sees the command first and the OnResult
// after it.
void MatchRoom::AbsentLoss(int seat) {
    const int stayer = 1 - seat;
    const std::string resultData = FinishMatch(stayer, ResultByAbsence);
    log_("room " + id_ + " seat " + std::to_string(seat) + ": did not come back, loses");
    Relay(std::to_string(seat) + "~2~" + resultData);
    EndRoomWithResult(stayer);
}

// A stayer without a stream is sent nothing, but the room closes all the same. If no match has
// finished here, a plain notice takes the place of the result text.
void MatchRoom::EndRoomWithResult(int stayer) {
    if (seats_[stayer].taken && seats_[stayer].stream) {
        const std::string result = lastResult_.empty() ? std::string("opponent left") : lastResult_;
        Send(stayer, BroadcastFrame(Method::OnResult, [&](Packer& p) { PackResultResponse(p, result, 0.0f, true); }));
    }
    CloseRoom();
}

// Closed is final: no method leaves this phase. The seats stay filled, so MemberAt still answers,
// and the members' streams are only unbound, not closed.
void MatchRoom::CloseRoom() {
    phase_ = Phase::Closed;
    for (auto& s : seats_) {
        if (!s.taken) continue;
        if (s.stream) s.stream->Unbind(this);
        players_.Update(s.who.generateId, [](OnlinePlayer& p) {
            p.openRoom = false;
            p.unfinishedMatch = false;
        });
    }
    log_("room " + id_ + ": closed");
}

void MatchRoom::StartTurn(Clock::time_point now, bool serve) {
    turnStart_ = now;
    turnServe_ = serve;
}

// Charges the hitter's reserve for the turn just ended. With 10 seconds a turn, 5 extra for a
// serve and 13 in reserve, a return after 12 seconds leaves 11, while a serve after 12 costs
// nothing. A quick turn earns a refill up to the starting reserve, and the reserve never falls
// below zero.
void MatchRoom::SettleTurn(int seat, Clock::time_point now) {
    Seat& s = seats_[seat];
    const double used = Seconds(now - turnStart_);
    const double allowance = options_.turnSeconds + (turnServe_ ? options_.serveExtraSeconds : 0.0);
    if (used <= options_.quickTurnSeconds) {
        s.reserve = std::min(options_.reserveSeconds, s.reserve + options_.reserveRefill);
    } else if (used > allowance) {
        s.reserve = std::max(0.0, s.reserve - (used - allowance));
    }
}

// Needs to be called regularly, since absences and turn limits expire only here. One time value
// serves the whole pass. Each step may finish the match or close the room, so the phase is checked
// again before the next one.
void MatchRoom::Tick(Clock::time_point now) {
    Locked lock(*this);
    if (phase_ == Phase::Closed) return;
    if (now - lastCheckAlive_ >= options_.checkAlivePeriod) {
        lastCheckAlive_ = now;
        for (int seat = 0; seat < 2 && phase_ != Phase::Closed; ++seat) {
            Seat& s = seats_[seat];
            if (!s.taken || !s.stream || s.absent) continue;
            // The first check only marks an answer as due; misses are counted from the next period
            // on. With a maximum of 3, a member silent from the start is dropped at the fourth
            // check.
            if (s.aliveOutstanding && ++s.missed >= options_.noResponseMax) {
                log_("room " + id_ + " seat " + std::to_string(seat) + ": no answer to " + std::to_string(s.missed) +
                     " check-alives");
                GoAbsent(seat, ConnectType::NoResponse, true, now);
                continue;
            }
            s.aliveOutstanding = true;
            Send(seat, BroadcastFrame(Method::OnCheckAlive, [](Packer& p) { p.pack_nil(); }));
        }
    }
    if (phase_ == Phase::Playing || phase_ == Phase::SettingUp) {
        // If both members are absent and both graces have run out, seat 0 is looked at first and
        // loses; the room is then closed, which ends the loop before seat 1.
        for (int seat = 0; seat < 2 && phase_ != Phase::Closed; ++seat) {
            const Seat& s = seats_[seat];
            if (!s.absent || now - s.absentSince < options_.comebackGrace) continue;
            if (phase_ == Phase::Playing) {
                AbsentLoss(seat);
            } else {
                log_("room " + id_ + " seat " + std::to_string(seat) + ": did not come back before play");
                EndRoomWithResult(1 - seat);
            }
        }
    }
    // A turn expires once its allowance and the side's whole reserve are used up. With 10 seconds,
    // 5 extra for a serve and 4 in reserve, a serve expires after 19 seconds. The limit pauses
    // during an absence, and Comeback restarts the turn's clock.
    if (options_.turnLimit && phase_ == Phase::Playing && !AnyAbsent()) {
        const int side = match_.SideToHit();
        const double used = Seconds(now - turnStart_);
        const double allowance = options_.turnSeconds + (turnServe_ ? options_.serveExtraSeconds : 0.0);
        if (used > allowance + seats_[side].reserve) {
            seats_[side].reserve = 0.0;
            log_("room " + id_ + " seat " + std::to_string(side) + ": turn time over, the point goes to the other side");
            ServerLanding(1 - side, now);
        }
    }
}

}  // namespace testserver::room
