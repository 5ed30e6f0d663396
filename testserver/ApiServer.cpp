#include "ApiServer.h"

#include <algorithm>
#include <set>

#include <httplib.h>

#include "OnlineRoutes.h"
#include "backend/StoredPlayerBackend.h"
#include "ContentFile.h"
#include "NewsImages.h"
#include "GuardedHttpServer.h"
#include "ReplyShape.h"
#include "ReplyWriter.h"
#include "SupportRoutes.h"
#include "Utf8Text.h"
#include "account/PasswordHash.h"
#include "account/StoredAccountStorage.h"
#include "backend/MemoryPlayerBackend.h"

namespace testserver {

namespace {

// Longest form value a route takes; anything longer is answered with an error text. The
// error posts carry the game's log text and the account move's "data" the whole save text, so
// those take anything the body limit lets through; every other field is a short value.
constexpr std::size_t ShortFieldBytes = 64 * 1024;

// The cap is inclusive, as Answer refuses only a longer value. On the four error and report routes
// it is raised for every field, on a "Takeover/" route for "data" alone: 70000 bytes pass there as
// "data", but are refused under another name because 65536 is the limit.
std::size_t FieldCap(const std::string& route, const std::string& field) {
    if (route == "History/InsertError" || route == "FeedBack/Send" || route == "Report/Send" ||
        route == "ErrorCode/InsertErrorCode" || (route.starts_with("Takeover/") && field == "data"))
        return ApiServer::MaxBodyBytes;
    return ShortFieldBytes;
}

// Fields that name someone (the ranking name, an account ID): shown to other players as they
// are, so one that is not UTF-8 is refused. Every other text has its invalid sequences
// replaced, so nothing the server keeps or sends back is invalid.
const std::set<std::string> NameFields = {"user_name", "name", "Name", "newName"};

// Matched against the part of the route after "GameHistory/". These actions are acknowledged with
// an empty error text and leave their trace in the journal alone.
const std::set<std::string> HistoryActions = {
    "InsertBattleFree", "InsertBattleBoard", "InsertDiamondGet", "InsertDiamondUse",       "InsertVideo",
    "InsertGacha",      "DailyUserData",     "SendHstTutorial",  "InsertOnlineBattleData", "InsertDailySale",
};

// The generated id is a player's only credential on every route: 128 bits from the
// cryptographic source, as 32 hex digits.
std::string NewGenerateId() { return account::PasswordHash::RandomHex(16); }

// Record adds this figure when an entry goes in and subtracts it when the entry is dropped, so an
// entry must not change while it is in the journal, or the unsigned total would drift and could
// wrap.
std::size_t EntryBytes(const JournalEntry& entry) {
    std::size_t bytes = sizeof entry + entry.method.size() + entry.path.size() + entry.route.size() + entry.contentType.size();
    for (const auto& [key, value] : entry.fields) bytes += key.size() + value.size();
    return bytes;
}

// Picture addresses in the content name this server as "{server}".
void PutDomain(Reply& node, const std::string& domain) {
    static const std::string Mark = "{server}";
    if (node.kind == Reply::Kind::Text && node.text.starts_with(Mark)) node.text = domain + node.text.substr(Mark.size());
    for (auto& item : node.items) PutDomain(item, domain);
}

// Plain text rather than MessagePack. The caller returns before Handle, so a refused request is
// neither journaled nor counted by WaitForRequests.
void RefuseLargeBody(httplib::Response& res) {
    res.status = 413;
    res.set_content("the request body is over " + std::to_string(ApiServer::MaxBodyBytes) + " bytes", "text/plain");
}

}  // namespace

ApiServer::ApiServer() : ApiServer(std::make_shared<Backend>()) {}

// Members are built in the order the header declares them, not the order written here, so backend_
// must stay declared above the rankings, routes, player store and accounts that take *backend_.
ApiServer::ApiServer(std::shared_ptr<Backend> backend)
    : server_(std::make_unique<GuardedHttpServer>()),
      backend_(std::move(backend)),
      rankings_(*backend_),
      playerRoutes_(*backend_),
      presentRoutes_(*backend_),
      players_(std::make_shared<StoredPlayerBackend>(*backend_)),
      accounts_(std::make_unique<account::StoredAccountStorage>(*backend_)) {
    // One request per connection, so stopping never waits for an idle keep-alive connection.
    server_->set_keep_alive_max_count(1);
    server_->set_keep_alive_timeout(DefaultKeepAliveTimeout.count());
    // The library owns the pool and deletes it. A stalled or delayed request keeps its worker for
    // the whole wait.
    server_->new_task_queue = [] { return new httplib::ThreadPool(WorkerCount); };
    // A body announced as too long is read off the connection and dropped, then refused.
    server_->set_payload_max_length(MaxBodyBytes);
    // The body is read here rather than by the library, whose own form reading stops at 8 KiB,
    // and a body sent in chunks (no length announced) is cut off at the same limit.
    server_->Post(R"(/Redezoriv/([A-Za-z]+)/([A-Za-z0-9]+))",
                  [this](const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& reader) {
                      std::string body;
                      bool tooLarge = false;
                      const bool read = reader([&](const char* data, std::size_t size) {
                          // Tested before appending, so the kept body never passes the limit: with
                          // 1048000 bytes held, a further 1000 would make 1049000, over 1048576,
                          // and returning false ends the read. A body of exactly 1048576 bytes is
                          // accepted.
                          tooLarge = body.size() + size > MaxBodyBytes;
                          if (!tooLarge) body.append(data, size);
                          return !tooLarge;
                      });
                      // With an announced length over the limit the library sets 413 itself and
                      // tooLarge may still be false, so both are checked. This has to come before
                      // the test of read, which would turn the refusal into a 400.
                      if (tooLarge || res.status == 413) return RefuseLargeBody(res);
                      if (!read) {
                          res.status = 400;
                          return;
                      }
                      Handle(req.matches[1], req.matches[2], body, req.get_header_value("Content-Type"),
                             req.headers.size(), req.method, req.path, res);
                  });
    server_->Get(R"(/news-images/([A-Za-z0-9._-]+))",
                 [this](const httplib::Request& req, httplib::Response& res) { ServeImage(req.matches[1], res); });
    collector_.Register(*server_);
}

// Empty bytes still count as a set picture: no court is drawn for that name, and ServeImage
// answers 404.
void ApiServer::SetNewsImage(const std::string& file, std::string bytes) {
    std::lock_guard lock(mutex_);
    images_[file] = std::move(bytes);
}

// The fault lasts until it is replaced; ClearFaults does not touch picture faults, so
// ImageFault::None is the way to end one.
void ApiServer::SetImageFault(const std::string& file, ImageFault fault) {
    std::lock_guard lock(mutex_);
    imageFaults_[file] = fault;
}

void ApiServer::ServeImage(const std::string& file, httplib::Response& res) {
    std::unique_lock lock(mutex_);
    Record(JournalEntry{"GET", "/news-images/" + file, "news-images/" + file, "", 0, {}});
    const auto fault = imageFaults_.count(file) > 0 ? imageFaults_[file] : ImageFault::None;
    const auto image = images_.find(file);
    std::string body;
    // A picture that was set wins over the drawn one, even under a ".png" name.
    if (image != images_.end()) body = image->second;
    else if (file.ends_with(".png")) body = NewsImages::CourtPng(DrawnImageWidth, DrawnImageHeight);
    lock.unlock();
    changed_.notify_all();
    switch (fault) {
        case ImageFault::Stall: {
            lock.lock();
            const std::uint64_t generation = stallGeneration_;
            // changed_ is also notified for every journaled request, so the condition is checked
            // again at each wake-up.
            changed_.wait(lock, [&] { return stopping_ || stallGeneration_ != generation; });
            res.status = 503;
            return;
        }
        case ImageFault::NotFound: body.clear(); break;
        case ImageFault::Garbage: body = "this is not a picture at all"; break;
        case ImageFault::TooLarge: body.assign(5u << 20, 'x'); break;
        case ImageFault::HugeSides: body = NewsImages::HeaderOnlyPng(30000, 30000); break;
        case ImageFault::None: break;
    }
    // One exit for three cases: the NotFound fault, a name that is neither set nor ends in ".png",
    // and a picture set with no bytes.
    if (body.empty()) {
        res.status = 404;
        res.set_content("no such picture", "text/plain");
        return;
    }
    res.status = 200;
    res.set_content(body, "image/png");
}

void ApiServer::SetKeepAliveTimeout(std::chrono::seconds timeout) { server_->set_keep_alive_timeout(timeout.count()); }

void ApiServer::SetRequestDeadline(std::chrono::milliseconds deadline) { server_->SetRequestDeadline(deadline); }

void ApiServer::SetConnectionsPerAddress(std::size_t cap) { server_->SetConnectionsPerAddress(cap); }

ApiServer::~ApiServer() { Stop(); }

bool ApiServer::Start(int port) {
    // Binding happens on the caller's thread, so a port in use is reported by the return value,
    // and port_ is final before the listening thread exists.
    if (port == 0) {
        port_ = server_->bind_to_any_port("127.0.0.1");
        if (port_ <= 0) return false;
    } else {
        if (!server_->bind_to_port("127.0.0.1", port)) return false;
        port_ = port;
    }
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // stop() only takes effect once the accept loop runs, so do not hand back a server that
    // could not yet be stopped.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!server_->is_running() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return server_->is_running();
}

// Stalled requests must be woken before the join, because the listening thread ends only after its
// workers do, and a worker still waiting would block it forever. The joinable test makes a second
// call, or one without Start, harmless.
void ApiServer::Stop() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock so that a waiter cannot miss it between checking its condition and
        // going to sleep. Nothing resets it, so stalls and delays end at once from here on.
        stopping_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) {
        server_->stop();
        thread_.join();
    }
}

