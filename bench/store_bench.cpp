// Stored values are read many times per event, so a read must cost about as much as a plain
// map lookup. Compare a SaveData read with a bare std::map lookup of the same key.
#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include "data/SaveData.h"
#include "platform/KeyValueStore.h"
#include "platform/Services.h"

static void BM_PlainMapLookup(benchmark::State& state) {
    std::map<std::string, int, std::less<>> map;
    for (int i = 0; i < 300; ++i) map["Key" + std::to_string(i) + "Save"] = i;
    map["CoinSave"] = 1000;
    for (auto _ : state) {
        auto it = map.find(std::string_view("CoinSave"));
        benchmark::DoNotOptimize(it->second);
    }
}
BENCHMARK(BM_PlainMapLookup);

static void BM_SaveDataRead(benchmark::State& state) {
    platform::MemoryKeyValueStore store;
    for (int i = 0; i < 300; ++i) store.SetInt("Key" + std::to_string(i) + "Save", i);
    platform::Services::SetStore(&store);
    SaveData::SetCoin(1000);
    for (auto _ : state) benchmark::DoNotOptimize(SaveData::Coin());
    platform::Services::SetStore(nullptr);
}
BENCHMARK(BM_SaveDataRead);

BENCHMARK_MAIN();
