#pragma once

#include <chrono>
#include <filesystem>
#include <regex>
#include <string>
#include <thread>

#include "ChildProcess.h"

// The local server as a process of its own on free ports, its store in `server.sqlite` of the
// folder (so a second Start on the same folder is a restart on the same file), its output in
// a file beside it.
class ServerProcess {
public:
    bool Start(const std::filesystem::path& folder) {
        const std::string db = (folder / "server.sqlite").string();
        if (!process_.Start(TESTSERVER_PATH, {"--port", "0", "--room-port", "0", "--ad-port", "0", "--db", db},
                            folder / "server.out"))
            return false;
        // Its "serving" line names the API's address.
        const std::regex serving("serving (http://127\\.0\\.0\\.1:[0-9]+)/Redezoriv");
        for (int i = 0; i < 400; ++i) {
            const std::string s = process_.Output();
            std::smatch match;
            if (std::regex_search(s, match, serving)) {
                api_ = match[1];
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        return false;
    }

    void Stop() { process_.Stop(); }
    const std::string& Api() const { return api_; }
    std::string Output() const { return process_.Output(); }

private:
    ChildProcess process_;
    std::string api_;
};
