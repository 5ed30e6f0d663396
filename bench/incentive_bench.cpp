// Judging the title's promotion spot on the real SQLite store must stay close to the cost of
// one single-key save (the spot's counters go to disk in one commit, not one per change):
// judge_over_save reports the ratio of the two, measured side by side in the same run; the
// game needs it at 2 or below.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/LocalClock.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/SqliteKeyValueStore.h"
#include "server/content/Incentive.h"

namespace {

// A store file in a fresh temporary folder, removed afterwards.
class TemporaryStore {
public:
    TemporaryStore() {
        char pattern[] = "/tmp/incentive-bench-XXXXXX";
        dir_ = mkdtemp(pattern);
        store_ = std::make_unique<platform::SqliteKeyValueStore>(dir_ + "/store.sqlite");
        platform::Services::SetStore(store_.get());
        platform::Services::SetClock(&clock_);
    }
    ~TemporaryStore() {
        platform::Services::SetStore(nullptr);
        platform::Services::SetClock(nullptr);
        store_.reset();
        std::filesystem::remove_all(dir_);
    }
    platform::KeyValueStore& Store() { return *store_; }

private:
    std::string dir_;
    platform::FakeLocalClock clock_;
    std::unique_ptr<platform::SqliteKeyValueStore> store_;
};

// 50 promotions of the title spot, each counting an interval, so every judgement writes.
QM::Incentive FiftyRows() {
    QM::Incentive list;
    std::vector<std::shared_ptr<QM::IncentiveDto>> rows;
    for (int id = 1; id <= 50; ++id) {
        auto row = std::make_shared<QM::IncentiveDto>();
        row->id = id;
        row->spot = 1;
        row->active = true;
        row->interval = 3;
        row->end = platform::DateTime::FromUnixSeconds(4'102'444'800);
        rows.push_back(row);
    }
    list.SetIncentiveDtoList(rows);
    return list;
}

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

void BM_SingleKeySave(benchmark::State& state) {
    TemporaryStore temporary;
    int n = 0;
    for (auto _ : state) {
        temporary.Store().SetInt("CoinSave", ++n);
        benchmark::DoNotOptimize(temporary.Store().Save());
    }
}
BENCHMARK(BM_SingleKeySave);

void BM_JudgeFiftyRows(benchmark::State& state) {
    TemporaryStore temporary;
    QM::Incentive list = FiftyRows();
    std::shared_ptr<QM::IncentiveDto> chosen;
    for (auto _ : state) benchmark::DoNotOptimize(list.Judge(1, chosen));
}
BENCHMARK(BM_JudgeFiftyRows);

// Both, alternating, so that the ratio compares like with like on a shared machine.
void BM_JudgeAgainstSave(benchmark::State& state) {
    TemporaryStore temporary;
    QM::Incentive list = FiftyRows();
    std::shared_ptr<QM::IncentiveDto> chosen;
    std::chrono::steady_clock::duration saving{}, judging{};
    int n = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        temporary.Store().SetInt("CoinSave", ++n);
        temporary.Store().Save();
        const auto t1 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(list.Judge(1, chosen));
        const auto t2 = std::chrono::steady_clock::now();
        saving += t1 - t0;
        judging += t2 - t1;
    }
    state.counters["judge_over_save"] = Seconds(judging) / Seconds(saving);
}
BENCHMARK(BM_JudgeAgainstSave);

}  // namespace

BENCHMARK_MAIN();
