// The room service relays every match command to both members of a room. Its cost must stay
// close to the transport's own: compare the relay of Hits between two raw clients per room
// with a plain bidirectional echo of the same bytes, for 1, 50 and 200 rooms at once, over
// loopback in the same run. Counters: median latency (µs) of a command from its send to its
// arrival back at the sender, relayed commands per second, and for the relay the ratio of its
// median latency to the echo's and its share of the echo's commands per second.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <grpcpp/generic/async_generic_service.h>
#include <grpcpp/grpcpp.h>

#include "RawHubClient.h"
#include "backend/MemoryPlayerBackend.h"
#include "room/RoomService.h"

namespace {

using Clock = std::chrono::steady_clock;

// A plain echo of every message on one generic duplex method.
class EchoStream final : public grpc::ServerGenericBidiReactor {
public:
    // The stream posts its first read here and then alternates one read with one write, so at most
    // one operation is pending at a time.
    EchoStream() { StartRead(&in_); }

private:
    void OnReadDone(bool ok) override {
        if (!ok) {
            Finish(grpc::Status::OK);
            return;
        }
        // The message is copied because out_ has to stay unchanged until OnWriteDone. The next
        // read into in_ starts only from there.
        out_ = in_;
        StartWrite(&out_);
    }
    void OnWriteDone(bool ok) override {
        if (!ok) {
            Finish(grpc::Status::CANCELLED);
            return;
        }
        StartRead(&in_);
    }
    // OnDone is the last callback gRPC makes on a reactor, so the object created in CreateReactor
    // frees itself here and must not be used afterwards.
    void OnDone() override { delete this; }

