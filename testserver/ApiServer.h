#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "AnalyticsCollector.h"
#include "FormBody.h"
#include "PlayerRoutes.h"
#include "PresentRoutes.h"
#include "RankingBoard.h"
#include "account/AccountStore.h"
#include "Reply.h"
#include "ServerContent.h"
#include "backend/Backend.h"
#include "backend/PlayerBackend.h"

namespace httplib {
class Response;
}  // namespace httplib

namespace testserver {

class GuardedHttpServer;

// One request as it arrived: the route ("User/Register"), the content type and every form
// field in the order sent.
struct JournalEntry {
    std::string method;
    std::string path;
    std::string route;
    std::string contentType;
    std::size_t headerCount = 0;
    Fields fields;
};

// How a route misbehaves on purpose.
struct Fault {
    enum class Kind {
        None,
        ErrorText,         // a well-formed reply whose error text is `text`
        ServerError500,    // status 500 with a MessagePack body
        Unreached,         // journaled but never handled (as if it was lost on the way): status 503
        Garbage,           // bytes that are not MessagePack
        NilBody,           // a MessagePack nil instead of the reply array
        MissingPositions,  // the reply cut down to its error text
        ExtraPositions,    // two unknown positions appended to the reply and to its record
        Stall,             // accept the request and never answer (until Stop or ReleaseStalls)
        Truncate,          // the reply's bytes cut after the first `bytes`
        Drop,              // handled and kept, then the connection closed without a reply
    };
    Kind kind = Kind::None;
    std::string text;
    // Wait this long before answering (with any kind).
    std::chrono::milliseconds delay{0};
    std::size_t bytes = 0;

    static Fault Truncate(std::size_t n) {
        Fault fault{Kind::Truncate};
        fault.bytes = n;
        return fault;
    }
};

// How a news picture misbehaves on purpose.
enum class ImageFault {
    None,
    NotFound,   // 404
    Stall,      // never answers (until Stop or ReleaseStalls)
    Garbage,    // 200 with bytes that are no picture
    TooLarge,   // 200 with a body of 5 MiB
    HugeSides,  // 200 with a PNG whose header declares 30000 x 30000
};

// A local stand-in for the game's API server: 127.0.0.1, an ephemeral port (or a given one),
// replies it encodes itself. Its players, rankings and content live in a backend (SQLite, in
// memory unless a file is given), each request in one transaction; it keeps its clock,
// journals every request and can be told per route to misbehave. Safe to use from a test's
// main thread while it serves.
class ApiServer {
public:
    // A request body over this is refused with 413 before it is kept: the game's largest form
    // (an error report with its log text) is far below it.
    static constexpr std::size_t MaxBodyBytes = 1024 * 1024;
    // How long a connection may sit without sending its request before it is closed. The game
    // sends at once after connecting, so this only frees the workers idle sockets would hold.
    static constexpr std::chrono::seconds DefaultKeepAliveTimeout{2};
    // Enough workers that a few dozen idle sockets cannot leave a request waiting; one client
    // address holds at most GuardedHttpServer::DefaultConnectionsPerAddress of them.
    static constexpr std::size_t WorkerCount = 64;
    // The journal keeps the newest requests up to this many, and up to this many bytes of
    // fields, so a long local session does not grow without end.
    static constexpr std::size_t MaxJournalEntries = 4096;
    static constexpr std::size_t MaxJournalBytes = 64 * 1024 * 1024;


    // A fresh in-memory backend.
    ApiServer();
    // A backend the caller may share with other servers (or open on a file).
    explicit ApiServer(std::shared_ptr<Backend> backend);
    ~ApiServer();
    ApiServer(const ApiServer&) = delete;
    ApiServer& operator=(const ApiServer&) = delete;

    // 0 picks a free port. False when the port cannot be bound.
    bool Start(int port = 0);
    // Before Start.
    void SetKeepAliveTimeout(std::chrono::seconds timeout);
    // Before Start: the deadline on each whole request and the connections one client address
    // may hold open (GuardedHttpServer's defaults until set).
    void SetRequestDeadline(std::chrono::milliseconds deadline);
    void SetConnectionsPerAddress(std::size_t cap);
    void Stop();
    int Port() const { return port_; }
    // "http://127.0.0.1:<port>": the domain the game's paths start with.
    std::string Domain() const;

    // The server clock: fixed when set, else the machine's UTC time.
    void SetServerTime(std::optional<std::int64_t> unixSeconds, std::uint32_t nanoseconds = 0);

