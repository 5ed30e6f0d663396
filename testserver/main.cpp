// The local API server for playing without the real one: serves on 127.0.0.1 until stopped.
// Usage: testserver [port] [--content FILE]   (port 18080 by default, the port the shipped Url
// settings point at; FILE: JSON content whose sections replace the shipped settings rows and
// promotions)

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "ApiServer.h"

namespace {
volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }
}  // namespace

int main(int argc, char** argv) {
    int port = 18080;
    std::string content;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--content" && i + 1 < argc) {
            content = argv[++i];
        } else {
            port = std::atoi(argv[i]);
        }
    }
    testserver::ApiServer server;
    if (std::string error; !content.empty() && !server.LoadContent(content, error)) {
        std::fprintf(stderr, "testserver: content %s: %s\n", content.c_str(), error.c_str());
        return 1;
    }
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
