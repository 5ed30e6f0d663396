// One frame of the host over a scene of 1,000 active components, against a plain loop making
// the same 1,000 virtual calls; and frames of scenes where only some components have frame work,
// whose cost must follow the working ones, not all. Steady frames must not allocate: every
// operator new is counted and a frame that allocates fails the benchmark.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Host.h"
#include "platform/Time.h"

namespace {

constexpr int ComponentCount = 1000;
constexpr int StepsEvery = 10;  // one component in ten also runs a timed step every frame

struct Spinner : platform::Component {
    float angle = 0.0f;
    void Update() override { angle += platform::Time::DeltaTime() * 90.0f; }
    void LateUpdate() override { angle = angle > 360.0f ? angle - 360.0f : angle; }
    platform::Coroutine Tick() {
        for (;;) {
            angle += 1.0f;
            co_await platform::NextFrame{};
        }
    }
};

// The same work without the host: what a frame costs at the least.
struct PlainSpinner {
    virtual ~PlainSpinner() = default;
    float angle = 0.0f;
    virtual void Update(float dt) { angle += dt * 90.0f; }
    virtual void LateUpdate() { angle = angle > 360.0f ? angle - 360.0f : angle; }
};

void PlainFrame(std::vector<std::unique_ptr<PlainSpinner>>& spinners) {
    for (auto& s : spinners) s->Update(1.0f / 60.0f);
    for (auto& s : spinners) s->LateUpdate();
    benchmark::DoNotOptimize(spinners.front()->angle);
}

std::vector<std::unique_ptr<PlainSpinner>> MakePlain() {
    std::vector<std::unique_ptr<PlainSpinner>> spinners;
    for (int i = 0; i < ComponentCount; ++i) spinners.push_back(std::make_unique<PlainSpinner>());
    return spinners;
}

// Seconds per plain frame, timed in the same run as the host's frames.
double PlainFrameSeconds() {
    auto spinners = MakePlain();
    constexpr int Rounds = 2000;
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < Rounds; ++i) PlainFrame(spinners);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / Rounds;
}

void BM_PlainLoop(benchmark::State& state) {
    auto spinners = MakePlain();
    for (auto _ : state) PlainFrame(spinners);
}
BENCHMARK(BM_PlainLoop);

void BM_HostFrame(benchmark::State& state) {
    platform::Host host;
    for (int i = 0; i < ComponentCount; ++i) {
        platform::GameObject* object = platform::GameObject::Create("Spinner");
        auto* s = object->AddComponent<Spinner>();
        if (i % StepsEvery == 0) s->StartCoroutine(s->Tick());
    }
    host.AddFixedStepCallback([](float) {});
    // Warm up: starts, first resumes, list growth.
    for (int i = 0; i < 10; ++i) host.Step(1.0 / 60.0);

    long long before = bench::AllocationCount();
    long long frames = 0;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        host.Step(1.0 / 60.0);
        ++frames;
    }
    double hostSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    long long allocations = bench::AllocationCount() - before;
    if (frames > 0) state.counters["ratio_to_plain"] = (hostSeconds / static_cast<double>(frames)) / PlainFrameSeconds();
    state.counters["allocations_per_frame"] =
        benchmark::Counter(frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0);
    state.counters["components"] = ComponentCount;
    if (allocations != 0) state.SkipWithError("a steady frame allocated");
}
BENCHMARK(BM_HostFrame);

// A component with no frame work, like most of a match scene's pieces (labels, hidden panels).
struct Idle : platform::Component {
    int value = 0;
};

// range(0) active components, of which range(1) are spinners and the rest idle, spread evenly.
void BM_HostFrameMostlyIdle(benchmark::State& state) {
    const auto total = static_cast<int>(state.range(0));
    const auto working = static_cast<int>(state.range(1));
    platform::Host host;
    for (int i = 0; i < total; ++i) {
        platform::GameObject* object = platform::GameObject::Create("Piece");
        if (i % (total / working) == 0) {
            object->AddComponent<Spinner>();
        } else {
            object->AddComponent<Idle>();
        }
    }
    for (int i = 0; i < 10; ++i) host.Step(1.0 / 60.0);

    long long before = bench::AllocationCount();
    long long frames = 0;
    for (auto _ : state) {
        host.Step(1.0 / 60.0);
        ++frames;
    }
    long long allocations = bench::AllocationCount() - before;
    state.counters["allocations_per_frame"] =
        benchmark::Counter(frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0);
    state.counters["components"] = total;
    state.counters["updating"] = working;
    if (allocations != 0) state.SkipWithError("a steady frame allocated");
}
BENCHMARK(BM_HostFrameMostlyIdle)->Args({10000, 1000})->Args({1000, 1000})->Args({10000, 10000});

}  // namespace

BENCHMARK_MAIN();