std::string ApiServer::Domain() const { return "http://127.0.0.1:" + std::to_string(port_); }

// The nanoseconds matter only with a fixed time, and only in written timestamps; NowSeconds
// ignores them.
void ApiServer::SetServerTime(std::optional<std::int64_t> unixSeconds, std::uint32_t nanoseconds) {
    std::lock_guard lock(mutex_);
    fixedSeconds_ = unixSeconds;
    fixedNanos_ = nanoseconds;
}

// Holds for each later request of the route until replaced or cleared. Handle copies the fault on
// arrival, so a request already being delayed or stalled keeps the one it started with.
void ApiServer::SetFault(const std::string& route, Fault fault) {
    std::lock_guard lock(mutex_);
    faults_[route] = std::move(fault);
}

void ApiServer::ClearFaults() {
    std::lock_guard lock(mutex_);
    faults_.clear();
}

// A counter rather than a flag, so that only requests already waiting are let go: those that noted
// generation 3 wake at 4, while a later one notes 4 and stalls again. Delayed replies are cut
// short too.
void ApiServer::ReleaseStalls() {
    {
        std::lock_guard lock(mutex_);
        ++stallGeneration_;
    }
    changed_.notify_all();
}

std::vector<JournalEntry> ApiServer::Journal() const {
    std::lock_guard lock(mutex_);
    return {journal_.begin(), journal_.end()};
}

