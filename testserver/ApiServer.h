#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "FormBody.h"
#include "RankingBoard.h"
#include "account/AccountStore.h"
#include "Reply.h"

namespace httplib {
class Server;
class Response;
}  // namespace httplib

namespace testserver {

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
        Garbage,           // bytes that are not MessagePack
        NilBody,           // a MessagePack nil instead of the reply array
        MissingPositions,  // the reply cut down to its error text
        ExtraPositions,    // two unknown positions appended to the reply and to its record
        Stall,             // accept the request and never answer (until Stop or ReleaseStalls)
    };
    Kind kind = Kind::None;
    std::string text;
    // Wait this long before answering (with any kind).
    std::chrono::milliseconds delay{0};
};

// A local stand-in for the game's API server: 127.0.0.1, an ephemeral port (or a given one),
// replies it encodes itself. It keeps its users and its clock, journals every request and can
// be told per route to misbehave. Safe to use from a test's main thread while it serves.
class ApiServer {
public:
    ApiServer();
    ~ApiServer();
    ApiServer(const ApiServer&) = delete;
    ApiServer& operator=(const ApiServer&) = delete;

    // 0 picks a free port. False when the port cannot be bound.
    bool Start(int port = 0);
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
    // Waits until at least `count` requests have arrived; false on time-out.
    bool WaitForRequests(std::size_t count, std::chrono::milliseconds timeout) const;

    bool HasUser(const std::string& generateId) const;
    std::size_t UserCount() const;
    // A registered player, as if registration had answered with this id.
    void AddUser(const std::string& generateId);

    // Rankings: the online record behind the rate ranking, a season reward waiting for the
    // player's next check, a new season (season points back to 0), and a player's standing.
    void SetOnlineRecord(const std::string& generateId, int rate, int countWin, int icon);
    void SetSeasonReward(const std::string& generateId, RankingBoard::SeasonReward reward);
    void StartNewSeason();
    std::optional<RankingBoard::Entry> RankingOf(const std::string& generateId) const;

    // The account move's accounts, backups and completed moves.
    account::AccountStore& Accounts() { return accounts_; }

private:
    struct User {
        std::string language;
        std::string appVer;
        std::string model;
    };

    void Handle(const std::string& controller, const std::string& action, const std::string& body,
                const std::string& contentType, std::size_t headerCount, const std::string& method,
                const std::string& path, httplib::Response& res);
    Reply Answer(const std::string& route, const Fields& fields);
    void WriteTimestamp(class ReplyWriter& w) const;

    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::vector<JournalEntry> journal_;
    std::map<std::string, Fault> faults_;
    std::map<std::string, User> users_;
    RankingBoard rankings_;
    account::AccountStore accounts_;
    std::optional<std::int64_t> fixedSeconds_;
    std::uint32_t fixedNanos_ = 0;
    bool stopping_ = false;
    std::uint64_t stallGeneration_ = 0;
};

}  // namespace testserver
