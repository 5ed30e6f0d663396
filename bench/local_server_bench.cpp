// A refused oversized body must cost the local server no memory: the peak resident size after
// many 2 MiB posts should match that after as many small posts (the plain reference).
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <string>

#include <httplib.h>

#include "ApiServer.h"

namespace {

long PeakResidentKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void PostRepeatedly(benchmark::State& state, const std::string& body) {
    testserver::ApiServer server;
    if (!server.Start()) {
        state.SkipWithError("the server cannot start");
        return;
    }
    httplib::Client client("127.0.0.1", server.Port());
    const long before = PeakResidentKiB();
    for (auto _ : state) {
        const auto res = client.Post("/Redezoriv/History/InsertError", body, "application/x-www-form-urlencoded");
        benchmark::DoNotOptimize(res ? res->status : 0);
    }
    state.counters["peak_growth_KiB"] = static_cast<double>(PeakResidentKiB() - before);
    state.SetBytesProcessed(static_cast<long long>(state.iterations()) * static_cast<long long>(body.size()));
}

void BM_SmallPost(benchmark::State& state) { PostRepeatedly(state, "message=short"); }
BENCHMARK(BM_SmallPost)->Iterations(50);

void BM_OversizedPostRefused(benchmark::State& state) {
    PostRepeatedly(state, "message=" + std::string(2 * 1024 * 1024, 'x'));
}
BENCHMARK(BM_OversizedPostRefused)->Iterations(50);

}  // namespace

BENCHMARK_MAIN();
