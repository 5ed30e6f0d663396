// The title's own steps: the online entry by the server's switches, the achievements badge,
// the tutorial offer and its skip, the walkthrough after the tutorial, the life display, the
// debug panel, the exit dialog on the back key and the screen size of the run.
#include <gtest/gtest.h>

#include "TitleFixture.h"
#include "app/GameBoot.h"
#include "platform/SceneManager.h"
#include "app/title/ButtonTutorialManager.h"
#include "app/title/MenuColumn.h"
#include "data/Localization.h"
#include "data/MstData.h"
#include "data/SaveData.h"
#include "data/ServerSave.h"
#include "match/controller/GameController.h"
#include "online/OnlineManager.h"
#include "online/lobby/LifeManager.h"
#include "platform/Input.h"
#include "platform/Screen.h"
#include "platform/ui/RectTransform.h"

namespace {

class TitleManagerTest : public TitleFixture {};

// An online info reply of one notice row with a beta record.
std::shared_ptr<Redezoriv::OnlineInfoJson> InfoReply(int button, int infoType, int betaActive) {
    auto reply = std::make_shared<Redezoriv::OnlineInfoJson>();
    auto row = std::make_shared<Redezoriv::OnlineInfoDto>();
    row->button = button;
    row->info_type = infoType;
    reply->onlineInfoList = std::vector<std::shared_ptr<Redezoriv::OnlineInfoDto>>{row};
    // The active value is passed through unread: the tests use 1 for a beta that counts with the
    // debug switch off, and 2 for one that leaves IsBeta false in an ordinary run.
    reply->beta = std::make_shared<Redezoriv::OnlineBetaDto>();
    reply->beta->active = betaActive;
    return reply;
}

TEST_F(TitleManagerTest, TheOnlineEntryFollowsTheServersSwitches) {
    // The component is kept at hand because its last server check is one of the inputs of
    // SetOnlineUI; the loop below changes it for each row.
    LifeManager* life = platform::GameObject::Create("Life")->AddComponent<LifeManager>();
    // Each row gives the switches first and the expected visibility last. The second row differs
    // from the first only in playNg: the online button goes, the user page button stays. The third
    // does the same through a failed life fetch.
    const struct {
        const char* name;
        bool beta;
        // Info type 1 closes the entry on its own, whatever the button value, unless the beta is
        // on: compare the two "info type 1" rows, which differ only in the beta flag.
        int infoType;
        int button;
        int playNg;
        bool lifeOk;
        bool online, userPage, help, betaIcon;
    } cases[] = {
        {"button 1, life fetched", false, 0, 1, 0, true, true, true, false, false},
        {"button 1, barred from online play", false, 0, 1, 1, true, false, true, false, false},
        {"button 1, life fetch failed", false, 0, 1, 0, false, false, true, false, false},
        {"button 2", false, 0, 2, 0, true, false, false, false, false},
        {"button 3", false, 0, 3, 0, true, false, false, false, false},
        {"info type 1 without beta", false, 1, 1, 0, true, false, false, false, false},
        {"info type 1 in beta", true, 1, 1, 0, true, true, true, true, true},
        {"beta, button 2", true, 0, 2, 0, true, false, false, true, true},
    };
    // The title is opened once and shared by the rows, so each row has to set every switch itself;
    // a value left out would carry over from the row before.
    Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OnlineManager::SetIsBeta(c.beta);
        ServerSave::SetOnlineInfoType(c.infoType);
        ServerSave::SetOnlineButton(c.button);
        SaveData::SetOnlinePlayNg(c.playNg);
        life->lastServerCheckSuccess = c.lifeOk;
        // Both buttons are switched on first, so a row that expects them hidden proves that
        // SetOnlineUI hid them. The help button and the beta icon are not preset: they are
        // expected off in the sixth row and on in the seventh, so the call itself must turn them
        // on.
        title->onlineButton->SetActive(true);
        title->userPageButton->SetActive(true);
        title->SetOnlineUI();
        EXPECT_EQ(Shown(title->onlineButton), c.online);
        EXPECT_EQ(Shown(title->userPageButton), c.userPage);
        EXPECT_EQ(Shown(title->helpButton), c.help);
        EXPECT_EQ(Shown(title->betaIcon), c.betaIcon);
    }
    // A value the title does not know leaves the entry as it was.
    OnlineManager::SetIsBeta(false);
    ServerSave::SetOnlineInfoType(0);
    ServerSave::SetOnlineButton(7);
    // The two buttons start in opposite states, so a call that showed both or hid both would fail
    // one of the checks.
    title->onlineButton->SetActive(true);
    title->userPageButton->SetActive(false);
    title->SetOnlineUI();
    EXPECT_TRUE(Shown(title->onlineButton));
    EXPECT_FALSE(Shown(title->userPageButton));
}

