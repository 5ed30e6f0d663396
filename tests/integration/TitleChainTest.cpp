// The title's opening chain as a new and a returning player meet it, against the local API
// server over loopback: the tutorial offer and its progress post, the walkthrough after the
// tutorial, the season reward and the online availability check after the login bonus, and
// faults that end only their own branch.
#include <gtest/gtest.h>

#include "LoopbackHostFixture.h"
#include "app/GameBoot.h"
#include "app/LoginBonusManager.h"
#include "app/MainManager.h"
#include "app/MainScene.h"
#include "app/TitleManager.h"
#include "app/title/ButtonTutorialManager.h"
#include "app/title/TitleScene.h"
#include "data/SaveData.h"
#include "data/ServerSave.h"
#include "platform/SceneManager.h"
#include "server/RateRankingRewardJson.h"
#include "server/RequestRunner.h"

namespace {

constexpr const char* Id = "fedcba9876543210fedcba9876543210";

class TitleChainTest : public LoopbackHostFixture {
protected:
    void SetUp() override {
        LoopbackHostFixture::SetUp();
        GameBoot::AtLoad();
        root = MainScene::Build();
        server.AddUser(Id);
        SaveData::SetGenerateId(Id);
    }
    bool Visit() {
        platform::SceneManager::LoadScene(TitleScene::Name);
        Step(2);
        const bool settled = StepUntil([] { return QM3::Mvc::Core::RequestRunner::Instance().Running() == 0; });
        Step(30);
        return settled && StepUntil([] { return QM3::Mvc::Core::RequestRunner::Instance().Running() == 0; });
    }
    TitleManager& Title() { return *TitleManager::Instance(); }
    std::size_t Calls(const char* route) { return server.Journal(route).size(); }

    MainManager* root = nullptr;
};

TEST_F(TitleChainTest, AFirstStartOffersTheTutorialPostsItsProgressEachVisitAndPaysNoBonus) {
    for (int visit = 1; visit <= 2; ++visit) {
        SCOPED_TRACE(visit);
        ASSERT_TRUE(Visit());
        EXPECT_TRUE(Title().tutorialDialog->ActiveSelf());
        EXPECT_EQ(Calls("GameHistory/SendHstTutorial"), static_cast<std::size_t>(visit));
        EXPECT_EQ(Calls("UserData/Login"), 0u);
        EXPECT_EQ(Calls("Ranking/RateRewardCheck"), 0u) << "the chain stops before the season reward";
        EXPECT_EQ(SaveData::Diamond(), 0);
    }
}

TEST_F(TitleChainTest, BackFromTheTutorialTheWalkthroughRunsThenTheBonusAndTheRest) {
    SaveData::SetTutorialEnd(1);
    TitleManager::TutorialBackFlg = true;
    ASSERT_TRUE(Visit());
    ButtonTutorialManager& walkthrough = *Title().buttonTutorialManager.Get();
    ASSERT_TRUE(walkthrough.textParent->ActiveSelf());
    EXPECT_EQ(Calls("UserData/Login"), 0u) << "no bonus while the walkthrough runs";
    EXPECT_EQ(Calls("RedezorivUser/GetNews"), 0u) << "no news on the way back from the tutorial";
    while (walkthrough.textParent->ActiveSelf()) walkthrough.NextButton();
    ASSERT_TRUE(StepUntil([&] { return SaveData::Diamond() == 1000; }));
    ASSERT_TRUE(StepUntil([] { return QM3::Mvc::Core::RequestRunner::Instance().Running() == 0; }));
    EXPECT_EQ(Calls("RedezorivUser/GetNews"), 1u);
    // The player closes the bonus; the season reward check and the online check follow.
    Title().loginBonusManager->CloseLoginBonus();
    ASSERT_TRUE(StepUntil([&] { return Calls("Online/GetOnlineInfoList") == 1; }));
    EXPECT_EQ(Calls("Ranking/RateRewardCheck"), 1u);
}

TEST_F(TitleChainTest, AHeldSeasonRewardIsShownWithoutAskingTheServerAndThenCleared) {
    SaveData::SetTutorialEnd(1);
    // Taken today already: the chain goes on at once.
    ASSERT_TRUE(Visit());
    Title().loginBonusManager->CloseLoginBonus();
    ASSERT_TRUE(StepUntil([&] { return Calls("Online/GetOnlineInfoList") == 1; }));
    EXPECT_EQ(Calls("Ranking/RateRewardCheck"), 1u);
    TitleManager::SetRateRankingRewardJson(std::make_shared<RateRankingRewardJson>(500, 1, 3, 1));
    ASSERT_TRUE(Visit());
    EXPECT_EQ(Calls("Ranking/RateRewardCheck"), 1u) << "the held reward needs no call";
    EXPECT_EQ(TitleManager::RateRankingRewardJson(), nullptr);
    ASSERT_TRUE(StepUntil([&] { return Calls("Online/GetOnlineInfoList") == 2; }));
    ASSERT_TRUE(Visit());
    EXPECT_EQ(Calls("Ranking/RateRewardCheck"), 2u) << "the next visit asks again";
}

TEST_F(TitleChainTest, FaultsEndOnlyTheirOwnBranch) {
    SaveData::SetTutorialEnd(1);
    // The settings cannot be fetched: no online user data, but the bonus is paid.
    server.SetFault("General/GetGeneralList", {testserver::Fault::Kind::ServerError500});
    ASSERT_TRUE(Visit());
    EXPECT_FALSE(root->generalGetEnd);
    EXPECT_EQ(SaveData::Diamond(), 1000);
    EXPECT_EQ(Title().lifeText->Text(), "0");
    EXPECT_EQ(Title().lifeTimeText->Text(), "02:00");
    server.ClearFaults();

    // The season reward check fails: the online entries go and no availability check runs.
    server.SetFault("Ranking/RateRewardCheck", {testserver::Fault::Kind::ErrorText, "down"});
    Title().loginBonusManager->CloseLoginBonus();
    ASSERT_TRUE(StepUntil([&] { return Calls("Ranking/RateRewardCheck") == 1; }));
    ASSERT_TRUE(StepUntil([] { return QM3::Mvc::Core::RequestRunner::Instance().Running() == 0; }));
    Step(30);
    EXPECT_FALSE(Title().onlineButton->ActiveSelf());
    EXPECT_FALSE(Title().userPageButton->ActiveSelf());
    EXPECT_EQ(Calls("Online/GetOnlineInfoList"), 0u);
}

}  // namespace
