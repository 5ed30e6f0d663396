// The login bonus as a player meets it on the title screen, against the local API server over
// loopback: the seven-day cycle, the countdown to the server's midnight, an already taken day,
// a dropped confirmation, the video repeat and a player without an id.
#include <gtest/gtest.h>

#include <string>

#include "LoopbackHostFixture.h"
#include "app/GameBoot.h"
#include "app/LoginBonusManager.h"
#include "app/MainScene.h"
#include "app/TitleManager.h"
#include "app/title/TitleScene.h"
#include "data/SaveData.h"
#include "platform/SceneManager.h"
#include "server/RequestRunner.h"

namespace {

// Visit drives these tests: it sets the server's clock, loads the title scene afresh and steps
// until no request is running, so a test plays through several days by calling it with growing
// times. ServerSeconds is a UTC midnight, so an offset from it is the time of day and adding Day
// moves to the next date. Saved data and the server's records carry over from one visit to the
// next, while the dialogs are read from the title that is loaded at the moment.
constexpr const char* Id = "0123456789abcdef0123456789abcdef";
constexpr std::int64_t Day = 86'400;

class LoginBonusTest : public LoopbackHostFixture {
protected:
    void SetUp() override {
        LoopbackHostFixture::SetUp();
        GameBoot::AtLoad();
        MainScene::Build();
        server.AddUser(Id);
        SaveData::SetGenerateId(Id);
        SaveData::SetTutorialEnd(1);
    }

