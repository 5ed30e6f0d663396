// The local API server for playing without the real one: serves on 127.0.0.1 until stopped.
// Usage: testserver [--port N] [--db FILE] [--content FILE] [port]
//   --port N        the port (default 18080, the port the shipped Url settings point at);
//                   0 picks a free one, printed in the "serving" line
//   --db FILE       keep players and rankings in this SQLite file (default: in memory)
//   --content FILE  news and notification to serve (replaced at each start; players stay)

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "ApiServer.h"
#include "ContentFile.h"

namespace {
volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }
}  // namespace

int main(int argc, char** argv) {
    int port = 18080;
    std::string dbFile;
    std::string contentFile;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--port" && hasValue) port = std::atoi(argv[++i]);
        else if (arg == "--db" && hasValue) dbFile = argv[++i];
        else if (arg == "--content" && hasValue) contentFile = argv[++i];
        else if (!arg.starts_with("--")) port = std::atoi(arg.c_str());
        else {
            std::fprintf(stderr, "testserver: unknown option %s\n", arg.c_str());
            return 2;
        }
    }
    std::unique_ptr<testserver::ApiServer> server;
    try {
        server = std::make_unique<testserver::ApiServer>(std::make_shared<testserver::Backend>(dbFile));
        if (!contentFile.empty()) server->LoadContent(contentFile);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "testserver: %s\n", e.what());
        return 1;
    }
    if (!server->Start(port)) {
        std::fprintf(stderr, "testserver: cannot listen on 127.0.0.1:%d\n", port);
        return 1;
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::printf("testserver: serving %s/Redezoriv\n", server->Domain().c_str());
    std::fflush(stdout);
    while (!g_stop) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    server->Stop();
    return 0;
}
