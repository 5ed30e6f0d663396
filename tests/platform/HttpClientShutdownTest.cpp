// The HTTP client at quit: a request that a server took and never answered is released, named
// in the log without its query, and its completion never runs; a request after that works on.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "platform/MainThreadDispatcher.h"

namespace {

// A port on 127.0.0.1 that takes connections and never answers.
class SilentListener {
public:
    SilentListener() {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (bind(fd_, reinterpret_cast<sockaddr*>(&address), size) != 0 || listen(fd_, 8) != 0 ||
            getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
            close(fd_);
            fd_ = -1;
            return;
        }
        port_ = ntohs(address.sin_port);
    }
    ~SilentListener() {
        for (const int c : connections_) close(c);
        if (fd_ >= 0) close(fd_);
    }
    int Port() const { return port_; }
    // Waits up to 5 s for the next connection and keeps it open.
    bool Accept() {
        pollfd p{fd_, POLLIN, 0};
        if (poll(&p, 1, 5000) != 1) return false;
        const int c = accept(fd_, nullptr, nullptr);
        if (c < 0) return false;
        connections_.push_back(c);
        return true;
    }

private:
    int fd_ = -1;
    int port_ = 0;
    std::vector<int> connections_;
};

TEST(HttpClientShutdown, ARequestStillOpenAtQuitIsReleasedAndNamedAndANewOneStartsAgain) {
    SilentListener server;
    ASSERT_GT(server.Port(), 0);
    const std::string base = "http://127.0.0.1:" + std::to_string(server.Port());
    int completions = 0;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        platform::HttpClient::Get(base + "/never?cid=secret-id", 30.0, [&](platform::HttpResponse) { ++completions; });
        ASSERT_TRUE(server.Accept());
        EXPECT_EQ(platform::HttpClient::InFlight(), 1u);
        platform::LogCapture log;
        EXPECT_EQ(platform::HttpClient::Shutdown(), 1u);
        EXPECT_TRUE(log.ContainsError("the request GET " + base + "/never was cut"));
        EXPECT_FALSE(log.Contains("secret-id"));
        EXPECT_EQ(platform::HttpClient::InFlight(), 0u);
        EXPECT_EQ(platform::HttpClient::Shutdown(), 0u);
        platform::MainThreadDispatcher::Drain();
        EXPECT_EQ(completions, 0);
    }
}

}  // namespace
