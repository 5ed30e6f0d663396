// A whole 21-point, 3-game free battle, CPU against CPU, simulated headless at a fixed 1/60 s:
// how many simulated seconds pass per wall second, how often a frame of the rally allocates
// once the match has warmed up, and the process's peak memory.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>

#include "AllocationCounter.h"
#include "HeadlessMatch.h"
#include "match/controller/GameController.h"
#include "platform/DeviceInfo.h"
#include "platform/Host.h"
#include "platform/Services.h"

namespace {

// The match-length row of 21 points over 3 games, and a mid-table CPU.
constexpr int kLongLength = 12;
constexpr int kCpu = 50;
// Frames of the first serve and its banners, not counted as steady play.
constexpr long long kWarmUpFrames = 600;

double PeakMemoryMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_WholeMatchCpuVsCpu(benchmark::State& state) {
    double simulated = 0.0;
    double wall = 0.0;
    long long steadyFrames = 0;
    long long steadyAllocations = 0;
    long long allocatingFrames = 0;
    std::uint64_t seed = 1;
    platform::DeviceInfo device = platform::DeviceInfo::FromEnvironment();
    platform::Services::SetDevice(&device);
    platform::HostSettings settings;
    settings.assetFolder = GAME_ASSET_DIR;
    for (auto _ : state) {
        MatchRunOptions options;
        options.cpu = kCpu;
        options.length = kLongLength;
        options.seed = seed++;
        options.p1 = MatchRunOptions::Player1::Cpu;
        HeadlessMatchRun run(options, settings, nullptr);
        if (!run.Ready()) {
            state.SkipWithError("the match scene is incomplete");
            return;
        }
        const auto start = std::chrono::steady_clock::now();
        for (;;) {
            const long long before = bench::AllocationCount();
            if (!run.Step()) break;
            const long long allocations = bench::AllocationCount() - before;
            if (run.Frames() > kWarmUpFrames) {
                ++steadyFrames;
                steadyAllocations += allocations;
                if (allocations != 0) ++allocatingFrames;
            }
        }
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        simulated += static_cast<double>(run.Frames()) * HeadlessMatchRun::FrameTime;
        if (!run.Game() || run.Game()->WinNumber() == 2) state.SkipWithError("the match was not decided");
    }
    state.counters["simulated_seconds_per_wall_second"] = wall > 0.0 ? simulated / wall : 0.0;
    state.counters["allocations_per_frame"] =
        steadyFrames ? static_cast<double>(steadyAllocations) / static_cast<double>(steadyFrames) : 0.0;
    state.counters["allocating_frame_share"] =
        steadyFrames ? static_cast<double>(allocatingFrames) / static_cast<double>(steadyFrames) : 0.0;
    state.counters["peak_memory_mb"] = PeakMemoryMegabytes();
    platform::Services::SetDevice(nullptr);
}
BENCHMARK(BM_WholeMatchCpuVsCpu)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