std::vector<JournalEntry> ApiServer::Journal(const std::string& route) const {
    std::lock_guard lock(mutex_);
    std::vector<JournalEntry> out;
    for (const auto& entry : journal_)
        if (entry.route == route) out.push_back(entry);
    return out;
}

// The three values go together: a leftover byte total would make Record drop new entries too
// early.
void ApiServer::ClearJournal() {
    std::lock_guard lock(mutex_);
    journal_.clear();
    journalBytes_ = 0;
    received_ = 0;
}

// Handle holds the lock from journaling to the end of its transaction, so once this returns true
// the effects of the counted posts are stored, though their replies may still be under way.
// Analytics hits are not counted.
bool ApiServer::WaitForRequests(std::size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return received_ >= count; });
}

// Called with the lock held.
void ApiServer::Record(JournalEntry entry) {
    ++received_;
    journalBytes_ += EntryBytes(entry);
    journal_.push_back(std::move(entry));
    // The newest entry stays even if it alone is over the byte limit. With 4096 entries held, one
    // more drops the oldest.
    while (journal_.size() > 1 && (journal_.size() > MaxJournalEntries || journalBytes_ > MaxJournalBytes)) {
        journalBytes_ -= EntryBytes(journal_.front());
        journal_.pop_front();
    }
}

void ApiServer::LoadContent(const std::string& file) {
    // Read before the transaction opens, so a file that does not parse throws while the old
    // content is still in place.
    const auto sections = ReadContentFile(file);
    backend_->Transaction([&] { backend_->ReplaceContent(sections); });
}

bool ApiServer::HasUser(const std::string& generateId) const {
    return backend_->Transaction([&] { return backend_->HasPlayer(generateId); });
}

