// The local API server under what a careless or hostile local client can send: oversized
// bodies, long forms, sockets left idle and a long session of requests.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>
#include <msgpack.hpp>

#include "ApiServer.h"

using testserver::ApiServer;

namespace {

const char* const FormType = "application/x-www-form-urlencoded";

// A socket connected to the server that never sends a byte, from 127.0.0.1 or another
// loopback address (another client as the server sees it).
int ConnectIdle(int port, const char* from = nullptr) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (from) {
        sockaddr_in local{};
        local.sin_family = AF_INET;
        inet_pton(AF_INET, from, &local.sin_addr);
        if (bind(fd, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) {
            close(fd);
            return -1;
        }
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// Whether the server still holds the connection open (nothing to read, no end of stream).
bool StillOpen(int fd) {
    char byte = 0;
    const ssize_t n = recv(fd, &byte, 1, MSG_DONTWAIT);
    return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
}

// Whether the server closes the connection within the wait.
bool ClosedWithin(int fd, int waitMs) {
    timeval timeout{waitMs / 1000, (waitMs % 1000) * 1000};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    char byte = 0;
    return recv(fd, &byte, 1, 0) == 0;
}

}  // namespace

TEST(LocalServerLimits, ABodyOverTheLimitIsRefusedAndNotKept) {
    ApiServer server;
    ASSERT_TRUE(server.Start());
    httplib::Client client("127.0.0.1", server.Port());
    const std::string huge = "message=" + std::string(2 * 1024 * 1024, 'x');
    for (int i = 0; i < 3; ++i) {
        const auto res = client.Post("/Redezoriv/History/InsertError", huge, FormType);
        ASSERT_TRUE(res) << httplib::to_string(res.error());
        EXPECT_EQ(res->status, 413);
    }
    EXPECT_TRUE(server.Journal().empty()) << "a refused body was kept";
    // Just under the limit is still a request like any other.
    const std::string largest = "message=" + std::string(ApiServer::MaxBodyBytes - 8, 'y');
    const auto res = client.Post("/Redezoriv/History/InsertError", largest, FormType);
    ASSERT_TRUE(res) << httplib::to_string(res.error());
    EXPECT_EQ(res->status, 200);
    ASSERT_EQ(server.Journal().size(), 1u);
    EXPECT_EQ(server.Journal()[0].fields.at(0).second.size(), ApiServer::MaxBodyBytes - 8);
}

TEST(LocalServerLimits, ALongFormIsAcceptedWhole) {
    ApiServer server;
    ASSERT_TRUE(server.Start());
    httplib::Client client("127.0.0.1", server.Port());
    // An error report carrying a long log text, escaped as the game's form writer escapes it.
    std::string text;
    while (text.size() < 100 * 1024) text += "frame failed: GameController%3A+no+shuttle%0A";
    const auto res = client.Post("/Redezoriv/History/InsertError", "generateId=abc&message=" + text, FormType);
    ASSERT_TRUE(res) << httplib::to_string(res.error());
    EXPECT_EQ(res->status, 200);
    // Answered with success, not with a "field too long" error text.
    const auto reply = msgpack::unpack(res->body.data(), res->body.size());
    ASSERT_EQ(reply.get().type, msgpack::type::ARRAY);
    EXPECT_EQ(reply.get().via.array.ptr[0].as<std::string>(), "");
    const auto entries = server.Journal("History/InsertError");
    ASSERT_EQ(entries.size(), 1u);
    ASSERT_EQ(entries[0].fields.size(), 2u);
    EXPECT_EQ(entries[0].fields[1].first, "message");
    EXPECT_EQ(entries[0].fields[1].second, testserver::FormDecode(text));
}

TEST(LocalServerLimits, IdleConnectionsDoNotHoldUpARequest) {
    ApiServer server;
    // Long enough that none of the idle sockets is dropped while the request is answered: the
    // request must be served beside them, not after them.
    server.SetKeepAliveTimeout(std::chrono::seconds(60));
    ASSERT_TRUE(server.Start());
    std::vector<int> idle;
    for (int i = 0; i < 30; ++i) {
        const int fd = ConnectIdle(server.Port());
        ASSERT_GE(fd, 0);
        idle.push_back(fd);
    }
    httplib::Client client("127.0.0.1", server.Port());
    const auto res = client.Post("/Redezoriv/User/Register", "language=1&appVer=1.0&model=test", FormType);
    ASSERT_TRUE(res) << httplib::to_string(res.error());
    EXPECT_EQ(res->status, 200);
    int open = 0;
    for (int fd : idle) open += StillOpen(fd) ? 1 : 0;
    EXPECT_EQ(open, 30) << "the request waited for idle connections to be dropped";
    for (int fd : idle) close(fd);
}

TEST(LocalServerLimits, AnIdleConnectionIsClosedAfterTheKeepAliveTimeout) {
    ApiServer server;
    server.SetKeepAliveTimeout(std::chrono::seconds(1));
    ASSERT_TRUE(server.Start());
    const int fd = ConnectIdle(server.Port());
    ASSERT_GE(fd, 0);
    EXPECT_TRUE(ClosedWithin(fd, 20000));
    close(fd);
}

TEST(LocalServerLimits, TheJournalKeepsTheNewestRequestsUpToItsBound) {
    ApiServer server;
    ASSERT_TRUE(server.Start());
    httplib::Client client("127.0.0.1", server.Port());
    const std::size_t sent = ApiServer::MaxJournalEntries + 25;
    for (std::size_t i = 0; i < sent; ++i) {
        const auto res = client.Post("/Redezoriv/History/InsertError", "n=" + std::to_string(i), FormType);
        ASSERT_TRUE(res) << i;
    }
    EXPECT_TRUE(server.WaitForRequests(sent, std::chrono::milliseconds(1000)));
    const auto journal = server.Journal();
    ASSERT_EQ(journal.size(), ApiServer::MaxJournalEntries);
    EXPECT_EQ(journal.back().fields.at(0).second, std::to_string(sent - 1));
    EXPECT_EQ(journal.front().fields.at(0).second, std::to_string(sent - ApiServer::MaxJournalEntries));
}

TEST(LocalServerLimits, SlowClientsDoNotKeepARequestFromBeingAnswered) {
    ApiServer server;
    ASSERT_TRUE(server.Start());
    // 200 connections from another client, each sending its request one byte a second.
    constexpr int SlowCount = 200;
    std::vector<int> slow;
    for (int i = 0; i < SlowCount; ++i) {
        const int fd = ConnectIdle(server.Port(), "127.0.0.2");
        ASSERT_GE(fd, 0);
        slow.push_back(fd);
    }
    std::atomic<bool> done{false};
    std::thread dribble([&] {
        const std::string request = "POST /Redezoriv/User/Register HTTP/1.1\r\nHost: x\r\n";
        for (std::size_t k = 0; k < request.size() && !done; ++k) {
            for (int fd : slow) send(fd, &request[k], 1, MSG_NOSIGNAL | MSG_DONTWAIT);
            for (int t = 0; t < 10 && !done; ++t) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    httplib::Client client("127.0.0.1", server.Port());
    client.set_read_timeout(30, 0);
    const auto res = client.Post("/Redezoriv/User/Register", "language=1&appVer=1.0&model=test", FormType);
    done = true;
    dribble.join();
    ASSERT_TRUE(res) << httplib::to_string(res.error());
    EXPECT_EQ(res->status, 200);
    for (int fd : slow) close(fd);
}

TEST(LocalServerLimits, ARequestNotWholeByItsDeadlineIsClosed) {
    ApiServer server;
    server.SetRequestDeadline(std::chrono::milliseconds(800));
    ASSERT_TRUE(server.Start());
    const int fd = ConnectIdle(server.Port());
    ASSERT_GE(fd, 0);
    // Headers that arrive a byte every 200 ms: no single wait is long, the whole is too long.
    const std::string request = "POST /Redezoriv/User/Register HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    bool closed = false;
    for (std::size_t k = 0; k < request.size() && !closed; ++k) {
        if (send(fd, &request[k], 1, MSG_NOSIGNAL) != 1) break;
        closed = ClosedWithin(fd, 200);
    }
    EXPECT_TRUE(closed || ClosedWithin(fd, 20000));
    close(fd);
    EXPECT_TRUE(server.Journal().empty());
}

TEST(LocalServerLimits, OneAddressHoldsOnlyItsShareOfTheConnections) {
    ApiServer server;
    server.SetConnectionsPerAddress(4);
    server.SetKeepAliveTimeout(std::chrono::seconds(60));
    ASSERT_TRUE(server.Start());
    std::vector<int> held;
    for (int i = 0; i < 10; ++i) held.push_back(ConnectIdle(server.Port(), "127.0.0.3"));
    int closedAtOnce = 0;
    for (int fd : held) closedAtOnce += ClosedWithin(fd, 500) ? 1 : 0;
    EXPECT_EQ(closedAtOnce, 6) << "the connections over the cap are closed, the others held";
    // Another address is not held back by that one.
    httplib::Client client("127.0.0.1", server.Port());
    const auto res = client.Post("/Redezoriv/User/Register", "language=1&appVer=1.0&model=test", FormType);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    for (int fd : held) close(fd);
}
