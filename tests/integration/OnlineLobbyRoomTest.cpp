// A random match from the online lobby against the local API server and the local room
// service, both on ephemeral 127.0.0.1 ports: the lobby's gates, the season check, the online
// info, then the room connection joins a room of the room service.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "LocalServicesUrl.h"
#include "ApiServer.h"
#include "app/MainManager.h"
#include "app/MainScene.h"
#include "data/SaveData.h"
#include "online/OnlineManager.h"
#include "online/lobby/OnlineSetUpManager.h"
#include "online/lobby/OnlineSetUpScene.h"
#include "online/room/Room.h"
#include "platform/HttpClient.h"
#include "platform/WorkerTasks.h"
#include "room/RoomService.h"
#include "server/MessagePackInitialize.h"
#include "server/Url.h"
#include "server/User.h"
#include "support/HostTestFixture.h"
#include "support/RealTimeWait.h"

namespace {

// Drives a lobby button press through to a joined room, with both services running inside the test
// process. SetUp starts the API server, then the room service that shares its player store, and
// points the client at their ports before any scene is built. The test then steps frames until the
// static Room instance shows a room id. TearDown ends the client side before stopping the
// services.
constexpr const char* PlayerId = "gid-lobby-room-0001";

class OnlineLobbyRoomTest : public HostTestFixture {
protected:
    void SetUp() override {
        HostTestFixture::SetUp();
        MessagePackInitialize::Initialize();
        ASSERT_TRUE(api.Start());
        testserver::room::RoomServiceOptions options;
        options.seed = 5;
        options.checkAlivePeriod = std::chrono::milliseconds(60000);
        rooms = std::make_unique<testserver::room::RoomService>(api.Players(), options);
        // Port 0 lets the system pick a free port, so Port() is read only after Start.
        ASSERT_TRUE(rooms->Start(0));
        UseLocalServices(api.Port(), rooms->Port());
        platform::HttpClient::SetReachability(platform::NetworkReachability::ReachableViaLocalAreaNetwork);
        // The same id goes to the server, the save data and the user in memory, so all three name
        // one player.
        api.AddUser(PlayerId);
        SaveData::SetGenerateId(PlayerId);
        MainManager::User().SetGenerateId(PlayerId);
        SaveData::SetUserName("Lobby");
        MainScene::Build();
        Step();
        lobby = OnlineSetUpScene::Build();
        Step(2);
    }

    void TearDown() override {
        HostTestFixture::TearDown();
        platform::WorkerTasks::Shutdown();
        rooms->Stop();
        api.Stop();
        // The Url instance and the log are static and outlive the fixture; left alone, they would
        // carry over into the next test.
        QM::Url::SetInstance(std::nullopt);
        MainManager::Log.Clear();
    }

    testserver::ApiServer api;
    std::unique_ptr<testserver::room::RoomService> rooms;
    OnlineSetUpManager* lobby = nullptr;
};

TEST_F(OnlineLobbyRoomTest, ARandomMatchFromTheLobbyJoinsARoomOfTheRoomService) {
    lobby->GameStartButton();
    // Polled between frames, so a missing room, user or id counts as not joined yet.
    const auto joined = [] {
        Room* room = Room::Instance();
        return room && room->user() && room->user()->roomMember.RoomId.has_value() &&
               !room->user()->roomMember.RoomId->empty();
    };
    ASSERT_TRUE(RunFramesUntil([this] { Step(); }, joined));
    EXPECT_EQ(OnlineManager::Rule, "3_1");
    EXPECT_FALSE(OnlineManager::FriendMode);
    EXPECT_EQ(api.Journal("Online/GetOnlineInfoList").size(), 1u);
}

}  // namespace