std::size_t ApiServer::UserCount() const {
    return backend_->Transaction([&] { return backend_->PlayerCount(); });
}

// Call inside a transaction, so that the check and the insert belong together. A player already
// known is left as it is.
void ApiServer::EnsurePlayer(const std::string& generateId) const {
    if (!backend_->HasPlayer(generateId)) backend_->PutPlayer(Backend::Player{generateId});
}

void ApiServer::AddUser(const std::string& generateId) {
    backend_->Transaction([&] { EnsurePlayer(generateId); });
}

void ApiServer::AddPresent(const std::string& generateId, const Backend::Present& present) {
    backend_->Transaction([&] {
        EnsurePlayer(generateId);
        backend_->PutPlayerPresent(generateId, present);
    });
}

std::vector<Backend::Present> ApiServer::ClaimedPresents(const std::string& generateId) const {
    return backend_->Transaction([&] { return backend_->ClaimedPresents(generateId); });
}

void ApiServer::SetOnlineRecord(const std::string& generateId, int rate, int countWin, int icon, int countAll) {
    backend_->Transaction([&] {
        EnsurePlayer(generateId);
        // The default countAll of -1 becomes the number of wins: 12 wins with -1 store 12 games,
        // while 12 wins with 30 keep 30.
        backend_->SetOnlineRecord(generateId, rate, std::max(countAll, countWin), countWin);
        backend_->SetIcon(generateId, icon);
        backend_->EnsureRankingRow(generateId);
    });
}

void ApiServer::SetSeasonReward(const std::string& generateId, RankingBoard::SeasonReward reward) {
    backend_->Transaction([&] {
        EnsurePlayer(generateId);
        rankings_.SetSeasonReward(generateId, reward);
    });
}

void ApiServer::StartNewSeason() {
    backend_->Transaction([&] { rankings_.StartNewSeason(); });
}

std::optional<RankingBoard::Entry> ApiServer::RankingOf(const std::string& generateId) const {
    return backend_->Transaction([&] { return rankings_.Find(generateId); });
}

