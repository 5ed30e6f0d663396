// The local API server for playing without the real one: serves on 127.0.0.1 until stopped.
// Usage: testserver [port]   (default 18080, the port the shipped Url settings point at; the ad
// server listens on the next port, where the shipped ad settings point)

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "AdServer.h"
#include "ApiServer.h"

namespace {
volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }
}  // namespace

int main(int argc, char** argv) {
    const int port = argc > 1 ? std::atoi(argv[1]) : 18080;
    testserver::ApiServer server;
    if (!server.Start(port)) {
        std::fprintf(stderr, "testserver: cannot listen on 127.0.0.1:%d\n", port);
        return 1;
    }
    testserver::AdServer ads;
    if (!ads.Start(port + 1)) {
        std::fprintf(stderr, "testserver: cannot listen on 127.0.0.1:%d\n", port + 1);
        return 1;
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::printf("testserver: serving %s/Redezoriv and %s/Ad\n", server.Domain().c_str(), ads.Base().c_str());
    std::fflush(stdout);
    while (!g_stop) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ads.Stop();
    server.Stop();
    return 0;
}
