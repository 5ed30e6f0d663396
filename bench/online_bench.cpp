// Online play's share of a match frame and of a hit, against the offline ones in the same run:
// a frame of a match against another player (the online manager's idle task check, the
// coordinator's step and the turn timer beside the match) against a frame of the same scene
// offline, both allocating nothing in steady play; and the handling of a relayed hit (reading
// the shot record and rebuilding its path mirrored) against the solve of an own hit.
#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>
#include <functional>
#include <cmath>
#include <memory>
#include <string>

#include "AllocationCounter.h"
#include "OnlineTestRoom.h"
#include "app/MainScene.h"
#include "match/controller/GameController.h"
#include "match/controller/GameScene.h"
#include "match/shuttle/ShuttleTrajectoryPrediction.h"
#include "online/OnlineDto.h"
#include "online/OnlineGameController.h"
#include "online/OnlineManager.h"
#include "online/match/OnlineRallyText.h"
#include "platform/GameObject.h"
#include "platform/Host.h"
#include "platform/KeyValueStore.h"
#include "platform/Random.h"
#include "platform/Services.h"
#include "platform/StaticState.h"

namespace {

constexpr double FrameTime = 1.0 / 60.0;
constexpr int WarmUpFrames = 300;

// A match scene on its own host and store; online, the manager sits in a paired room on a
// scripted connection and the match resumes at 0 : 0, so play starts without the start
// performance.
class MatchStand {
public:
    explicit MatchStand(bool online) : random_(7) {
        platform::StaticState::ResetAll();
        platform::Services::SetStore(&store_);
        platform::Services::SetRandom(&random_);
        platform::HostSettings settings;
        settings.assetFolder = GAME_ASSET_DIR;
        host_ = std::make_unique<platform::Host>(settings);
        if (online) {
            OnlineManager::OnlineFlg = true;
            OnlineManager::Rule = "21_3";
            auto* room = platform::GameObject::Create("Room")->AddComponent<FakeRoom>();
            OnlineManager::SetRoom(room);
            auto* manager = platform::GameObject::Create("OnlineManager")->AddComponent<OnlineManager>();
            manager->connectType = OnlineManager::ConnectType::Matching;
            manager->isSente = true;
            OnlineManager::OnlineUserData = OnlineDto();
            OnlineDto enemy;
            enemy.select_racket = "1_1_1";
            OnlineManager::OnlineEnemyData = enemy;
            OnlineManager::GetReady = true;
            OnlineGameController::kifuData = "0_0_0_0_0_0_0";
            GameController::BattleTypeSet = GameController::BattleType::None;
        } else {
            GameController::BattleTypeSet = GameController::BattleType::FreeBattle;
        }
        MainScene::Build();
        GameScene::Build();
        for (int i = 0; i < WarmUpFrames; ++i) host_->Step(FrameTime);
    }
    ~MatchStand() {
        host_->Shutdown();
        host_.reset();
        platform::StaticState::ResetAll();
        platform::Services::SetRandom(nullptr);
        platform::Services::SetStore(nullptr);
    }
    void Frame() { host_->Step(FrameTime); }

private:
    platform::MemoryKeyValueStore store_;
    platform::SeededRandom random_;
    std::unique_ptr<platform::Host> host_;
};

// Seconds of this thread's processor time: the ratio below compares work, not the share of a
// machine that other programs load.
double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BM_OfflineMatchFrame(benchmark::State& state) {
    MatchStand stand(false);
    long long frames = 0;
    const long long before = bench::AllocationCount();
    for (auto _ : state) {
        stand.Frame();
        ++frames;
    }
    state.counters["allocations_per_frame"] =
        frames ? static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(frames) : 0.0;
}
BENCHMARK(BM_OfflineMatchFrame);

void BM_OnlineMatchFrame(benchmark::State& state) {
    long long frames = 0;
    double onlineSeconds = 0.0;
    long long allocations = 0;
    {
        MatchStand stand(true);
        const long long before = bench::AllocationCount();
        const double start = ThreadCpuSeconds();
        for (auto _ : state) {
            stand.Frame();
            ++frames;
        }
        onlineSeconds = ThreadCpuSeconds() - start;
        allocations = bench::AllocationCount() - before;
    }
    // The same number of offline frames from the same point of the match, timed after it in
    // this same run (one host at a time).
    double offlineSeconds = 0.0;
    long long offlineAllocations = 0;
    if (frames > 0) {
        MatchStand reference(false);
        const long long before = bench::AllocationCount();
        const double start = ThreadCpuSeconds();
        for (long long i = 0; i < frames; ++i) reference.Frame();
        offlineSeconds = ThreadCpuSeconds() - start;
        offlineAllocations = bench::AllocationCount() - before;
    }
    // At most 1.15 is the budget of the online share.
    if (offlineSeconds > 0.0) state.counters["ratio_to_offline"] = onlineSeconds / offlineSeconds;
    const double count = frames ? static_cast<double>(frames) : 1.0;
    state.counters["allocations_per_frame"] = static_cast<double>(allocations) / count;
    state.counters["offline_allocations_per_frame"] = static_cast<double>(offlineAllocations) / count;
    if (allocations != 0) state.SkipWithError("a steady online frame allocated");
}
BENCHMARK(BM_OnlineMatchFrame);

// ---- a hit ----

const platform::Vector3 kStart{0.4f, 1.1f, -4.2f};
const platform::Vector3 kPassing{0.0f, 2.1f, 0.0f};
const platform::Vector3 kAim{-1.2f, 0.0f, 3.6f};

float AngleOf(platform::Vector3 start, platform::Vector3 passing) {
    return std::atan2(passing.y - start.y, passing.z - start.z) * 57.29578f;
}

void OwnSolve(ShuttleTrajectoryPrediction& solver) {
    solver.TrajectoryCheck(10.0f, kStart, kPassing, kAim, AngleOf(kStart, kPassing), true, 3.0f, 0, 0);
    benchmark::DoNotOptimize(solver.GetMoveLastPoint());
}

void RelayedHit(ShuttleTrajectoryPrediction& solver, const std::string& te) {
    const auto shot = OnlineRallyText::ParseShotRecord(te);
    platform::Vector3 aim;
    if (shot) solver.ReceiveSetTrajectoryData(shot->trajectory, 3.0f, aim);
    benchmark::DoNotOptimize(aim);
}

double SecondsPerCall(const std::function<void()>& call, int rounds) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < rounds; ++i) call();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / rounds;
}

