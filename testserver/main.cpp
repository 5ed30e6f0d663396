// The local stand-in servers for playing without the real ones: the API on 127.0.0.1, the
// room service and the ad server beside it, until stopped. `testserver --help` lists the options.

#include <chrono>
#include <csignal>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "AdServer.h"
#include "CommandLine.h"
#include "ApiServer.h"
#include "Port.h"
#include "room/RoomService.h"

namespace {
// The handler may interrupt main at any point, so it only sets a flag of the type the language
// allows for this; main polls it every 100 milliseconds and does the actual stopping outside the
// handler.
volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }

constexpr const char* Usage =
    "usage: testserver [PORT] [--port N] [--room-port N] [--ad-port N] [--db FILE] [--content FILE]\n"
    "  PORT, --port N  the API on 127.0.0.1 (default 18080, the port the game's settings name;\n"
    "                  0 picks a free one, printed in the \"serving\" line)\n"
    "  --room-port N   the room service for online matches (default 50051; 0 picks a free one)\n"
    "  --ad-port N     the ad server's list (default 18081, where the game's ad settings point)\n"
    "  --db FILE       keep players, rankings, accounts, online life and present claims in this\n"
    "                  SQLite file (default: in memory, gone when the server stops)\n"
    "  --content FILE  JSON content (news, notification, presents, settings rows, promotions) replacing the\n"
    "                  shipped content (testserver/content/default.json) at each start; players stay";

// The options; the port may also come first without its name.
constexpr OptionRule Rules[] = {
    {"--port", true, AnyRun, {}},
    {"--room-port", true, AnyRun, {}},
    {"--ad-port", true, AnyRun, {}},
    {"--db", true, AnyRun, {}},
    {"--content", true, AnyRun, {}},
};

struct Options {
    int port = 18080;
    int roomPort = testserver::room::RoomService::DefaultPort;
    int adPort = 18081;
    std::string db;
    std::string content = TESTSERVER_SHIPPED_CONTENT;
};

// Leaves `into` as it was when the text is no port, and prints the reason itself, so callers only
// need to return their exit status.
bool PortValue(std::string_view text, const char* what, int& into) {
    const auto parsed = testserver::ParsePort(text);
    if (!parsed) {
        const std::string given(text);
        std::fprintf(stderr, "testserver: the %s is a whole number from 0 to 65535, not %s\n", what, given.c_str());
        return false;
    }
    into = *parsed;
    return true;
}

// Unknown names answer false, so Parse does not swallow the word after them as a value.
bool TakesValue(std::string_view name) {
    for (const OptionRule& rule : Rules)
        if (rule.name == name) return rule.takesValue;
    return false;
}

// Exit status to stop with, or -1 to serve.
int Parse(int argc, char** argv, Options& options) {
    // The words that are no option and no option's value are the port, given without its name.
    std::vector<char*> named{argv[0]};
    // For `testserver 9000 --db x.db`, `named` becomes testserver, --db, x.db and `bare` holds
    // 9000. ReadCommandLine therefore sees only the program name, the options and their values.
    std::vector<std::string_view> bare;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        named.push_back(argv[i]);
        // A following word that starts with "--" is taken as the next option, not as a value, so
        // `--db --port 1` passes --db on with no value of its own. A single dash does not count:
        // in `--port -1` the -1 is the value.
        if (TakesValue(arg) && i + 1 < argc && !std::string_view(argv[i + 1]).starts_with("--")) {
            named.push_back(argv[++i]);
        } else if (!arg.starts_with("--")) {
            // Takes back the word pushed above, since it turned out to be neither an option nor a
            // value.
            named.pop_back();
            bare.push_back(arg);
        }
    }
    CommandLine line;
    std::string error;
    if (!ReadCommandLine(static_cast<int>(named.size()), named.data(), Rules, line, error))
        return RefuseCommandLine("testserver", error);
    // Checked before any port is parsed, so --help prints the usage even beside a malformed port
    // number.
    if (line.help) {
        std::puts(Usage);
        return 0;
    }
    if (!bare.empty()) {
        // The first bare word must be a valid port before extra words are looked at, so
        // `testserver foo bar` complains about foo.
        if (!PortValue(bare[0], "port", options.port)) return 2;
        // The port may be given only once. `9000 9001` names 9001 as the unexpected word, while
        // `9000 --port 9001` names 9000.
        if (bare.size() > 1 || line.Has("--port")) {
            const std::string extra(bare.size() > 1 ? bare[1] : bare[0]);
            return RefuseCommandLine("testserver", "unexpected argument " + extra + " (the only one is the port)");
        }
    }
    // Options that were not given keep the defaults set in Options.
    if (line.Has("--port") && !PortValue(line.Value("--port"), "port", options.port)) return 2;
    if (line.Has("--room-port") && !PortValue(line.Value("--room-port"), "room port", options.roomPort)) return 2;
    if (line.Has("--ad-port") && !PortValue(line.Value("--ad-port"), "ad port", options.adPort)) return 2;
    if (line.Has("--db")) options.db = line.Value("--db");
    if (line.Has("--content")) options.content = line.Value("--content");
    // Must stay negative: main treats 0 and above as an exit status, and 0 is what --help returns.
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (const int status = Parse(argc, argv, options); status >= 0) return status;
    std::unique_ptr<testserver::ApiServer> server;
    try {
        // Building the backend or the server may throw; that ends the program with a message and
        // status 1 before anything listens.
        server = std::make_unique<testserver::ApiServer>(std::make_shared<testserver::Backend>(options.db));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "testserver: %s\n", e.what());
        return 1;
    }
    // Content is loaded before Start, so a bad content file stops the program before the API takes
    // its port.
    if (std::string error; !server->LoadContent(options.content, error)) {
        std::fprintf(stderr, "testserver: %s\n", error.c_str());
        return 1;
    }
    if (!server->Start(options.port)) {
        std::fprintf(stderr, "testserver: cannot listen on 127.0.0.1:%d\n", options.port);
        return 1;
    }
    // The rooms work on the player store obtained from the API server. Being declared after
    // `server`, they are also destroyed before it; keep that order.
    testserver::room::RoomService rooms(server->Players());
    if (!rooms.Start(options.roomPort)) {
        std::fprintf(stderr, "testserver: cannot serve rooms on 127.0.0.1:%d\n", options.roomPort);
        server->Stop();
        return 1;
    }
    testserver::AdServer ads;
    if (!ads.Start(options.adPort)) {
        std::fprintf(stderr, "testserver: cannot serve ads on 127.0.0.1:%d\n", options.adPort);
        // Each failed start stops what is already running, newest first, before leaving.
        rooms.Stop();
        server->Stop();
        return 1;
    }
    // Until here the signals keep their default action, so an interrupt during startup ends the
    // process directly.
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    // Prints the port the service reports rather than the option, because 0 asks for any free
    // port.
    std::printf("testserver: serving rooms on 127.0.0.1:%d\n", rooms.Port());
    std::printf("testserver: serving %s/Redezoriv and %s/Ad\n", server->Domain().c_str(), ads.Base().c_str());
    // Output to a pipe or file is held in a buffer, so without the flush a program waiting for
    // these lines would not see them while the server runs.
    std::fflush(stdout);
    while (!g_stop) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // Stops in the reverse of the start order, so the rooms are down before the API server whose
    // players they use.
    ads.Stop();
    rooms.Stop();
    server->Stop();
    return 0;
}
