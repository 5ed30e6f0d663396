/*
 * Runs the gRPC server of the match rooms and routes each incoming message to a room. Hub opens a
 * HubStream for a call on ConnectPath; its messages reach OnMessage, which reads the call and
 * picks a handler. HandleJoin seats a player, HandleComeback returns one, and the other calls find
 * their seat through the stream's binding. registryMutex_ guards rooms_ and roomOfMember_, where a
 * member key leads to a room id and that id to the room. Start also launches a timer thread that
 * ticks the rooms, removes closed ones and aborts overflowed streams; Stop ends that thread before
 * the server.
 */
#include "RoomService.h"

#include <cstdio>

#include <grpcpp/grpcpp.h>

#include "RoomRecords.h"

namespace testserver::room {

namespace {

constexpr int InvalidArgument = 3;
constexpr int PermissionDenied = 7;
const char* const ConnectPath = "/IRoomHub/Connect";

// The number never contains "_", so the last "_" splits the key in one way only and two different
// members cannot share a key, even when an id has "_" in it.
std::string MemberKey(const std::string& generateId, std::int64_t platform) {
    return generateId + "_" + std::to_string(platform);
}

// A stream on a path the service does not serve: ended at once.
class Unimplemented final : public grpc::ServerGenericBidiReactor {
public:
    Unimplemented() { Finish(grpc::Status(grpc::StatusCode::UNIMPLEMENTED, "unknown method")); }
    // gRPC calls OnDone last, so the reactor can free itself here; it must therefore be created
    // with new.
    void OnDone() override { delete this; }
};

}  // namespace

class RoomService::Hub final : public grpc::CallbackGenericService {
public:
    explicit Hub(RoomService& service) : service_(service) {}