TEST_F(TitleManagerTest, TheOnlineInfoReplySetsTheSwitchesOrHidesTheEntry) {
    Open();
    // A null reply stands for a failed request. It is stored as button 2, the value that hides
    // both buttons, so later readers of ServerSave see a closed entry as well.
    title->OnlineInfoReceived(nullptr);
    EXPECT_FALSE(Shown(title->onlineButton));
    EXPECT_FALSE(Shown(title->userPageButton));
    EXPECT_EQ(ServerSave::OnlineButton(), 2);
    EXPECT_FALSE(TitleManager::IsTitleOnlineReceiveSuccess);

    auto reply = InfoReply(1, 0, 2);  // beta for debug builds only
    title->OnlineInfoReceived(reply);
    EXPECT_EQ(ServerSave::OnlineButton(), 1);
    EXPECT_FALSE(OnlineManager::IsBeta());
    // Button 1 brings the user page button back after the null reply hid it. The online button
    // also depends on the life check, which this test does not set, so it is not asserted.
    EXPECT_TRUE(Shown(title->userPageButton));
    EXPECT_TRUE(TitleManager::IsTitleOnlineReceiveSuccess);
}

TEST_F(TitleManagerTest, TheBetaEndIsReadInWholeSeconds) {
    // The switch is static and decides which beta values count, so it is set here and not assumed.
    GameController::IsDebug = false;
    Open();
    auto reply = InfoReply(1, 1, 1);
    // The 750 milliseconds are there to be dropped: the time must read as 23:59:59 exactly, cut
    // off and not rounded up to midnight.
    const platform::DateTime end = *platform::DateTime::FromParts(2027, 1, 31, 23, 59, 59, 750);
    reply->beta->end = end;
    title->OnlineInfoReceived(reply);
    ASSERT_TRUE(OnlineManager::IsBeta());
    const platform::DateTime whole = *platform::DateTime::FromParts(2027, 1, 31, 23, 59, 59);
    EXPECT_EQ(OnlineManager::BetaEndDateTime, whole);
    // Kept from the first read: a later change of the record's field does not move it.
    reply->beta->end = end.AddSeconds(3600.0);
    // A second read of the field would give 00:59:59 on February 1; the old value shows that the
    // first read was stored.
    EXPECT_EQ(reply->beta->EndDateTime(), whole);
    // Unset stays unset, and is read again once set.
    Redezoriv::OnlineBetaDto fresh;
    // An unset time comes back as the default DateTime and is not stored as a result. If it were,
    // the start assigned on the next line would never be seen.
    EXPECT_EQ(fresh.StartDateTime(), platform::DateTime{});
    fresh.start = end;
    EXPECT_EQ(fresh.StartDateTime(), whole);
}

TEST_F(TitleManagerTest, TheBetaRestTimeIsWrittenInDaysHoursMinutesAndSeconds) {
    // The sum is 183845 seconds. Hours and seconds are padded to two digits but minutes are not,
    // so 4 minutes and 5 seconds read "4:05".
    EXPECT_EQ(TitleManager::BetaRestText(2 * 86400 + 3 * 3600 + 4 * 60 + 5), "2日03:4:05");
    // A beta that is already over gives a negative rest, which is held at zero and does not
    // produce negative parts.
    EXPECT_EQ(TitleManager::BetaRestText(-5), "0日00:0:00");
}

int g_measure = 0;
// The same number is returned for every achievement type, so one variable moves the progress of
// all the goals at once.
int Measure(AchieveType) { return g_measure; }

