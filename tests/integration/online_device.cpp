// One device of an online match for the cross-process tests: the game's online manager on a
// headless host, bound to the real room connection, checking with the local API server and
// pairing through the local room service. The match scene's coordinator is played by this
// program: it asks for the start of play once paired, as the coordinator does when its scene
// is set up. Scene changes are written down instead of made.
//
//   online_device --api http://127.0.0.1:PORT --room-port PORT --id GENERATED_ID --name NAME
//                 [--seconds LIMIT]
//
// Standard output gets the log, a "state ..." line whenever the online state changes and a
// "scene ..." line for each scene change the manager asks for.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

#include "LocalServicesUrl.h"
#include "app/MainManager.h"
#include "data/SaveData.h"
#include "online/OnlineGameController.h"
#include "online/OnlineManager.h"
#include "platform/DeviceInfo.h"
#include "platform/GameObject.h"
#include "platform/Host.h"
#include "platform/HttpClient.h"
#include "platform/KeyValueStore.h"
#include "platform/LocalClock.h"
#include "platform/Log.h"
#include "platform/MainThreadDispatcher.h"
#include "platform/Random.h"
#include "platform/Services.h"
#include "platform/StaticState.h"
#include "platform/WorkerTasks.h"
#include "server/MessagePackInitialize.h"
#include "server/Url.h"
#include "server/User.h"

namespace {

void Line(const std::string& text) {
    std::fputs((text + "\n").c_str(), stdout);
    std::fflush(stdout);
}

// The manager with its scene changes and notices written out.
class DeviceOnlineManager : public OnlineManager {
public:
    // The match scene was reloaded while a return ran.
    bool reloadedInReturn = false;

protected:
    void ChangeScene(std::string_view sceneName, bool fade) override {
        if (IsComebacking && !fade) reloadedInReturn = true;
        Line("scene " + std::string(sceneName) + (fade ? " fade" : " at once"));
    }
    void ShowNotice(const std::string& message) override {
        NoticeMessage = message;
        Line("notice " + message);
    }
};

struct Options {
    std::string api;
    int roomPort = 0;
    std::string id;
    std::string name = "device";
    double seconds = 60.0;
};

bool Parse(int argc, char** argv, Options& out) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        const std::string value = argv[i + 1];
        if (key == "--api") {
            out.api = value;
        } else if (key == "--room-port") {
            out.roomPort = std::atoi(value.c_str());
        } else if (key == "--id") {
            out.id = value;
        } else if (key == "--name") {
            out.name = value;
        } else if (key == "--seconds") {
            out.seconds = std::atof(value.c_str());
        } else {
            return false;
        }
    }
    return !out.api.empty() && out.roomPort > 0 && !out.id.empty();
}

std::string State(const OnlineManager& m) {
    return "state connectType=" + std::to_string(static_cast<int>(m.connectType)) +
           " GetReady=" + std::to_string(OnlineManager::GetReady ? 1 : 0) +
           " IsComebacking=" + std::to_string(m.IsComebacking ? 1 : 0) + " isSente=" + std::to_string(m.isSente ? 1 : 0) +
           " OnlineFlg=" + std::to_string(OnlineManager::OnlineFlg ? 1 : 0);
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!Parse(argc, argv, options)) {
        std::fputs("usage: online_device --api URL --room-port PORT --id ID [--name NAME] [--seconds S]\n", stderr);
        return 2;
    }
    platform::Log::SetSink([](platform::LogLevel level, std::string_view text) {
        Line(std::string(level == platform::LogLevel::Error ? "E " : "I ") + std::string(text));
    });

    platform::MemoryKeyValueStore store;
    platform::ScriptedRandom random{7};
    platform::FakeLocalClock clock;
    platform::DeviceInfo device;
    device.dataFolder = "/nonexistent-device-data";
    device.appVersion = "1.2.3";
    platform::Services::SetStore(&store);
    platform::Services::SetRandom(&random);
    platform::Services::SetClock(&clock);
    platform::Services::SetDevice(&device);
    platform::StaticState::ResetAll();
    MessagePackInitialize::Initialize();

    {
        platform::HostSettings settings;
        settings.assetFolder = GAME_ASSET_DIR;
        platform::Host host(settings);

        UseLocalServices(options.api, options.roomPort);
        platform::HttpClient::SetReachability(platform::NetworkReachability::ReachableViaLocalAreaNetwork);
        store.SetString(QM::User::GenerateIdKey, options.id);
        MainManager::User().SetGenerateId(options.id);
        SaveData::SetUserNameSub(options.name);
        // What the lobby leaves before a random match.
        OnlineManager::Rule = "3_1";
        // The match scene is set up at once: relayed commands do not wait for it.
        OnlineManager::IsInitializeEnd = true;
        OnlineManager::IsServeSetEnd = true;

        auto* coordinator = platform::GameObject::Create("OnlineGameController")->AddComponent<OnlineGameController>();
        coordinator->Initialize(nullptr);
        auto* manager = platform::GameObject::Create("OnlineManager")->AddComponent<DeviceOnlineManager>();
        manager->FindInternetMatch(false);

        constexpr double frame = 1.0 / 60.0;
        bool readySent = false;
        std::string lastState;
        int lastStamp = coordinator->GetStampId;
        const auto start = std::chrono::steady_clock::now();
        auto next = start;
        while (std::chrono::steady_clock::now() - start < std::chrono::duration<double>(options.seconds)) {
            host.Step(frame);
            MainManager::Log.Drain();
            // The coordinator's start of play, once the pair is made.
            if (!readySent && manager->connectType == OnlineManager::ConnectType::Matching) {
                readySent = true;
                OnlineManager::SetReady(true, 3);
            }
            // The reloaded scene restores the board and ends the return.
            if (std::exchange(manager->reloadedInReturn, false)) {
                manager->IsComebacking = false;
                Line("restored");
            }
            if (coordinator->GetStampId != lastStamp) {
                lastStamp = coordinator->GetStampId;
                Line("stamp " + std::to_string(lastStamp));
            }
            const std::string state = State(*manager);
            if (state != lastState) {
                Line(state);
                lastState = state;
            }
            // Real time per frame: the room's waits and the server's answers run on the clock.
            next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(frame));
            std::this_thread::sleep_until(next);
        }
        host.Shutdown();
        MainManager::Log.Drain();
    }
    platform::WorkerTasks::Shutdown();
    platform::MainThreadDispatcher::Clear();
    platform::StaticState::ResetAll();
    return 0;
}
