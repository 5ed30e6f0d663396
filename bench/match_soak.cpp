// 200 seeded free battles back to back in one process: every match must reach its result,
// none may crash, and the heap in use must not grow after the first ten matches (each match
// builds and destroys its whole scene, so anything left behind shows up here).
// Exit status 0 when all of that holds; one line per failing match on standard error.
#include <malloc.h>

#include <cstdio>

#include "HeadlessMatch.h"
#include "match/controller/GameController.h"
#include "platform/DeviceInfo.h"
#include "platform/Host.h"
#include "platform/Services.h"

namespace {

constexpr int kMatches = 200;
constexpr int kWarmUpMatches = 10;
// Heap slack after the warm-up: the allocator's own bookkeeping and fragmentation, not a leak
// of matches (a leaked scene is several hundred kilobytes).
constexpr double kHeapSlackBytes = 256.0 * 1024.0;

// The address sanitizer keeps its own heap, which the C library cannot see; there the heap
// check is left to its leak checker.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kHeapMeasured = false;
#else
constexpr bool kHeapMeasured = true;
#endif

double HeapInUse() { return static_cast<double>(mallinfo2().uordblks); }

MatchRunOptions MatchOptions(int index) {
    MatchRunOptions options;
    options.seed = static_cast<std::uint64_t>(index) + 1;
    options.cpu = 1 + (index * 37) % 100;
    options.length = 1 + index % 12;
    options.p1 = index % 2 == 0 ? MatchRunOptions::Player1::Cpu : MatchRunOptions::Player1::Bot;
    return options;
}

}  // namespace

int main() {
    platform::DeviceInfo device = platform::DeviceInfo::FromEnvironment();
    platform::Services::SetDevice(&device);
    platform::HostSettings settings;
    settings.assetFolder = GAME_ASSET_DIR;

    int failures = 0;
    double heapAfterWarmUp = 0.0;
    double heapPeakAfter = 0.0;
    long long frames = 0;
    for (int i = 0; i < kMatches; ++i) {
        const MatchRunOptions options = MatchOptions(i);
        int winNumber = 2;
        {
            HeadlessMatchRun run(options, settings, nullptr);
            if (!run.Ready()) {
                std::fprintf(stderr, "match %d: the match scene is incomplete\n", i + 1);
                ++failures;
                continue;
            }
            while (run.Step()) {
            }
            winNumber = run.Game()->WinNumber();
            frames += run.Frames();
        }
        if (winNumber == 2) {
            std::fprintf(stderr, "match %d (cpu %d length %d seed %llu): not decided\n", i + 1, options.cpu,
                         options.length, static_cast<unsigned long long>(options.seed));
            ++failures;
        }
        const double heap = HeapInUse();
        if (i + 1 == kWarmUpMatches) heapAfterWarmUp = heap;
        if (i + 1 > kWarmUpMatches && heap > heapPeakAfter) heapPeakAfter = heap;
    }
    const double growth = heapPeakAfter - heapAfterWarmUp;
    std::printf("matches=%d undecided_or_broken=%d frames=%lld heap_after_warm_up=%.0f heap_growth=%.0f\n", kMatches,
                failures, frames, heapAfterWarmUp, growth);
    if (!kHeapMeasured) std::printf("the heap is not measured under the address sanitizer\n");
    if (kHeapMeasured && growth > kHeapSlackBytes) {
        std::fprintf(stderr, "the heap grew by %.0f bytes after the first %d matches\n", growth, kWarmUpMatches);
        ++failures;
    }
    platform::Services::SetDevice(nullptr);
    return failures == 0 ? 0 : 1;
}