    void SetFault(const std::string& route, Fault fault);
    void ClearFaults();
    void ReleaseStalls();

    std::vector<JournalEntry> Journal() const;
    std::vector<JournalEntry> Journal(const std::string& route) const;
    void ClearJournal();
    // Waits until at least `count` requests have arrived since the journal was last cleared
    // (counting those the bound has dropped from it); false on time-out.
    bool WaitForRequests(std::size_t count, std::chrono::milliseconds timeout) const;

    Backend& Store() { return *backend_; }
    std::shared_ptr<Backend> SharedBackend() const { return backend_; }

    // Replaces the content sections (news, notification, ...) with a content file's; players
    // stay. Throws ContentError naming the file and the position when it does not parse.
    void LoadContent(const std::string& file);

    // A present for one player only (beside the content's presents for everyone); the player is
    // added when not yet known. Its id shares one space with the content's ids.
    void AddPresent(const std::string& generateId, const Backend::Present& present);
    // What the player has claimed, the latest claim first.
    std::vector<Backend::Present> ClaimedPresents(const std::string& generateId) const;

    // News pictures, GET /news-images/<file>: a file set here is served as given; any other
    // ".png" name is a court picture the server draws (320 x 180); a fault replaces either.
    // A news text starting "{server}" (a picture address in the content file) is sent with
    // this server's domain in its place.
    static constexpr int DrawnImageWidth = 320;
    static constexpr int DrawnImageHeight = 180;
    void SetNewsImage(const std::string& file, std::string bytes);
    void SetImageFault(const std::string& file, ImageFault fault);

    bool HasUser(const std::string& generateId) const;
    std::size_t UserCount() const;
    // A registered player, as if registration had answered with this id.
    void AddUser(const std::string& generateId);

    // Rankings: the online record behind the rate ranking (a player that is not yet known is
    // added; count_all at least count_win), a season reward waiting for the player's next
    // check, a new season (season points back to 0), and a player's standing.
    void SetOnlineRecord(const std::string& generateId, int rate, int countWin, int icon, int countAll = -1);
    void SetSeasonReward(const std::string& generateId, RankingBoard::SeasonReward reward);
    void StartNewSeason();
    std::optional<RankingBoard::Entry> RankingOf(const std::string& generateId) const;

    // The analytics collector served beside the API ("GET /collect").
    AnalyticsCollector& Collector() { return collector_; }
    // The player store, shared with the room service.
    std::shared_ptr<PlayerBackend> Players() const { return players_; }
    // The settings rows and promotions it answers (the shipped content until set), and a
    // content file's "general" and "incentive" sections; false (nothing changed) when malformed.
    void SetGeneralRows(std::vector<ServerContent::GeneralRow> rows);
    void SetIncentiveRows(std::vector<ServerContent::IncentiveRow> rows);
    // Every section of a content file (news and notification too); false with the reason when
    // it does not parse.
    bool LoadContent(const std::string& path, std::string& error);
    // The account move's accounts, backups and completed moves.
    account::AccountStore& Accounts() { return accounts_; }

private:
    void Handle(const std::string& controller, const std::string& action, const std::string& body,
                const std::string& contentType, std::size_t headerCount, const std::string& method,
                const std::string& path, httplib::Response& res);
    Reply Answer(const std::string& route, const Fields& fields);
    void WriteTimestamp(class ReplyWriter& w) const;
    // The server clock in Unix seconds.
    std::int64_t NowSeconds() const;
    void EnsurePlayer(const std::string& generateId) const;

    AnalyticsCollector collector_;
    std::unique_ptr<GuardedHttpServer> server_;
    std::thread thread_;
    int port_ = 0;

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    void Record(JournalEntry entry);

    std::deque<JournalEntry> journal_;
    std::size_t journalBytes_ = 0;
    std::size_t received_ = 0;
    std::map<std::string, Fault> faults_;
    std::map<std::string, std::string> images_;
    std::map<std::string, ImageFault> imageFaults_;
    void ServeImage(const std::string& file, httplib::Response& res);
    std::shared_ptr<Backend> backend_;
    RankingBoard rankings_;
    PlayerRoutes playerRoutes_;
    PresentRoutes presentRoutes_;
    std::shared_ptr<PlayerBackend> players_;
    ServerContent content_;
    account::AccountStore accounts_;
    std::optional<std::int64_t> fixedSeconds_;
    std::uint32_t fixedNanos_ = 0;
    bool stopping_ = false;
    std::uint64_t stallGeneration_ = 0;
};

}  // namespace testserver