    grpc::ByteBuffer in_;
    grpc::ByteBuffer out_;
};

class EchoService final : public grpc::CallbackGenericService {
public:
    // The method name in the context is ignored, so a call on any path is echoed.
    grpc::ServerGenericBidiReactor* CreateReactor(grpc::GenericCallbackServerContext*) override { return new EchoStream(); }
};

struct EchoServer {
    // Declared before the server so that it is destroyed after it: the server keeps a pointer to
    // the registered service.
    EchoService service;
    std::unique_ptr<grpc::Server> server;
    int port = 0;
    EchoServer() {
        grpc::ServerBuilder builder;
        // Port 0 lets the system choose a free port. gRPC writes the chosen one into port during
        // BuildAndStart, so it is valid only after that.
        builder.AddListeningPort("127.0.0.1:0", grpc::InsecureServerCredentials(), &port);
        builder.RegisterCallbackGenericService(&service);
        server = builder.BuildAndStart();
    }
    // Streams still open after 200 ms are cancelled, so a client that never closes cannot block
    // the shutdown.
    ~EchoServer() { server->Shutdown(std::chrono::system_clock::now() + std::chrono::milliseconds(200)); }
};

// Seat 0 and turn 1 give "0~0~100_1:2:0,1,-3:0,0,4_1.2_50#1#0#0#0.12". Only the digits of seat and
// turn vary, so the size stays nearly constant through a run.
std::string HitText(int seat, int turn) {
    return std::to_string(seat) + "~0~100_1:2:0,1,-3:0,0,4_1.2_50#" + std::to_string(turn) + "#0#0#0.12";
}

// Packs a three-element array: call number, method id and a nested array of four arguments. Each
// pack_array count must match the values that follow it, or the reader would split the message in
// the wrong place.
std::string ActFrame(std::int64_t callNumber, const std::string& roomId, const std::string& id, const std::string& command) {
    return rawhub::Pack([&](rawhub::Pk& p) {
        p.pack_array(3);
        p.pack(callNumber);
        p.pack(rawhub::Act);
        p.pack_array(4);
        p.pack(roomId);
        p.pack(id);
        p.pack(0);
        p.pack(command);
    });
}

// Index 0 or 1 is the member's player id minus one. The parity of hits picks the sender, so the
// two seats take turns.
struct Pair {
    std::unique_ptr<rawhub::Client> seat[2];
    std::string id[2];
    std::string roomId;
    int hits = 0;
};

// Devices act independently: a few driver threads each play their share of the rooms, one
// round (every room sends one command and takes its replies) at a time.
class Rounds {
public:
    // The threads start in the constructor body, when every member is already initialised. A
    // worker that first gets to run after Run has begun still sees round_ differ from its own 0
    // and takes the round.
    Rounds(int workers, std::function<void(int)> body) : body_(std::move(body)) {
        for (int w = 0; w < workers; ++w) threads_.emplace_back([this, w] { Work(w); });
    }
    ~Rounds() {
        {
            // stop_ is set under the mutex so that a worker between testing its condition and
            // falling asleep cannot miss the wake-up.
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        for (auto& t : threads_) t.join();
    }
    // Starts one round and blocks until each worker has finished its share. The mutex handed over
    // at the end makes what the workers wrote visible to the caller, which can then change shared
    // values such as the round number before the next call.
    void Run() {
        std::unique_lock lock(mutex_);
        ++round_;
        pending_ = static_cast<int>(threads_.size());
        wake_.notify_all();
        done_.wait(lock, [this] { return pending_ == 0; });
    }

private:
    void Work(int worker) {
        long seen = 0;
        while (true) {
            {
                std::unique_lock lock(mutex_);
                // Comparing round numbers guards against spurious wake-ups and keeps a worker from
                // playing the same round twice.
                wake_.wait(lock, [&] { return stop_ || round_ != seen; });
                if (stop_) return;
                seen = round_;
            }
            // The body runs without the lock; otherwise the drivers would play their rooms one
            // after another.
            body_(worker);
            std::lock_guard lock(mutex_);
            if (--pending_ == 0) done_.notify_all();
        }
    }

    std::function<void(int)> body_;
    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    long round_ = 0;
    int pending_ = 0;
    bool stop_ = false;
};

// Three drivers: enough that the clients are not the bottleneck, few enough for a shared machine.
int Workers(int rooms) { return std::min(rooms, 3); }

// Takes a copy because sorting reorders it. With an even count it returns the upper middle value:
// {1, 2, 3, 4} gives 3.
double Median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Indexed by room count and kept for BM_RoomRelay. Zero means that no echo ran for that count, and
// the relay then leaves out its ratio.
double g_echoMedian[256] = {};
double g_echoRate[256] = {};

void Report(benchmark::State& state, const std::vector<double>& latencies, double commands, double seconds) {
    state.counters["median_us"] = Median(latencies);
    state.counters["commands_per_s"] = seconds > 0 ? commands / seconds : 0.0;
}

void BM_PlainEcho(benchmark::State& state) {
    const int rooms = static_cast<int>(state.range(0));
    EchoServer echo;
    std::vector<std::unique_ptr<rawhub::Client>> clients;
    // Two connections per room, as in the relay, although only one of them sends in a given round.
    for (int i = 0; i < 2 * rooms; ++i) clients.push_back(std::make_unique<rawhub::Client>(echo.port, "/Echo/Connect"));
    const int workers = Workers(rooms);
    std::vector<std::vector<double>> perWorker(workers);
    std::vector<Clock::time_point> sent(rooms);
    int round = 0;
    bool lost = false;
    Rounds driver(workers, [&](int w) {
        // Worker w takes rooms w, w + workers and so on: with 50 rooms and 3 workers, worker 0
        // plays 0, 3, ..., 48. No two workers share an element of sent or perWorker. All sends go
        // out before the first wait, so the commands of many rooms are under way together.
        for (int r = w; r < rooms; r += workers) {
            sent[r] = Clock::now();
            clients[2 * r + round % 2]->SendRaw(ActFrame(round + 1, "room", "gid-bench", HitText(round % 2, round + 1)));
        }
        for (int r = w; r < rooms; r += workers) {
            const auto back = clients[2 * r + round % 2]->WaitFor([](const rawhub::Message&) { return true; });
            if (!back) {
                // Returning early still ends the round, because Work counts the worker down after
                // the body whatever its outcome.
                lost = true;
                return;
            }
            perWorker[w].push_back(std::chrono::duration<double, std::micro>(back->at - sent[r]).count());
        }
    });
    double commands = 0, seconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        driver.Run();
        if (lost) {
            state.SkipWithError("echo lost");
            return;
        }
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
        commands += rooms;
        ++round;
    }
    std::vector<double> latencies;
    for (const auto& v : perWorker) latencies.insert(latencies.end(), v.begin(), v.end());
    Report(state, latencies, commands, seconds);
    g_echoMedian[rooms % 256] = Median(latencies);
    g_echoRate[rooms % 256] = seconds > 0 ? commands / seconds : 0.0;
}

void BM_RoomRelay(benchmark::State& state) {
    const int rooms = static_cast<int>(state.range(0));
    auto players = std::make_shared<testserver::MemoryPlayerBackend>();
    testserver::room::RoomServiceOptions options;
    options.seed = 11;
    // The raw clients do not answer check-alives; keep them seated for the whole run.
    options.checkAlivePeriod = std::chrono::hours(1);
    testserver::room::RoomService service(players, options);
    if (!service.Start(0)) {
        state.SkipWithError("room service did not start");
        return;
    }
    std::vector<Pair> pairs(rooms);
    for (int r = 0; r < rooms; ++r) {
        for (int joiner = 0; joiner < 2; ++joiner) {
            // Both joins of a room are answered before the next room begins. The setup relies on
            // the two successive joiners sharing a room, since the second answer overwrites
            // roomId.
            const std::string id = "gid-bench-" + std::to_string(r) + "-" + std::to_string(joiner);
            players->Register(id);
            auto client = std::make_unique<rawhub::Client>(service.Port());
            const auto answer = client->Answer(client->JoinCall(id, "bench", "0", "3_1"));
            if (!answer || answer->kind != rawhub::Message::Kind::Answer) {
                state.SkipWithError("join failed");
                return;
            }
            const auto& member = rawhub::ResultMember(*answer);
            const int seat = rawhub::MemberPlayerId(member) - 1;
            pairs[r].roomId = rawhub::MemberRoomId(member);
            pairs[r].id[seat] = id;
            pairs[r].seat[seat] = std::move(client);
        }
        for (int seat = 0; seat < 2; ++seat) pairs[r].seat[seat]->Answer(pairs[r].seat[seat]->ReadyCall(pairs[r].roomId, pairs[r].id[seat], true));
        // The OnAct each seat gets once both are ready is taken here. Left waiting, it would match
        // isRelay and pass for the first hit's relay.
        for (int seat = 0; seat < 2; ++seat) pairs[r].seat[seat]->Broadcast(rawhub::OnAct);
    }
    const auto isRelay = [](const rawhub::Message& m) { return m.kind == rawhub::Message::Kind::Broadcast && m.methodId == rawhub::OnAct; };
    const auto isAnswer = [](const rawhub::Message& m) { return m.kind == rawhub::Message::Kind::Answer; };
    const int workers = Workers(rooms);
    std::vector<std::vector<double>> perWorker(workers);
    std::vector<Clock::time_point> sent(rooms);
    bool lost = false;
    Rounds driver(workers, [&](int w) {
        for (int r = w; r < rooms; r += workers) {
            Pair& p = pairs[r];
            const int side = p.hits % 2;
            sent[r] = Clock::now();
            p.seat[side]->SendRaw(ActFrame(p.hits + 100, p.roomId, p.id[side], HitText(side, p.hits + 1)));
        }
        for (int r = w; r < rooms; r += workers) {
            Pair& p = pairs[r];
            const int side = p.hits % 2;
            // hits is still unchanged, so side is the same as in the sending loop. The latency
            // ends at the sender's own copy; waiting for the partner's copy and the call's answer
            // counts only towards commands per second, and keeps them from piling up for later
            // rounds.
            const auto echo = p.seat[side]->WaitFor(isRelay);
            const auto other = p.seat[1 - side]->WaitFor(isRelay);
            p.seat[side]->WaitFor(isAnswer);
            if (!echo || !other) {
                lost = true;
                return;
            }
            perWorker[w].push_back(std::chrono::duration<double, std::micro>(echo->at - sent[r]).count());
            ++p.hits;
        }
    });
    double commands = 0, seconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        driver.Run();
        if (lost) {
            state.SkipWithError("relay lost");
            return;
        }
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
        commands += rooms;
    }
    std::vector<double> latencies;
    for (const auto& v : perWorker) latencies.insert(latencies.end(), v.begin(), v.end());
    Report(state, latencies, commands, seconds);
    // With an echo median of 100 µs and a relay median of 150 µs, vs_echo is 1.5. At 15000
    // commands per second against 20000, share_of_echo is 0.75.
    const double echoMedian = g_echoMedian[rooms % 256];
    if (echoMedian > 0) state.counters["vs_echo"] = Median(latencies) / echoMedian;
    const double echoRate = g_echoRate[rooms % 256];
    if (echoRate > 0 && seconds > 0) state.counters["share_of_echo"] = commands / seconds / echoRate;
    // The clients go first, so that their connections are closed before the service stops.
    for (auto& p : pairs)
        for (auto& c : p.seat) c.reset();
    service.Stop();
}

}  // namespace

// The echo runs first so that the relay can report its ratio to it.
BENCHMARK(BM_PlainEcho)->Arg(1)->Arg(50)->Arg(200)->UseRealTime()->Unit(benchmark::kMicrosecond);
// The room counts must equal the echo's, because its results are looked up by them. Real time is
// used since the work happens on other threads than the one being timed.
BENCHMARK(BM_RoomRelay)->Arg(1)->Arg(50)->Arg(200)->UseRealTime()->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
