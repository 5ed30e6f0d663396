// Scripted runs of the game without a window: boots the platform services over the player's
// real store, loads a scene and steps the host a number of frames at a fixed 1/60 s, so every
// run is reproducible.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "CommandLine.h"
#include "HeadlessMatch.h"
#include "app/GameBoot.h"
#include "app/MainManager.h"
#include "data/SaveData.h"
#include "data/ServerSave.h"
#include "platform/Host.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Services.h"
#include "platform/SqliteKeyValueStore.h"
#include "platform/Time.h"

namespace {

constexpr double FrameTime = 1.0 / 60.0;

void PrintUsage() {
    std::puts("usage: badminton-headless [--data-dir DIR] [--scene NAME] [--frames N]");
    std::puts("  --scene NAME   scene to load first (default Main)");
    std::puts("  --frames N     frames to run at 1/60 s each (default 60)");
    std::puts("or:    badminton-headless --mode free --cpu N --length L --seed S --p1 bot|cpu [--p1-cpu M]");
    std::puts("                          [--p1-skill K] [--rallies R] [--frames N]");
    std::puts("  plays a free battle against CPU N (id 1 to 100) at match length L (1 to 12) and prints");
    std::puts("  a line per serve, hit and landing, then each game's score, the winner, the payout and the");
    std::puts("  history report; side 1 is the swipe bot of skill K (bot; 0 to 10, default 5) or the CPU logic");
    std::puts("  with CPU M's status (cpu; M defaults to N); plays to the result, or stops after R rallies or");
    std::puts("  N frames (default four hours of play); the player's saved data is not touched");
    std::puts("or:    badminton-headless --mode board --stage N | --mode tutorial [--step K] | --mode bonus");
    std::puts("                          [--seed S] [--p1-skill K] [--rallies R] [--frames N]");
    std::puts("  plays battle board stage N, the tutorial from step K (1 to 5) or the bonus stage with the");
    std::puts("  swipe driver on side 1, with mission, tutorial step and bonus score lines and the mode's end");
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    bool matchRun = false;
    for (std::string_view arg : args) matchRun |= arg == "--mode";
    if (matchRun) {
        MatchRunOptions options;
        std::vector<std::string_view> rest;
        std::string error;
        if (!MatchRunOptions::Parse(args, options, rest, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 2;
        }
        if (!rest.empty()) {
            std::fprintf(stderr, "unknown option %s\n", std::string(rest.front()).c_str());
            PrintUsage();
            return 2;
        }
        platform::DeviceInfo device = platform::DeviceInfo::FromEnvironment();
        platform::Services::SetDevice(&device);
        platform::HostSettings settings;
        settings.assetFolder = GAME_ASSET_DIR;
        return RunHeadlessMatch(options, settings, stdout);
    }
    platform::DeviceInfo device = platform::DeviceInfo::FromEnvironment();
    std::string scene = "Main";
    long long frames = 60;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--data-dir" && i + 1 < argc) {
            device.dataFolder = argv[++i];
        } else if (arg == "--scene" && i + 1 < argc) {
            scene = argv[++i];
        } else if (arg == "--frames" && i + 1 < argc) {
            if (!ParseCount(argv[++i], frames)) {
                std::fprintf(stderr, "--frames needs a whole number, not %s\n", argv[i]);
                return 2;
            }
        } else if (arg == "--help") {
            PrintUsage();
            return 0;
        } else {
            std::fprintf(stderr, "unknown option %s\n", argv[i]);
            PrintUsage();
            return 2;
        }
    }
    platform::Services::SetDevice(&device);
    platform::SqliteKeyValueStore store(
        (std::filesystem::path(device.dataFolder) / platform::SqliteKeyValueStore::DefaultFileName).string());
    platform::Services::SetStore(&store);

    std::printf("badminton-headless: store %s\n", store.Path().c_str());
    std::printf("stored values: %zu player values, %zu server-set values\n", SaveData::Table().size(),
                ServerSave::Table().size());
    std::printf("wallet: %d coins, %d diamonds\n", SaveData::Coin(), SaveData::Diamond());
    std::printf("registered: %s\n", SaveData::SendHistoryCheck() ? "no" : "yes");
    std::printf("online life: %d / %d\n", SaveData::OnlineLifeCount(), ServerSave::OnlineLifeMax());

    int status = 0;
    {
        platform::HostSettings settings;
        settings.assetFolder = GAME_ASSET_DIR;
        platform::Host host(settings);
        GameBoot::AtLoad();
        if (!platform::SceneManager::IsRegistered(scene)) {
            std::fprintf(stderr, "no scene named %s\n", scene.c_str());
            status = 2;
        } else {
            platform::SceneManager::LoadScene(scene);
            for (long long f = 0; f < frames && !host.QuitRequested(); ++f) host.Step(FrameTime);
            std::printf("scene: %s, frames: %lld, game time: %.3f s, objects: %zu\n",
                        platform::SceneManager::GetActiveScene().name.c_str(),
                        static_cast<long long>(platform::Time::FrameCount()), platform::Time::ElapsedTime(),
                        host.ObjectCount());
            if (MainManager* root = MainManager::Instance()) std::printf("play time: %.3f s\n", root->playTime);
            host.Shutdown();
        }
    }
    store.Save();
    platform::Services::SetStore(nullptr);
    return status;
}