// Answer calls this with the lock held, which it needs because SetServerTime may change the fixed
// time from another thread.
std::int64_t ApiServer::NowSeconds() const {
    if (fixedSeconds_) return *fixedSeconds_;
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

void ApiServer::SetGeneralRows(std::vector<ServerContent::GeneralRow> rows) {
    std::lock_guard lock(mutex_);
    content_.SetGeneralRows(std::move(rows));
}

void ApiServer::SetIncentiveRows(std::vector<ServerContent::IncentiveRow> rows) {
    std::lock_guard lock(mutex_);
    content_.SetIncentiveRows(std::move(rows));
}

bool ApiServer::LoadContent(const std::string& path, std::string& error) {
    // One content file holds every section: news and notification in the backend, the settings
    // rows and promotions beside them.
    try {
        // The transaction inside this call is over before the lock is taken below. Handle takes
        // the lock first and opens its transaction within it; nesting the two the other way round
        // here would risk a deadlock.
        LoadContent(path);
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    std::lock_guard lock(mutex_);
    return content_.LoadFile(path, error);
}

void ApiServer::WriteTimestamp(ReplyWriter& w) const {
    if (fixedSeconds_) {
        w.Timestamp(*fixedSeconds_, fixedNanos_);
        return;
    }
    // Both parts come from a single clock reading, so they cannot fall on different sides of a
    // second: 12.345 s gives 12 and 345000000.
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(now);
    const auto nanos = std::chrono::duration_cast<std::chrono::nanoseconds>(now - seconds);
    w.Timestamp(seconds.count(), static_cast<std::uint32_t>(nanos.count()));
}

// Called with the lock held, inside the request's transaction.
Reply ApiServer::Answer(const std::string& route, const Fields& arrived) {
    Fields fields = arrived;
    // Runs before any routing, so a refused field means nothing was stored, and the checks hold
    // for unknown routes as well. The repaired text goes into this copy; the journal keeps what
    // was sent.
    for (auto& [name, value] : fields) {
        if (value.size() > FieldCap(route, name)) return Reply::Answer("field too long: " + name);
        if (IsValidUtf8(value)) continue;
        if (NameFields.count(name) > 0) return Reply::Answer("not UTF-8: " + name);
        value = ValidUtf8(value);
    }
    // Reply::Time holds no value yet; the clock is read when Handle writes the reply.
    const auto userRecord = [](const std::string& id) { return Reply::Record({Reply::Text(id), Reply::Time()}); };
    // The older framework client spells the fields in snake case.
    const auto either = [&](const char* camel, const char* snake) {
        // An empty camel-case field counts as absent, so the snake-case one is used.
        const std::string value = FieldValue(fields, camel);
        return value.empty() ? FieldValue(fields, snake) : value;
    };
    if (route == "User/Register") {
        std::string id = NewGenerateId();
        while (backend_->HasPlayer(id)) id = NewGenerateId();
        backend_->PutPlayer(Backend::Player{id, FieldValue(fields, "language"), either("appVer", "app_ver"),
                                            FieldValue(fields, "model")});
        return Reply::Record({Reply::Text(""), userRecord(id)});
    }
    if (route == "User/Login") {
        const std::string id = either("generateId", "generate_id");
        // The nil keeps the user's position in the reply, so it has two positions on failure as on
        // success.
        if (!backend_->HasPlayer(id)) return Reply::Record({Reply::Text("no such user"), Reply::Nil()});
        return Reply::Record({Reply::Text(""), userRecord(id)});
    }
    // "GameHistory/" is 12 characters long, so "GameHistory/InsertVideo" is looked up as
    // "InsertVideo".
    if (route.starts_with("GameHistory/") && HistoryActions.count(route.substr(12)) > 0) return Reply::Record({Reply::Text("")});
    if (route == "History/InsertError") return Reply::Record({Reply::Text("")});
    // From here on each handler returns true if it took the route and filled the reply; the first
    // to do so wins, so the order decides should two know the same route.
    if (Reply account; accounts_.Answer(route, fields, account)) return account;
    Reply answer;
    if (rankings_.Answer(route, fields, [this](const std::string& id) { return backend_->HasPlayer(id); }, answer))
        return answer;
    if (playerRoutes_.Answer(route, fields, NowSeconds(), answer)) {
        if (route == "RedezorivUser/GetNews") PutDomain(answer, Domain());
        return answer;
    }
    if (presentRoutes_.Answer(route, fields, NowSeconds(), answer)) return answer;
    if (OnlineRoutes::Answer(route, fields, *players_, NowSeconds(), answer)) return answer;
    if (content_.Answer(route, answer)) return answer;
    if (SupportRoutes::Answer(route, answer)) return answer;
    // Reached when no handler took the route. The reply is still MessagePack, with the route in
    // its error text.
    Reply missing = Reply::Record({Reply::Text("no such action: " + route)});
    missing.status = 404;
    return missing;
}

// Works in three steps: decide the reply under the lock, wait out a delay or stall without holding
// it, then apply the fault and encode. Holding the lock while waiting would stop every other
// request.
void ApiServer::Handle(const std::string& controller, const std::string& action, const std::string& body,
                       const std::string& contentType, std::size_t headerCount, const std::string& method,
                       const std::string& path, httplib::Response& res) {
    const std::string route = controller + "/" + action;
    Fields fields = ParseFormBody(body);
    Fault fault;
    Reply reply;
    std::uint64_t generation = 0;
    {
        std::lock_guard lock(mutex_);
        // Journaled ahead of the fault and the transaction, so requests that fail, are dropped or
        // count as unreached can still be seen by a test.
        Record(JournalEntry{method, path, route, contentType, headerCount, fields});
        if (auto it = faults_.find(route); it != faults_.end()) fault = it->second;
        try {
            if (fault.kind == Fault::Kind::Unreached) {
                reply = Reply::Record({Reply::Text("unreached")});
                reply.status = 503;
            } else {
                // Apart from Unreached, a fault does not prevent the handling: with ErrorText,
                // ServerError500 or Drop the client sees a failure although the changes are kept.
                reply = backend_->Transaction([&] { return Answer(route, fields); });
            }
        } catch (const std::exception& e) {
            // Nothing of the request was kept (rolled back); the caller sees a server failure.
            reply = Reply::Answer(std::string("server: ") + e.what());
            reply.status = 500;
        }
        // Comes before the fault switch, so faults alter the completed reply and are not
        // themselves completed.
        ReplyShape::Complete(route, reply);
        // Noted under the same lock as the journal entry. A test that waits for the request and
        // then calls ReleaseStalls therefore always moves past this value, even if the wait below
        // has not begun.
        generation = stallGeneration_;
    }
    changed_.notify_all();

    bool stopped = false;
    // A delay applies to any kind, but a stall ignores its length and waits for Stop or
    // ReleaseStalls alone.
    if (fault.delay.count() > 0 || fault.kind == Fault::Kind::Stall) {
        std::unique_lock lock(mutex_);
        const auto released = [&] { return stopping_ || stallGeneration_ != generation; };
        if (fault.kind == Fault::Kind::Stall)
            changed_.wait(lock, released);
        else
            changed_.wait_for(lock, fault.delay, released);
        stopped = stopping_;
    }

    switch (fault.kind) {
        // Only the error text is replaced; the other positions still carry the real answer.
        case Fault::Kind::ErrorText: reply.items.at(0) = Reply::Text(fault.text); break;
        case Fault::Kind::ServerError500:
            reply = Reply::Record({Reply::Text(fault.text.empty() ? "internal error" : fault.text)});
            reply.status = 500;
            break;
        case Fault::Kind::Garbage:
            res.status = 200;
            // 0xc1 is the one byte MessagePack never uses, so decoding fails at the start. The
            // status stays 200, so nothing but the decoder can notice.
            res.set_content(std::string("\xc1 this is not MessagePack", 25), "application/x-msgpack");
            return;
        case Fault::Kind::NilBody:
            res.status = 200;
            res.set_content(std::string("\xc0", 1), "application/x-msgpack");
            return;
        case Fault::Kind::MissingPositions: reply.items.resize(1); break;
        // Extends the records directly in the reply and those in its lists, but none deeper. A
        // login reply ["", [id, time]] becomes ["", [id, time, 42, "extra"], -7, [nil]]; the last
        // two are added after the loop so that the new record is not extended as well.
        case Fault::Kind::ExtraPositions: {
            const auto extend = [](Reply& record) { record.items.insert(record.items.end(), {Reply::Int(42), Reply::Text("extra")}); };
            for (auto& item : reply.items) {
                if (item.kind == Reply::Kind::Record) extend(item);
                if (item.kind == Reply::Kind::List)
                    for (auto& element : item.items)
                        if (element.kind == Reply::Kind::Record) extend(element);
            }
            reply.items.insert(reply.items.end(), {Reply::Int(-7), Reply::Record({Reply::Nil()})});
            break;
        }
        case Fault::Kind::Stall:
            // When stopping, no body is written; after ReleaseStalls the reply prepared on arrival
            // goes out as normal.
            if (stopped) return;
            break;
        case Fault::Kind::Drop: GuardedHttpServer::DropCurrentConnection(); return;
        case Fault::Kind::Truncate:
        case Fault::Kind::Unreached:
        case Fault::Kind::None: break;
    }

    ReplyWriter w;
    // Taken again because WriteTimestamp reads the fixed clock. A timestamp thus shows the time of
    // writing, after any delay, not the time of arrival.
    std::lock_guard lock(mutex_);
    // A lambda cannot call itself by name, so it is handed to itself as self; the recursion also
    // needs the return type spelled out.
    const auto write = [&](const auto& self, const Reply& node) -> void {
        switch (node.kind) {
            // Both are written as plain arrays, so a client cannot tell them apart; here the
            // difference matters only to ExtraPositions.
            case Reply::Kind::Record:
            case Reply::Kind::List:
                w.Array(static_cast<std::uint32_t>(node.items.size()));
                for (const auto& item : node.items) self(self, item);
                break;
            case Reply::Kind::Text: w.Text(node.text); break;
            case Reply::Kind::Nil: w.Nil(); break;
            case Reply::Kind::Time: WriteTimestamp(w); break;
            case Reply::Kind::TimeAt: w.Timestamp(node.number, 0); break;
            case Reply::Kind::Int: w.Int(node.number); break;
            case Reply::Kind::Bool: w.Bool(node.number != 0); break;
        }
    };
    write(write, reply);
    res.status = reply.status;
    std::string bytes = w.Body();
    // Cut only after encoding, as the limit counts encoded bytes: a 40-byte reply with bytes = 10
    // sends 10, and a shorter one goes out whole. The HTTP length matches the cut body, so only
    // the MessagePack is incomplete.
    if (fault.kind == Fault::Kind::Truncate && bytes.size() > fault.bytes) bytes.resize(fault.bytes);
    res.set_content(bytes, "application/x-msgpack");
}

}  // namespace testserver
