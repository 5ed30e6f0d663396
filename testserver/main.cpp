// The local API server for playing without the real one: serves on 127.0.0.1 until stopped.
// Usage: testserver [port] [--room-port N]   (default 18080, the port the shipped Url settings
// point at; the room service on 50051, the room port the game connects to; 0 picks a free one)

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include <cstring>
#include <string>

#include "ApiServer.h"
#include "room/RoomService.h"

namespace {
volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }
}  // namespace

int main(int argc, char** argv) {
    int port = 18080;
    int roomPort = testserver::room::RoomService::DefaultPort;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--room-port") == 0) {
            char* end = nullptr;
            const long value = i + 1 < argc ? std::strtol(argv[i + 1], &end, 10) : -1;
            if (i + 1 >= argc || *end != '\0' || value < 0 || value > 65535) {
                std::fprintf(stderr, "testserver: --room-port takes a port from 0 to 65535\n");
                return 2;
            }
            roomPort = static_cast<int>(value);
            ++i;
        } else {
            port = std::atoi(argv[i]);
        }
    }
    testserver::ApiServer server;
    if (!server.Start(port)) {
        std::fprintf(stderr, "testserver: cannot listen on 127.0.0.1:%d\n", port);
        return 1;
    }
    testserver::room::RoomService rooms(server.Players());
    if (!rooms.Start(roomPort)) {
        std::fprintf(stderr, "testserver: cannot serve rooms on 127.0.0.1:%d\n", roomPort);
        server.Stop();
        return 1;
    }
    std::printf("testserver: serving rooms on 127.0.0.1:%d\n", rooms.Port());
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::printf("testserver: serving %s/Redezoriv\n", server.Domain().c_str());
    std::fflush(stdout);
    while (!g_stop) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    rooms.Stop();
    server.Stop();
    return 0;
}
