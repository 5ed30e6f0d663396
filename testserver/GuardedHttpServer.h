#pragma once

#include <chrono>
#include <cstddef>
#include <map>
#include <mutex>
#include <string>

#include <httplib.h>

namespace testserver {

// The HTTP server of the local API with two guards a slow or hostile local client cannot get
// round: a deadline on each whole request (its headers and its body, from its first byte),
// and a cap on the connections one client address holds open at once (the ones over it are
// closed at once), so that slow clients cannot hold every worker while other requests wait.
// One request per connection.
class GuardedHttpServer : public httplib::Server {
public:
    static constexpr std::chrono::seconds DefaultRequestDeadline{10};
    // Well above what one device opens at a time, well below the server's workers.
    static constexpr std::size_t DefaultConnectionsPerAddress = 32;

    // Before listening.
    void SetRequestDeadline(std::chrono::milliseconds deadline) { deadline_ = deadline; }
    void SetConnectionsPerAddress(std::size_t cap) { perAddress_ = cap; }

    // From a request handler: closes the connection of the request being handled, so that its
    // reply never leaves (the work of the request stays done).
    static void DropCurrentConnection();

private:
    bool process_and_close_socket(socket_t sock) override;
    bool Admit(const std::string& address);
    void Leave(const std::string& address);

    std::chrono::milliseconds deadline_{DefaultRequestDeadline};
    std::size_t perAddress_ = DefaultConnectionsPerAddress;
    std::mutex mutex_;
    std::map<std::string, std::size_t> open_;
};

}  // namespace testserver
