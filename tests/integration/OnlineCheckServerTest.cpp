// The online manager's check before pairing against the local API server over 127.0.0.1, with
// a scripted room connection: what the server's reply lets through and what it refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../online/OnlineTestRoom.h"
#include "LoopbackHostFixture.h"
#include "backend/PlayerBackend.h"
#include "data/SaveData.h"
#include "platform/GameObject.h"

namespace {

// Tests share one path: FindInternetMatch starts the check, StepUntil runs until an outcome shows,
// and the room's recorded calls tell whether it got through.
class OnlineCheckServerTest : public LoopbackHostFixture {
protected:
    void SetUp() override {
        // GoogleTest runs only the most derived SetUp, so the base one has to be called here.
        LoopbackHostFixture::SetUp();
        room = platform::GameObject::Create("Room")->AddComponent<FakeRoom>();
        OnlineManager::SetRoom(room);
        manager = platform::GameObject::Create("Online")->AddComponent<RecordingOnlineManager>();
    }

    FakeRoom* room = nullptr;
    RecordingOnlineManager* manager = nullptr;
};

TEST_F(OnlineCheckServerTest, AKnownPlayerWithLifePassesAndJoins) {
    const std::string id = "gid-online-check-1";
    // The same id goes into the device's store and the server, so the check finds a matching
    // player.
    store.SetString(QM::User::GenerateIdKey, id);
    server.AddUser(id);
    manager->FindInternetMatch(false);
    // A notice ends the wait too, so a refusal fails on the expectations below instead of using up
    // the wait.
    ASSERT_TRUE(StepUntil([this] { return room->Count("RunJoin") > 0 || !manager->notices.empty(); }));
    EXPECT_EQ(room->Starting("RunJoin"), (std::vector<std::string>{"RunJoin 0 0"}));
    EXPECT_TRUE(manager->notices.empty());
    // Asserted, because the next line dereferences it.
    ASSERT_TRUE(OnlineManager::OnlineInfoJson);
    EXPECT_GT(OnlineManager::OnlineInfoJson->mst_server_no, 0);
    EXPECT_FALSE(OnlineManager::Restore());
}

// No id is stored and no user added, unlike in the other tests.
TEST_F(OnlineCheckServerTest, APlayerTheServerDoesNotKnowIsRefusedForTheLifeRecord) {
    manager->FindInternetMatch(false);
    ASSERT_TRUE(StepUntil([this] { return !manager->notices.empty(); }));
    EXPECT_TRUE(log.Contains("チェック: ライフ確認失敗"));
    // The refusal comes before the room is set up.
    EXPECT_EQ(room->Count("SetUp"), 0);
}

TEST_F(OnlineCheckServerTest, AnUnfinishedMatchOnTheServerIsReturnedTo) {
    const std::string id = "gid-online-check-2";
    store.SetString(QM::User::GenerateIdKey, id);
    server.AddUser(id);
    server.Players()->Update(id, [](testserver::OnlinePlayer& p) { p.unfinishedMatch = true; });
    room->returnServer = true;
    SaveData::SetRoomIdSave(std::string("room-5"));
    manager->FindInternetMatch(true);
    // The logged restore failure also ends the wait; the join list would then be empty and fail
    // below.
    ASSERT_TRUE(StepUntil([this] { return room->Count("RunJoin") > 0 || log.Contains("復元チェック失敗"); }));
    // Comparing the whole list also rejects a second join.
    EXPECT_EQ(room->Starting("RunJoin"), (std::vector<std::string>{"RunJoin 1 0"}));
}

}  // namespace