TEST_F(TitleManagerTest, TheBadgeLightsForAReachedGoalWhoseRewardWasNotTaken) {
    TitleManager::achieveMeasure = Measure;
    // Ten times the largest goal is past every goal in the master data, so the test needs no
    // knowledge of the single rows.
    int highest = 0;
    for (const AchievementMst& row : MstData::AchievementMsts()) highest = std::max(highest, row.achieveValue);
    Open();
    g_measure = 0;
    title->AchieveClearCheck();
    EXPECT_FALSE(Shown(title->achieveCheck));
    g_measure = highest * 10;
    title->AchieveClearCheck();
    EXPECT_TRUE(Shown(title->achieveCheck));
    // Every reward taken: far past every goal, still no badge.
    for (const AchievementMst& row : MstData::AchievementMsts()) SaveData::SetAchievementState(row.id, 1);
    title->AchieveClearCheck();
    EXPECT_FALSE(Shown(title->achieveCheck));
}

TEST_F(TitleManagerTest, AnUnfinishedTutorialOffersTheTutorialAndTheSkipEndsIt) {
    Open();
    EXPECT_TRUE(Shown(title->tutorialDialog));
    // These are the values before any online data has arrived: no lives, and a recovery time of
    // two minutes.
    EXPECT_EQ(Text(title->lifeText), "0");
    EXPECT_EQ(Text(title->lifeTimeText), "02:00");
    // The skip has three effects that belong together: the end flag and the status are saved, and
    // the dialog closes. With the flag unsaved, the title would offer the tutorial again.
    title->TutorialSkip();
    EXPECT_EQ(SaveData::TutorialEnd(), 1);
    EXPECT_EQ(SaveData::TutorialStatusNum(), 101);
    EXPECT_FALSE(Shown(title->tutorialDialog));
}

TEST_F(TitleManagerTest, BackFromTheTutorialTheWalkthroughShowsItsStepsOverTheColumn) {
    SaveData::SetTutorialEnd(1);
    const struct {
        int onlineButton;
        int steps;
        const char* firstKey;
        float firstY;
    } cases[] = {{1, 4, "174", -636.0f}, {2, 3, "7", -674.0f}};
    // With button 1 the walkthrough has four steps and starts at the online button, at -636. With
    // button 2 that button is hidden, so one step falls away and the first column button, at -674,
    // comes first.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.onlineButton);
        RestartHost();
        root = MainScene::Build();
        // The button value, the life check and the return flag must be in place before Open,
        // because the walkthrough is chosen while the title opens.
        ServerSave::SetOnlineButton(c.onlineButton);
        platform::GameObject::Create("Life")->AddComponent<LifeManager>()->lastServerCheckSuccess = true;
        TitleManager::TutorialBackFlg = true;
        Open();
        // The flag works once: opening the title uses it up, so a later visit does not start the
        // walkthrough again.
        EXPECT_FALSE(TitleManager::TutorialBackFlg);
        ButtonTutorialManager* walkthrough = title->buttonTutorialManager.Get();
        ASSERT_NE(walkthrough, nullptr);
        EXPECT_TRUE(Shown(walkthrough->buttonCoverImage));
        EXPECT_EQ(Text(walkthrough->titleText), Localization::GetText(c.firstKey));
        EXPECT_EQ(walkthrough->buttonCoverImage->GetComponent<platform::ui::RectTransform>()->AnchoredPosition().y, c.firstY);
        // The cover lies over the button it explains.
        Step();
        MenuColumn* column = platform::GameObject::Find("MenuColumn")->GetComponent<MenuColumn>();
        platform::GameObject* first = c.onlineButton == 1 ? column->onlineButton.Get() : column->buttons[0].Get();
        ASSERT_TRUE(first && first->ActiveSelf());
        EXPECT_EQ(first->GetComponent<platform::ui::RectTransform>()->AnchoredPosition().y, c.firstY);
        // Counting starts at 1 because Open already shows the first step. The press that leaves
        // the last step hides the text and is not counted, so four steps take four presses.
        int shown = 1;
        while (Shown(walkthrough->textParent)) {
            walkthrough->NextButton();
            if (Shown(walkthrough->textParent)) ++shown;
        }
        EXPECT_EQ(shown, c.steps);
        EXPECT_FALSE(Shown(walkthrough->buttonCoverImage));
    }
}