void BM_OwnHitSolve(benchmark::State& state) {
    ShuttleTrajectoryPrediction solver(ShuttleTrajectorySettings::MatchScene());
    solver.Initialize();
    for (auto _ : state) OwnSolve(solver);
}
BENCHMARK(BM_OwnHitSolve);

void BM_RelayedHit(benchmark::State& state) {
    ShuttleTrajectoryPrediction sender(ShuttleTrajectorySettings::MatchScene());
    sender.Initialize();
    OwnSolve(sender);
    const std::string te = OnlineRallyText::ShotRecordText(60.0f, sender.SendGetTrajectoryData(), 2.1f, 50.0f);
    ShuttleTrajectoryPrediction receiver(ShuttleTrajectorySettings::MatchScene());
    receiver.Initialize();
    const double own = SecondsPerCall([&] { OwnSolve(sender); }, 2000);
    const auto start = std::chrono::steady_clock::now();
    long long calls = 0;
    for (auto _ : state) {
        RelayedHit(receiver, te);
        ++calls;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Below 1: a relayed hit costs less than solving an own one.
    if (calls > 0 && own > 0.0) state.counters["ratio_to_own_solve"] = (seconds / static_cast<double>(calls)) / own;
}
BENCHMARK(BM_RelayedHit);

}  // namespace

BENCHMARK_MAIN();
