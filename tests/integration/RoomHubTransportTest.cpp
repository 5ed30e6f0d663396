/*
 * Runs the hub client and its base over a real gRPC stream to a room service in the same process,
 * and checks that calls end as they should: answered, failed, cancelled or timed out. The fixture
 * starts the API server, then the room service on its player store, then a channel to the port the
 * service got. A deaf hub leaves answers unread, so the base's count of waiting calls can be
 * watched. The full client hands broadcasts to a recording receiver through the main thread
 * dispatcher, so tests that expect a broadcast must pump that dispatcher while they wait.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "ApiServer.h"
#include "RawHubClient.h"
#include "online/room/RoomHubClient.h"
#include "platform/GrpcChannel.h"
#include "platform/HubClientBase.h"
#include "platform/HubMessageCodec.h"
#include "platform/MainThreadDispatcher.h"
#include "platform/WorkerTasks.h"
#include "room/RoomService.h"
#include "support/GameTestFixture.h"
#include "support/RealTimeWait.h"

using ServiceDefinition::RoomHubCall;
using ServiceDefinition::RoomHubClient;
using ServiceDefinition::RoomHubOutcome;

namespace {

constexpr const char* PlayerId = "gid-transport-0001";

// A waiting call that remembers how it ended.
class RecordingCall final : public platform::HubPendingCall {
public:
    // The parameter hides the member of the same name, hence this->detail. The result and the
    // ended flag change under one lock, so a test that has seen Ended() return true finds status
    // and detail already filled in.
    void Fail(std::int32_t statusCode, std::string detail, std::string) override {
        std::lock_guard lock(mutex);
        status = statusCode;
        this->detail = std::move(detail);
        ended = true;
    }
    // Sets ended as well, so waiting on Ended() covers both ways out. The cancelled flag tells
    // them apart, and status stays 0.
    void Cancel() override {
        std::lock_guard lock(mutex);
        cancelled = true;
        ended = true;
    }
    bool Ended() {
        std::lock_guard lock(mutex);
        return ended;
    }
    // Guards the fields below while the hub may still end the call. Tests read them without the
    // lock once the call is known to have ended.
    std::mutex mutex;
    bool ended = false;
    bool cancelled = false;
    int status = 0;
    std::string detail;
};

// A hub that reads no answer at all (every answer's id is "unknown" to it) and counts
// broadcasts, to watch the base on its own.
class DeafHub final : public platform::HubClientBase {
public:
    // The handlers are detached here and not left to the base: once this destructor is done the
    // overrides and counters below are gone, and an event arriving then would have nowhere valid
    // to go.
    ~DeafHub() override { DetachHandlers(); }
    std::atomic<int> answersSeen{0};
    std::atomic<int> broadcasts{0};

protected:
    // Returning false tells the base that the answer was not taken, so the call stays among the
    // waiting ones. The counter lets a test know that the answer did arrive.
    bool OnResponseEvent(std::int32_t, platform::HubPendingCall&, std::span<const std::uint8_t>) override {
        ++answersSeen;
        return false;
    }
    void OnBroadcastEvent(std::int32_t, std::span<const std::uint8_t>) override { ++broadcasts; }
};

// Counts what the service broadcasts. Plain ints are enough because broadcasts are run by the
// dispatcher's drain, on the thread that also reads the counts.
class RecordingReceiver final : public ServiceDefinition::IRoomHubReceiver {
public:
    void OnJoin(std::shared_ptr<ServiceDefinition::JoinResponse>) override { ++joins; }
    void OnAct(std::shared_ptr<ServiceDefinition::ActResponse>) override { ++acts; }
    void OnResult(ServiceDefinition::ResultResponse) override { ++results; }
    void OnCheckAlive() override {
        ++checkAlives;
        // Called after the count, as the last step, because the callback may let go of the hub
        // that is delivering this broadcast.
        if (onCheckAlive) onCheckAlive();
    }
    std::function<void()> onCheckAlive;
    int joins = 0;
    int acts = 0;
    int results = 0;
    int checkAlives = 0;
};

class RoomHubTransportTest : public GameTestFixture {
protected:
    void SetUp() override {
        GameTestFixture::SetUp();
        // Drops work still queued from before, so that nothing old runs in this test's first
        // drain.
        platform::MainThreadDispatcher::Clear();
        ASSERT_TRUE(api.Start());
        testserver::room::RoomServiceOptions options;
        options.seed = 3;
        // A minute is far longer than the ten seconds a pump waits by default, so the check-alives
        // a test counts are the ones it injects itself.
        options.checkAlivePeriod = std::chrono::milliseconds(60000);
        rooms = std::make_unique<testserver::room::RoomService>(api.Players(), options);
        // Port 0 lets the system pick a free port, which is why the channel below asks the service
        // for its port. The API server has to come first, since the service works on its player
        // store.
        ASSERT_TRUE(rooms->Start(0));
        api.AddUser(PlayerId);
        channel = platform::GrpcChannel::Create("127.0.0.1", rooms->Port());
    }

    void TearDown() override {
        // The channel goes before the service it talks to, and the service before the API server
        // whose players it uses. The dispatcher is cleared after the worker has shut down, so work
        // posted late is dropped too. One test has already stopped the service itself, so Stop may
        // run twice.
        channel.reset();
        rooms->Stop();
        api.Stop();
        platform::WorkerTasks::Shutdown();
        platform::MainThreadDispatcher::Clear();
        GameTestFixture::TearDown();
    }

    // The main thread's share of a frame: what the stream posted runs here.
    static bool PumpUntil(const std::function<bool()>& done, double seconds = 10.0) {
        // Draining as the frame step is what lets broadcasts reach the receiver while the test
        // waits.
        return RunFramesUntil([] { platform::MainThreadDispatcher::Drain(); }, done, seconds);
    }

    // Starts from the room client's defaults, so that a deaf hub connects as the real client does.
    // The 30 seconds outlast the usual ten second wait, which keeps the deadline out of tests that
    // are about something else.
    static platform::HubClientBase::Options Options(double deadline = 30.0) {
        platform::HubClientBase::Options options = RoomHubClient::DefaultOptions();
        options.callDeadlineSeconds = deadline;
        return options;
    }

    // The same values as the typed Join in JoinedClient, already encoded, for hubs that write by
    // method id.
    static RoomHubClient::Bytes JoinArgument() {
        return RoomHubClient::JoinArgument(std::string(PlayerId), 0, std::string("1.0.0"), 999999, std::string("name"),
                                           std::string("0"), std::string("3_1"), std::string("English"), 0, 2, 0.0f);
    }

    // Joins with the room hub client and waits for the answer.
    std::shared_ptr<RoomHubClient> JoinedClient(RecordingReceiver& receiver) {
        // The client gets the receiver's plain address, so the receiver has to outlive it. Tests
        // declare the receiver first, and it is then destroyed last.
        auto client = RoomHubClient::Connect(channel, &receiver, Options());
        EXPECT_TRUE(client);
        // ASSERT macros can only be used in functions returning void, so failure is passed on as
        // null and each caller asserts on the result.
        if (!client) return nullptr;
        auto call = client->Join(std::string(PlayerId), 0, std::string("1.0.0"), 999999, std::string("name"), std::string("0"),
                                 std::string("3_1"), std::string("English"), 0, 2, 0.0f);
        // Waits for completion only. A refused join completes as well, so this does not check that
        // the player got a seat.
        EXPECT_TRUE(PumpUntil([&] { return call->IsCompleted(); }));
        return client;
    }

    testserver::ApiServer api;
    std::unique_ptr<testserver::room::RoomService> rooms;
    std::shared_ptr<platform::GrpcChannel> channel;
};

}  // namespace

TEST_F(RoomHubTransportTest, JoinIsAnsweredWithTheSeatedMemberAndTheJoinBroadcastFollows) {
    RecordingReceiver receiver;
    auto client = RoomHubClient::Connect(channel, &receiver, Options());
    ASSERT_TRUE(client);
    auto call = client->Join(std::string(PlayerId), 0, std::string("1.0.0"), 999999, std::string("name"), std::string("0"),
                             std::string("3_1"), std::string("English"), 0, 2, 0.0f);
    // Waits for both together, so the test does not depend on whether the answer or the broadcast
    // is handled first.
    ASSERT_TRUE(PumpUntil([&] { return call->IsCompleted() && receiver.joins == 1; }));
    const RoomHubOutcome outcome = *call->Outcome();
    ASSERT_EQ(outcome.status, RoomHubOutcome::Status::Answered) << outcome.detail;
    const auto& member = std::get<ServiceDefinition::JoinResult>(*outcome.answer).RoomMember;
    EXPECT_FALSE(member.RoomId.value_or("").empty());
    EXPECT_EQ(member.Name.value_or(""), "name");
    EXPECT_EQ(client->WaitingCalls(), 0u);
}

TEST_F(RoomHubTransportTest, AnErrorAnswerFailsOnlyItsCall) {
    DeafHub hub;
    ASSERT_TRUE(hub.ConnectHub(channel, Options()));
    auto join = std::make_shared<RecordingCall>();
    hub.WriteCall(RoomHubClient::JoinMethodId, JoinArgument(), join);
    // No draining is needed here: the deaf hub counts answers without the dispatcher.
    ASSERT_TRUE(RunFramesUntil([] {}, [&] { return hub.answersSeen.load() == 1; }));
    // The service refuses a method it does not know with an error answer.
    auto unknown = std::make_shared<RecordingCall>();
    hub.WriteCall(123456, RoomHubClient::CheckConnectionArgument(std::string(PlayerId)), unknown);
    // The base ends a call on an error answer by itself, even for a hub whose OnResponseEvent
    // takes nothing.
    ASSERT_TRUE(RunFramesUntil([] {}, [&] { return unknown->Ended(); }));
    EXPECT_FALSE(unknown->cancelled);
    EXPECT_EQ(unknown->status, 3);  // invalid argument
    EXPECT_EQ(unknown->detail, "unknown method id");
    // The join's answer was not read: that call still waits.
    EXPECT_FALSE(join->Ended());
    EXPECT_EQ(hub.WaitingCalls(), 1u);
}

TEST_F(RoomHubTransportTest, AnAnswerNobodyReadsWaitsUntilTheStreamEnds) {
    DeafHub hub;
    ASSERT_TRUE(hub.ConnectHub(channel, Options()));
    std::atomic<bool> disconnected{false};
    hub.WhenDisconnected([&] { disconnected = true; });
    std::vector<std::shared_ptr<RecordingCall>> calls;
    calls.push_back(std::make_shared<RecordingCall>());
    hub.WriteCall(RoomHubClient::JoinMethodId, JoinArgument(), calls.back());
    ASSERT_TRUE(RunFramesUntil([] {}, [&] { return hub.answersSeen.load() == 1; }));
    for (int i = 0; i < 3; ++i) {
        calls.push_back(std::make_shared<RecordingCall>());
        hub.WriteCall(RoomHubClient::CheckAliveMethodId, RoomHubClient::CheckAliveArgument(std::string(PlayerId), 0), calls.back());
    }
    // One join and three check-alives make four answers seen, and as none was taken, four calls
    // still waiting.
    ASSERT_TRUE(RunFramesUntil([] {}, [&] { return hub.answersSeen.load() == 4; }));
    EXPECT_EQ(hub.WaitingCalls(), 4u);
    EXPECT_FALSE(disconnected.load());

    ASSERT_TRUE(rooms->DropStream(PlayerId));
    ASSERT_TRUE(RunFramesUntil([] {}, [&] { return disconnected.load(); }));
    // Checked without another wait: the calls must already be cancelled by the time the disconnect
    // handler runs.
    for (const auto& call : calls) {
        EXPECT_TRUE(call->Ended());
        EXPECT_TRUE(call->cancelled);
    }
    EXPECT_EQ(hub.WaitingCalls(), 0u);
    EXPECT_TRUE(hub.IsDisconnected());
    // A call on an ended hub is cancelled at once.
    auto late = std::make_shared<RecordingCall>();
    hub.WriteCall(RoomHubClient::CheckAliveMethodId, RoomHubClient::CheckAliveArgument(std::string(PlayerId), 0), late);
    // Read straight after the write, so the cancel has to happen inside WriteCall.
    EXPECT_TRUE(late->cancelled);
}

TEST_F(RoomHubTransportTest, AnAnswerNobodyReadsFailsAsDeadlineExceededAfterTheCallsDeadline) {
    DeafHub hub;
    ASSERT_TRUE(hub.ConnectHub(channel, Options(0.3)));
    auto join = std::make_shared<RecordingCall>();
    hub.WriteCall(RoomHubClient::JoinMethodId, JoinArgument(), join);
    // The service does answer the join, but the answer is not taken. The 0.3 second deadline
    // therefore runs until the call is settled, not until some answer arrives.
    ASSERT_TRUE(RunFramesUntil([] {}, [&] { return join->Ended(); }, 5.0));
    EXPECT_FALSE(join->cancelled);
    EXPECT_EQ(join->status, platform::HubClientBase::DeadlineExceededStatus);
    EXPECT_EQ(hub.WaitingCalls(), 0u);
    EXPECT_TRUE(log.ContainsError("deadline exceeded"));
    // A deadline ends its own call and leaves the stream open.
    EXPECT_FALSE(hub.IsDisconnected());
}

TEST_F(RoomHubTransportTest, GarbageIsLoggedAndTheNextFrameIsHandledWhileUnknownBroadcastsAreDropped) {
    RecordingReceiver receiver;
    auto client = JoinedClient(receiver);
    ASSERT_TRUE(client);
    ASSERT_TRUE(PumpUntil([&] { return receiver.joins == 1; }));

    auto frame = [](std::int32_t methodId) {
        const std::vector<std::uint8_t> nil{0xC0};
        const auto bytes = platform::HubMessageCodec::EncodeBroadcast(methodId, nil);
        return std::string(bytes.begin(), bytes.end());
    };
    ASSERT_TRUE(rooms->InjectFrame(PlayerId, std::string("\xC1\x93\x01", 3)));
    ASSERT_TRUE(rooms->InjectFrame(PlayerId, frame(424242)));
    // An OnAct whose payload is not an ActResponse: the client logs it and goes on.
    ASSERT_TRUE(rooms->InjectFrame(PlayerId, std::string("\x92\xCE\x34\x21\x60\xDC\xA3\x61\x62\x63", 10)));
    // Serves as the end mark. Frames on one stream are handled in order, so once this check-alive
    // is counted, the three frames before it have been dealt with and the counts below are final.
    ASSERT_TRUE(rooms->InjectFrame(PlayerId, frame(RoomHubClient::OnCheckAliveMethodId)));
    ASSERT_TRUE(PumpUntil([&] { return receiver.checkAlives == 1; }));
    EXPECT_TRUE(log.ContainsError("HubClientBase: a message of 3 bytes does not read"));
    EXPECT_TRUE(log.ContainsError("the broadcast OnAct does not read"));
    EXPECT_EQ(receiver.acts, 0);
    EXPECT_EQ(receiver.joins, 1);
    EXPECT_FALSE(client->IsDisconnected());

    // The stream still carries calls and answers.
    auto alive = client->CheckAlive(std::string(PlayerId), 0);
    ASSERT_TRUE(PumpUntil([&] { return alive->IsCompleted(); }));
    EXPECT_EQ(alive->Outcome()->status, RoomHubOutcome::Status::Answered);
}

TEST_F(RoomHubTransportTest, CallsFromTheMainThreadAndTheWorkerAreAllWrittenAndAnswered) {
    RecordingReceiver receiver;
    auto client = JoinedClient(receiver);
    ASSERT_TRUE(client);
    constexpr int PerThread = 40;
    std::atomic<int> answered{0};
    std::atomic<int> refused{0};
    // Each outcome adds to exactly one counter, so the wait below ends even if some calls are
    // refused, and the check after it shows how many were. The counters are atomic because the
    // callbacks come without a drain of the dispatcher.
    auto count = [&](const RoomHubOutcome& outcome) {
        if (outcome.status == RoomHubOutcome::Status::Answered && std::get<bool>(*outcome.answer))
            ++answered;
        else
            ++refused;
    };
    platform::WorkerTasks::Run([&] {
        for (int i = 0; i < PerThread; ++i) client->CheckAlive(std::string(PlayerId), 0, count);
    });
    for (int i = 0; i < PerThread; ++i) client->CheckAlive(std::string(PlayerId), 0, count);
    // 40 calls from each side give 80 outcomes.
    ASSERT_TRUE(RunFramesUntil([] {}, [&] { return answered + refused == 2 * PerThread; }));
    EXPECT_EQ(answered.load(), 2 * PerThread);
    EXPECT_EQ(client->WaitingCalls(), 0u);
}

TEST_F(RoomHubTransportTest, DisposeCancelsWaitingCallsAndEndsTheWaitForDisconnect) {
    RecordingReceiver receiver;
    auto client = RoomHubClient::Connect(channel, &receiver, Options());
    ASSERT_TRUE(client);
    auto ended = client->WaitForDisconnect();
    EXPECT_FALSE(ended->IsCompleted());
    auto disposed = client->DisposeAsync();
    EXPECT_TRUE(disposed->IsCompleted());
    // Dispose is complete on return, but the wait for disconnect may complete later, so this one
    // is pumped for.
    ASSERT_TRUE(PumpUntil([&] { return ended->IsCompleted(); }));
    auto after = client->Join(std::string(PlayerId), 0, std::string("1.0.0"), 999999, std::string("name"), std::string("0"),
                              std::string("3_1"), std::string("English"), 0, 2, 0.0f);
    // Read without waiting: a call on a disposed client is complete, as cancelled, when Join
    // returns.
    EXPECT_EQ(after->Outcome()->status, RoomHubOutcome::Status::Cancelled);
}

TEST_F(RoomHubTransportTest, TheCompanionWritesWithoutWaitingAndRefusesTheHubOperations) {
    RecordingReceiver receiver;
    auto client = JoinedClient(receiver);
    ASSERT_TRUE(client);
    // The factory was registered at load; a second registration does nothing.
    EXPECT_FALSE(RoomHubClient::Register());
    ServiceDefinition::IRoomHub* companion = client->FireAndForget();
    ASSERT_NE(companion, nullptr);
    // The companion has no companion of its own.
    EXPECT_EQ(companion->FireAndForget(), nullptr);
    auto alive = companion->CheckAlive(std::string(PlayerId), 0);
    ASSERT_TRUE(PumpUntil([&] { return alive->IsCompleted(); }));
    EXPECT_EQ(alive->Outcome()->status, RoomHubOutcome::Status::Answered);
    // The companion does not wait for the service's answer, so the value is a plain false. The
    // same call through the client itself gives true for a seated player.
    EXPECT_FALSE(std::get<bool>(*alive->Outcome()->answer));
    for (const auto& call : {companion->DisposeAsync(), companion->WaitForDisconnect()}) {
        ASSERT_TRUE(call->IsCompleted());
        EXPECT_EQ(call->Outcome()->status, RoomHubOutcome::Status::Failed);
        EXPECT_EQ(call->Outcome()->statusCode, platform::HubClientBase::UnimplementedStatus);
    }
    // The refused DisposeAsync must not have ended the stream that the companion shares with the
    // client.
    EXPECT_FALSE(client->IsDisconnected());
}

TEST_F(RoomHubTransportTest, AChannelWithNothingListeningFailsItsConnectAtTheDeadline) {
    // A port of the local service's that is closed again: nothing listens on it.
    const int port = rooms->Port();
    rooms->Stop();
    auto closed = platform::GrpcChannel::Create("127.0.0.1", port);
    // -1 means the callback has not run yet, 0 that the connect failed and 1 that it succeeded.
    std::atomic<int> result{-1};
    const auto start = std::chrono::steady_clock::now();
    closed->ConnectAsync(0.5, [&](bool connected, platform::GrpcChannelState) { result = connected ? 1 : 0; });
    ASSERT_TRUE(RunFramesUntil([] {}, [&] { return result.load() >= 0; }, 5.0));
    EXPECT_EQ(result.load(), 0);
    // The connect must keep trying up to its deadline and not give up at the first refusal. 450 of
    // the 500 milliseconds leaves some room for timer inaccuracy.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(450));
    closed->Shutdown();
    EXPECT_EQ(closed->State(), platform::GrpcChannelState::Shutdown);
}

TEST_F(RoomHubTransportTest, AReceiverMayLetGoOfTheHubFromInsideABroadcast) {
    RecordingReceiver receiver;
    auto client = JoinedClient(receiver);
    ASSERT_TRUE(client);
    // Drops the test's reference while the hub is still inside its call to the receiver, so the
    // hub must not depend on that reference once the receiver returns.
    receiver.onCheckAlive = [&] { client.reset(); };
    const std::vector<std::uint8_t> nil{0xC0};
    const auto frame = platform::HubMessageCodec::EncodeBroadcast(RoomHubClient::OnCheckAliveMethodId, nil);
    ASSERT_TRUE(rooms->InjectFrame(PlayerId, std::string(frame.begin(), frame.end())));
    ASSERT_TRUE(PumpUntil([&] { return receiver.checkAlives == 1; }));
    EXPECT_EQ(client, nullptr);
    // The service sees the stream end.
    ASSERT_TRUE(RunFramesUntil([] {}, [&] { return rooms->OpenRooms() == 0; }));
}

TEST_F(RoomHubTransportTest, AStreamTheServiceEndsWhileTheWorkerWritesRefusesEveryLaterWrite) {
    // Many rounds: the end comes with a write in flight or with none, and the worker's next
    // write must meet an ended hub either way, never a call gRPC has already let go of. The
    // worker writes as fast as the stream takes them, so that one starts right as the end lands.
    for (int round = 0; round < 24; ++round) {
        DeafHub hub;
        ASSERT_TRUE(hub.ConnectHub(channel, Options()));
        hub.WriteCall(RoomHubClient::JoinMethodId, JoinArgument(), std::make_shared<RecordingCall>());
        // The drop below names the player, whom the service knows from the join, so the join has
        // to be answered first.
        ASSERT_TRUE(RunFramesUntil([] {}, [&] { return hub.answersSeen.load() == 1; }));
        std::atomic<bool> stop{false};
        std::atomic<bool> workerDone{false};
        std::atomic<int> asked{0};
        std::atomic<int> settled{0};
        std::atomic<int> refusedAfterEnd{0};
        const RoomHubClient::Bytes alive = RoomHubClient::CheckAliveArgument(std::string(PlayerId), 0);
        platform::WorkerTasks::Run([&] {
            while (!stop.load()) {
                // Sampled before the write and captured by value. True means the write began on an
                // ended hub and must be refused, while a write that races with the end may go
                // either way and is not counted.
                const bool ended = hub.IsDisconnected();
                ++asked;
                hub.WriteCallWithoutAnswer(RoomHubClient::CheckAliveMethodId, alive, [&, ended](bool written) {
                    if (ended && !written) ++refusedAfterEnd;
                    // Counted last, so that once settled has caught up with asked, the refusals
                    // are all counted too.
                    ++settled;
                });
                std::this_thread::yield();
            }
            workerDone = true;
        });
        // Moves the drop between 1 and 5 milliseconds: round 0 waits 1, round 4 waits 5 and round
        // 5 waits 1 again.
        std::this_thread::sleep_for(std::chrono::milliseconds(1 + round % 5));
        // From here on EXPECT is used, not ASSERT, because an early return would destroy the hub
        // and the counters while the worker still uses them.
        EXPECT_TRUE(rooms->DropStream(PlayerId));
        EXPECT_TRUE(RunFramesUntil([] {}, [&] { return hub.IsDisconnected(); }));
        // The worker goes on writing for a while on the ended hub.
        const int askedAtEnd = asked.load();
        // More than 20 further writes means at least 21. The first may have sampled the hub just
        // before its end: with 100 asked here, write 101 may not count, but 102 to 121 are the 20
        // refusals expected below.
        EXPECT_TRUE(RunFramesUntil([] {}, [&] { return asked.load() > askedAtEnd + 20; }));
        stop = true;
        // The order matters: asked stops growing only when the worker is done, and only then can
        // settled be compared with it. The callbacks refer to this round's locals, so they must
        // all have run before the round ends.
        EXPECT_TRUE(RunFramesUntil([] {}, [&] { return workerDone.load(); }));
        EXPECT_TRUE(RunFramesUntil([] {}, [&] { return settled.load() == asked.load(); }));
        EXPECT_GE(refusedAfterEnd.load(), 20);
    }
}
