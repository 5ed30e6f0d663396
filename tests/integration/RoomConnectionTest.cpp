/*
 * Drives the client's Room and OnlineManager over loopback gRPC against an API server and a room
 * service running in the test process. The fixture starts both servers, points the app's URLs at
 * them and creates the manager and the room; a test then starts Room coroutines and runs frames
 * until a log line, a published event or a journal entry on the API server shows the outcome. A
 * raw hub client plays the opponent where a match is needed, and a scripted hub replaces the
 * participant's client where a chosen answer is needed. Much of the state is static
 * (OnlineManager, Room, SaveData, the log), so set-up comes before the room's first use and
 * tear-down order matters.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "LocalServicesUrl.h"
#include "ApiServer.h"
#include "RawHubClient.h"
#include "app/MainManager.h"
#include "data/Language.h"
#include "data/SaveData.h"
#include "online/OnlineManager.h"
#include "online/room/Room.h"
#include "online/room/RoomHubClient.h"
#include "platform/GameObject.h"
#include "platform/HttpClient.h"
#include "platform/HubMessageCodec.h"
#include "platform/MainThreadDispatcher.h"
#include "platform/Time.h"
#include "platform/WorkerTasks.h"
#include "room/RoomService.h"
#include "server/Url.h"
#include "server/User.h"
#include "support/HostTestFixture.h"
#include "support/RealTimeWait.h"

using ServiceDefinition::RoomHubAnswer;
using ServiceDefinition::RoomHubCall;

namespace {

// Both ids have to be registered through api.AddUser before they join. The player's id also names
// the stream in DropStream and InjectFrame.
constexpr const char* PlayerId = "gid-roomconn-0001";
constexpr const char* OpponentId = "gid-opponent-0002";

// A hub that answers every call at once with what the test set, for answers the local
// service never gives (an empty set-up while asking for one, a refused leave).
class ScriptedHub final : public ServiceDefinition::IRoomHub {
public:
    // An engaged optional around a null pointer: the call succeeds but carries an empty set-up.
    // Resetting the optional instead would make Ready fail with an error.
    std::optional<RoomHubAnswer> readyAnswer = RoomHubAnswer(std::shared_ptr<ServiceDefinition::KyokuInit>());
    std::optional<RoomHubAnswer> leaveAnswer = RoomHubAnswer(false);  // nullopt: an error answer
    // Counts DisposeAsync calls, so a test can tell that a leave closed the hub exactly once.
    int disposed = 0;
    int readyCalls = 0;

    Call Join(const Text&, std::int32_t, const Text&, std::int32_t, const Text&, const Text&, const Text&, const Text&,
              std::int32_t, std::int32_t, float, Completion completion) override {
        return Fail(std::move(completion));
    }
    Call Comeback(const Text&, std::int32_t, const Text&, Completion completion) override { return Fail(std::move(completion)); }
    Call Leave(const Text&, const Text&, std::int32_t, Completion completion) override {
        return leaveAnswer ? Answer(*leaveAnswer, std::move(completion)) : Fail(std::move(completion));
    }
    Call Ready(const Text&, const Text&, std::int32_t, bool, Completion completion) override {
        ++readyCalls;
        return readyAnswer ? Answer(*readyAnswer, std::move(completion)) : Fail(std::move(completion));
    }
    Call CheckAlive(const Text&, std::int32_t, Completion completion) override { return Answer(true, std::move(completion)); }
    Call Act(const Text&, const Text&, std::int32_t, const Text&, Completion completion) override {
        return Fail(std::move(completion));
    }
    Call CheckConnection(const Text&, Completion completion) override { return Fail(std::move(completion)); }
    // Returns null, so this hub suits just those paths that send nothing through the
    // fire-and-forget view.
    IRoomHub* FireAndForget() override { return nullptr; }
    Call DisposeAsync(Completion completion) override {
        ++disposed;
        return Answer(true, std::move(completion));
    }
    // The call is handed out unsettled and kept nowhere in this class, so the scripted hub itself
    // reports no disconnect.
    Call WaitForDisconnect(Completion completion) override { return std::make_shared<RoomHubCall>(std::move(completion)); }
    std::string ToString() const override { return "ScriptedHub"; }

private:
    // The result is set before the call is returned, so the caller receives an already settled
    // call and no thread or frame is needed in between.
    static Call Answer(RoomHubAnswer answer, Completion completion) {
        auto call = std::make_shared<RoomHubCall>(std::move(completion));
        call->TrySetResult(std::move(answer));
        return call;
    }
    static Call Fail(Completion completion) {
        auto call = std::make_shared<RoomHubCall>(std::move(completion));
        // 14 is gRPC's UNAVAILABLE status. The room logs such a failure as an RpcException, which
        // is what the leave test looks for.
        call->TrySetError(14, "unavailable", "scripted failure");
        return call;
    }
};

class RoomConnectionTest : public HostTestFixture {
protected:
    // Virtual so that a derived fixture can change the timing before SetUp builds the service. A
    // minute between the service's own check-alives keeps them out of tests that pump for a few
    // seconds, and the 20 s grace leaves a dropped player time to rejoin.
    virtual testserver::room::RoomServiceOptions Options() {
        testserver::room::RoomServiceOptions options;
        options.seed = 11;
        options.checkAlivePeriod = std::chrono::milliseconds(60000);
        options.comebackGrace = std::chrono::milliseconds(20000);
        return options;
    }

    void SetUp() override {
        HostTestFixture::SetUp();
        MainManager::Log.Clear();
        ASSERT_TRUE(api.Start());
        // The service works on the API server's own player table, so a user added to the API
        // server is known here without a second registration.
        rooms = std::make_unique<testserver::room::RoomService>(api.Players(), Options());
        // Port 0 lets the system pick a free port; the real number is read back through Port(),
        // which is why the URLs can be set only after this start.
        ASSERT_TRUE(rooms->Start(0));
        UseRoomPort(rooms->Port(), api.Port());
        auto info = std::make_shared<Redezoriv::OnlineInfoJson>();
        info->mst_server_no = 1;
        info->friend_server_no = 2;
        OnlineManager::OnlineInfoJson = info;
        OnlineManager::Rule = "3_1";
        api.AddUser(PlayerId);
        MainManager::User().SetGenerateId(PlayerId);
        SaveData::SetUserNameSub("player");
        // Set before the room exists, as this is the starting value that the reachability test
        // expects in its change pair and that the join hands to the opponent.
        platform::HttpClient::SetReachability(platform::NetworkReachability::ReachableViaLocalAreaNetwork);
        manager = platform::GameObject::Create("OnlineManager")->AddComponent<OnlineManager>();
        room = Room::Instance();
        ASSERT_NE(room, nullptr);
        ASSERT_TRUE(room->SetIsFriend(false));
    }

    void TearDown() override {
        // The host goes down first and the worker tasks after it, so that the app has stopped
        // using its channels when the servers stop. The opponent is released before the service it
        // is connected to. The URL instance and the log outlive a test and would otherwise leak
        // into the next one.
        HostTestFixture::TearDown();
        platform::WorkerTasks::Shutdown();
        opponent.reset();
        rooms->Stop();
        api.Stop();
        QM::Url::SetInstance(std::nullopt);
        MainManager::Log.Clear();
    }

    static void UseRoomPort(int port, int apiPort) {
        UseLocalServices(apiPort, port);
    }

    // Frames with the application root's share: the queued room log lines are printed.
    bool Pump(const std::function<bool()>& done, double seconds = 10.0) {
        return RunFramesUntil(
            [this] {
                Step();
                MainManager::Log.Drain();
            },
            done, seconds);
    }
    void PumpFor(double seconds) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        // The time limit lies one second past the condition, so the wait ends by the condition:
        // PumpFor(0.3) stops after 0.3 s with a limit of 1.3 s. Tests use it to give an unwanted
        // event the chance to appear.
        Pump([until] { return std::chrono::steady_clock::now() >= until; }, seconds + 1.0);
    }
    bool Logged(const std::string& line, double seconds = 10.0) {
        // Searches the whole log since the start of the test, so a line that was printed earlier
        // passes at once. Where a line is expected again, compare Count instead.
        return Pump([&] { return log.Contains(line); }, seconds);
    }

    // Set up and join a random room alone; the room id is kept in memory as the manager does.
    void SetUpAndJoin() {
        room->StartCoroutine(room->SetUp());
        // RunJoin needs a ready channel, so the set-up coroutine is waited for before the join
        // starts.
        ASSERT_TRUE(Pump([&] { return room->channel && Room::ChannelState == platform::GrpcChannelState::Ready; }));
        room->StartCoroutine(room->RunJoin(false, 0));
        ASSERT_TRUE(Logged("user.roomMember.RoomId = "));
        SaveData::SetRoomIdSave(room->user()->roomMember.RoomId);
    }

    // A raw opponent joins the room and both ask for the set-up: the match runs.
    void PairAndStart() {
        // Needs SetUpAndJoin first, because the opponent is expected to land in the room where the
        // player already waits.
        api.AddUser(OpponentId);
        opponent = std::make_unique<rawhub::Client>(rooms->Port());
        // Carries the same rule string as OnlineManager::Rule in SetUp; the room id comparison
        // below confirms that the two were paired.
        auto joined = opponent->Answer(opponent->JoinCall(OpponentId, "rival", "0", "3_1"));
        ASSERT_TRUE(joined);
        ASSERT_EQ(joined->kind, rawhub::Message::Kind::Answer) << joined->detail;
        opponentRoom = rawhub::MemberRoomId(rawhub::ResultMember(*joined));
        ASSERT_EQ(opponentRoom, room->user()->roomMember.RoomId.value_or(""));
        room->StartCoroutine(room->Ready(true, 7));
        auto ready = opponent->Answer(opponent->ReadyCall(opponentRoom, OpponentId, true));
        ASSERT_TRUE(ready);
        // Takes the opening act off the opponent's queue, so the next Broadcast(OnAct) in a test
        // yields the act that the test itself caused.
        ASSERT_TRUE(opponent->Broadcast(rawhub::OnAct));
    }

    int Count(const std::string& fragment) const { return log.Count(fragment); }

    // The error-code posts that reached the API server, as (code, int1, string1).
    std::vector<std::vector<std::string>> ErrorPosts() const {
        std::vector<std::vector<std::string>> out;
        for (const auto& post : api.Journal("ErrorCode/InsertErrorCode")) {
            // Starts with three empty strings, so a field that the post leaves out reads as "" in
            // its fixed place, as with {"11", "", roomId}.
            std::vector<std::string> row(3);
            for (const auto& [name, value] : post.fields) {
                if (name == "code") row[0] = value;
                if (name == "int1") row[1] = value;
                if (name == "string1") row[2] = value;
            }
            out.push_back(row);
        }
        return out;
    }

    // Declared before the room service, which was built on this server's player table: members are
    // destroyed in reverse order, so the table outlives its user.
    testserver::ApiServer api;
    std::unique_ptr<testserver::room::RoomService> rooms;
    std::unique_ptr<rawhub::Client> opponent;
    std::string opponentRoom;
    // Neither pointer is owned here. Both refer to components on the host's game objects and must
    // not be used once HostTestFixture::TearDown has run.
    OnlineManager* manager = nullptr;
    Room* room = nullptr;
};

}  // namespace

TEST_F(RoomConnectionTest, JoinsReadiesActsAndLeavesAgainstARawOpponent) {
    std::vector<std::shared_ptr<ServiceDefinition::KyokuInit>> setUps;
    std::vector<std::shared_ptr<ServiceDefinition::JoinResponse>> joins;
    std::vector<std::shared_ptr<ServiceDefinition::ActResponse>> acts;
    int joined = 0;
    // The listeners are attached before the join, since the service broadcasts a join to the
    // joining device as well and the counts below include that first one.
    room->readySubject.AddListener([&](auto init) { setUps.push_back(init); });
    room->onJoinSubject.AddListener([&](auto jr) { joins.push_back(jr); });
    room->onActSubject.AddListener([&](auto ar) { acts.push_back(ar); });
    room->joinSubject.AddListener([&](auto) { ++joined; });

    SetUpAndJoin();
    EXPECT_EQ(joined, 1);
    EXPECT_TRUE(log.Contains("127.0.0.1:" + std::to_string(rooms->Port())));
    EXPECT_TRUE(log.Contains("JoinSuccess\nRoomMember(RoomId=" + room->user()->roomMember.RoomId.value_or("")));
    EXPECT_FALSE(log.Contains(PlayerId));  // the generated id stays out of the log
    EXPECT_EQ(room->user()->connectionId.size(), 36u);
    EXPECT_EQ(room->user()->userName, "player");
    ASSERT_TRUE(Pump([&] { return joins.size() == 1; }));

    PairAndStart();
    // One set-up answers this device's Ready, the second join broadcast announces the opponent,
    // and the single act is the opening one sent when both sides are ready.
    ASSERT_TRUE(Pump([&] { return setUps.size() == 1 && joins.size() == 2 && acts.size() == 1; }));
    ASSERT_TRUE(joins.back()->Members());
    EXPECT_EQ(joins.back()->Members()->size(), 2u);
    // What this device's Join carried, as the room service hands it to the opponent.
    auto seen = opponent->Broadcast(rawhub::OnJoin);
    ASSERT_TRUE(seen);
    const msgpack::object& members = rawhub::Members(*seen);
    bool found = false;
    for (std::uint32_t i = 0; i < members.via.array.size; ++i) {
        const msgpack::object& m = members.via.array.ptr[i];
        // Members arrive as positional arrays with the user name at index 4. Picking the row by
        // name keeps the check independent of the seat that the service gave this device.
        if (rawhub::At(m, 4).as<std::string>() != "player") continue;
        found = true;
        EXPECT_EQ(rawhub::At(m, 13).as<std::string>(), Language::SystemLanguageString);
        EXPECT_EQ(rawhub::At(m, 14).as<int>(), 0);   // debug
        EXPECT_EQ(rawhub::At(m, 15).as<int>(), 2);   // the reachability: local network
        EXPECT_EQ(rawhub::At(m, 16).as<float>(), 0.0f);  // no lag probe
    }
    EXPECT_TRUE(found);
    EXPECT_TRUE(log.Contains("Ready: Start 7, True"));
    EXPECT_TRUE(log.Contains("Ready: End 7, True"));

    // The opponent's side sees what this device acts; the service relays it to both.
    const int seat = room->user()->roomMember.GetPlayerIndex();
    const std::string hit = std::to_string(seat) + "~0~100_1:2:0,1,-3:0,0,4_1.2_50#1#0#0#0.12";
    room->StartCoroutine(room->Act(hit));
    auto relayed = opponent->Broadcast(rawhub::OnAct);
    ASSERT_TRUE(relayed);
    const auto commands = rawhub::Commands(*relayed);
    ASSERT_EQ(commands.size(), 1u);
    // Four characters cover the first two fields with their separators, for example "0~0~" for
    // seat 0. The rest of the command is left uncompared.
    EXPECT_EQ(commands[0].substr(0, 4), hit.substr(0, 4));
    ASSERT_TRUE(Pump([&] { return acts.size() == 2; }));

    bool finished = false;
    // An accepted leave clears the room id in the participant and in the save data and unseats the
    // member; a refused or failed one must leave the ids alone, as a later test checks.
    room->StartCoroutine(room->RunLeave([&] { finished = true; }));
    ASSERT_TRUE(Pump([&] { return finished; }));
    EXPECT_TRUE(room->user()->roomMember.RoomId.value_or("").empty());
    EXPECT_EQ(room->user()->roomMember.GetPlayerIndex(), -1);
    EXPECT_EQ(SaveData::RoomIdSave(), "");
    EXPECT_FALSE(log.ContainsError("Error"));
}

TEST_F(RoomConnectionTest, ThreeFailedJoinsLogEachTryOnAFreshChannelAndGoToTheTitleOnce) {
    // The service refuses players it does not know.
    MainManager::User().SetGenerateId("gid-unknown-9999");
    room->StartCoroutine(room->SetUp());
    ASSERT_TRUE(Pump([&] { return Room::ChannelState == platform::GrpcChannelState::Ready; }));
    // Starts as true, so that finding false at the end proves that RunJoin wrote its outcome
    // through the pointer.
    auto done = std::make_shared<bool>(true);
    room->StartCoroutine(room->RunJoin(false, 0, done));
    ASSERT_TRUE(Logged("強制タイトル"));
    // Extra frames after the title line, so that a fourth try or a second jump to the title would
    // show up in the counts below.
    PumpFor(0.3);
    // The first try is numbered 0 and RunJoinRetryMax allows two more, which makes three tries and
    // two channel changes.
    for (int tryCount : {0, 1, 2}) EXPECT_TRUE(log.ContainsError("RunJoin tryCount = " + std::to_string(tryCount)));
    EXPECT_FALSE(log.Contains("RunJoin tryCount = 3"));
    EXPECT_EQ(Count("RunJoin Error: RpcException"), 3);
    EXPECT_EQ(Count("強制タイトル"), 1);
    EXPECT_EQ(Count("Shutdown 3"), 2);  // each retry on a fresh channel
    EXPECT_FALSE(*done);
}

TEST_F(RoomConnectionTest, AnEmptySetUpWithoutRequestOnlyLogsAndTheFifthAskedForQueuesE11) {
    SetUpAndJoin();
    // The real service answers a lone waiter with an empty set-up. As the call did not ask for
    // one, the room logs the line and raises no error.
    room->StartCoroutine(room->Ready(false, 1));
    ASSERT_TRUE(Logged("Ready: re == null 1, False"));
    EXPECT_FALSE(log.ContainsError("requestInit"));

    auto hub = std::make_shared<ScriptedHub>();
    room->user()->client = hub;
    // Static and therefore possibly left over from elsewhere; the count of five has to start from
    // zero.
    OnlineManager::BugReceiveRoomIdResetCount = 0;
    for (int i = 1; i <= 4; ++i) {
        room->StartCoroutine(room->Ready(true, 7));
        // Waits for a rising count rather than for the line itself, because the line from the
        // previous pass is still in the log.
        ASSERT_TRUE(Pump([&] { return Count("強制タイトル") == i; }));
        EXPECT_EQ(OnlineManager::BugReceiveRoomIdResetCount, i);
    }
    EXPECT_FALSE(OnlineManager::ErrorCodeSendAction);
    // The room marked ended: only the log line.
    manager->IsRoomEnd = true;
    room->StartCoroutine(room->Ready(true, 5));
    ASSERT_TRUE(Logged("Ready: re == null 5, True"));
    EXPECT_EQ(OnlineManager::BugReceiveRoomIdResetCount, 4);
    manager->IsRoomEnd = false;

    // Read before the fifth request, which empties the saved id; the error post is later compared
    // with this copy.
    const std::string roomId = SaveData::RoomIdSave();
    ASSERT_FALSE(roomId.empty());
    // The counter stands at 4, so this empty answer is the fifth: it resets the counter to 0,
    // queues the error code and drops the room id and the channel.
    room->StartCoroutine(room->Ready(true, 7));
    ASSERT_TRUE(Logged("何度やっても部屋に入れない場合はRoomIdをリセット"));
    EXPECT_EQ(OnlineManager::BugReceiveRoomIdResetCount, 0);
    // Checked before any further frame runs, since the manager's next frame takes the request and
    // posts it.
    EXPECT_TRUE(OnlineManager::ErrorCodeSendAction);
    ASSERT_TRUE(Logged("切断: 部屋番号削除"));
    ASSERT_TRUE(Logged("ResetConnection"));
    EXPECT_EQ(SaveData::RoomIdSave(), "");
    EXPECT_EQ(room->channel, nullptr);
    // One title line for each of the five requested set-ups; the request made while the room was
    // marked ended added none.
    EXPECT_EQ(Count("強制タイトル"), 5);
    // The manager's next frame posts it with the room id kept from before the reset.
    ASSERT_TRUE(Pump([&] { return ErrorPosts().size() == 1; }));
    EXPECT_EQ(ErrorPosts()[0], (std::vector<std::string>{"11", "", roomId}));
    // The cover is not left asked open (the manager's next frame takes the request).
    EXPECT_FALSE(manager->PendingLoading().value_or(false));
}

TEST_F(RoomConnectionTest, ALeaveAnsweredFalseOrFailedKeepsTheRoomButClosesAndFinishes) {
    SetUpAndJoin();
    const std::string roomId = SaveData::RoomIdSave();
    // The refused leave has to come before the failing one: the log keeps its lines, so an
    // RpcException from the first pass would still be found in the second.
    for (const bool fails : {false, true}) {
        // A new hub in each pass, so that a disposed count of 1 belongs to this leave alone.
        auto hub = std::make_shared<ScriptedHub>();
        if (fails) hub->leaveAnswer.reset();
        room->user()->client = hub;
        bool finished = false;
        room->StartCoroutine(room->RunLeave([&] { finished = true; }));
        ASSERT_TRUE(Pump([&] { return finished; })) << fails;
        EXPECT_EQ(hub->disposed, 1);
        EXPECT_EQ(SaveData::RoomIdSave(), roomId);
        EXPECT_EQ(room->user()->roomMember.RoomId.value_or(""), roomId);
        EXPECT_EQ(log.ContainsError("RunLeave Error: RpcException"), fails);
    }
}

TEST_F(RoomConnectionTest, ADroppedStreamIsRejoinedOnAFreshChannelWhenReconnectingAutomatically) {
    SetUpAndJoin();
    PairAndStart();
    int comebacks = 0;
    std::vector<int> reconnected;
    std::vector<Room::DisconnectType> disconnected;
    room->comebackSubject.AddListener([&](auto) { ++comebacks; });
    room->reconnectedSubject.AddListener([&](int n) { reconnected.push_back(n); });
    room->disconnectedSubject.AddListener([&](Room::DisconnectType t) { disconnected.push_back(t); });
    room->autoReconnecting = true;
    const auto firstChannel = room->channel;

    ASSERT_TRUE(rooms->DropStream(PlayerId));
    // Reconnect3 closes the sequence, so once it is printed the earlier stage lines and the
    // published events can be checked without further waiting.
    ASSERT_TRUE(Logged("Reconnect3"));
    EXPECT_TRUE(log.Contains("ConnectAction: 切断したのでRecconectへ"));
    for (const char* line : {"Reconnect1", "Reconnect2", "ComebackSuccess"}) EXPECT_TRUE(log.Contains(line)) << line;
    EXPECT_EQ(comebacks, 1);
    EXPECT_EQ(reconnected, std::vector<int>{0});
    EXPECT_EQ(disconnected, std::vector<Room::DisconnectType>{Room::DisconnectType::Reconnect});
    EXPECT_NE(room->channel, firstChannel);
    EXPECT_FALSE(room->Reconnecting());
    // The manager's check-alive time-out counts afresh from the end of the reconnection.
    EXPECT_NEAR(static_cast<double>(Room::NowTicks() - room->lastCheckAliveDate()) / 1e9, 0.0, 1.0);
    EXPECT_EQ(room->user()->roomMember.RoomId.value_or(""), opponentRoom);
    // The old participant's stream ending while the rejoin ran only logged.
    EXPECT_EQ(Count("強制タイトル"), 0);
    // The reachability watch is off after a reconnect until the next set-up.
    EXPECT_FALSE(room->disposer_ObserveEvery);
}

TEST_F(RoomConnectionTest, ADroppedStreamWhileWaitingWithoutReconnectionGoesToTheTitleAfterThreeSeconds) {
    SetUpAndJoin();
    room->autoReconnecting = false;
    OnlineManager::OnlineFlg = true;
    // Together with OnlineFlg this makes the manager count as waiting for an opponent, the state
    // in which a lost stream leads to the title instead of just a log line.
    manager->connectType = OnlineManager::ConnectType::WaitMatching;
    ASSERT_TRUE(rooms->DropStream(PlayerId));
    ASSERT_TRUE(Logged("Reconnect: 待機中に切断した"));
    // Taken in the frame where the line appeared, on the app's own clock. The title line must
    // follow between 2.9 and 3.1 s later.
    const double at = platform::Time::RealtimeSinceStartup();
    ASSERT_TRUE(Logged("強制タイトル"));
    EXPECT_NEAR(platform::Time::RealtimeSinceStartup() - at, 3.0, 0.1);
    EXPECT_FALSE(log.Contains("Reconnect1"));
    // The ended hub connection recorded the reachability (NotReachable until then) through the
    // main-thread actions.
    ASSERT_TRUE(Pump([&] { return room->network == platform::NetworkReachability::ReachableViaLocalAreaNetwork; }));

    // Outside waiting, a lost stream only logs. (Joining alone makes the manager wait again,
    // so online play is left once the join is through.)
    room->StartCoroutine(room->RunJoin(false, 0));
    // The first join already logged this text, so a second occurrence is what proves the new join;
    // Logged would return at once.
    ASSERT_TRUE(Pump([&] { return Count("user.roomMember.RoomId = ") == 2; }));
    Step(2);
    OnlineManager::OnlineFlg = false;
    manager->connectType = OnlineManager::ConnectType::None;
    ASSERT_TRUE(rooms->DropStream(PlayerId));
    ASSERT_TRUE(Logged("Reconnect: 正常終了"));
}

TEST_F(RoomConnectionTest, ForcedReconnectsKeepTheirIntervalAndQueueE13OnlyForTaggedSpots) {
    SetUpAndJoin();
    PairAndStart();
    room->autoReconnecting = true;
    // The interval counts from -1 s of real time since start, so the app runs 20 s first.
    StepSeconds(20.0);
    // The last forced reconnect starts out at -1 s, so a 20 s interval is over at 19 s and the 20
    // s already run are enough. The tag is logged, and the spot number 1 becomes int1 of the error
    // post.
    room->StartCoroutine(room->ForceReconnect(1, 20.0f, "ca:10.50"));
    ASSERT_TRUE(Logged("ForceReconnect info ca:10.50"));
    ASSERT_TRUE(Pump([&] { return !room->Reconnecting() && ErrorPosts().size() == 1; }));
    EXPECT_TRUE(log.Contains("ComebackSuccess"));
    EXPECT_EQ(ErrorPosts()[0], (std::vector<std::string>{"13", "1", opponentRoom}));

    // Too soon: the state line, with the seconds since the last forced one.
    StepSeconds(1.0);
    // About a second after the last forced reconnect is well inside the 20 s interval, so the
    // request is turned down and the connection state is logged instead of the tag.
    room->StartCoroutine(room->ForceReconnect(1, 20.0f, "ca:11.00"));
    ASSERT_TRUE(Pump([&] { return log.ContainsError("autoReconnecting=True,forceReconnectInterval="); }));
    EXPECT_FALSE(log.Contains("ForceReconnect info ca:11.00"));
    EXPECT_TRUE(log.ContainsError("internetReachability=ReachableViaLocalAreaNetwork,internetReachability="));
    EXPECT_TRUE(log.ContainsError("reconnecting=False,client=ServiceDefinition.RoomHubClient,"));

    // An interval of -1 always passes; spot 0 queues no error code.
    const int comebacks = Count("ComebackSuccess");
    room->StartCoroutine(room->ForceReconnect(0, -1.0f, "enemy:shot"));
    ASSERT_TRUE(Logged("ForceReconnect info enemy:shot"));
    ASSERT_TRUE(Pump([&] { return !room->Reconnecting() && Count("ComebackSuccess") == comebacks + 1; }));
    // Leaves time for an unwanted error post to reach the server before the total is compared with
    // the single earlier one.
    PumpFor(0.3);
    EXPECT_FALSE(OnlineManager::ErrorCodeSendAction);
    EXPECT_EQ(ErrorPosts().size(), 1u);
}

TEST_F(RoomConnectionTest, TheReachabilityWatchReportsAChangeToNoneAndThenGoesDeaf) {
    SetUpAndJoin();
    std::vector<std::pair<Room::Reachability, Room::Reachability>> changes;
    // The pair holds the previous reachability first and the new one second.
    room->networkChengeSubject.AddListener([&](auto change) { changes.push_back(change); });
    platform::HttpClient::SetReachability(platform::NetworkReachability::NotReachable);
    ASSERT_TRUE(Pump([&] { return changes.size() == 1; }));
    EXPECT_EQ(changes[0].first, platform::NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_EQ(changes[0].second, platform::NetworkReachability::NotReachable);
    ASSERT_TRUE(Logged("Reconnect: 正常終了"));
    platform::HttpClient::SetReachability(platform::NetworkReachability::ReachableViaLocalAreaNetwork);
    // The watch ended with the first change, so coming back online publishes nothing more; ten
    // frames give it the chance to.
    Step(10);
    EXPECT_EQ(changes.size(), 1u);
}

TEST_F(RoomConnectionTest, ShutdownWithoutAChannelClosesNothingAndADetachedChannelIsRetired) {
    Room::Log("before");
    room->StartCoroutine(Room::Shutdown(0));
    Step();
    // Step alone does not print the queued room lines; Pump drains them, so a test that steps by
    // hand has to do it too.
    MainManager::Log.Drain();
    EXPECT_TRUE(log.Contains("Shutdown 0"));
    EXPECT_FALSE(log.Contains("Dispose Context"));
    // Without a channel there is nothing to close, so no worker task may be left running.
    EXPECT_TRUE(platform::WorkerTasks::WaitIdle(0.5));

    SetUpAndJoin();
    room->StartCoroutine(Room::Shutdown(1));
    Step();
    MainManager::Log.Drain();
    EXPECT_TRUE(log.Contains("Dispose Context"));
    // The room lets go of its channel at once, while the closing itself goes on in the background
    // until ShutdownEnd.
    EXPECT_EQ(room->channel, nullptr);
    // Five Ready polls a second apart, then the channel is shut.
    ASSERT_TRUE(Logged("ShutdownEnd", 10.0));
}

TEST_F(RoomConnectionTest, ACheckAliveAnsweredTrueRecordsTheSecondsSinceTheLastGoodOne) {
    SetUpAndJoin();
    // Ticks are nanoseconds: 7,500,000,000 of them put the last good check-alive 7.5 s into the
    // past, which is the figure expected in the log and in UpdateRestTime.
    room->SetLastCheckAliveDate(Room::NowTicks() - 7'500'000'000LL);
    // 0xC0 is MessagePack's nil, the body of a broadcast without arguments.
    const std::vector<std::uint8_t> nil{0xC0};
    const auto frame = platform::HubMessageCodec::EncodeBroadcast(ServiceDefinition::RoomHubClient::OnCheckAliveMethodId, nil);
    // Sends the check-alive down the player's stream by hand, as the service's own period in this
    // fixture is a minute.
    ASSERT_TRUE(rooms->InjectFrame(PlayerId, std::string(frame.begin(), frame.end())));
    ASSERT_TRUE(Logged("CheckAlive = true: 7.5"));
    EXPECT_NEAR(manager->UpdateRestTime(), 7.5, 0.2);
    // A good answer moves the date up to now, so the next measurement does not include the 7.5 s
    // again.
    EXPECT_NEAR(static_cast<double>(Room::NowTicks() - room->lastCheckAliveDate()) / 1e9, 0.0, 0.5);
}

TEST_F(RoomConnectionTest, AHostWithNothingListeningSendsThePlayerToTheTitleWithinTheDeadline) {
    // Read while the service still runs. Once it stops, nothing listens on this port and the
    // connection attempt cannot succeed.
    const int port = rooms->Port();
    rooms->Stop();
    UseRoomPort(port, api.Port());
    const auto start = std::chrono::steady_clock::now();
    room->StartCoroutine(room->SetUp());
    // Waits three seconds longer than the room's own deadline, so that a late title jump is caught
    // by the time check below and not by this wait running out.
    ASSERT_TRUE(Logged("強制タイトル", Room::ConnectDeadlineSeconds + 3.0));
    EXPECT_LE(std::chrono::steady_clock::now() - start, std::chrono::seconds(12));
    EXPECT_NE(Room::ChannelState, platform::GrpcChannelState::Ready);
}

TEST_F(RoomConnectionTest, TheLagProbeLeavesOutItsFirstTimingAndJoinsWithTheAverage) {
    OnlineManager::IsCheckBeforeMatchingLag = true;
    room->StartCoroutine(room->SetUp());
    ASSERT_TRUE(Pump([&] { return Room::ChannelState == platform::GrpcChannelState::Ready; }));
    room->StartCoroutine(room->RunJoin(false, 0));
    ASSERT_TRUE(Logged("user.roomMember.RoomId = "));
    // One result line per timing, including the one marked as left out; with a count of n the
    // average is taken over n - 1 timings.
    EXPECT_EQ(Count("connectionResult: ConnectionResult, "), OnlineManager::CheckBeforeMatchingCount);
    EXPECT_EQ(Count(", 除外"), 1);
    EXPECT_TRUE(log.Contains("平均ラグ: "));
    // The service keeps what the join carried; on loopback the average rounds to a few ms.
    EXPECT_GE(room->user()->roomMember.LagSec, 0.0f);
    EXPECT_LT(room->user()->roomMember.LagSec, 0.5f);
}

TEST_F(RoomConnectionTest, ADetachedChannelThatNeverGetsReadyIsDroppedAfterTenPolls) {
    const int port = rooms->Port();
    rooms->Stop();
    auto detached = platform::GrpcChannel::Create("127.0.0.1", port);
    Room::ShutdownRequest(detached);
    // With nothing listening the channel does not become ready, so it is dropped when the polls
    // are used up; the 15 s limit leaves room for ten of them.
    ASSERT_TRUE(Pump([&] { return detached->State() == platform::GrpcChannelState::Shutdown; }, 15.0));
    // The state may change after a frame's drain, so the queue is printed once more before the log
    // is read.
    MainManager::Log.Drain();
    EXPECT_TRUE(log.ContainsError("ShutdownRequest: no Ready after 10 polls"));
    EXPECT_FALSE(log.Contains("ShutdownEnd"));
}

TEST_F(RoomConnectionTest, QuittingTheAppShutsTheConnectionAndStopsReconnection) {
    SetUpAndJoin();
    room->autoReconnecting = true;
    host->Shutdown();
    // No frame follows the shutdown, so the lines queued while quitting are printed by hand.
    MainManager::Log.Drain();
    EXPECT_TRUE(log.Contains("Room: disposed at quit"));
    EXPECT_TRUE(log.Contains("Shutdown 5"));
    EXPECT_TRUE(log.Contains("Dispose Context"));
}

TEST_F(RoomConnectionTest, TheRoomIsOnePersistentObjectMadeOnFirstUse) {
    EXPECT_EQ(Room::Instance(), room);
    EXPECT_EQ(Room::Existing(), room);
    EXPECT_EQ(room->GetGameObject().Name(), Room::ObjectName);
    EXPECT_TRUE(room->GetGameObject().KeptAcrossLoads());
    EXPECT_EQ(room->lastForceReconnectTime, -1.0f);
    // There is no participant until SetUp runs, so code that uses user() has to come after it.
    EXPECT_EQ(room->user(), nullptr);
    EXPECT_EQ(Room::UpdateRestTime(), 5.0);
    EXPECT_EQ(Room::RunJoinRetryMax(), 2);
    EXPECT_EQ(Room::Port, 50051);
    // A participant is made with the cached id, the platform number, a fresh connection id
    // and the name held in memory; its member is the unseated default.
    auto first = room->Create();
    auto second = room->Create();
    EXPECT_EQ(first->generateId, PlayerId);
    EXPECT_EQ(first->platform, 0);
    EXPECT_EQ(first->userName, "player");
    EXPECT_NE(first->connectionId, second->connectionId);
    EXPECT_EQ(first->roomMember.GetPlayerIndex(), -1);
    // No channel yet: the hub connection fails and the participant keeps no client.
    EXPECT_EQ(first->client, nullptr);
}

TEST_F(RoomConnectionTest, BroadcastsWithoutMembersAreDroppedAndEveryResultIsPublished) {
    int joins = 0, acts = 0;
    std::vector<std::string> results;
    room->onJoinSubject.AddListener([&](auto) { ++joins; });
    room->onActSubject.AddListener([&](auto) { ++acts; });
    room->onResultSubject.AddListener([&](ServiceDefinition::ResultResponse rr) { results.push_back(rr.Result.value_or("")); });
    // A default response has no member list at all and is dropped before the subjects are reached.
    room->OnJoin(std::make_shared<ServiceDefinition::JoinResponse>());
    room->OnAct(std::make_shared<ServiceDefinition::ActResponse>());
    EXPECT_EQ(joins + acts, 0);
    auto jr = std::make_shared<ServiceDefinition::JoinResponse>();
    jr->SetMembers(std::vector<ServiceDefinition::RoomMember>{ServiceDefinition::RoomMember::Create()});
    auto ar = std::make_shared<ServiceDefinition::ActResponse>();
    // An empty list still counts as a list: this act is published, unlike the one above without
    // any.
    ar->SetMembers(std::vector<ServiceDefinition::RoomMember>{});
    room->OnJoin(jr);
    room->OnAct(ar);
    EXPECT_EQ(joins, 1);
    EXPECT_EQ(acts, 1);
    // Results have no such filter: even one without text reaches the listener, which records it as
    // an empty string.
    room->OnResult(ServiceDefinition::ResultResponse(std::nullopt, 0.0f, true));
    room->OnResult(ServiceDefinition::ResultResponse(std::string("0~2~result"), 2.0f, false));
    EXPECT_EQ(results, (std::vector<std::string>{"", "0~2~result"}));
    MainManager::Log.Drain();
    EXPECT_TRUE(log.Contains("0~2~result"));
}
