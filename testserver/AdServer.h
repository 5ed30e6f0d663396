#pragma once

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ApiServer.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace testserver {

// A local stand-in for the maker's ad server, at its own base address on 127.0.0.1:
// "POST /Ad/GetAdList" answers the ad list the test set (by default the game's default list:
// one active entry per spot at 100 %), "POST /Ad/InsertAdvertisingId" records the ids posted.
// It journals every request and misbehaves per route on request ("Ad/GetAdList"), like the
// API stand-in. Safe to use from a test's main thread while it serves.
class AdServer {
public:
    // One entry of the list as the server sends it; a nil entry is sent as MessagePack nil.
    struct Entry {
        int id = 0;
        int spot = 0;
        int type = 0;
        bool active = true;
        int percent = 100;
        int reward = 0;
        std::optional<std::string> language;
    };
    using List = std::vector<std::optional<Entry>>;

    static List DefaultList();

    AdServer();
    ~AdServer();
    AdServer(const AdServer&) = delete;
    AdServer& operator=(const AdServer&) = delete;

    // 0 picks a free port. False when the port cannot be bound.
    bool Start(int port = 0);
    void Stop();
    int Port() const { return port_; }
    // "http://127.0.0.1:<port>": the base the game's ad paths start with.
    std::string Base() const;

    // The list the next replies carry; none sends a nil list.
    void SetList(std::optional<List> list);
    void SetFault(const std::string& route, Fault fault);
    void ClearFaults();

    std::vector<JournalEntry> Journal() const;
    std::vector<JournalEntry> Journal(const std::string& route) const;
    // Waits until at least `count` requests of the route have arrived; false on time-out.
    bool WaitForRequests(const std::string& route, std::size_t count, std::chrono::milliseconds timeout) const;
    // The advertising ids posted, in order.
    std::vector<std::string> AdvertisingIds() const;

private:
    void Handle(const std::string& action, const httplib::Request& req, httplib::Response& res);
    std::string ListBody(const Fault& fault) const;

    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::vector<JournalEntry> journal_;
    std::map<std::string, Fault> faults_;
    std::optional<List> list_;
    std::vector<std::string> advertisingIds_;
    bool stopping_ = false;
};

}  // namespace testserver