TEST_F(TitleManagerTest, TheLifeDisplayStopsAtTheMaximum) {
    Open();
    // 120 of 300 is below the maximum, so the recovery button is offered and the countdown runs.
    ServerSave::SetOnlineLifeMax(300);
    SaveData::SetOnlineLifeCount(120);
    title->OnlineDataReceived();
    EXPECT_TRUE(title->lifeCheckStart);
    EXPECT_EQ(Text(title->lifeText), "120");
    EXPECT_TRUE(Shown(title->lifeRecoveryButton));
    EXPECT_TRUE(title->lifeTimeCount);
    SaveData::SetOnlineLifeCount(300);
    // The save is read again in the frame update, so the new count takes effect only after a step.
    Step();
    EXPECT_TRUE(title->lifeMax);
    EXPECT_FALSE(Shown(title->lifeRecoveryButton));
    // Reaching the maximum latches lifeMax. From then on the text no longer follows the save, and
    // a drop to 10 still shows 300.
    SaveData::SetOnlineLifeCount(10);
    Step();
    EXPECT_EQ(Text(title->lifeText), "300") << "unchanged for the rest of the visit";
}

TEST_F(TitleManagerTest, TheDebugPanelShowsOnlyWithTheDebugSwitch) {
    Open();
    EXPECT_FALSE(Shown(title->debugParent));
    // The panel is decided while the title opens, so the other setting needs a new host, a new
    // root and the switch set before Open.
    RestartHost();
    root = MainScene::Build();
    GameController::IsDebug = true;
    Open();
    EXPECT_TRUE(Shown(title->debugParent));
    // The outer panel appears with its contents folded; DebugActiveChange unfolds them.
    EXPECT_FALSE(Shown(title->debugInner));
    title->DebugActiveChange();
    EXPECT_TRUE(Shown(title->debugInner));
    // The switch is static, so it is put back for the tests that follow.
    GameController::IsDebug = false;
}

TEST_F(TitleManagerTest, TheBackKeyOpensAndClosesTheExitDialog) {
    Open();
    EXPECT_FALSE(Shown(title->exitDialog));
    host->GetInput().TapKey(platform::KeyCode::Escape);
    Step();
    EXPECT_TRUE(Shown(title->exitDialog));
    // The frames in between keep the two taps apart, so the second counts as a press of its own.
    Step(2);
    host->GetInput().TapKey(platform::KeyCode::Escape);
    Step();
    EXPECT_FALSE(Shown(title->exitDialog));
}

TEST_F(TitleManagerTest, TheScreenSizeIsRecordedOnTheFirstVisitOnly) {
    Open();
    ASSERT_TRUE(TitleManager::ScreenFix);
    const int width = TitleManager::ScreenWidth;
    const int height = TitleManager::ScreenHeight;
    platform::Screen::SetResolution(640, 480, false);
    // The second visit finds ScreenFix set. It keeps the recorded size and also applies it to the
    // screen, undoing the 640 by 480 set above.
    Open();
    EXPECT_EQ(TitleManager::ScreenWidth, width);
    EXPECT_EQ(platform::Screen::Width(), width);
    EXPECT_EQ(platform::Screen::Height(), height);
}

}  // namespace

namespace {

TEST_F(TitleManagerTest, TheFreeBattleAndBoardButtonsLeadToTheirOwnScreens) {
    GameBoot::AtLoad();
    for (const char* scene : {"FreeBattle", "BattleBoard"}) {
        SCOPED_TRACE(scene);
        platform::SceneManager::LoadScene(scene);
        Step(2);
        EXPECT_EQ(platform::SceneManager::GetActiveScene().name, scene);
        // No title is built in this test, so a null instance shows that the scene name did not
        // lead back to the title.
        EXPECT_EQ(TitleManager::Instance(), nullptr);
    }
}

}  // namespace
