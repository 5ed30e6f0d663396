// The icon picker on the record screen: the grid rebuilt at every start, the in-use and picked
// frames, confirming (stored and sent) and a send that does not reach the server.
#include <string>

#include "PlayerPagesFixture.h"
#include "app/player/UserIconSetNode.h"
#include "data/ModelInfomation.h"

namespace {

class UserIconManagerTest : public PlayerPagesFixture {
protected:
    UserIconManager& Icons() { return *record->userIconManager.Get(); }
    UserIconSetNode& Cell(int n) { return *Icons().userIconSetList[static_cast<std::size_t>(n)].Get(); }
    // The cells sit in the dialog: their frames are judged by their own switch.
    static bool On(const platform::Handle<platform::GameObject>& object) { return object && object->ActiveSelf(); }
    int Count() const { return ModelInfomation::Instance()->GetUserIconLength(); }
    // Cells under the grid that are still alive and not the hidden template.
    int LiveCells() {
        platform::Transform* grid = Icons().userIconSetNodeOriginal->GetTransform().Parent();
        int cells = 0;
        for (int i = 0; i < grid->ChildCount(); ++i) {
            const platform::GameObject& child = grid->GetChild(i)->GetGameObject();
            if (child.IsAlive() && child.ActiveSelf()) ++cells;
        }
        return cells;
    }
};

TEST_F(UserIconManagerTest, TheGridHoldsExactlyOneCellPerIconAfterEveryStart) {
    ASSERT_GT(Count(), 0);
    OpenRecord();
    EXPECT_EQ(static_cast<int>(Icons().userIconSetList.size()), Count());
    for (int start = 0; start < 3; ++start) {
        Icons().Initialize();
        Step();
        EXPECT_EQ(static_cast<int>(Icons().userIconSetList.size()), Count());
        EXPECT_EQ(LiveCells(), Count());
    }
    EXPECT_FALSE(Icons().userIconSetNodeOriginal->GetGameObject().ActiveSelf());
    for (int n = 0; n < Count(); ++n) {
        EXPECT_EQ(Cell(n).nodeNum, n);
        EXPECT_EQ(Cell(n).icon->Sprite(), ModelInfomation::Instance()->GetUserIcon(n));
    }
}

TEST_F(UserIconManagerTest, NoIconYetIsShownAndFramedAsTheFirstAndNothingIsStoredUntilConfirmed) {
    ASSERT_EQ(SaveData::OnlineUserIconNum(), -1);
    OpenRecord();
    EXPECT_EQ(Icons().userIcon->Sprite(), "UserIcon_00");
    EXPECT_TRUE(On(Cell(0).setFrame));
    for (int n = 1; n < Count(); ++n) EXPECT_FALSE(On(Cell(n).setFrame)) << n;
    EXPECT_EQ(SaveData::OnlineUserIconNum(), -1);
    // Picking moves only the pick frame.
    Icons().OpenDialog();
    Cell(5).IconSelect();
    EXPECT_TRUE(On(Cell(5).selectFrame));
    EXPECT_FALSE(On(Cell(5).setFrame));
    EXPECT_TRUE(On(Cell(0).setFrame));
    EXPECT_EQ(SaveData::OnlineUserIconNum(), -1);
    EXPECT_EQ(Icons().userIcon->Sprite(), "UserIcon_00");
    Icons().IconSet();
    EXPECT_EQ(SaveData::OnlineUserIconNum(), 5);
    EXPECT_EQ(Icons().userIcon->Sprite(), "UserIcon_05");
    EXPECT_TRUE(On(Cell(5).setFrame));
    EXPECT_FALSE(On(Cell(0).setFrame));
}

TEST_F(UserIconManagerTest, ConfirmingWithoutAPickStoresTheCurrentIconAgain) {
    SaveData::SetOnlineUserIconNum(7);
    OpenRecord();
    Icons().IconSet();
    EXPECT_EQ(SaveData::OnlineUserIconNum(), 7);
    EXPECT_TRUE(On(Cell(7).setFrame));
    StepSeconds(1.0);
    EXPECT_FALSE(On(Icons().userIconChangeDialog));
}

TEST_F(UserIconManagerTest, ASendThatDoesNotReachTheServerLeavesTheIconToTheTitlesCheck) {
    // The earlier icon reached the server; the new one is not sent (no generated id).
    SaveData::SetOnlineUserIconNum(2);
    SaveData::SetIconDataSend(1);
    OpenRecord();
    Icons().SelectIconNumChange(9);
    Icons().IconSet();
    Step(5);
    EXPECT_EQ(SaveData::OnlineUserIconNum(), 9);
    EXPECT_EQ(SaveData::IconDataSend(), 0);
}

TEST_F(UserIconManagerTest, PickingAnotherCellMovesThePickFrameOnly) {
    SaveData::SetOnlineUserIconNum(1);
    OpenRecord();
    Icons().SelectIconNumChange(3);
    Icons().SelectIconNumChange(4);
    for (int n = 0; n < Count(); ++n) {
        EXPECT_EQ(On(Cell(n).selectFrame), n == 4) << n;
        EXPECT_EQ(On(Cell(n).setFrame), n == 1) << n;
    }
    // Reopening the dialog keeps the last pick.
    Icons().CloseDialog();
    StepSeconds(1.0);
    Icons().OpenDialog();
    EXPECT_TRUE(On(Cell(4).selectFrame));
}

}  // namespace
