// One device in this process plays an online match against the local room service, with a raw
// hub client in the other seat serving recorded shots that land in on this device's half; the
// player on side 1 never touches the screen.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>

#include "LocalServicesUrl.h"
#include "ApiServer.h"
#include "RawHubClient.h"
#include "app/MainManager.h"
#include "app/MainScene.h"
#include "data/SaveData.h"
#include "match/controller/GameController.h"
#include "match/controller/GameScene.h"
#include "match/shuttle/ShuttleTrajectoryPrediction.h"
#include "online/OnlineGameController.h"
#include "online/OnlineManager.h"
#include "online/match/OnlineRallyText.h"
#include "online/room/Room.h"
#include "platform/GameObject.h"
#include "platform/HttpClient.h"
#include "platform/Object.h"
#include "platform/SceneManager.h"
#include "platform/WorkerTasks.h"
#include "room/RoomService.h"
#include "server/Url.h"
#include "server/User.h"
#include "support/HostTestFixture.h"
#include "support/RealTimeWait.h"

namespace {

constexpr const char* PlayerId = "gid-rally-device-0001";
constexpr const char* RawId = "gid-rally-raw-0002";

// The manager loads its scenes at once: the test has no fading cover.
class SceneLoadingManager : public OnlineManager {
public:
    std::vector<std::string> scenes;

protected:
    void ChangeScene(std::string_view sceneName, bool fade) override {
        (void)fade;
        scenes.emplace_back(sceneName);
        platform::SceneManager::LoadScene(sceneName);
    }
};

class OnlineRallyTest : public HostTestFixture {
protected:
    testserver::room::RoomServiceOptions Options() {
        testserver::room::RoomServiceOptions options;
        // This seed seats the first joiner (this device) second, so the raw client serves.
        options.seed = 7;
        options.checkAlivePeriod = std::chrono::milliseconds(60000);
        options.comebackGrace = std::chrono::milliseconds(20000);
        return options;
    }

    void SetUp() override {
        HostTestFixture::SetUp();
        if (std::getenv("ONLINE_RALLY_ECHO")) log.SetEcho(true);
        MainManager::Log.Clear();
        ASSERT_TRUE(api.Start());
        rooms = std::make_unique<testserver::room::RoomService>(api.Players(), Options());
        ASSERT_TRUE(rooms->Start(0));
        UseLocalServices(api.Port(), rooms->Port());
        auto info = std::make_shared<Redezoriv::OnlineInfoJson>();
        info->mst_server_no = 1;
        info->friend_server_no = 2;
        OnlineManager::OnlineInfoJson = info;
        OnlineManager::OnlineFlg = true;
        OnlineManager::Rule = "3_1";
        api.AddUser(PlayerId);
        api.AddUser(RawId);
        MainManager::User().SetGenerateId(PlayerId);
        SaveData::SetUserNameSub("player");
        platform::HttpClient::SetReachability(platform::NetworkReachability::ReachableViaLocalAreaNetwork);
        platform::SceneManager::Register("Title", 1, [] {});
        platform::SceneManager::Register("Game", 2, [] { GameScene::Build(); });
        MainScene::Build();
        // The lobby's manager goes along into the match scene.
        manager = platform::GameObject::Create("OnlineManager")->AddComponent<SceneLoadingManager>();
        platform::Object::DontDestroyOnLoad(&manager->GetGameObject());
        room = Room::Instance();
        ASSERT_NE(room, nullptr);
        ASSERT_TRUE(room->SetIsFriend(false));
    }

    void TearDown() override {
        HostTestFixture::TearDown();
        platform::WorkerTasks::Shutdown();
        raw.reset();
        rooms->Stop();
        api.Stop();
        QM::Url::SetInstance(std::nullopt);
        MainManager::Log.Clear();
    }

    void Frame() {
        Step();
        MainManager::Log.Drain();
    }
    bool Pump(const std::function<bool()>& done, double seconds = 20.0) {
        return RunFramesUntil([this] { Frame(); }, done, seconds);
    }
    // The raw client's next broadcast of the method, while this device keeps running.
    std::optional<rawhub::Message> RawBroadcast(std::int32_t method, double seconds = 20.0) {
        std::optional<rawhub::Message> got;
        Pump([&] { return (got = raw->Broadcast(method, std::chrono::milliseconds(1))).has_value(); }, seconds);
        return got;
    }
    GameController* Controller() const {
        const OnlineGameController* coordinator = OnlineGameController::Instance();
        return coordinator ? coordinator->Controller() : nullptr;
    }

    // A serve from the raw seat's court (its own half at z < 0, as every device sees itself)
    // into the service box on this device's half, solved as the raw device would solve it.
    static std::string RecordedServe(int serverScore) {
        ShuttleTrajectoryPrediction solver(ShuttleTrajectorySettings::MatchScene());
        solver.Initialize();
        const platform::Vector3 start{0.0f, 1.0f, -4.0f};
        // The box this device's player receives in: mirrored, across on the raw server's left at
        // an even score, on its right at an odd one.
        const platform::Vector3 aim{serverScore % 2 == 0 ? -1.3f : 1.3f, 0.0f, 2.4f};
        const platform::Vector3 passing{0.0f, 2.0f, 0.0f};
        const float angle = std::atan2(passing.y - start.y, passing.z - start.z) * 57.29578f;
        solver.TrajectoryCheck(10.0f, start, passing, aim, angle, true, 3.0f, 0, 0);
        return OnlineRallyText::ShotRecordText(60.0f, solver.SendGetTrajectoryData(), 2.0f, 50.0f);
    }

