/*
 * Checks the battle board screen: drawing and keeping the list of boards, the paid redraw, the
 * level gauge and the start of a match. The list lives in SaveData as ids joined by underscores,
 * next to the time it was drawn. Opening the screen either keeps that list or draws a new one,
 * depending on its age and whether it can be read. Tests therefore write list, time and level
 * first, then call Open, and afterwards read the store again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/MainManager.h"
#include "app/MainScene.h"
#include "app/board/BattleBoardScene.h"
#include "app/board/BattleBoardSelectManager.h"
#include "data/MstData.h"
#include "data/SaveData.h"
#include "data/ServerSave.h"
#include "match/controller/GameController.h"
#include "match/modes/BoardManager.h"
#include "platform/DateTime.h"
#include "support/HostTestFixture.h"

namespace {

using platform::DateTime;

class BattleBoardScreenTest : public HostTestFixture {
protected:
    void SetUp() override {
        HostTestFixture::SetUp();
        root = MainScene::Build();
        // Puts the clock at a fixed moment, so a list time written as Now plus or minus some
        // seconds has a known age when the screen opens.
        clock.Set(Now());
    }
    static DateTime Now() { return *DateTime::FromParts(2026, 5, 10, 12, 0, 0); }
    // Builds the screen, runs its start and its list task (0.1 s behind the overlay).
    BattleBoardSelectManager* Open() {
        manager = BattleBoardScene::Build();
        Step();
        StepSeconds(0.2);
        return manager;
    }
    static std::vector<int> Ids(const std::vector<const BoardMst*>& list) {
        std::vector<int> ids;
        for (const BoardMst* b : list) ids.push_back(b->id);
        return ids;
    }
    // Gives an empty list when the stored text yields none, so a check for three ids also proves
    // that the stored list can be read.
    static std::vector<int> StoredIds() {
        auto list = BattleBoardSelectManager::StoredList();
        return list ? Ids(*list) : std::vector<int>{};
    }
    static std::vector<int> LevelBoards(int level) {
        std::vector<int> ids;
        for (const BoardMst& b : MstData::BoardMsts())
            if (b.boardLevel == level) ids.push_back(b.id);
        return ids;
    }
    // Writes ids in the stored form: 2, 3 and 4 become "2_3_4".
    static std::string Join(const std::vector<int>& ids) {
        std::string s;
        for (int id : ids) s += (s.empty() ? "" : "_") + std::to_string(id);
        return s;
    }

    MainManager* root = nullptr;
    BattleBoardSelectManager* manager = nullptr;
};

TEST_F(BattleBoardScreenTest, ANewListNeverRepeatsThePreviousListOfItsLevel) {
    Open();
    // The draw is random, so a single round could pass by luck; each round takes the list left by
    // the one before as its previous list.
    for (int round = 0; round < 30; ++round) {
        const std::vector<int> previous = StoredIds();
        ASSERT_EQ(previous.size(), 3u);
        // The time handed over is the same in every round: this call draws without asking how old
        // the list is.
        const std::vector<int> drawn = Ids(manager->InsBoardPlayList(Now()));
        ASSERT_EQ(drawn.size(), 3u);
        for (int id : drawn) {
            EXPECT_EQ(std::count(previous.begin(), previous.end(), id), 0) << "round " << round << " board " << id;
            EXPECT_EQ(MstData::GetBoardMstFromId(id).boardLevel, 1);
        }
        EXPECT_EQ(std::set<int>(drawn.begin(), drawn.end()).size(), 3u) << "no board twice in one list";
        EXPECT_EQ(StoredIds(), drawn);
    }
}

TEST_F(BattleBoardScreenTest, AfterALevelUpThePreviousListExcludesNothing) {
    // Three boards of level 1 are stored while the player is already at level 2, so none of the
    // boards to be drawn is among them.
    SaveData::SetBoardPlayList(Join({LevelBoards(1)[0], LevelBoards(1)[1], LevelBoards(1)[2]}));
    SaveData::SetBoardUpdateTime(Now().ToText());
    SaveData::SetBattleBoardPlayerLevel(2);
    Open();
    // A list as long as the level's boards takes every candidate, in table order.
    manager->boardMaxList = static_cast<int>(LevelBoards(2).size());
    EXPECT_EQ(Ids(manager->InsBoardPlayList(Now())), LevelBoards(2));
}

TEST_F(BattleBoardScreenTest, AListExactlyOnePeriodOldIsDrawnAgain) {
    const std::vector<int> kept{LevelBoards(1)[4], LevelBoards(1)[5], LevelBoards(1)[6]};
    SaveData::SetBoardPlayList(Join(kept));
    // 899 s old, one second short of the default period of 900.
    SaveData::SetBoardUpdateTime(Now().AddSeconds(-899).ToText());
    Open();
    EXPECT_EQ(StoredIds(), kept);
    // About one second remains; the tolerance covers the frames Open has run.
    EXPECT_NEAR(manager->restUpdateTime, 1.0f, 0.2f);
    ASSERT_EQ(manager->battleBoardSelectNodeList.size(), 3u);
    // Opening selects the first board of the list without a press.
    EXPECT_EQ(manager->selectBoardMst->id, kept[0]);

    // Now the age is 899 + 1 = 900 s, exactly one period, which already counts as over.
    manager->BoardPlayListSet(Now().AddSeconds(1), false);
    // A new list leaves out the boards of the previous one, so the two are bound to differ and the
    // check does not depend on luck.
    EXPECT_NE(StoredIds(), kept);
    EXPECT_EQ(SaveData::BoardUpdateTime(), Now().AddSeconds(1).ToText());
    EXPECT_FLOAT_EQ(manager->restUpdateTime, 900.0f);
}

TEST_F(BattleBoardScreenTest, TheCountdownDrawsANewListAtItsEnd) {
    const std::vector<int> kept{LevelBoards(1)[4], LevelBoards(1)[5], LevelBoards(1)[6]};
    SaveData::SetBoardPlayList(Join(kept));
    // Two seconds are left at the start and a little less after Open, so 2.5 s carry the countdown
    // past its end while the screen stays open.
    SaveData::SetBoardUpdateTime(Now().AddSeconds(-898).ToText());
    Open();
    ASSERT_EQ(StoredIds(), kept);
    StepSeconds(2.5);
    EXPECT_NE(StoredIds(), kept);
    EXPECT_EQ(manager->battleBoardSelectNodeList.size(), 3u);
}

TEST_F(BattleBoardScreenTest, BrokenStoredValuesDrawANewList) {
    // In turn: a part that is no number, an empty part, an id the table does not have, and a good
    // list with an unreadable time. A null time stands for a valid one, so that the list alone is
    // at fault.
    const struct {
        const char* list;
        const char* time;
    } cases[] = {{"12_x_19", nullptr}, {"12__19", nullptr}, {"99999", nullptr}, {"2_3_4", "not a time"}};
    for (const auto& c : cases) {
        RestartHost();
        root = MainScene::Build();
        // Drops what the previous case logged, so the error found below belongs to this one.
        log.Clear();
        SaveData::SetBoardPlayList(c.list);
        SaveData::SetBoardUpdateTime(c.time ? std::string(c.time) : Now().ToText());
        Open();
        EXPECT_TRUE(log.ContainsError("cannot be read")) << c.list;
        EXPECT_EQ(StoredIds().size(), 3u) << c.list;
        // The stored text holds whole seconds, so the fraction of a second that passes before the
        // draw does not show.
        EXPECT_EQ(SaveData::BoardUpdateTime(), Now().ToText()) << c.list;
    }
}

TEST_F(BattleBoardScreenTest, AListTimeFromTheFutureHoldsNoLongerThanOnePeriod) {
    SaveData::SetBoardPlayList("2_3_4");
    // Without a limit the remaining time would be three days plus one period, 260,100 s. The list
    // is kept, but for 900 s at the most.
    SaveData::SetBoardUpdateTime(Now().AddDays(3).ToText());
    Open();
    EXPECT_EQ(StoredIds(), (std::vector<int>{2, 3, 4}));
    EXPECT_LE(manager->restUpdateTime, 900.0f);
    EXPECT_GT(manager->restUpdateTime, 899.0f);
}

TEST_F(BattleBoardScreenTest, AServerChangeTimeOfZeroOrLessCountsAsTheDefault) {
    for (int seconds : {0, -30}) {
        ServerSave::SetBoardChangeTime(seconds);
        EXPECT_EQ(BattleBoardSelectManager::ChangeTime(), 900) << seconds;
    }
    ServerSave::SetBoardChangeTime(600);
    EXPECT_EQ(BattleBoardSelectManager::ChangeTime(), 600);
}

// The price is the number of full minutes left plus one, times the rate: 899 s hold 14 full
// minutes, so 15 * 10 = 150. At exactly 60 s it is still two minutes' worth (20), at 59 s one
// (10). Neither a rate of zero or less nor a time well past the end gives a price below 0.
TEST_F(BattleBoardScreenTest, RedrawPrices) {
    const struct {
        float rest;
        int rate;
        int price;
    } cases[] = {{899.0f, 10, 150}, {60.0f, 10, 20}, {59.0f, 10, 10}, {0.5f, 10, 10},
                 {120.0f, -10, 0},  {120.0f, 0, 0},  {-61.0f, 10, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(BattleBoardSelectManager::RedrawPrice(c.rest, c.rate), c.price) << c.rest << " s at " << c.rate;
}

TEST_F(BattleBoardScreenTest, ThePriceFallsWhileTheDialogIsOpen) {
    Open();
    // 61 s cost 20; two seconds later 59 s are left, which cost 10. The open dialog has to follow
    // without being opened again.
    manager->restUpdateTime = 61.0f;
    manager->ForceUpdateDialogOn();
    EXPECT_EQ(manager->useDiamondText->Text(), "20");
    StepSeconds(2.0);
    EXPECT_EQ(manager->useDiamondText->Text(), "10");
}

TEST_F(BattleBoardScreenTest, PayingTheExactBalanceLeavesNothing) {
    Open();
    const std::vector<int> before = StoredIds();
    manager->restUpdateTime = 59.0f;
    manager->ForceUpdateDialogOn();
    // Set to exactly the price of 59 s, the smallest balance that can pay.
    SaveData::SetDiamond(10);
    const int saves = store.SaveCount();
    manager->BoardUpdateUseDia();
    EXPECT_EQ(SaveData::Diamond(), 0);
    EXPECT_EQ(SaveData::DailyUseDiamond(), 10);
    EXPECT_EQ(store.SaveCount(), saves + 1);
    // The new list is not drawn within the press but shortly after it, so some time has to pass
    // before the store is compared.
    StepSeconds(0.2);
    EXPECT_NE(StoredIds(), before);
    // The dialog is closed: a second press pays nothing.
    SaveData::SetDiamond(100);
    manager->BoardUpdateUseDia();
    EXPECT_EQ(SaveData::Diamond(), 100);
}

TEST_F(BattleBoardScreenTest, TooFewDiamondsOpenTheNotEnoughDialog) {
    Open();
    const std::vector<int> before = StoredIds();
    manager->restUpdateTime = 59.0f;
    manager->ForceUpdateDialogOn();
    // One diamond less than the price of 10.
    SaveData::SetDiamond(9);
    manager->BoardUpdateUseDia();
    EXPECT_EQ(SaveData::Diamond(), 9);
    EXPECT_EQ(SaveData::DailyUseDiamond(), 0);
    EXPECT_TRUE(manager->notEnoughDialog->ActiveSelf());
    EXPECT_EQ(manager->notEnoughDesText->Text(), "ダイヤが足りません");
    // Waits as long as a paid redraw would take, to show that none was set off.
    StepSeconds(0.2);
    EXPECT_EQ(StoredIds(), before);
}

TEST_F(BattleBoardScreenTest, ANegativeServerRatePricesNothing) {
    ServerSave::SetBoardUseDiamoneMinute(-10);
    Open();
    manager->restUpdateTime = 300.0f;
    manager->ForceUpdateDialogOn();
    EXPECT_EQ(manager->useDiamondText->Text(), "0");
    SaveData::SetDiamond(5);
    // Five full minutes plus one at a rate of -10 would make -60, and paying that would add 60
    // diamonds. With the price held at 0 the balance stays at 5.
    manager->BoardUpdateUseDia();
    EXPECT_EQ(SaveData::Diamond(), 5);
}

// The gauge shows how far the experience has come from the need of the current level to that of
// the next, so the midpoint at level 1 gives 0.5. It is full from level 20 on and stays at 1 when
// the experience overshoots. The level text is held within 1 to 20: 25 reads "20" and 0 reads "1".
TEST_F(BattleBoardScreenTest, TheGauge) {
    const std::vector<int>& need = MstData::BattleBoardNeedExp();
    const struct {
        int level;
        int exp;
        float fill;
    } cases[] = {{20, 0, 1.0f}, {25, 0, 1.0f}, {1, (need[0] + need[1]) / 2, 0.5f}, {1, need[1] + 5, 1.0f}, {0, 0, 0.0f}};
    Open();
    for (const auto& c : cases) {
        SaveData::SetBattleBoardPlayerLevel(c.level);
        SaveData::SetBattleBoardPlayerExp(c.exp);
        manager->LevelUiSet();
        // The midpoint is an integer division and can be half a point low, hence the tolerance.
        EXPECT_NEAR(manager->playerExpImage->FillAmount(), c.fill, 0.02f) << c.level << "/" << c.exp;
        EXPECT_EQ(manager->playerLevelText->Text(), std::to_string(std::clamp(c.level, 1, 20)));
    }
}

TEST_F(BattleBoardScreenTest, StartPlaysTheChosenBoard) {
    Open();
    ASSERT_EQ(manager->battleBoardSelectNodeList.size(), 3u);
    // Picks the last row, since the first is selected on opening and would not show that the press
    // changed anything.
    manager->battleBoardSelectNodeList[2]->SelectButton();
    EXPECT_FALSE(manager->battleBoardSelectNodeList[0]->selectFrame->ActiveSelf());
    EXPECT_TRUE(manager->battleBoardSelectNodeList[2]->selectFrame->ActiveSelf());
    const int chosen = manager->battleBoardSelectNodeList[2]->GetBoardMst()->id;
    manager->BattleStart();
    EXPECT_EQ(GameController::BattleTypeSet, GameController::BattleType::Board);
    EXPECT_EQ(BoardManager::BoardId, chosen);
    EXPECT_EQ(SaveData::BattleAllCount(), 1);
    EXPECT_EQ(SaveData::DailyBattleBoardCount(), 1);
}

TEST_F(BattleBoardScreenTest, StartWithoutABoardDoesNothing) {
    Open();
    // Cleared after opening, because Open itself selects a board.
    manager->selectBoardMst = nullptr;
    manager->BattleStart();
    EXPECT_EQ(GameController::BattleTypeSet, GameController::BattleType::None);
    EXPECT_EQ(SaveData::BattleAllCount(), 0);
}

TEST_F(BattleBoardScreenTest, ARowShowsItsBoard) {
    Open();
    const BattleBoardSelectNode& row = *manager->battleBoardSelectNodeList[0].Get();
    const BoardMst& board = *row.GetBoardMst();
    // The level shown is the id of the opponent's table row, not a separate level value.
    EXPECT_EQ(row.cpuLevelText->Text(), "Lv." + std::to_string(MstData::GetCpuMstFromId(board.cpuId).id));
    EXPECT_EQ(row.rewardVolumeText->Text(), std::to_string(board.rewardVolume));
    EXPECT_EQ(row.gimmickIcon->Sprite(), "BoardGimmick_" + std::to_string(board.gimmickNum));
    // Only looks for the number within the text, as the words around it are not part of this
    // check.
    EXPECT_NE(row.gameTimeText->Text().find(std::to_string(board.pointCount)), std::string::npos);
    EXPECT_FALSE(row.missionDetailText->Text().empty());
}

TEST_F(BattleBoardScreenTest, MovesWriteTheWayBack) {
    Open();
    // Starts from another scene's name, so the check proves that the move itself writes the way
    // back.
    root->backSceneName = SceneName::Title;
    manager->AchievementMove();
    EXPECT_EQ(root->backSceneName, SceneName::BattleBoard);
}

}  // namespace
