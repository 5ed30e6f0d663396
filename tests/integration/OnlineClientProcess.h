#pragma once

// One device of an online match for a cross-process test: the headless game in its online
// mode with its own data folder, and a fixture that starts the local API server and room
// service on ephemeral ports for two of them.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ApiServer.h"
#include "ChildProcess.h"
#include "room/RoomService.h"

class OnlineClientProcess {
public:
    struct Run {
        std::string name;
        int seed = 1;
        int matches = 1;
        std::string friendKey;
        int seconds = 120;
        // The test's switch: every shot claims a turn the room is not at.
        bool shotsOutOfTurn = false;
    };

    // Starts (or, after a kill, starts again on the same data folder) the device; each start
    // writes its own output file, so a restart's lines are read apart from the first run's.
    bool Start(const std::filesystem::path& folder, const Run& run, const std::string& api, int roomPort) {
        std::vector<std::string> args{"--mode", "online", "--data-dir", (folder / run.name).string(), "--name", run.name,
                                      "--seed", std::to_string(run.seed), "--api", api, "--room-port",
                                      std::to_string(roomPort), "--seconds", std::to_string(run.seconds), "--matches",
                                      std::to_string(run.matches)};
        if (!run.friendKey.empty()) {
            args.push_back("--friend");
            args.push_back(run.friendKey);
        }
        if (run.shotsOutOfTurn) {
            args.push_back("--test-shots");
            args.push_back("out-of-turn");
        }
        ++starts_;
        const std::string suffix = starts_ > 1 ? "." + std::to_string(starts_) : "";
        return process_.Start(BADMINTON_HEADLESS_PATH, args, folder / (run.name + suffix + ".out"));
    }
    void Stop() { process_.Stop(); }
    bool Signal(int signal) const { return process_.Signal(signal); }
    bool Reap() { return process_.Reap(); }
    // The exit code once the run ends by itself within `seconds` (-1: a signal ended it).
    std::optional<int> WaitForExit(double seconds) { return process_.WaitForExit(seconds); }
    std::string Output() const { return process_.Output(); }

    bool Has(const std::string& fragment) const { return Output().find(fragment) != std::string::npos; }

    bool WaitFor(const std::string& fragment, double seconds = 60.0) const {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!Has(fragment)) {
            if (std::chrono::steady_clock::now() > until) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return true;
    }

    // The first line that begins with the prefix, without it.
    std::string LineAfter(const std::string& prefix) const {
        const std::string out = Output();
        const std::size_t at = out.find("\n" + prefix);
        if (at == std::string::npos) return "";
        const std::size_t from = at + 1 + prefix.size();
        return out.substr(from, out.find('\n', from) - from);
    }

    // The room and seat of the device's first "join" line (empty and -1 before it).
    std::string Room() const {
        const std::string join = LineAfter("online join room=");
        return join.substr(0, join.find(' '));
    }
    int Seat() const {
        const std::string join = LineAfter("online join room=");
        const std::size_t at = join.find(" seat=");
        return at == std::string::npos ? -1 : std::atoi(join.c_str() + at + 6);
    }

private:
    ChildProcess process_;
    int starts_ = 0;
};

class OnlineClientsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/badminton-online-clients-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        ASSERT_TRUE(api.Start());
        testserver::room::RoomServiceOptions options;
        options.seed = 3;
        Configure(options);
        rooms = std::make_unique<testserver::room::RoomService>(api.Players(), options);
        ASSERT_TRUE(rooms->Start(0));
    }

    // A test shortens the service's periods here.
    virtual void Configure(testserver::room::RoomServiceOptions&) {}

    void TearDown() override {
        if (HasFailure())
            std::cerr << "---- alice ----\n" << alice.Output() << "---- bob ----\n" << bob.Output() << "----\n";
        alice.Stop();
        bob.Stop();
        rooms->Stop();
        api.Stop();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    bool StartClient(OnlineClientProcess& client, const OnlineClientProcess::Run& run) {
        return client.Start(folder, run, api.Domain(), rooms->Port());
    }

    // The generated id the service knows the device by, from the room and seat it printed.
    std::string GenerateIdOf(const OnlineClientProcess& client) const {
        return rooms->MemberAt(client.Room(), client.Seat());
    }

    testserver::ApiServer api;
    std::unique_ptr<testserver::room::RoomService> rooms;
    OnlineClientProcess alice;
    OnlineClientProcess bob;
    std::filesystem::path folder;
};
