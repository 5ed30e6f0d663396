/*
 * Drives the achievement screen from stored counts to paid rewards. A test writes its counts to
 * SaveData, opens the screen, claims through a row's GetReward and then looks at the rows, the
 * balances and the store. Counts have to be written before Open, or followed by
 * AchieveStateUpdate, since the rows show what was read at the last redraw. Play time is the
 * exception among the measures: it comes from the live MainManager, which the fixture therefore
 * builds first.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/MainManager.h"
#include "app/MainScene.h"
#include "app/achievement/AchievementManager.h"
#include "app/achievement/AchievementMeasure.h"
#include "app/achievement/AchievementScene.h"
#include "data/Language.h"
#include "data/MstData.h"
#include "data/SaveData.h"
#include "platform/Transform.h"
#include "platform/ui/ScrollView.h"
#include "server/RequestRunner.h"
#include "support/HostTestFixture.h"

namespace {

// Goal ids of the table: ten per measure, lowest threshold first.
constexpr int RallyGoal10 = 1;  // racket 26
constexpr int RallyGoal20 = 2;
constexpr int PlayHourGoal = 11;  // 500 coins at 1 hour
constexpr int HitGoal100 = 21;    // 50 diamonds
constexpr int CoinGoal100 = 41;   // 500 diamonds for 100 coins gained
constexpr int BattleGoal10 = 51;  // 500 coins
constexpr int RallyRacket = 26;

class AchievementScreenTest : public HostTestFixture {
protected:
    void SetUp() override {
        HostTestFixture::SetUp();
        root = MainScene::Build();
    }
    // The frame after the build lets the screen start and draw its rows; the node helpers below
    // need the manager this stores.
    AchievementManager* Open() {
        manager = AchievementScene::Build();
        Step();
        return manager;
    }
    // The node array follows the order of the goal table, not the order on screen. A claim moves a
    // row among its siblings, but the lookup by goal id still finds it.
    AchievementNode& Node(int goalId) {
        return *manager->achievementNodes[static_cast<std::size_t>(MstData::AchievementMstNumberFromId(goalId))].Get();
    }
    bool Shown(int goalId) { return Node(goalId).GetGameObject().ActiveSelf(); }
    // A hidden row can still carry an active clear frame, as ActiveSelf tells only the object's
    // own state, so the row itself is checked as well.
    bool Claimable(int goalId) { return Shown(goalId) && Node(goalId).clearFrame->ActiveSelf(); }
    std::string Progress(int goalId) { return Node(goalId).checkCount->Text(); }
    int Sibling(int goalId) { return Node(goalId).GetTransform().GetSiblingIndex(); }
    int LastSibling(int goalId) { return Node(goalId).GetTransform().Parent()->ChildCount() - 1; }

    MainManager* root = nullptr;
    AchievementManager* manager = nullptr;
};

TEST_F(AchievementScreenTest, MeasuresReadTheirStoredCounts) {
    SaveData::SetRallyCountMax(7);
    SaveData::SetShuttleHitCount(120);
    SaveData::SetFreeBattleMedal(3, 2);
    SaveData::SetFreeBattleMedal(40, 3);
    SaveData::SetGetCoinAllCount(5000);
    SaveData::SetBattleAllCount(12);
    SaveData::SetTotalLogin(4);
    EXPECT_EQ(AchievementMeasure(AchieveType::RallyCountMax), 7);
    EXPECT_EQ(AchievementMeasure(AchieveType::ShuttleHit), 120);
    // Medals are summed over the boards, not counted by board: 2 + 3 give 5.
    EXPECT_EQ(AchievementMeasure(AchieveType::MedalCount), 5);
    EXPECT_EQ(AchievementMeasure(AchieveType::CoinGet), 5000);
    EXPECT_EQ(AchievementMeasure(AchieveType::BattleCount), 12);
    EXPECT_EQ(AchievementMeasure(AchieveType::LoginCount), 4);
    // A value outside the known measures counts as 0 instead of failing.
    EXPECT_EQ(AchievementMeasure(static_cast<AchieveType>(9)), 0);
}

// Started hours do not count: 7199.9 s is just short of two hours and gives 1. A negative time
// gives 0.
TEST_F(AchievementScreenTest, PlayTimeCountsWholeHours) {
    const struct {
        double seconds;
        int hours;
    } cases[] = {{0.0, 0}, {3599.0, 0}, {3600.0, 1}, {7199.9, 1}, {-5.0, 0}};
    for (const auto& c : cases) {
        root->playTime = c.seconds;
        EXPECT_EQ(AchievementMeasure(AchieveType::PlayTime), c.hours) << c.seconds;
    }
}

TEST_F(AchievementScreenTest, OnlyTheLowestUnclaimedGoalOfAMeasureShows) {
    // 25 is enough for both the 10 and the 20 goal, which shows that reaching a goal alone does
    // not make its row appear.
    SaveData::SetRallyCountMax(25);
    Open();
    EXPECT_TRUE(Claimable(RallyGoal10));
    // The shown count stops at the goal: 25 rallies read as "10/10", not "25/10".
    EXPECT_EQ(Progress(RallyGoal10), "10/10");
    EXPECT_FALSE(Shown(RallyGoal20)) << "hidden until the 10 is claimed, though reached";
    // The number at the end of the sprite name is the row's state: 0 not reached, 1 claimable, 2
    // claimed. The letters before it follow the language.
    EXPECT_EQ(Node(RallyGoal10).statusImage->Sprite(), "AchieveStatusJp_1");
    EXPECT_EQ(Sibling(RallyGoal10), 0) << "a reached goal moves to the top";
}

TEST_F(AchievementScreenTest, ClaimingShowsTheNextGoalAndMovesTheClaimedOneLast) {
    SaveData::SetRallyCountMax(25);
    Open();
    // The claim redraws the whole list before it returns, so the checks below need no frame in
    // between.
    Node(RallyGoal10).GetReward();
    EXPECT_EQ(SaveData::GetAchievementState(RallyGoal10), 1);
    EXPECT_TRUE(Claimable(RallyGoal20)) << "reached, so claimable at once";
    EXPECT_EQ(Progress(RallyGoal20), "20/20");
    EXPECT_TRUE(Shown(RallyGoal10));
    EXPECT_FALSE(Node(RallyGoal10).clearFrame->ActiveSelf());
    EXPECT_FLOAT_EQ(Node(RallyGoal10).frame->Alpha(), AchievementNode::ClaimedAlpha);
    EXPECT_EQ(Node(RallyGoal10).statusImage->Sprite(), "AchieveStatusJp_2");
    EXPECT_EQ(Sibling(RallyGoal10), LastSibling(RallyGoal10));
    EXPECT_TRUE(manager->rewardReceivedDialog->ActiveSelf());
    EXPECT_FALSE(manager->rewardVolume->GetGameObject().ActiveSelf()) << "a racket shows no amount";
}

TEST_F(AchievementScreenTest, ACountExactlyAtTheGoalIsClaimableAndBelowItIsNot) {
    SaveData::SetRallyCountMax(10);
    Open();
    EXPECT_TRUE(Claimable(RallyGoal10));
    // Lowering the count leaves the open rows as they are until the explicit redraw.
    SaveData::SetRallyCountMax(9);
    manager->AchieveStateUpdate();
    EXPECT_FALSE(Claimable(RallyGoal10));
    EXPECT_EQ(Progress(RallyGoal10), "9/10");
    EXPECT_EQ(Node(RallyGoal10).statusImage->Sprite(), "AchieveStatusJp_0");
}

TEST_F(AchievementScreenTest, RepeatAndEarlyClaimsPayNothing) {
    SaveData::SetRallyCountMax(10);
    Open();
    Node(RallyGoal10).GetReward();
    // The first claim grants the racket at level 1 with skill 1. A second payout would raise the
    // skill to 2, which is why the skill is compared after each refused claim.
    ASSERT_EQ(SaveData::GetRacketLevel(RallyRacket), 1);
    Node(RallyGoal10).GetReward();
    EXPECT_EQ(SaveData::GetRacketSkillLevel(RallyRacket), 1) << "a second claim of one goal";
    EXPECT_TRUE(log.ContainsError("already claimed"));

    // The 20 is shown now but not reached: its claim is refused even when pressed.
    Node(RallyGoal20).GetReward();
    EXPECT_EQ(SaveData::GetAchievementState(RallyGoal20), 0);
    EXPECT_EQ(SaveData::GetRacketSkillLevel(RallyRacket), 1);
    EXPECT_TRUE(log.ContainsError("not reached"));
}

// A racket not yet owned (0, 0) becomes level 1 with skill 1. An owned one keeps its level and
// gains one skill step (3 to 4), and a skill of 10 is the ceiling.
TEST_F(AchievementScreenTest, RacketRewards) {
    const struct {
        int level, skill, wantLevel, wantSkill;
    } cases[] = {{0, 0, 1, 1}, {5, 3, 5, 4}, {5, 10, 5, 10}};
    for (const auto& c : cases) {
        // Every case claims the same goal, so each gets a new host and screen and has the goal's
        // claimed state cleared; otherwise the later claims would be refused.
        RestartHost();
        root = MainScene::Build();
        SaveData::SetAchievementState(RallyGoal10, 0);
        SaveData::SetRacketLevel(RallyRacket, c.level);
        SaveData::SetRacketSkillLevel(RallyRacket, c.skill);
        SaveData::SetRallyCountMax(10);
        Open();
        Node(RallyGoal10).GetReward();
        EXPECT_EQ(SaveData::GetRacketLevel(RallyRacket), c.wantLevel) << c.level << "/" << c.skill;
        EXPECT_EQ(SaveData::GetRacketSkillLevel(RallyRacket), c.wantSkill) << c.level << "/" << c.skill;
    }
}

TEST_F(AchievementScreenTest, ACoinRewardCanMakeACoinGoalClaimableOnTheRedraw) {
    SaveData::SetBattleAllCount(10);
    SaveData::SetGetCoinAllCount(0);
    // The starting balance is taken as found, so the check below looks at the gain alone.
    const int coins = SaveData::Coin();
    Open();
    ASSERT_FALSE(Claimable(CoinGoal100));
    Node(BattleGoal10).GetReward();
    EXPECT_EQ(SaveData::Coin(), coins + 500);
    // A coin reward also adds to the total of coins ever gained. That lifts it from 0 to 500, past
    // the goal of 100, and the redraw within the same claim already shows it.
    EXPECT_EQ(SaveData::GetCoinAllCount(), 500);
    EXPECT_TRUE(Claimable(CoinGoal100));
    EXPECT_EQ(manager->rewardVolume->Text(), "500");
    EXPECT_TRUE(manager->rewardVolume->GetGameObject().ActiveSelf());
    EXPECT_EQ(manager->rewardIcon->Sprite(), "AchieveRewardCoin");
}

TEST_F(AchievementScreenTest, OnlyDiamondRewardsReportToThePlayHistory) {
    SaveData::SetGenerateId("0123456789abcdef0123456789abcdef");
    SaveData::SetShuttleHitCount(100);
    SaveData::SetBattleAllCount(10);
    SaveData::SetRallyCountMax(10);
    // Exactly one hour, enough for the play-time goal claimed below.
    root->playTime = 3600.0;
    Open();
    auto& runner = QM3::Mvc::Core::RequestRunner::Instance();
    // The number of running requests is compared before and after, so requests already under way
    // do not matter. No frame runs in between that could finish one.
    const std::size_t before = runner.Running();
    Node(BattleGoal10).GetReward();
    Node(RallyGoal10).GetReward();
    Node(PlayHourGoal).GetReward();
    EXPECT_EQ(runner.Running(), before) << "coins and rackets are not reported";
    const int diamonds = SaveData::Diamond();
    Node(HitGoal100).GetReward();
    EXPECT_EQ(SaveData::Diamond(), diamonds + 50);
    EXPECT_EQ(runner.Running(), before + 1);
    EXPECT_EQ(manager->rewardIcon->Sprite(), "AchieveRewardDiamond");
}

TEST_F(AchievementScreenTest, ClaimsAreSavedAtOnce) {
    SaveData::SetShuttleHitCount(100);
    Open();
    // Taken after the screen is open, so that saves made while opening are not counted.
    const int saves = store.SaveCount();
    Node(HitGoal100).GetReward();
    EXPECT_EQ(store.SaveCount(), saves + 1);
    Node(HitGoal100).GetReward();
    EXPECT_EQ(store.SaveCount(), saves + 1) << "a refused claim saves nothing";
}

TEST_F(AchievementScreenTest, TheGoalTextFollowsTheLanguage) {
    // Set before the screen opens, so that the rows are drawn in English from the start.
    Language::NowLanguage = Language::LANGUAGE::English;
    Open();
    EXPECT_EQ(Node(RallyGoal10).desText->Text(), "The rally lasted 10 times.");
    EXPECT_EQ(Node(RallyGoal10).statusImage->Sprite(), "AchieveStatusEn_0");
}

TEST_F(AchievementScreenTest, RowsOutsideTheViewHaveTheirContentOff) {
    // Every goal claimed: all seventy rows show, far more than the view holds.
    for (const AchievementMst& row : MstData::AchievementMsts()) SaveData::SetAchievementState(row.id, 1);
    Open();
    // Extra frames for the rows to be laid out and to switch their content by position.
    Step(2);
    platform::Transform* content = Node(1).GetTransform().Parent();
    // Finds rows by their place on screen, not by goal id, because redraws change the order of the
    // siblings.
    auto row = [&](int index) -> AchievementNode& {
        return *content->GetChild(index)->GetGameObject().GetComponent<AchievementNode>();
    };
    const int last = content->ChildCount() - 1;
    // What goes off is the object in the row's parent field; the row component stays reachable and
    // can switch it on again.
    EXPECT_TRUE(row(last).parent->ActiveSelf() == false);
    AchievementNode* top = nullptr;
    // Asks the rows themselves which is the first in view instead of taking it to be index 0.
    for (int i = 0; i <= last && !top; ++i)
        if (row(i).CheckOn()) top = &row(i);
    ASSERT_NE(top, nullptr);
    EXPECT_TRUE(top->parent->ActiveSelf());

    auto* scroll = Node(1).canvas->GetGameObject().GetComponent<platform::ui::ScrollView>();
    // 0 is the lower end of the list. The last row comes into view there and the row found above
    // leaves it.
    scroll->SetVerticalNormalizedPosition(0.0f);
    Step(2);
    EXPECT_TRUE(row(last).parent->ActiveSelf());
    EXPECT_FALSE(top->parent->ActiveSelf());
}

}  // namespace
