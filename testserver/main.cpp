// The local stand-in servers for playing without the real ones: the API on 127.0.0.1, the
// room service and the ad server beside it, until stopped. `testserver --help` lists the options.

#include <csignal>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include "AdServer.h"
#include "ApiServer.h"
#include "Port.h"
#include "room/RoomService.h"

namespace {
volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }

constexpr const char* Usage =
    "usage: testserver [PORT] [--port N] [--room-port N] [--ad-port N] [--db FILE] [--content FILE]\n"
    "  PORT, --port N  the API on 127.0.0.1 (default 18080, the port the game's settings name;\n"
    "                  0 picks a free one, printed in the \"serving\" line)\n"
    "  --room-port N   the room service for online matches (default 50051; 0 picks a free one)\n"
    "  --ad-port N     the ad server's list (default 18081, where the game's ad settings point)\n"
    "  --db FILE       keep players and rankings in this SQLite file (default: in memory)\n"
    "  --content FILE  JSON content (news, notification, settings rows, promotions) replacing the\n"
    "                  shipped content at each start; players stay";

struct Options {
    int port = 18080;
    int roomPort = testserver::room::RoomService::DefaultPort;
    int adPort = 18081;
    std::string db;
    std::string content;
};

bool PortValue(const char* text, const char* what, int& into) {
    const auto parsed = testserver::ParsePort(text);
    if (!parsed) {
        std::fprintf(stderr, "testserver: the %s is a whole number from 0 to 65535, not %s\n", what, text);
        return false;
    }
    into = *parsed;
    return true;
}

// Exit status to stop with, or -1 to serve.
int Parse(int argc, char** argv, Options& options) {
    bool portGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help") {
            std::puts(Usage);
            return 0;
        }
        const bool takesValue = arg == "--port" || arg == "--room-port" || arg == "--ad-port" || arg == "--db" || arg == "--content";
        if (takesValue && i + 1 >= argc) {
            std::fprintf(stderr, "testserver: %s needs a value\n", argv[i]);
            return 2;
        }
        if (arg == "--port") {
            if (!PortValue(argv[++i], "port", options.port)) return 2;
            portGiven = true;
        } else if (arg == "--room-port") {
            if (!PortValue(argv[++i], "room port", options.roomPort)) return 2;
        } else if (arg == "--ad-port") {
            if (!PortValue(argv[++i], "ad port", options.adPort)) return 2;
        } else if (arg == "--db") {
            options.db = argv[++i];
        } else if (arg == "--content") {
            options.content = argv[++i];
        } else if (arg.starts_with("--")) {
            std::fprintf(stderr, "testserver: unknown option %s\n", argv[i]);
            return 2;
        } else if (portGiven) {
            std::fprintf(stderr, "testserver: unexpected argument %s (the only one is the port)\n", argv[i]);
            return 2;
        } else {
            if (!PortValue(argv[i], "port", options.port)) return 2;
            portGiven = true;
        }
    }
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (const int status = Parse(argc, argv, options); status >= 0) return status;
    std::unique_ptr<testserver::ApiServer> server;
    try {
        server = std::make_unique<testserver::ApiServer>(std::make_shared<testserver::Backend>(options.db));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "testserver: %s\n", e.what());
        return 1;
    }
    if (std::string error; !options.content.empty() && !server->LoadContent(options.content, error)) {
        std::fprintf(stderr, "testserver: %s\n", error.c_str());
        return 1;
    }
    if (!server->Start(options.port)) {
        std::fprintf(stderr, "testserver: cannot listen on 127.0.0.1:%d\n", options.port);
        return 1;
    }
    testserver::room::RoomService rooms(server->Players());
    if (!rooms.Start(options.roomPort)) {
        std::fprintf(stderr, "testserver: cannot serve rooms on 127.0.0.1:%d\n", options.roomPort);
        server->Stop();
        return 1;
    }
    testserver::AdServer ads;
    if (!ads.Start(options.adPort)) {
        std::fprintf(stderr, "testserver: cannot serve ads on 127.0.0.1:%d\n", options.adPort);
        rooms.Stop();
        server->Stop();
        return 1;
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::printf("testserver: serving rooms on 127.0.0.1:%d\n", rooms.Port());
    std::printf("testserver: serving %s/Redezoriv and %s/Ad\n", server->Domain().c_str(), ads.Base().c_str());
    std::fflush(stdout);
    while (!g_stop) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ads.Stop();
    rooms.Stop();
    server->Stop();
    return 0;
}
