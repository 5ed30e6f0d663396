/*
 * Drives the free battle selection screen without a display and compares what it shows with what
 * it stores. A test writes its save values first, then calls Open, which builds the screen over
 * the application root and runs one step. Presses are made by calling the handlers of the buttons,
 * groups and chooser directly, and the outcome is read from labels, marks, SaveData and a few
 * statics. Opponents are numbered from 0 in the save, while the labels and the medal records count
 * from 1.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/MainManager.h"
#include "app/MainScene.h"
#include "app/TitleManager.h"
#include "app/freebattle/FreeBattleManager.h"
#include "app/freebattle/FreeBattleScene.h"
#include "data/MstData.h"
#include "data/SaveData.h"
#include "match/controller/GameController.h"
#include "support/HostTestFixture.h"

namespace {

class FreeBattleScreenTest : public HostTestFixture {
protected:
    void SetUp() override {
        HostTestFixture::SetUp();
        root = MainScene::Build();
    }
    // The group size is set between Build and the first step, because the buttons are laid out
    // from it after Build returns; set after the step it would come too late for the size-30 test.
    FreeBattleManager* Open(int perGroup = FreeBattleManager::DefaultNodeMaxCount) {
        manager = FreeBattleScene::Build();
        manager->nodeMaxCount = perGroup;
        Step();
        return manager;
    }
    // The index is the place inside the group on screen, not the opponent's number, and it isn't
    // range-checked.
    FreeEnemySelectNode& Button(int k) { return *manager->selectNodes[static_cast<std::size_t>(k)].Get(); }
    // Hidden buttons are passed over, so a mark left on a surplus button doesn't count.
    int MarkedCount() {
        int n = 0;
        for (const auto& b : manager->selectNodes)
            if (b->GetGameObject().ActiveSelf() && b->Chosen()) ++n;
        return n;
    }

    MainManager* root = nullptr;
    FreeBattleManager* manager = nullptr;
};

// With 25 to a group, opponent 30 falls in group 30 / 25 = 1 at place 30 % 25 = 5, and its label
// is 30 + 1 = 31.
TEST_F(FreeBattleScreenTest, TheStoredOpponentOpensItsGroupMarked) {
    SaveData::SetFreeLastSelectNumber(30);
    Open();
    EXPECT_EQ(manager->cpuGroupNumber, 1);
    EXPECT_EQ(manager->levelText->Text(), "Lv.26～Lv.50");
    ASSERT_EQ(manager->selectNodes.size(), 25u);
    EXPECT_EQ(Button(5).levelText->Text(), "31");
    EXPECT_TRUE(Button(5).Chosen());
    EXPECT_EQ(Button(5).frame->Sprite(), "FreeFrame_1");
    EXPECT_EQ(MarkedCount(), 1);
    EXPECT_TRUE(manager->groupNodes[1]->selectFrame->ActiveSelf());
    EXPECT_FALSE(manager->groupNodes[0]->selectFrame->ActiveSelf());
}

TEST_F(FreeBattleScreenTest, GroupLabels) {
    Open();
    ASSERT_EQ(manager->groupNodes.size(), 4u);
    EXPECT_EQ(manager->groupNodes[0]->levelText->Text(), "Lv.1～Lv.25");
    EXPECT_EQ(manager->groupNodes[3]->levelText->Text(), "Lv.76～Lv.100");
}

// A hundred rows in groups of 30 make four groups, the last starting at row 90 with ten rows left.
// Places 0 to 9 stay active, and place 9 is level 100. The range label comes from the group size
// alone: 3 * 30 + 1 = 91 up to 4 * 30 = 120.
TEST_F(FreeBattleScreenTest, AGroupSizeNotDividingTheRowsHidesTheSurplusButtons) {
    Open(30);
    ASSERT_EQ(manager->groupNodes.size(), 4u);
    manager->groupNodes[3]->GroupSelect();
    for (int k = 0; k < 30; ++k) EXPECT_EQ(Button(k).GetGameObject().ActiveSelf(), k < 10) << k;
    EXPECT_EQ(Button(9).levelText->Text(), "100");
    EXPECT_EQ(manager->levelText->Text(), "Lv.91～Lv.120");
}

// Choosing a group changes the view, not the choice: opponent 7 was stored by its own press and is
// still the one played while levels 51 to 75 are on screen.
TEST_F(FreeBattleScreenTest, AnotherGroupShowsNoMarkAndTheStartPlaysTheChosenOpponent) {
    Open();
    Button(7).CpuSelect();
    EXPECT_EQ(SaveData::FreeLastSelectNumber(), 7);
    manager->groupNodes[2]->GroupSelect();
    EXPECT_EQ(MarkedCount(), 0);
    EXPECT_FALSE(manager->groupNodes[2]->dropDown->ActiveSelf()) << "choosing a group closes the list";
    manager->BattleStart();
    EXPECT_EQ(SaveData::FreeLastSelectNumber(), 7);
    EXPECT_EQ(GameController::BattleTypeSet, GameController::BattleType::FreeBattle);
}

TEST_F(FreeBattleScreenTest, EveryStartRaisesThreeCounters) {
    Open();
    manager->BattleStart();
    manager->BattleStart();
    EXPECT_EQ(SaveData::FreeBattleCount(), 2);
    EXPECT_EQ(SaveData::BattleAllCount(), 2);
    EXPECT_EQ(SaveData::DailyFreeBattleCount(), 2);
}

// Medal records are keyed from 1, so record 1 belongs to Button(0). A value of 2 lights the first
// two of three medals, and the total is 2 + 3 = 5.
TEST_F(FreeBattleScreenTest, MedalsShowTheValueWon) {
    SaveData::SetFreeBattleMedal(1, 2);
    SaveData::SetFreeBattleMedal(2, 3);
    Open();
    ASSERT_EQ(Button(0).medals.size(), 3u);
    EXPECT_TRUE(Button(0).medals[0]->ActiveSelf());
    EXPECT_TRUE(Button(0).medals[1]->ActiveSelf());
    EXPECT_FALSE(Button(0).medals[2]->ActiveSelf());
    EXPECT_TRUE(Button(1).medals[2]->ActiveSelf());
    EXPECT_FALSE(Button(2).medals[0]->ActiveSelf());
    EXPECT_EQ(manager->allMedalText->Text(), "5");
}

// The rows are 0 to 99, so 100 is the first number past the end. Starting the match also writes
// the corrected 0 back over the bad value.
TEST_F(FreeBattleScreenTest, AStoredOpponentOutsideTheTableCountsAsTheFirst) {
    for (int stored : {100, 250, -3}) {
        // A fresh host drops the objects of the round before, so the root is built again; the log
        // is cleared so that the error found belongs to this value.
        RestartHost();
        root = MainScene::Build();
        log.Clear();
        SaveData::SetFreeLastSelectNumber(stored);
        Open();
        EXPECT_TRUE(log.ContainsError("not in the CPU table")) << stored;
        EXPECT_EQ(manager->selectCpuNumber, 0) << stored;
        EXPECT_EQ(manager->cpuGroupNumber, 0) << stored;
        EXPECT_TRUE(Button(0).Chosen()) << stored;
        manager->BattleStart();
        EXPECT_EQ(SaveData::FreeLastSelectNumber(), 0) << stored;
    }
}

TEST_F(FreeBattleScreenTest, TheMatchLengthChooserStoresTheChoice) {
    SaveData::SetFreeLastSelectGameTime(3);
    Open();
    GameTimeManager& chooser = *manager->gameTimeManager.Get();
    ASSERT_EQ(chooser.gameTimeNodes.size(), MstData::FreeBattleMsts().size());
    EXPECT_EQ(chooser.selectGameTime, 3);
    chooser.gameTimeNodes[5]->GameTimeSelect();
    EXPECT_EQ(SaveData::FreeLastSelectGameTime(), 5);
}

TEST_F(FreeBattleScreenTest, MovesWriteTheWayBack) {
    Open();
    manager->RacketSelectMove();
    EXPECT_EQ(root->backSceneName, SceneName::FreeBattle);
}

// These statics outlive the test, so they're reset at the end. The checks are EXPECT rather than
// ASSERT, which lets a failure still reach that reset.
TEST_F(FreeBattleScreenTest, TheScreenSizeTheTitleFixedIsRestored) {
    Open();
    EXPECT_EQ(host->ScreenWidth(), 1080) << "nothing fixed, nothing changed";
    TitleManager::ScreenFix = true;
    TitleManager::ScreenWidth = 720;
    TitleManager::ScreenHeight = 1280;
    Open();
    EXPECT_EQ(host->ScreenWidth(), 720);
    EXPECT_EQ(host->ScreenHeight(), 1280);
    EXPECT_TRUE(host->FullScreen());
    TitleManager::ResetStatics();
}

}  // namespace
