/*
 * Checks how the room server's host name and port are chosen. The host is built from the shared
 * Url settings, the server numbers in the shared online info and the saved room id, so a test sets
 * these before it asks for Room::GetHost. The port comes from the Url settings alone. Url and
 * online info are process-wide state, which is why the fixture installs and removes its own Url.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "data/SaveData.h"
#include "online/OnlineManager.h"
#include "online/room/Room.h"
#include "server/Url.h"
#include "support/GameTestFixture.h"

namespace {

class RoomHostTest : public GameTestFixture {
protected:
    // Test mode is off, so the host is the url part, the server number and the domain: room, 5 and
    // example.test give room5.example.test.
    void SetUp() override {
        GameTestFixture::SetUp();
        QM::Url url;
        url._room._testMode = false;
        url._room._url = "room";
        url._room._domain = "example.test";
        QM::Url::SetInstance(url);
    }
    // Drops the shared Url so that these settings do not reach later tests.
    void TearDown() override {
        QM::Url::SetInstance(std::nullopt);
        GameTestFixture::TearDown();
    }
    // Replaces the whole shared record, so no number from an earlier case stays behind.
    static void Info(int serverNo, int serverNoResult, int mst, int friendServer) {
        auto info = std::make_shared<Redezoriv::OnlineInfoJson>();
        info->server_no = serverNo;
        info->server_no_result = serverNoResult;
        info->mst_server_no = mst;
        info->friend_server_no = friendServer;
        OnlineManager::OnlineInfoJson = info;
    }
};

}  // namespace

TEST_F(RoomHostTest, TheHostFollowsTheRestoreServersThenTheMatchKind) {
    struct Case {
        const char* name;
        int serverNo, serverNoResult, mst, friendServer;
        std::optional<std::string> roomId;
        std::optional<bool> isFriend;
        std::string host;
    };
    // A server number of 0 means none. The non-zero numbers within a row differ, so the host shows
    // which field was picked.
    const Case cases[] = {
        {"a resumed match's server wins", 5, 7, 1, 2, "R1", false, "room5.example.test"},
        {"then the last room's server", 0, 7, 1, 2, "R1", true, "room7.example.test"},
        {"the last room counts only with a room id", 0, 7, 1, 2, std::nullopt, true, "room2.example.test"},
        {"both 0: the random-match server", 0, 0, 1, 2, "R1", false, "room1.example.test"},
        {"both 0: the friend-match server", 0, 0, 1, 2, "R1", true, "room2.example.test"},
        {"no kind and no restore: none", 0, 0, 1, 2, "R1", std::nullopt, ""},
        {"a kind without a server: none", 0, 0, 0, 0, std::nullopt, true, ""},
    };
    for (const Case& c : cases) {
        Info(c.serverNo, c.serverNoResult, c.mst, c.friendServer);
        // Set for each case, because the last room's server is skipped when no room id is saved.
        SaveData::SetRoomIdSave(c.roomId);
        EXPECT_EQ(Room::GetHost(c.isFriend), c.host) << c.name;
    }
}

TEST_F(RoomHostTest, WithoutOnlineInfoThereIsNoHost) {
    // With no record at all, the three kinds of request give an empty host.
    OnlineManager::OnlineInfoJson.reset();
    for (const std::optional<bool> isFriend : {std::optional<bool>(true), std::optional<bool>(false), std::optional<bool>()})
        EXPECT_EQ(Room::GetHost(isFriend), "");
}

TEST_F(RoomHostTest, TheTestPortIsReadFromTheSettingsAndOnlyUsedInTestMode) {
    auto url = QM::Url::FromJson(R"({"_room": {"_testMode": true, "_test": "127.0.0.1", "_testPort": 40123}})");
    ASSERT_TRUE(url);
    EXPECT_EQ(url->_room.Port(), 40123);
    // The configured 40123 is still stored; turning test mode off makes Port return the fixed room
    // port instead.
    url->_room._testMode = false;
    EXPECT_EQ(url->_room.Port(), Room::Port);
    // Without a _testPort entry, test mode falls back to 50051.
    auto plain = QM::Url::FromJson(R"({"_room": {"_testMode": true, "_test": "127.0.0.1"}})");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->_room.Port(), 50051);
}
