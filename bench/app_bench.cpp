// The game's boot, from the main scene's sign-in to the title screen's first frame, against
// the local API server running in this process on 127.0.0.1 (the budget is 100 ms, reported as
// a counter beside the measured time), and the title's steady frames, which must not allocate:
// every operator new is counted and a frame that allocates fails the benchmark.
#include <benchmark/benchmark.h>

#include <chrono>

#include "AllocationCounter.h"
#include "ApiServer.h"
#include "app/GameBoot.h"
#include "app/TitleManager.h"
#include "platform/DeviceInfo.h"
#include "platform/Host.h"
#include "platform/HttpClient.h"
#include "platform/KeyValueStore.h"
#include "platform/Services.h"
#include "platform/SceneManager.h"
#include "server/RequestRunner.h"
#include "server/Url.h"

namespace {

constexpr double FrameTime = 1.0 / 60.0;
constexpr double BootBudgetMilliseconds = 100.0;
// A boot that has not reached the title after this long (real time) has failed.
constexpr double BootDeadlineSeconds = 10.0;

struct Game {
    testserver::ApiServer server;
    platform::MemoryKeyValueStore store;
    platform::DeviceInfo device;

    bool Start() {
        if (!server.Start()) return false;
        QM::Url url;
        url._mvc._android = server.Domain();
        QM::Url::SetInstance(url);
        platform::HttpClient::SetReachability(platform::NetworkReachability::ReachableViaLocalAreaNetwork);
        platform::Services::SetStore(&store);
        platform::Services::SetDevice(&device);
        return true;
    }
    ~Game() {
        platform::Services::SetStore(nullptr);
        platform::Services::SetDevice(nullptr);
        server.Stop();
    }
};

platform::HostSettings Settings() {
    platform::HostSettings settings;
    settings.assetFolder = GAME_ASSET_DIR;
    return settings;
}

// Steps until the title has run its first frame; the frames taken, or -1.
int BootToTitle(platform::Host& host) {
    platform::SceneManager::LoadScene("Main");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(BootDeadlineSeconds);
    for (int frame = 1; std::chrono::steady_clock::now() < deadline; ++frame) {
        host.Step(FrameTime);
        if (TitleManager::Instance()) {
            host.Step(FrameTime);
            return frame + 1;
        }
    }
    return -1;
}

void BM_BootToTitle(benchmark::State& state) {
    Game game;
    if (!game.Start()) {
        state.SkipWithError("the local API server did not start");
        return;
    }
    double worst = 0.0;
    for (auto _ : state) {
        platform::Host host(Settings());
        GameBoot::AtLoad();
        const auto start = std::chrono::steady_clock::now();
        const int frames = BootToTitle(host);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (frames < 0) {
            state.SkipWithError("the boot never reached the title");
            return;
        }
        worst = std::max(worst, ms);
        state.counters["frames"] = frames;
        host.Shutdown();
        QM3::Mvc::Core::RequestRunner::Instance().FinishAll(1.0);
    }
    state.counters["worst_ms"] = worst;
    state.counters["budget_ms"] = BootBudgetMilliseconds;
}
BENCHMARK(BM_BootToTitle)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_TitleSteadyFrame(benchmark::State& state) {
    Game game;
    if (!game.Start()) {
        state.SkipWithError("the local API server did not start");
        return;
    }
    platform::Host host(Settings());
    GameBoot::AtLoad();
    if (BootToTitle(host) < 0) {
        state.SkipWithError("the boot never reached the title");
        return;
    }
    // The opening's calls answered and the dialogs' motions ended.
    for (int i = 0; i < 600; ++i) host.Step(FrameTime);
    while (QM3::Mvc::Core::RequestRunner::Instance().Running() > 0) host.Step(FrameTime);
    for (int i = 0; i < 60; ++i) host.Step(FrameTime);
    const long long before = bench::AllocationCount();
    long long frames = 0;
    for (auto _ : state) {
        host.Step(FrameTime);
        ++frames;
    }
    const long long allocations = bench::AllocationCount() - before;
    state.counters["allocations_per_frame"] =
        benchmark::Counter(frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0);
    if (allocations != 0) state.SkipWithError("a steady frame of the title allocated");
    host.Shutdown();
}
BENCHMARK(BM_TitleSteadyFrame)->Iterations(1200);

}  // namespace

BENCHMARK_MAIN();
