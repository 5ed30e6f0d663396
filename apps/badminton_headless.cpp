// Scripted runs of the game without a window: boots the platform services over the player's
// real store, loads a scene and steps the host a number of frames at a fixed 1/60 s, so every
// run is reproducible.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "AccountCommand.h"
#include "TrajectoryCheckCommand.h"
#include "HeadlessCommandLine.h"
#include "HeadlessMatch.h"
#include "HeadlessOnline.h"
#include "PrintText.h"
#include "SdkJournals.h"
#include "app/GameBoot.h"
#include "app/MainManager.h"
#include "app/menus/ScreenVisit.h"
#include "data/SaveData.h"
#include "data/SceneName.h"
#include "data/ServerSave.h"
#include "platform/Host.h"
#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Services.h"
#include "platform/SqliteKeyValueStore.h"
#include "platform/Time.h"
#include "server/RequestRunner.h"
#include "server/Url.h"
#include "server/WebRequestExtensions.h"

namespace {

constexpr double FrameTime = 1.0 / 60.0;
// After the quit callbacks the reports they sent get this long to leave.
constexpr double QuitReportSeconds = 3.0;

void PrintStore(const platform::SqliteKeyValueStore& store) {
    std::printf("badminton-headless: store %s\n", store.Path().c_str());
    std::printf("stored values: %zu player values, %zu server-set values\n", SaveData::Table().size(),
                ServerSave::Table().size());
    std::printf("wallet: %d coins, %d diamonds\n", SaveData::Coin(), SaveData::Diamond());
    std::printf("registered: %s\n", SaveData::SendHistoryCheck() ? "no" : "yes");
    std::printf("online life: %d / %d\n", SaveData::OnlineLifeCount(), ServerSave::OnlineLifeMax());
}

}  // namespace

int main(int argc, char** argv) {
    // A player's run draws fresh numbers; scripted matches install their own seeded source.
    platform::Services::SeedDefaultRandomFromEntropy();
    // The account commands drive the save-data dialogs and have their own options.
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    if (AccountCommand::Requested(args)) {
        AccountCommand command;
        std::string error;
        if (!AccountCommand::Parse(args, command, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 2;
        }
        return command.Run(stdout);
    }
    if (TrajectoryCheckCommand::Requested(args)) return TrajectoryCheckCommand::Run(args, stdout);
    if (HeadlessOnlineOptions::Requested(args)) {
        HeadlessOnlineOptions online;
        std::string error;
        if (!HeadlessOnlineOptions::Parse(args, online, error)) {
            std::fprintf(stderr, "badminton-headless: %s\n", error.c_str());
            return 2;
        }
        return RunHeadlessOnline(online, stdout);
    }
    HeadlessOptions o;
    if (int status = ParseHeadlessOptions(argc, argv, o)) return status < 0 ? 0 : status;
    platform::DeviceInfo device = platform::DeviceInfo::FromEnvironment();
    if (o.match) {
        platform::Services::SetDevice(&device);
        platform::HostSettings settings;
        settings.assetFolder = GAME_ASSET_DIR;
        return RunHeadlessMatch(o.matchOptions, settings, stdout);
    }
    if (!o.dataDir.empty()) device.dataFolder = o.dataDir;
    platform::Services::SetDevice(&device);
    if (!o.api.empty()) {
        QM::Url url;
        url._mvc._android = o.api;
        QM::Url::SetInstance(url);
    }
    // Opened once the scene is known to exist, so a mistyped name touches no saved data.
    std::unique_ptr<platform::SqliteKeyValueStore> store;

    int status = 0;
    {
        platform::HostSettings settings;
        settings.assetFolder = GAME_ASSET_DIR;
        platform::Host host(settings);
        GameBoot::AtLoad();
        // No title screen without a window: the start-up's fade lands on an empty stand-in.
        if (!platform::SceneManager::IsRegistered(ToString(SceneName::Title)))
            platform::SceneManager::Register(ToString(SceneName::Title), static_cast<int>(SceneName::Title), [] {});
        if (!platform::SceneManager::IsRegistered(o.scene)) {
            std::fprintf(stderr, "badminton-headless: no scene named %s\n", o.scene.c_str());
            status = 2;
        } else {
            store = std::make_unique<platform::SqliteKeyValueStore>(
                (std::filesystem::path(device.dataFolder) / platform::SqliteKeyValueStore::DefaultFileName).string());
            platform::Services::SetStore(store.get());
            PrintStore(*store);
            platform::SceneManager::LoadScene(o.scene);
            for (long long f = 0; f < o.frames && !host.QuitRequested(); ++f) {
                host.Step(FrameTime);
                platform::HttpClient::PaceFrame(FrameTime);
            }
            if (!o.visit.empty()) {
                const ScreenVisit::Result visit = ScreenVisit::Run(host, o.visit, FrameTime);
                PrintText(stdout, visit.text);
                if (!visit.ok) status = 2;
            }
            const std::string id = SaveData::GenerateId();
            std::printf("signed in: %s\n",
                        id.empty() ? "offline" : QM3::Mvc::Core::WebRequestExtensions::Masked(id).c_str());
            std::printf("scene: %s, frames: %lld, game time: %.3f s, objects: %zu\n",
                        platform::SceneManager::GetActiveScene().name.c_str(),
                        static_cast<long long>(platform::Time::FrameCount()), platform::Time::ElapsedTime(),
                        host.ObjectCount());
            if (MainManager* root = MainManager::Instance()) std::printf("play time: %.3f s\n", root->playTime);
            host.Shutdown();
            const std::size_t left = QM3::Mvc::Core::RequestRunner::Instance().FinishAll(QuitReportSeconds);
            std::printf("requests left at the end: %zu\n", left);
            PrintSdkJournals(stdout);
        }
    }
    // Requests still open at quit are released and named in the log.
    platform::HttpClient::Shutdown();
    if (store) store->Save();
    platform::Services::SetStore(nullptr);
    return status;
}
