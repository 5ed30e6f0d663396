// The local API server for playing without the real one: serves on 127.0.0.1 until stopped.
// Usage: testserver [port]   (default 18080, the port the shipped Url settings point at; 0 picks a
// free one, and the banner names the port served)

#include <csignal>
#include <cstdio>
#include <string_view>
#include <thread>

#include "ApiServer.h"
#include "Port.h"

namespace {
volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }
}  // namespace

int main(int argc, char** argv) {
    int port = 18080;
    if (argc > 1 && std::string_view(argv[1]) == "--help") {
        std::puts("usage: testserver [port]   serves the game's API on 127.0.0.1 (default port 18080; 0 picks a free one)");
        return 0;
    }
    if (argc > 2) {
        std::fprintf(stderr, "testserver: unexpected argument %s (the only one is the port)\n", argv[2]);
        return 2;
    }
    if (argc > 1) {
        const auto parsed = testserver::ParsePort(argv[1]);
        if (!parsed) {
            std::fprintf(stderr, "testserver: the port is a whole number from 0 to 65535, not %s\n", argv[1]);
            return 2;
        }
        port = *parsed;
    }
    testserver::ApiServer server;
    if (!server.Start(port)) {
        std::fprintf(stderr, "testserver: cannot listen on 127.0.0.1:%d\n", port);
        return 1;
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::printf("testserver: serving %s/Redezoriv\n", server.Domain().c_str());
    std::fflush(stdout);
    while (!g_stop) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    server.Stop();
    return 0;
}