    testserver::ApiServer api;
    std::unique_ptr<testserver::room::RoomService> rooms;
    std::unique_ptr<rawhub::Client> raw;
    std::string rawRoom;
    int rawSeat = -1;
    SceneLoadingManager* manager = nullptr;
    Room* room = nullptr;
};

TEST_F(OnlineRallyTest, EachServeIsReplayedReportedAndScoredUntilTheServiceEndsTheMatch) {
    // This device waits alone in a room and plays the waiting match.
    // Through the manager's own binding of the room connection, as the check before pairing does.
    IOnlineRoom* connection = OnlineManager::Room();
    ASSERT_NE(connection, nullptr);
    auto ok = std::make_shared<bool>(false);
    connection->Start(connection->SetUp(ok));
    ASSERT_TRUE(Pump([&] { return *ok; }));
    connection->Start(connection->RunJoin(false, 0));
    ASSERT_TRUE(Pump([&] { return OnlineGameController::Instance() && OnlineGameController::Instance()->netWaiting; }));

    // The raw client takes the other seat; the manager reloads the scene for the match.
    raw = std::make_unique<rawhub::Client>(rooms->Port());
    auto joined = raw->Answer(raw->JoinCall(RawId, "rival", "0", "3_1"));
    ASSERT_TRUE(joined);
    ASSERT_EQ(joined->kind, rawhub::Message::Kind::Answer) << joined->detail;
    rawRoom = rawhub::MemberRoomId(rawhub::ResultMember(*joined));
    rawSeat = rawhub::MemberPlayerId(rawhub::ResultMember(*joined)) - 1;
    ASSERT_TRUE(Pump([&] { return OnlineGameController::Instance() && OnlineGameController::Instance()->netPlay; }));
    ASSERT_EQ(rawSeat, 0);
    EXPECT_FALSE(manager->isSente);

    auto ready = raw->Answer(raw->ReadyCall(rawRoom, RawId, true));
    ASSERT_TRUE(ready);
    ASSERT_TRUE(RawBroadcast(rawhub::OnAct));  // every seat is ready: play begins
    OnlineGameController* coordinator = OnlineGameController::Instance();
    ASSERT_TRUE(Pump([&] { return Controller() && !Controller()->rallyEnd; }));

    for (int rally = 0; rally < 3; ++rally) {
        SCOPED_TRACE("rally " + std::to_string(rally + 1));
        const std::string hit = "0~0~" + RecordedServe(rally) + "#" + std::to_string(rally + 1) + "#0#" +
                                std::to_string(rally) + "#0";
        auto sent = raw->Answer(raw->ActCall(rawRoom, RawId, hit));
        ASSERT_TRUE(sent);
        // The relayed serve, then this device's landing as the service relays it to both.
        ASSERT_TRUE(RawBroadcast(rawhub::OnAct));
        std::optional<rawhub::Message> landing;
        for (int i = 0; i < 3 && !landing; ++i) {
            auto next = RawBroadcast(rawhub::OnAct);
            ASSERT_TRUE(next);
            for (const std::string& command : rawhub::Commands(*next))
                if (command.rfind("1~1~", 0) == 0) landing = next;
        }
        ASSERT_TRUE(landing);
        ASSERT_TRUE(Pump([&] { return coordinator->ScoreTurn == rally + 1; }));
        if (rally < 2) {
            ASSERT_TRUE(Pump([&] { return !Controller()->rallyEnd; }));
        }
    }
    ASSERT_TRUE(Pump([&] { return coordinator->resultEnd; }));
    EXPECT_TRUE(coordinator->ServerResult);
    EXPECT_EQ(Controller()->WinNumber(), 1);
    EXPECT_EQ(coordinator->player2GameScores, (std::vector<int>{3}));
    EXPECT_EQ(coordinator->player1GameScores, (std::vector<int>{0}));
    EXPECT_EQ(coordinator->GameGetIsPlayer1, (std::vector<bool>{false}));
    EXPECT_EQ(std::count(coordinator->playData.begin(), coordinator->playData.end(), '~'), 2);
    EXPECT_EQ(coordinator->HitTurn, 3);
    EXPECT_EQ(log.Count("NetworkResult: 1"), 1);
    ASSERT_TRUE(Pump([&] {
        for (const auto& entry : api.Journal())
            if (entry.path.find("InsertOnlineBattleData") != std::string::npos) return true;
        return false;
    }));
    for (const auto& entry : api.Journal()) {
        if (entry.path.find("InsertOnlineBattleData") == std::string::npos) continue;
        bool sente = false;
        for (const auto& [name, value] : entry.fields) {
            if (name == "is_sente") sente = value == "1";
            if (name == "score") {
                EXPECT_EQ(value, "3_0");
            }
        }
        EXPECT_TRUE(sente);
    }
}

}  // namespace
