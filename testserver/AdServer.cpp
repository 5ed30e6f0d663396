/*
 * Plays the ad service on the loopback address: each POST is written to a journal, meets the fault
 * set for its route and is answered in MessagePack. Requests run on the server's threads while the
 * test changes the list and the faults, so one mutex guards the shared state. One condition
 * variable wakes both the tests waiting for requests and the held replies waiting for Stop.
 */
#include "AdServer.h"

#include <httplib.h>

#include "FormBody.h"
#include "ReplyWriter.h"
#include "services/ads/AdSpotTable.h"

namespace testserver {

// The rows come from the game's own table; reward 0 and an empty language are filled in here.
AdServer::List AdServer::DefaultList() {
    List list;
    for (const auto& row : QM::Ad::AdSpotTable::DefaultList)
        list.push_back(Entry{row.id, row.spot, row.type, row.active, row.percent, 0, std::string()});
    return list;
}

AdServer::AdServer() : server_(std::make_unique<httplib::Server>()), list_(DefaultList()) {
    // One request per connection, so stopping never waits for an idle keep-alive connection.
    server_->set_keep_alive_max_count(1);
    server_->Post(R"(/Ad/([A-Za-z]+))", [this](const httplib::Request& req, httplib::Response& res) {
        Handle(req.matches[1], req, res);
    });
}

AdServer::~AdServer() { Stop(); }

// Port 0 lets the system pick a free port, which Base then reports. Binding happens before the
// thread starts, so the port is known by the time anyone asks.
bool AdServer::Start(int port) {
    if (port == 0) {
        port_ = server_->bind_to_any_port("127.0.0.1");
        if (port_ <= 0) return false;
    } else {
        if (!server_->bind_to_port("127.0.0.1", port)) return false;
        port_ = port;
    }
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // The listening thread needs a moment to come up; after five seconds without success the
    // answer is false.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!server_->is_running() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return server_->is_running();
}

void AdServer::Stop() {
    {
        std::lock_guard lock(mutex_);
        // The flag goes up and the waiters are woken before the server is stopped; otherwise a
        // stalled handler would keep the join waiting.
        stopping_ = true;
    }
    changed_.notify_all();
    // After the first Stop the thread is no longer joinable, so the destructor may call it again.
    if (thread_.joinable()) {
        server_->stop();
        thread_.join();
    }
}

std::string AdServer::Base() const { return "http://127.0.0.1:" + std::to_string(port_); }

// An empty optional makes the reply carry nil in place of the list, which differs from a list
// without rows.
void AdServer::SetList(std::optional<List> list) {
    std::lock_guard lock(mutex_);
    list_ = std::move(list);
}

void AdServer::SetFault(const std::string& route, Fault fault) {
    std::lock_guard lock(mutex_);
    faults_[route] = std::move(fault);
}

void AdServer::ClearFaults() {
    std::lock_guard lock(mutex_);
    faults_.clear();
}

std::vector<JournalEntry> AdServer::Journal() const {
    std::lock_guard lock(mutex_);
    return journal_;
}

std::vector<JournalEntry> AdServer::Journal(const std::string& route) const {
    std::lock_guard lock(mutex_);
    std::vector<JournalEntry> out;
    for (const auto& entry : journal_)
        if (entry.route == route) out.push_back(entry);
    return out;
}

bool AdServer::WaitForRequests(const std::string& route, std::size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    // The whole journal is counted, so requests that came in before the call count too and the
    // wait may end at once.
    return changed_.wait_for(lock, timeout, [&] {
        std::size_t n = 0;
        for (const auto& entry : journal_) n += entry.route == route ? 1 : 0;
        return n >= count;
    });
}

std::vector<std::string> AdServer::AdvertisingIds() const {
    std::lock_guard lock(mutex_);
    return advertisingIds_;
}

// Called with the lock held.
std::string AdServer::ListBody(const Fault& fault) const {
    ReplyWriter w;
    // Extra positions lengthen the outer array from 2 to 3 and each row from 7 to 8, which tests a
    // client that reads by position.
    const bool extra = fault.kind == Fault::Kind::ExtraPositions;
    // This reply ends after the error text, so the list position does not exist at all.
    if (fault.kind == Fault::Kind::MissingPositions) {
        w.Array(1).Text("");
        return w.Body();
    }
    w.Array(extra ? 3 : 2).Text(fault.kind == Fault::Kind::ErrorText ? fault.text : "");
    if (!list_) {
        w.Nil();
    } else {
        w.Array(static_cast<std::uint32_t>(list_->size()));
        for (const auto& entry : *list_) {
            // An empty entry goes out as a nil row between the others.
            if (!entry) {
                w.Nil();
                continue;
            }
            // The client reads by position, so the order of these seven values is part of the
            // format.
            w.Array(extra ? 8 : 7).Int(entry->id).Int(entry->spot).Int(entry->type).Bool(entry->active);
            w.Int(entry->percent).Int(entry->reward);
            if (entry->language)
                w.Text(*entry->language);
            else
                w.Nil();
            if (extra) w.Text("extra");
        }
    }
    if (extra) w.Int(42);
    return w.Body();
}

void AdServer::Handle(const std::string& action, const httplib::Request& req, httplib::Response& res) {
    const std::string route = "Ad/" + action;
    Fields fields = ParseFormBody(req.body);
    Fault fault;
    {
        std::lock_guard lock(mutex_);
        // The request is noted before any fault applies, so even a stalled or failed one is
        // counted. The fault is copied out so that the lock is not held while the reply is built.
        journal_.push_back(JournalEntry{req.method, req.path, route, req.get_header_value("Content-Type"),
                                        req.headers.size(), fields});
        if (auto it = faults_.find(route); it != faults_.end()) fault = it->second;
    }
    changed_.notify_all();

    if (fault.delay.count() > 0 || fault.kind == Fault::Kind::Stall) {
        // Waiting releases the lock, so other requests go on meanwhile. A stall ends only with
        // Stop, a delay with its time or with Stop.
        std::unique_lock lock(mutex_);
        if (fault.kind == Fault::Kind::Stall)
            changed_.wait(lock, [&] { return stopping_; });
        else
            changed_.wait_for(lock, fault.delay, [&] { return stopping_; });
        if (stopping_) return;
    }

    res.status = 200;
    switch (fault.kind) {
        case Fault::Kind::ServerError500:
            res.status = 500;
            res.set_content(ReplyWriter().Array(1).Text(fault.text.empty() ? "internal error" : fault.text).Body(),
                            "application/x-msgpack");
            return;
        case Fault::Kind::Garbage:
            // The byte 0xc1 is never used in MessagePack, so decoding fails at the first byte.
            res.set_content(std::string("\xc1 this is not MessagePack", 25), "application/x-msgpack");
            return;
        case Fault::Kind::NilBody: res.set_content(std::string("\xc0", 1), "application/x-msgpack"); return;
        // The remaining kinds change the content of a normal reply and are handled by the routes
        // below.
        default: break;
    }

    // ListBody reads the list and the id route adds to a shared vector, so the lock is needed
    // again.
    std::lock_guard lock(mutex_);
    if (route == "Ad/GetAdList") {
        res.set_content(ListBody(fault), "application/x-msgpack");
        return;
    }
    if (route == "Ad/InsertAdvertisingId") {
        const std::string error = fault.kind == Fault::Kind::ErrorText ? fault.text : "";
        // An id is kept only when the reply reports no error.
        if (error.empty()) advertisingIds_.push_back(FieldValue(fields, "advertisingId"));
        res.set_content(ReplyWriter().Array(1).Text(error).Body(), "application/x-msgpack");
        return;
    }
    res.status = 404;
    res.set_content(ReplyWriter().Array(1).Text("no such action: " + route).Body(), "application/x-msgpack");
}

}  // namespace testserver