    grpc::ServerGenericBidiReactor* CreateReactor(grpc::GenericCallbackServerContext* context) override {
        if (context->method() != ConnectPath) {
            service_.Log("stream on unknown method " + context->method() + " refused");
            return new Unimplemented();
        }
        // The callbacks below keep a plain reference to the service, so it has to outlive its
        // streams. The destructor sees to that by calling Stop, which waits for the server to
        // finish.
        RoomService& s = service_;
        return HubStream::Open(
            s.nextStreamId_++, HubStream::Limits{MaxMessageBytes, MaxWaitingBytes}, context,
            [&s](const std::shared_ptr<HubStream>& stream, std::string&& bytes) { s.OnMessage(stream, std::move(bytes)); },
            [&s](const std::shared_ptr<HubStream>& stream) { s.OnEnd(stream); },
            [&s](const std::shared_ptr<HubStream>& stream) { s.OnOverflow(stream); }, [&s](const std::string& line) { s.Log(line); });
    }

private:
    RoomService& service_;
};

RoomService::RoomService(std::shared_ptr<PlayerBackend> players, RoomServiceOptions options)
    : players_(std::move(players)), options_(std::move(options)), hub_(std::make_unique<Hub>(*this)) {
    // A non-zero seed makes the room id suffixes and the first joiners' seats repeat from run to
    // run; 0 takes a fresh one.
    random_.seed(options_.seed != 0 ? options_.seed : std::random_device{}());
}

RoomService::~RoomService() { Stop(); }

bool RoomService::Start(int port) {
    grpc::ServerBuilder builder;
    int selected = 0;
    // Listens on the loopback address alone. With port 0 the system picks a free port, and
    // selected receives the one really bound, which port_ then keeps.
    builder.AddListeningPort("127.0.0.1:" + std::to_string(port), grpc::InsecureServerCredentials(), &selected);
    // Two services must never share a port silently.
    builder.AddChannelArgument(GRPC_ARG_ALLOW_REUSEPORT, 0);
    // The service refuses long messages itself (and logs them); gRPC's own limit stays above.
    builder.SetMaxReceiveMessageSize(4 * 1024 * 1024);
    builder.RegisterCallbackGenericService(hub_.get());
    server_ = builder.BuildAndStart();
    // A port that could not be bound leaves selected at 0, so both results are checked. The timer
    // thread is not started on this path.
    if (!server_ || selected == 0) {
        server_.reset();
        return false;
    }
    port_ = selected;
    {
        // Cleared before the thread exists; left over from an earlier Stop, it would end the loop
        // at once.
        std::lock_guard lock(timerMutex_);
        stopping_ = false;
    }
    timer_ = std::thread([this] { TimerLoop(); });
    return true;
}

// The order matters: the timer thread goes first, so no tick runs during the rest, then the
// streams and the server, and the rooms last, since ending streams may still report to them. A
// second call, such as the destructor's, finds no thread and no server and does no harm.
void RoomService::Stop() {
    {
        std::lock_guard lock(timerMutex_);
        // Set under the loop's mutex, so the change cannot fall between the loop's check and its
        // wait, where the wake-up would be lost.
        stopping_ = true;
    }
    timerWake_.notify_all();
    if (timer_.joinable()) timer_.join();
    // A stream waiting to be aborted has not finished, and the server would wait for it.
    AbortOverflowed();
    if (server_) {
        // Calls still open after 500 ms are cancelled; Wait then returns once the server has
        // finished with them.
        server_->Shutdown(std::chrono::system_clock::now() + std::chrono::milliseconds(500));
        server_->Wait();
        server_.reset();
    }
    std::lock_guard lock(registryMutex_);
    rooms_.clear();
    roomOfMember_.clear();
}

void RoomService::Log(const std::string& line) {
    // HandleJoin can get here through Refuse while it holds registryMutex_, so this must not take
    // that lock; the log has a mutex of its own.
    std::lock_guard lock(logMutex_);
    std::fprintf(stderr, "roomservice: %s\n", line.c_str());
    log_.push_back(line);
}

std::vector<std::string> RoomService::LogLines() const {
    std::lock_guard lock(logMutex_);
    return log_;
}

std::size_t RoomService::OpenRooms() const {
    std::lock_guard lock(registryMutex_);
    std::size_t open = 0;
    // A closed room stays in the map until the timer's next pass, so the size of the map could be
    // too high.
    for (const auto& [id, room] : rooms_)
        if (!room->Closed()) ++open;
    return open;
}

// Advances random_ and roomCounter_ without a lock of its own, so the caller must hold
// registryMutex_. The counter keeps ids apart within one service, whatever the suffix is.
std::string RoomService::NewRoomId() {
    static constexpr char Hex[] = "0123456789abcdef";
    std::string suffix;
    // The mask keeps the low four bits, a value from 0 to 15, which picks one hex digit.
    for (int i = 0; i < 8; ++i) suffix += Hex[random_() & 15];
    return "room" + std::to_string(++roomCounter_) + "-" + suffix;
}

// The caller must hold registryMutex_. A member whose room is closed or already removed counts as
// having none, so the player can join anew before the timer has cleared the old entry.
std::shared_ptr<MatchRoom> RoomService::FindRoomOf(const std::string& generateId, int platform) const {
    const auto member = roomOfMember_.find(MemberKey(generateId, platform));
    if (member == roomOfMember_.end()) return nullptr;
    const auto room = rooms_.find(member->second);
    if (room == rooms_.end() || room->second->Closed()) return nullptr;
    return room->second;
}

// Logs every refusal, but answers only a call that carries a number; without one there is nothing
// the caller could match an answer to. The reason serves as both texts of the error frame.
void RoomService::Refuse(const std::shared_ptr<HubStream>& stream, const IncomingCall& call, int status, const std::string& why) {
    Log("stream " + std::to_string(stream->Id()) + ": call " + std::to_string(call.methodId) + " refused: " + why);
    if (call.callNumber) stream->Send(ErrorFrame(*call.callNumber, status, why, why));
}

void RoomService::OnMessage(const std::shared_ptr<HubStream>& stream, std::string&& bytes) {
    IncomingCall call;
    std::string error;
    // A failed read may still have filled in the call number, which is why call is used below even
    // after an error.
    if (!ReadCall(bytes, call, error)) {
        Log("stream " + std::to_string(stream->Id()) + ": message dropped: " + error);
        // The caller waits for its number's answer: it gets the error answer.
        if (call.callNumber) stream->Send(ErrorFrame(*call.callNumber, InvalidArgument, error, error));
        return;
    }
    // An exception from a handler is turned into an error answer here, so it does not leave the
    // stream's callback.
    try {
        switch (call.methodId) {
            case Method::CheckConnection: {
                if (call.argument.type != msgpack::type::STR) return Refuse(stream, call, InvalidArgument, "CheckConnection takes a text");
                if (call.callNumber)
                    stream->Send(AnswerFrame(*call.callNumber, call.methodId, [](Packer& p) { PackConnectionResult(p, "ok"); }));
                return;
            }
            case Method::Join: return HandleJoin(stream, call);
            case Method::Comeback: return HandleComeback(stream, call);
            // These four need a member already bound to the stream, so they share one handler that
            // checks this before it looks at the method.
            case Method::Leave:
            case Method::Ready:
            case Method::CheckAlive:
            case Method::Act: return HandleSeated(stream, call);
            default: return Refuse(stream, call, InvalidArgument, "unknown method id");
        }
    } catch (const std::exception& e) {
        Log(std::string("call failed: ") + e.what());
        if (call.callNumber) stream->Send(ErrorFrame(*call.callNumber, 13, "internal error", e.what()));
    }
}

// Only queues the stream and wakes the timer thread; the abort itself is made in AbortOverflowed.
// The shared pointer keeps the stream alive until then.
void RoomService::OnOverflow(const std::shared_ptr<HubStream>& stream) {
    {
        std::lock_guard lock(overflowMutex_);
        overflowed_.push_back(stream);
    }
    timerWake_.notify_all();
}

void RoomService::AbortOverflowed() {
    std::vector<std::shared_ptr<HubStream>> streams;
    {
        std::lock_guard lock(overflowMutex_);
        // The list is taken out under the lock and worked through without it, so OnOverflow can
        // queue further streams while Abort runs.
        streams.swap(overflowed_);
    }
    for (const auto& stream : streams) stream->Abort();
}

void RoomService::OnEnd(const std::shared_ptr<HubStream>& stream) {
    const auto binding = stream->GetBinding();
    if (!binding.bound) return;
    // The binding does not keep the room alive, so it may be gone by now. The stream's pointer
    // goes along because the member may have come back on another stream, and the seat alone would
    // not tell which one ended.
    if (const auto room = binding.room.lock()) room->StreamEnded(binding.seat, stream.get());
}

// Checks the values first and touches the registry last: shape and kinds, lengths, the player, the
// rule, then the seat. A refusal before the lock leaves the registry unchanged.
void RoomService::HandleJoin(const std::shared_ptr<HubStream>& stream, const IncomingCall& call) {
    if (stream->GetBinding().bound) return Refuse(stream, call, PermissionDenied, "the stream already has a member");
    const msgpack::object& a = call.argument;
    // More than 11 values are accepted and the extra ones are not read.
    if (a.type != msgpack::type::ARRAY || a.via.array.size < 11) return Refuse(stream, call, InvalidArgument, "Join takes 11 values");
    JoinRequest r;
    std::int64_t platform = 0, eventId = 0, debug = 0, netType = 0;
    double lag = 0;
    if (!ReadText(a, 0, r.generateId) || !ReadInt(a, 1, platform) || !ReadText(a, 2, r.ver) || !ReadInt(a, 3, eventId) ||
        !ReadText(a, 4, r.name) || !ReadText(a, 5, r.friendKey) || !ReadText(a, 6, r.rule) || !ReadText(a, 7, r.language) ||
        !ReadInt(a, 8, debug) || !ReadInt(a, 9, netType) || !ReadFloat(a, 10, lag) || platform < INT32_MIN ||
        platform > INT32_MAX)
        return Refuse(stream, call, InvalidArgument, "Join values of the wrong kind");
    // Sizes count bytes, not characters. Unlike the other refusals, this one ends the whole stream
    // instead of answering the call.
    if (r.name.size() > MaxNameBytes || r.language.size() > MaxNameBytes || r.ver.size() > MaxNameBytes ||
        r.friendKey.size() > MaxNameBytes || r.generateId.size() > MaxNameBytes) {
        Log("stream " + std::to_string(stream->Id()) + ": Join with a name over " + std::to_string(MaxNameBytes) +
            " bytes, stream closed");
        return stream->Close(grpc::Status(grpc::StatusCode::INVALID_ARGUMENT, "name too long"));
    }
    r.platform = static_cast<int>(platform);
    r.debug = static_cast<int>(debug);
    r.netType = static_cast<int>(netType);
    r.lagSec = static_cast<float>(lag);
    if (!players_->IsRegistered(r.generateId)) return Refuse(stream, call, InvalidArgument, "unknown player " + MatchRoom::MaskedId(r.generateId));
    const auto rule = MatchScore::ParseRule(r.rule);
    if (!rule) return Refuse(stream, call, InvalidArgument, "unknown rule");
    // "0" (and an empty key) ask for a random match; any other key names a friend room.
    const bool friendMatch = !r.friendKey.empty() && r.friendKey != "0";

    // Held to the end, so that the check for an old seat, the choice of room and the new entry are
    // one step. Otherwise two joins of the same player could both pass the check.
    std::lock_guard lock(registryMutex_);
    // One seat per player: a player seated or waiting in an open room (also while absent from
    // it) takes that seat back with Comeback, never a second one.
    if (const auto old = FindRoomOf(r.generateId, r.platform))
        return Refuse(stream, call, PermissionDenied, "the player already has a seat in room " + old->Id());
    std::shared_ptr<MatchRoom> room;
    for (const auto& [id, candidate] : rooms_) {
        if (!candidate->Waiting()) continue;
        // A friend key alone decides, whatever rule the joiner sent. A random match needs a room
        // without a key and the same rule text: "3_1" and "03_1" parse alike but do not meet.
        if (friendMatch ? candidate->FriendKey() == r.friendKey : (candidate->FriendKey().empty() && candidate->RuleText() == r.rule)) {
            room = candidate;
            break;
        }
    }
    int seat = 0;
    if (room) {
        seat = room->FreeSeat();
    } else {
        // The friend room's rule is its first joiner's.
        room = std::make_shared<MatchRoom>(NewRoomId(), r.rule, *rule, friendMatch ? r.friendKey : std::string(), *players_, options_,
                                           [this](const std::string& line) { Log(line); });
        rooms_[room->Id()] = room;
        // The first joiner gets seat 0 or 1 by chance, which decides who serves first; the second
        // takes the seat left over.
        seat = static_cast<int>(random_() % 2);
    }
    if (!room->Join(r, seat, stream, call.callNumber)) return Refuse(stream, call, InvalidArgument, "room is full");
    // Entered only after Join has succeeded, so a refused player is not tied to the room.
    roomOfMember_[MemberKey(r.generateId, r.platform)] = room->Id();
}

void RoomService::HandleComeback(const std::shared_ptr<HubStream>& stream, const IncomingCall& call) {
    const msgpack::object& a = call.argument;
    std::string generateId, ver;
    std::int64_t platform = 0;
    if (a.type != msgpack::type::ARRAY || !ReadText(a, 0, generateId) || !ReadInt(a, 1, platform) || !ReadText(a, 2, ver) ||
        platform < INT32_MIN || platform > INT32_MAX)
        return Refuse(stream, call, InvalidArgument, "Comeback takes 3 values");
    const auto binding = stream->GetBinding();
    // A bound stream may ask again for its own member, but it cannot switch to another one.
    if (binding.bound && (binding.generateId != generateId || binding.platform != platform))
        return Refuse(stream, call, PermissionDenied, "the stream has another member");
    if (!players_->IsRegistered(generateId)) return Refuse(stream, call, InvalidArgument, "unknown player " + MatchRoom::MaskedId(generateId));
    std::shared_ptr<MatchRoom> room;
    {
        std::lock_guard lock(registryMutex_);
        // The lock covers the lookup only. The shared pointer keeps the room alive afterwards,
        // even if the timer removes it from the map before Comeback is called.
        room = FindRoomOf(generateId, static_cast<int>(platform));
    }
    // A room that declines is treated like no room at all: the caller gets a normal answer with an
    // empty member, not an error.
    if (room && room->Comeback(generateId, static_cast<int>(platform), stream, call.callNumber)) return;
    // No room to return to: a member without a room id.
    Log("member " + MatchRoom::MaskedId(generateId) + " has no room to come back to");
    if (call.callNumber)
        stream->Send(AnswerFrame(*call.callNumber, call.methodId, [](Packer& p) { PackMemberResult(p, MemberRecord{}); }));
}

void RoomService::HandleSeated(const std::shared_ptr<HubStream>& stream, const IncomingCall& call) {
    const auto binding = stream->GetBinding();
    // Locking the weak reference also covers a room that has since been removed; that is refused
    // just like an unbound stream.
    const auto room = binding.bound ? binding.room.lock() : nullptr;
    if (!room) return Refuse(stream, call, PermissionDenied, "no member on this stream");
    const msgpack::object& a = call.argument;
    if (a.type != msgpack::type::ARRAY) return Refuse(stream, call, InvalidArgument, "arguments are an array");
    std::string roomId, generateId;
    std::int64_t platform = 0;
    // CheckAlive names the member only; the others name the room first.
    const bool named = call.methodId != Method::CheckAlive;
    // With a room id the member's id and platform are values 1 and 2, and any further argument is
    // value 3; CheckAlive has them at 0 and 1.
    const std::uint32_t first = named ? 1 : 0;
    if ((named && !ReadText(a, 0, roomId)) || !ReadText(a, first, generateId) || !ReadInt(a, first + 1, platform))
        return Refuse(stream, call, InvalidArgument, "arguments of the wrong kind");
    // The arguments must repeat what the binding says. The seat used below comes from the binding,
    // so a caller cannot act for the other side by naming it.
    if ((named && roomId != room->Id()) || generateId != binding.generateId || platform != binding.platform)
        return Refuse(stream, call, PermissionDenied, "call for another member or room");
    switch (call.methodId) {
        case Method::Leave: return room->Leave(binding.seat, call.callNumber);
        case Method::CheckAlive: return room->CheckAlive(binding.seat, call.callNumber);
        case Method::Ready: {
            bool requestInit = false;
            if (!ReadBool(a, 3, requestInit)) return Refuse(stream, call, InvalidArgument, "Ready takes requestInit");
            return room->Ready(binding.seat, call.callNumber, requestInit);
        }
        case Method::Act: {
            std::string command;
            if (!ReadText(a, 3, command)) return Refuse(stream, call, InvalidArgument, "Act takes a command");
            if (command.size() > MaxCommandBytes) {
                Log("stream " + std::to_string(stream->Id()) + ": command of " + std::to_string(command.size()) +
                    " bytes, stream closed");
                // The room learns of the lost stream before the close, without waiting for OnEnd,
                // which may report the same stream again later.
                room->StreamEnded(binding.seat, stream.get());
                return stream->Close(grpc::Status(grpc::StatusCode::INVALID_ARGUMENT, "command too long"));
            }
            return room->Act(binding.seat, call.callNumber, command);
        }
        // OnMessage passes on only the four methods handled above.
        default: return;
    }
}

// Looks up the member under platform 0 only; a player who joined with another platform is not
// found, and the result is false. InjectFrame does the same.
bool RoomService::DropStream(const std::string& generateId) {
    std::shared_ptr<MatchRoom> room;
    {
        std::lock_guard lock(registryMutex_);
        room = FindRoomOf(generateId, 0);
    }
    return room && room->Drop(generateId, 0);
}

bool RoomService::InjectFrame(const std::string& generateId, std::string bytes) {
    std::shared_ptr<MatchRoom> room;
    {
        std::lock_guard lock(registryMutex_);
        room = FindRoomOf(generateId, 0);
    }
    return room && room->Inject(generateId, 0, std::move(bytes));
}

// Unlike FindRoomOf, this also answers for a closed room as long as the timer has not removed it.
// An unknown room gives an empty text.
std::string RoomService::MemberAt(const std::string& roomId, int seat) const {
    std::shared_ptr<MatchRoom> room;
    {
        std::lock_guard lock(registryMutex_);
        const auto found = rooms_.find(roomId);
        if (found != rooms_.end()) room = found->second;
    }
    return room ? room->MemberAt(seat) : "";
}

// Holds timerMutex_ only while it checks stopping_ or waits. Each pass aborts overflowed streams,
// sweeps the registry and then ticks the rooms that are left.
void RoomService::TimerLoop() {
    std::unique_lock lock(timerMutex_);
    while (!stopping_) {
        // Returns after 20 ms or earlier when woken, and a pass follows in either case, so ticks
        // are not evenly spaced and rooms are given the time itself.
        timerWake_.wait_for(lock, std::chrono::milliseconds(20));
        if (stopping_) break;
        // Released during the pass so that Stop can set stopping_ without waiting for the rooms;
        // the loop sees it once the lock is taken again.
        lock.unlock();
        AbortOverflowed();
        std::vector<std::shared_ptr<MatchRoom>> rooms;
        {
            std::lock_guard registry(registryMutex_);
            for (auto it = rooms_.begin(); it != rooms_.end();) {
                if (it->second->Closed()) {
                    it = rooms_.erase(it);
                } else {
                    rooms.push_back(it->second);
                    ++it;
                }
            }
            // Runs after the rooms have been swept, so entries of a room removed in this same pass
            // go with it.
            for (auto it = roomOfMember_.begin(); it != roomOfMember_.end();)
                it = rooms_.count(it->second) == 0 ? roomOfMember_.erase(it) : std::next(it);
        }
        const auto now = MatchRoom::Clock::now();
        // Ticks the copied list without registryMutex_, so joins need not wait for it; the copies
        // keep the rooms alive. A room that closes in its tick is removed on the next pass.
        for (const auto& room : rooms) room->Tick(now);
        lock.lock();
    }
}

}  // namespace testserver::room
