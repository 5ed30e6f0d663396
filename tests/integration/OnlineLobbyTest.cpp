// The online lobby against the local API server over 127.0.0.1, with a scripted room
// connection: a random match passes the gates, the season check and the online info, and
// joins a room.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../online/OnlineTestRoom.h"
#include "LoopbackHostFixture.h"
#include "app/MainScene.h"
#include "data/SaveData.h"
#include "online/lobby/NameDialog.h"
#include "online/lobby/OnlineSetUpManager.h"
#include "online/lobby/OnlineSetUpScene.h"
#include "platform/GameObject.h"

namespace {

// Runs the lobby scene frame by frame with a FakeRoom behind OnlineManager, so a match start is
// judged by the room calls it begins and the routes the server journals. SetUp hands over the fake
// before it builds the lobby, and both tests press the start button and step until a RunJoin is
// counted.
constexpr const char* Id = "gid-online-lobby-1";

class OnlineLobbyTest : public LoopbackHostFixture {
protected:
    void SetUp() override {
        LoopbackHostFixture::SetUp();
        server.AddUser(Id);
        SaveData::SetGenerateId(Id);
        MainScene::Build();
        Step();
        room = platform::GameObject::Create("Room")->AddComponent<FakeRoom>();
        OnlineManager::SetRoom(room);
        lobby = OnlineSetUpScene::Build();
        Step(2);
    }

    FakeRoom* room = nullptr;
    OnlineSetUpManager* lobby = nullptr;
};

TEST_F(OnlineLobbyTest, ARandomMatchFromTheLobbyJoinsARoom) {
    SaveData::SetUserName("Player");
    lobby->GameStartButton();
    ASSERT_TRUE(StepUntil([this] { return room->Count("RunJoin") > 0; }));
    // The whole list is compared, so a second join or other arguments would fail here too.
    EXPECT_EQ(room->Starting("RunJoin"), (std::vector<std::string>{"RunJoin 0 0"}));
    EXPECT_EQ(OnlineManager::Rule, "3_1");
    EXPECT_EQ(server.Journal("Ranking/RateRewardCheck").size(), 1u);
}

TEST_F(OnlineLobbyTest, ANewPlayerNamesThemselfAndMatchingStarts) {
    lobby->GameStartButton();
    NameDialog* dialog = lobby->nameDialog.Get();
    ASSERT_TRUE(dialog->GetGameObject().ActiveSelf());
    // With no name saved beforehand, the button has opened the dialog instead of joining.
    // NameChange stores the typed text and goes on to the join without a second press.
    dialog->nameInputField.Get()->SetText("Newcomer");
    lobby->NameChange();
    ASSERT_TRUE(StepUntil([this] { return room->Count("RunJoin") > 0; }));
    EXPECT_EQ(SaveData::UserName(), "Newcomer");
    EXPECT_EQ(SaveData::UserNameSendCheck(), 1);
    EXPECT_TRUE(server.Journal("Ranking/RateRewardCheck").empty()) << "the first name skips the season check";
}

}  // namespace