    // One visit of the title at the server time; true once every call of the visit has ended.
    bool Visit(std::int64_t serverSeconds) {
        server.SetServerTime(serverSeconds);
        platform::SceneManager::LoadScene(TitleScene::Name);
        // The request count is zero until the loaded title has started its calls, so without these
        // frames the wait below could end before the visit has begun.
        Step(2);
        return StepUntil([] { return QM3::Mvc::Core::RequestRunner::Instance().Running() == 0; });
    }
    // Looked up through the current TitleManager at each call, because every visit loads the scene
    // again and a kept reference could belong to the previous one.
    LoginBonusManager& Bonus() { return *TitleManager::Instance()->loginBonusManager.Get(); }
    bool DialogShown() { return Bonus().loginBonusDialog->ActiveSelf(); }
    std::size_t Confirmations() { return server.Journal("UserData/LoginGetSend").size(); }
};

TEST_F(LoginBonusTest, TheCyclePaysItsSevenDaysThenStartsAgain) {
    // The fourth day pays 2000 and the seventh 3000, which makes 10000 for a full cycle. The
    // eighth entry is the first day again and brings the total to 11000.
    const int expected[] = {1000, 1000, 1000, 2000, 1000, 1000, 3000, 1000};
    int diamonds = 0;
    for (int day = 0; day < 8; ++day) {
        SCOPED_TRACE(day + 1);
        ASSERT_TRUE(Visit(ServerSeconds + day * Day));
        diamonds += expected[day];
        EXPECT_EQ(SaveData::Diamond(), diamonds);
        // The place in the cycle wraps while the total keeps growing: the loop's day 6 gives 7,
        // and day 7 gives 1 with a total of 8.
        EXPECT_EQ(SaveData::ContinuousLoginSub(), day % 7 + 1);
        EXPECT_EQ(SaveData::TotalLogin(), day + 1);
        EXPECT_TRUE(DialogShown());
        EXPECT_NEAR(LoginBonusManager::LoginRestTimer, 86'400.0, 0.5) << "the server's midnight, less the frames since (the reminders count it down)";
        EXPECT_EQ(Confirmations(), static_cast<std::size_t>(day + 1));
    }
}

TEST_F(LoginBonusTest, ALaterVisitTheSameDaySetsTheCountdownOnly) {
    ASSERT_TRUE(Visit(ServerSeconds + 3600));
    ASSERT_EQ(SaveData::Diamond(), 1000);
    // This is 23:59:30 on the same date as the 01:00 visit above, hence the 30 seconds left on the
    // countdown.
    ASSERT_TRUE(Visit(ServerSeconds + Day - 30));
    EXPECT_EQ(SaveData::Diamond(), 1000);
    EXPECT_FALSE(DialogShown());
    EXPECT_NEAR(LoginBonusManager::LoginRestTimer, 30.0, 0.5);
    EXPECT_TRUE(log.Contains("ログインボーナス：受け取り済み"));
}

TEST_F(LoginBonusTest, ADroppedConfirmationPaysNothingMoreThatDayAndIsSentAgain) {
    // The fault holds until ClearFaults, so the confirmations of the first two visits are lost,
    // though the journal still counts them. The third gets through, and the fourth visit has
    // nothing left to confirm.
    server.SetFault("UserData/LoginGetSend", {testserver::Fault::Kind::Unreached});
    ASSERT_TRUE(Visit(ServerSeconds + 60));
    EXPECT_EQ(SaveData::Diamond(), 1000);
    ASSERT_EQ(Confirmations(), 1u);
    // The server still calls the day due: the device pays nothing and confirms again.
    ASSERT_TRUE(Visit(ServerSeconds + 120));
    EXPECT_EQ(SaveData::Diamond(), 1000);
    EXPECT_FALSE(DialogShown());
    EXPECT_EQ(Confirmations(), 2u);
    server.ClearFaults();
    ASSERT_TRUE(Visit(ServerSeconds + 180));
    EXPECT_EQ(SaveData::Diamond(), 1000);
    EXPECT_EQ(Confirmations(), 3u);
    ASSERT_TRUE(Visit(ServerSeconds + 240));
    EXPECT_EQ(Confirmations(), 3u) << "confirmed: nothing more to send";
    // The next day pays as usual.
    ASSERT_TRUE(Visit(ServerSeconds + Day));
    EXPECT_EQ(SaveData::Diamond(), 2000);
}

TEST_F(LoginBonusTest, TheVideoRepeatPaysTheDaysAmountOnceWithItsOwnReport) {
    ASSERT_TRUE(Visit(ServerSeconds));
    ASSERT_EQ(SaveData::Diamond(), 1000);
    // Setting the flag by hand takes the place of a video that was watched. The next frame picks
    // it up and pays the day's 1000 a second time.
    Bonus().videoShown = true;
    Step();
    EXPECT_EQ(SaveData::Diamond(), 2000);
    EXPECT_FALSE(DialogShown());
    EXPECT_TRUE(Bonus().rewardGetDialog->ActiveSelf());
    EXPECT_EQ(Bonus().rewardGetNumText->Text(), "1000");
    Bonus().videoShown = true;
    Step();
    EXPECT_EQ(SaveData::Diamond(), 2000) << "a second reward for the same repeat pays nothing";
    ASSERT_TRUE(StepUntil([] { return QM3::Mvc::Core::RequestRunner::Instance().Running() == 0; }));
    bool repeatReported = false;
    // The same endpoint can hold other diamond reports, so entries are picked by type name. The
    // boolean keeps the test from passing when no entry matches.
    for (const testserver::JournalEntry& entry : server.Journal("GameHistory/InsertDiamondGet")) {
        if (testserver::FieldValue(entry.fields, "type_name") != "ログインボーナスおかわり") continue;
        repeatReported = true;
        EXPECT_EQ(testserver::FieldValue(entry.fields, "type_id"), "2");
        EXPECT_EQ(testserver::FieldValue(entry.fields, "get_num"), "1000");
    }
    EXPECT_TRUE(repeatReported);
}

TEST_F(LoginBonusTest, AFailedJudgementEndsTheChainAndAPlayerWithoutAnIdIsNotAsked) {
    server.SetFault("UserData/Login", {testserver::Fault::Kind::ErrorText, "maintenance"});
    ASSERT_TRUE(Visit(ServerSeconds));
    EXPECT_EQ(SaveData::Diamond(), 0);
    EXPECT_TRUE(log.Contains("ログインボーナス：通信失敗"));
    // After a failed judgement the title also hides its online and user page buttons, and the
    // calls that would have followed are not made.
    EXPECT_FALSE(TitleManager::Instance()->onlineButton->ActiveSelf());
    EXPECT_FALSE(TitleManager::Instance()->userPageButton->ActiveSelf());
    EXPECT_TRUE(server.Journal("Ranking/RateRewardCheck").empty()) << "no season reward check after a failure";

    server.ClearFaults();
    // The failed visit left its own UserData/Login entry, which would otherwise be counted against
    // the visit without an id.
    server.ClearJournal();
    SaveData::SetGenerateId("");
    ASSERT_TRUE(Visit(ServerSeconds));
    EXPECT_TRUE(server.Journal("UserData/Login").empty());
    EXPECT_EQ(SaveData::Diamond(), 0);
}

}  // namespace
