// The save text is built at every scene start that keeps an account fresh, so Save + ToJSON
// must stay within a small factor (3×) of writing the same members with the JSON library
// from values already in hand. The reference below builds and dumps the same object; the
// ratio of the two runs is the figure to watch.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "data/SaveData.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "server/account/UserSaveData.h"

namespace {

// A store as a player's looks after a while: every racket, medal and achievement set.
void FillStore() {
    SaveData::SetGenerateId("0123456789abcdef0123456789abcdef");
    SaveData::SetUserName("プレイヤー");
    SaveData::SetPlayTime(12345.67f);
    for (int id = 1; id <= 45; ++id) SaveData::SetRacketLevel(id, id * 2);
    for (int id = 1; id <= 100; ++id) SaveData::SetFreeBattleMedal(id, id % 4);
    for (int id = 1; id <= 70; ++id) SaveData::SetAchievementState(id, id % 3);
    for (int slot = 0; slot < SaveData::MaxBattleData; ++slot) SaveData::SetOnlineBattleData(slot, "7_1520_1_21_15");
}

nlohmann::ordered_json LibraryObject(const QM::UserSaveData& data) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
#define SAVE_TEXT_BENCH_MEMBER(kind, json, source, restored) out[#json] = data.json;
    USER_SAVE_DATA_FIELDS(SAVE_TEXT_BENCH_MEMBER)
#undef SAVE_TEXT_BENCH_MEMBER
    return out;
}

struct Quiet {
    Quiet() { platform::Log::SetSink([](platform::LogLevel, std::string_view) {}); }
    ~Quiet() { platform::Log::SetSink({}); }
};

}  // namespace

static void BM_LibraryWritesTheSameMembers(benchmark::State& state) {
    platform::MemoryKeyValueStore store;
    platform::Services::SetStore(&store);
    FillStore();
    QM::UserSaveData data;
    data.Save();
    for (auto _ : state) benchmark::DoNotOptimize(LibraryObject(data).dump());
    platform::Services::SetStore(nullptr);
}
BENCHMARK(BM_LibraryWritesTheSameMembers);

static void BM_SaveAndToJSON(benchmark::State& state) {
    platform::MemoryKeyValueStore store;
    platform::Services::SetStore(&store);
    FillStore();
    Quiet quiet;
    QM::UserSaveData data;
    for (auto _ : state) {
        data.Save();
        benchmark::DoNotOptimize(data.ToJSON());
    }
    platform::Services::SetStore(nullptr);
}
BENCHMARK(BM_SaveAndToJSON);

BENCHMARK_MAIN();
