/*
 * Serves one HTTP request per accepted connection while counting the open connections of each
 * client address. httplib calls process_and_close_socket on a worker thread; it admits the
 * address, waits for the first bytes, lets httplib handle the request through a DeadlineStream,
 * then closes the socket and gives the place back. The counts are shared by the workers under a
 * mutex, while the socket being served is kept per thread so that a handler can cut off its own
 * connection.
 */
#include "GuardedHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

namespace testserver {

namespace {

using Clock = std::chrono::steady_clock;

// Set only while process_request runs on this thread, so a handler reaches its own connection and
// no other worker's.
thread_local socket_t t_currentSocket = INVALID_SOCKET;

// On failure the address is empty and the port 0; Admit then counts such connections together
// under the empty name.
void Address(socket_t sock, bool peer, std::string& ip, int& port) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    const int rc = peer ? getpeername(sock, reinterpret_cast<sockaddr*>(&address), &length)
                        : getsockname(sock, reinterpret_cast<sockaddr*>(&address), &length);
    ip.clear();
    port = 0;
    if (rc != 0) return;
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET) {
        const auto* v4 = reinterpret_cast<const sockaddr_in*>(&address);
        inet_ntop(AF_INET, &v4->sin_addr, text, sizeof text);
        port = ntohs(v4->sin_port);
    } else if (address.ss_family == AF_INET6) {
        const auto* v6 = reinterpret_cast<const sockaddr_in6*>(&address);
        inet_ntop(AF_INET6, &v6->sin6_addr, text, sizeof text);
        port = ntohs(v6->sin6_port);
    }
    ip = text;
}

// Waits for the socket to become ready; false at the time-out or on an error.
bool WaitFor(socket_t sock, short events, std::chrono::milliseconds timeout) {
    pollfd fd{sock, events, 0};
    // A negative time-out would make poll wait without end, so time already used up becomes 0, a
    // check that does not wait.
    const int ms = static_cast<int>(std::max<std::chrono::milliseconds::rep>(0, timeout.count()));
    int rc = 0;
    do {
        rc = poll(&fd, 1, ms);
    } while (rc < 0 && errno == EINTR);
    // An error or hang-up on the socket also counts as ready; the recv or send that follows
    // reports it.
    return rc > 0;
}

// The connection's stream: every read waits at most the read time-out and never past the
// request's deadline; writes wait at most the write time-out.
class DeadlineStream final : public httplib::Stream {
public:
    DeadlineStream(socket_t sock, Clock::time_point deadline, std::chrono::milliseconds readTimeout,
                   std::chrono::milliseconds writeTimeout)
        : sock_(sock), deadline_(deadline), readTimeout_(readTimeout), writeTimeout_(writeTimeout) {}

    bool is_readable() const override { return WaitFor(sock_, POLLIN, ReadWait()); }
    bool is_writable() const override { return WaitFor(sock_, POLLOUT, writeTimeout_); }

    ssize_t read(char* ptr, size_t size) override {
        if (!is_readable()) return -1;
        ssize_t n = 0;
        do {
            n = recv(sock_, ptr, size, 0);
        } while (n < 0 && errno == EINTR);
        // 0 means the peer closed its side; a time-out above gives -1, the same as a socket error.
        return n;
    }

    ssize_t write(const char* ptr, size_t size) override {
        if (!is_writable()) return -1;
        ssize_t n = 0;
        do {
            // Without MSG_NOSIGNAL, sending to a peer that has gone would raise SIGPIPE, which by
            // default ends the whole process. The count returned may be less than size.
            n = send(sock_, ptr, size, MSG_NOSIGNAL);
        } while (n < 0 && errno == EINTR);
        return n;
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override { Address(sock_, true, ip, port); }
    void get_local_ip_and_port(std::string& ip, int& port) const override { Address(sock_, false, ip, port); }
    socket_t socket() const override { return sock_; }

private:
    std::chrono::milliseconds ReadWait() const {
        // With a read time-out of 5 s and 2 s left the wait is 2 s. Past the deadline this is
        // negative, which WaitFor turns into 0.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - Clock::now());
        return std::min(readTimeout_, left);
    }

    socket_t sock_;
    Clock::time_point deadline_;
    std::chrono::milliseconds readTimeout_;
    std::chrono::milliseconds writeTimeout_;
};

std::chrono::milliseconds Milliseconds(time_t sec, time_t usec) {
    return std::chrono::milliseconds(static_cast<long long>(sec) * 1000 + static_cast<long long>(usec) / 1000);
}

void CloseSocket(socket_t sock) {
    shutdown(sock, SHUT_RDWR);
    close(sock);
}

}  // namespace

void GuardedHttpServer::DropCurrentConnection() {
    // Only shuts the connection down: process_and_close_socket still owns the descriptor and
    // closes it. Closing it here would free the number for another thread's connection, which that
    // later close would then hit.
    if (t_currentSocket != INVALID_SOCKET) shutdown(t_currentSocket, SHUT_RDWR);
}

bool GuardedHttpServer::Admit(const std::string& address) {
    std::lock_guard lock(mutex_);
    // A new address starts at 0. With a cap of 32 the 32nd connection finds 31 and is let in, the
    // 33rd finds 32 and is refused.
    std::size_t& open = open_[address];
    if (open >= perAddress_) return false;
    ++open;
    return true;
}

void GuardedHttpServer::Leave(const std::string& address) {
    std::lock_guard lock(mutex_);
    // Erasing at 0 keeps the map down to addresses that still hold connections.
    if (auto it = open_.find(address); it != open_.end() && --it->second == 0) open_.erase(it);
}

bool GuardedHttpServer::process_and_close_socket(socket_t sock) {
    std::string address;
    int port = 0;
    Address(sock, true, address, port);
    // A refused connection was never counted, so this path must not call Leave.
    if (!Admit(address)) {
        std::fprintf(stderr, "testserver: %s already holds %zu connections; one more closed\n", address.c_str(), perAddress_);
        CloseSocket(sock);
        return false;
    }
    bool served = false;
    // A connection that sends nothing within the keep-alive time-out is closed unserved.
    if (is_running() && WaitFor(sock, POLLIN, std::chrono::seconds(keep_alive_timeout_sec_))) {
        // The deadline starts once the first bytes are there, so the idle wait above does not use
        // it up.
        DeadlineStream stream(sock, Clock::now() + deadline_, Milliseconds(read_timeout_sec_, read_timeout_usec_),
                              Milliseconds(write_timeout_sec_, write_timeout_usec_));
        t_currentSocket = sock;
        bool closed = false;
        // The true tells httplib that the connection closes after this reply, which is why there
        // is no keep-alive loop here.
        served = process_request(stream, true, closed, nullptr);
        t_currentSocket = INVALID_SOCKET;
    }
    // Every admitted connection must come through here, served or not; a return before Leave would
    // hold its place for good.
    CloseSocket(sock);
    Leave(address);
    return served;
}

}  // namespace testserver
