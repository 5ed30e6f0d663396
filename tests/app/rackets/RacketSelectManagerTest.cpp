// The racket selection screen: the list of owned rackets, choosing and equipping, refusals for
// rackets not owned, the level-up video's cool-down on the server clock and its reward.
#include <string>
#include <vector>

#include "data/DialogOpenClose.h"
#include "data/SoundManager.h"
#include "platform/OutsideServices.h"
#include "services/ads/AdManager.h"
#include "platform/SceneManager.h"
#include "platform/SimulatedAdMediation.h"
#include "platform/Services.h"
#include "match/controller/GameController.h"
#include "platform/ui/Button.h"
#include "RacketScreenFixture.h"

namespace {

// Opens the racket screen on prepared save data, calls the manager's methods directly and compares
// the stored values, the shown objects and the log. The tests write owned levels and the equipped
// index before Open, because the screen takes its first state from them. For the video tests the
// server time and the stored watch time must be in place before Strengthen, which opens the dialog
// and works out the cool-down. The two helpers on the video button read its state after that. A
// second fixture further down adds scripted ads, so a video can be loaded and watched without a
// network.
class RacketSelectManagerTest : public RacketScreenFixture {
protected:
    // Walks the nodes by index, which is also the row in the racket table, and keeps those
    // switched on. ActiveSelf asks for the node's own switch, so a hidden parent does not change
    // the result.
    std::vector<int> ShownRows() {
        std::vector<int> rows;
        for (std::size_t i = 0; i < manager->selectNodes.size(); ++i) {
            if (manager->selectNodes[i]->GetGameObject().ActiveSelf()) rows.push_back(static_cast<int>(i));
        }
        return rows;
    }
    bool VideoButtonShown() const { return manager->levelUpVideoImage->GetGameObject().ActiveSelf(); }
    // Ready takes two conditions: the button accepts presses and the cool-down picture is not
    // shown. Shown asks for the whole hierarchy, so a picture under a hidden parent counts as not
    // shown; the tests ask this with the dialog open.
    bool VideoReady() const { return manager->levelUpVideoImage->Interactable() && !Shown(manager->videoCoolTimeImage); }
};

TEST_F(RacketSelectManagerTest, OnlyOwnedRacketsAreListedInTableOrder) {
    // The rows are stored out of order (10, 2, 5), so the expected 2, 5, 10 can only come from the
    // table's order.
    Own(10, 3);
    Own(2, 1);
    Own(5, 40);
    SaveData::SetSelectRacketNumber(5);
    Open();
    // There is a node for each table row, owned or not; owning a racket decides whether its node
    // is switched on.
    EXPECT_EQ(manager->selectNodes.size(), MstData::RacketMsts().size());
    EXPECT_EQ(ShownRows(), (std::vector<int>{2, 5, 10}));
    EXPECT_EQ(Text(Node(5).levelText), "Lv.40");
    // Picture numbers run one ahead of the row: row 5 shows Racket_06.
    EXPECT_EQ(Node(5).racketIcon->Sprite(), "Racket_06");
    EXPECT_FALSE(manager->selectNodeOriginal->GetGameObject().ActiveSelf());
    // Only the effect of the node's own rarity shows.
    const int rarity = MstData::RacketMsts()[5].rarity;
    // The rarity serves as the index into the effect list, so the effects at the other indexes
    // must be off.
    for (std::size_t i = 0; i < Node(5).rarityEffectBack.size(); ++i)
        EXPECT_EQ(Node(5).rarityEffectBack[i]->ActiveSelf(), static_cast<int>(i) == rarity);
    EXPECT_FALSE(Shown(manager->debugParent));
}

TEST_F(RacketSelectManagerTest, ChosenAndEquippedFramesMayDifferAndEquippingStoresWithoutSaving) {
    Own(1, 2);
    Own(4, 2);
    SaveData::SetSelectRacketNumber(1);
    Open();
    // The select frame follows the racket being looked at, the set frame the equipped one. Both
    // start on row 1, part after SelectRacketChange(4) and meet again on row 4 once RacketSet has
    // run.
    EXPECT_TRUE(Shown(Node(1).selectFrame));
    EXPECT_TRUE(Shown(Node(1).setFrame));
    manager->SelectRacketChange(4);
    EXPECT_TRUE(Shown(Node(4).selectFrame));
    EXPECT_FALSE(Shown(Node(4).setFrame));
    EXPECT_FALSE(Shown(Node(1).selectFrame));
    EXPECT_TRUE(Shown(Node(1).setFrame));
    // Counted just before equipping: RacketSet changes the value in SaveData but must not write
    // the store.
    const int saves = store.SaveCount();
    manager->RacketSet();
    EXPECT_EQ(SaveData::SelectRacketNumber(), 4);
    EXPECT_TRUE(Shown(Node(4).setFrame));
    EXPECT_FALSE(Shown(Node(1).setFrame));
    EXPECT_EQ(store.SaveCount(), saves);
    // An index outside the list changes nothing.
    manager->SelectRacketChange(-1);
    manager->SelectRacketChange(1000);
    EXPECT_EQ(manager->selectNumber, 4);
    EXPECT_TRUE(log.ContainsError("no racket node 1000"));
}

TEST_F(RacketSelectManagerTest, ARacketNotOwnedIsRefusedOnEveryPath) {
    Own(0, 5);
    // More coins than any cost used here, so a refusal below cannot come from an empty wallet.
    SaveData::SetCoin(100000);
    Open();
    manager->SelectRacketChange(7);
    manager->RacketSet();
    EXPECT_EQ(SaveData::SelectRacketNumber(), 0);
    // The manager refuses before it opens the dialog, so the dialog's own checks have to be
    // reached through Initialize below.
    manager->RacketStrengthen();
    EXPECT_FALSE(dialog->GetGameObject().ActiveSelf());
    // The dialog opened for a racket that is then lost (a restored save) refuses too.
    dialog->Initialize(MstData::RacketMsts()[7], 100.0f);
    dialog->Strengthen();
    EXPECT_FALSE(dialog->LevelAdd(5));
    EXPECT_EQ(SaveData::GetRacketLevel(Id(7)), 0);
    EXPECT_EQ(SaveData::Coin(), 100000);
    EXPECT_EQ(SaveData::DailyRacketLevelUpCount(), 0);
    // Four calls were refused and each has its own log line, so a check that disappears is noticed
    // even if another one still blocks the change.
    for (const char* line : {"equipping refused", "strengthening refused", "level-up refused", "adding levels refused"})
        EXPECT_TRUE(log.ContainsError(line)) << line;
}

TEST_F(RacketSelectManagerTest, AStoredEquippedIndexOutsideTheTableShowsTheFirstRowAndIsKept) {
    Own(0, 1);
    Own(3, 1);
    SaveData::SetSelectRacketNumber(77);
    Open();
    // Row 0 stands in on the screen only. The stored 77 stays as it is until RacketSet writes a
    // new index.
    EXPECT_EQ(manager->selectNumber, 0);
    EXPECT_TRUE(Shown(Node(0).setFrame));
    EXPECT_TRUE(Shown(Node(0).selectFrame));
    EXPECT_EQ(SaveData::SelectRacketNumber(), 77);
    EXPECT_TRUE(log.ContainsError("equipped racket 77"));
    manager->SelectRacketChange(3);
    manager->RacketSet();
    EXPECT_EQ(SaveData::SelectRacketNumber(), 3);
}

TEST_F(RacketSelectManagerTest, TheVideoCoolsDownForAnHourOnTheServerClock) {
    Own(0, 10);
    Open();
    struct Case {
        const char* name;
        std::string stored;
        bool ready;
        float secondsLeft;
    };
    // At a server time of 12:00:00 a video from 11:01:00 is 59 minutes old, which leaves 60 s.
    // Exactly one hour is not enough yet, although 0 s are left. A time ahead of the server waits
    // one full hour and not the seven hours up to it, and an unreadable time counts as never
    // watched.
    const std::vector<Case> cases = {
        {"never watched", "", true, 0.0f},
        {"59 minutes ago", "2026/05/10 11:01:00", false, 60.0f},
        {"exactly an hour ago", "2026/05/10 11:00:00", false, 0.0f},
        {"61 minutes ago", "2026/05/10 10:59:00", true, 0.0f},
        {"ahead of the server", "2026/05/10 18:00:00", false, 3600.0f},
        {"unreadable", "yesterday-ish", true, 0.0f},
    };
    // The cases share one open screen. Strengthen evaluates the cool-down anew, so the stored time
    // has to be written before it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetServerTime(12, 0, 0);
        SaveData::SetRacketLevelUpVideoTime(c.stored);
        Strengthen(0);
        EXPECT_TRUE(VideoButtonShown());
        EXPECT_EQ(VideoReady(), c.ready);
        if (!c.ready) {
            EXPECT_NEAR(manager->timeCount, c.secondsLeft, 0.01f);
        }
    }
    EXPECT_TRUE(log.ContainsError("cannot be read"));
    EXPECT_TRUE(log.ContainsError("ahead of the server"));
}

TEST_F(RacketSelectManagerTest, TheCountDownEndsWithTheVideoReady) {
    Own(0, 10);
    Open();
    SetServerTime(12, 0, 0);
    // From 11:00:58 to 12:00:00 is 3542 s, which leaves 3600 - 3542 = 58 s. The label reads one
    // second more, 00:00:59. After 57.5 s half a second remains, and the next second ends the
    // wait.
    SaveData::SetRacketLevelUpVideoTime("2026/05/10 11:00:58");
    Strengthen(0);
    ASSERT_FALSE(VideoReady());
    EXPECT_EQ(Text(manager->videoTimeCountText), "00:00:59");
    // 58 s are left.
    StepSeconds(57.5);
    EXPECT_FALSE(VideoReady());
    StepSeconds(1.0);
    EXPECT_TRUE(VideoReady());
}

TEST_F(RacketSelectManagerTest, WithoutAServerTimeTheVideoIsHiddenAndCannotStart) {
    Own(0, 10);
    Open();
    // SetServerTime was not called, so the screen has no server clock to measure the cool-down
    // with.
    Strengthen(0);
    EXPECT_FALSE(VideoButtonShown());
    manager->LevelUpVideoShow();
    EXPECT_TRUE(log.Contains("通信失敗"));
    // An empty start time shows that the call gave up before recording a start.
    EXPECT_TRUE(manager->videoLookTime.empty());
}

TEST_F(RacketSelectManagerTest, AStartIsRefusedWhileTheVideoCoolsDown) {
    Own(0, 10);
    Open();
    SetServerTime(12, 0, 0);
    SaveData::SetRacketLevelUpVideoTime("2026/05/10 11:30:00");
    Strengthen(0);
    manager->LevelUpVideoShow();
    EXPECT_TRUE(log.ContainsError("still cooling down"));
    EXPECT_TRUE(manager->videoLookTime.empty());
    // From 11:30 to 12:31 is 61 minutes. The dialog is not opened again, so LevelUpVideoShow
    // itself has to judge the cool-down at the moment of the press.
    SetServerTime(12, 31, 0);
    manager->LevelUpVideoShow();
    EXPECT_EQ(manager->videoLookTime, "2026/05/10 12:31:00");
    EXPECT_TRUE(log.Contains("動画再生判定"));
}

TEST_F(RacketSelectManagerTest, TheRewardAddsFiveLevelsUpToTheCapAndStartsTheCoolDown) {
    // 98 + 5 would be 103, so the level stops at 100, while the daily count below still rises by
    // the full 5.
    Own(0, 98);
    Open();
    SetServerTime(12, 0, 0);
    Strengthen(0);
    ASSERT_TRUE(VideoReady());
    manager->LevelUpVideoConfirm();
    EXPECT_TRUE(Shown(manager->racketLevelUpVideoConfirm));
    // LevelUpVideoShow would record this start time; it is set by hand because the reward is
    // called directly. The reward stores it as the beginning of the cool-down, and as it equals
    // the server time the full 3600 s are left.
    manager->videoLookTime = "2026/05/10 12:00:00";
    const int saves = store.SaveCount();
    manager->LevelUpVideoReward();
    EXPECT_EQ(SaveData::GetRacketLevel(Id(0)), 100);
    EXPECT_EQ(SaveData::DailyRacketLevelUpCount(), 5);
    EXPECT_EQ(SaveData::RacketLevelUpVideoTime(), "2026/05/10 12:00:00");
    EXPECT_FALSE(VideoReady());
    EXPECT_FLOAT_EQ(manager->timeCount, 3600.0f);
    EXPECT_FALSE(manager->racketLevelUpVideoConfirm->ActiveSelf());
    // The reward is not saved by itself: the store is flushed when the app pauses or quits.
    EXPECT_EQ(store.SaveCount(), saves);
    // At the cap the next check hides the button.
    manager->LevelUpVideoCheck();
    EXPECT_FALSE(VideoButtonShown());
}

// With a scripted ad mediation in place of the SDK, outliving the host that uses it.
class RacketVideoTest : public RacketSelectManagerTest {
protected:
    void SetUp() override {
        // Set before the base SetUp, so the scripted ads are already in place when the host
        // starts.
        platform::OutsideServices::SetAds(&ads);
        RacketSelectManagerTest::SetUp();
        // The ad framework's built-in list in force: the video spot served by the mediation.
        QM::Ad::AdManager::FinishLoad(nullptr);
    }
    // Reverse order of SetUp: the host goes first, while the ads it may still use exist. The
    // global pointer is then cleared, since the member it points to dies with the fixture.
    void TearDown() override {
        RacketSelectManagerTest::TearDown();
        platform::OutsideServices::SetAds(nullptr);
    }
    platform::SimulatedAdMediation ads;
};

TEST_F(RacketVideoTest, AWatchedVideoPaysItsFiveLevelsOnceWithTheSoundMutedMeanwhile) {
    using platform::AdDelay;
    // The video takes 0.5 s to load and 1.0 s to watch. Both are set before the screen can ask for
    // one.
    ads.SetDefaultLoad(platform::AdFormat::RewardedVideo, platform::AdLoadOutcome::Fill(AdDelay::Seconds(0.5)));
    ads.SetDefaultShow(platform::AdFormat::RewardedVideo, platform::AdShowOutcome::Watched(AdDelay::Seconds(1.0)));
    Own(0, 10);
    Open();
    SetServerTime(12, 0, 0);
    Strengthen(0);
    manager->LevelUpVideoConfirm();
    manager->LevelUpVideoShow();
    // The mute lasts only while the video plays, so it is sampled in every frame and remembered;
    // looking at it after the loop would miss it.
    bool mutedWhileShowing = false;
    for (int frame = 0; frame < 240; ++frame) {
        Step();
        mutedWhileShowing = mutedWhileShowing || SoundManager::Mute::Bgm();
    }
    EXPECT_TRUE(mutedWhileShowing);
    EXPECT_FALSE(SoundManager::Mute::Bgm());
    EXPECT_EQ(SaveData::GetRacketLevel(Id(0)), 15);
    EXPECT_EQ(SaveData::RacketLevelUpVideoTime(), "2026/05/10 12:00:00");
    EXPECT_FALSE(VideoReady());
    EXPECT_FALSE(Shown(manager->racketLevelUpVideoConfirm));
    // A second start within the hour is refused before any video loads.
    manager->LevelUpVideoShow();
    // Longer than the scripted 1.5 s of loading and watching, so a video started by mistake would
    // have paid by now.
    StepSeconds(5.0);
    EXPECT_EQ(SaveData::GetRacketLevel(Id(0)), 15);
}

TEST_F(RacketSelectManagerTest, ARewardWithoutAStartTimeTakesTheDeviceTime) {
    Own(0, 3);
    Open();
    Strengthen(0);
    // No video was started and no server time is set, so there is no recorded start. The reward
    // then stamps the device clock, which keeps the cool-down from being left without a beginning.
    manager->LevelUpVideoReward();
    EXPECT_EQ(SaveData::RacketLevelUpVideoTime(), platform::Services::Clock().Now().ToText());
    EXPECT_EQ(SaveData::GetRacketLevel(Id(0)), 8);
}

TEST_F(RacketSelectManagerTest, ClosingTheDialogRefreshesTheNodes) {
    Own(0, 1);
    // Exactly the cost of going from level 1 to 2.
    SaveData::SetCoin(40);
    Open();
    Strengthen(0);
    dialog->Strengthen();
    manager->CloseRacketStrengthen();
    EXPECT_EQ(Text(Node(0).levelText), "Lv.2");
    // Closing takes some frames; the dialog object is switched off at the end of them.
    StepSeconds(1.0);
    EXPECT_FALSE(dialog->GetGameObject().ActiveSelf());
}

TEST_F(RacketSelectManagerTest, TheDebugPanelShowsWithTheDebugSwitchAndChangesSkillsInRange) {
    // Has to be set before Open for the panel to show. The switch is static and outlives the test,
    // so the last line puts it back; the EXPECT checks in between do not leave the test early.
    GameController::IsDebug = true;
    Own(0, 1);
    SaveData::SetRacketSkillLevel(Id(0), 9);
    Open();
    EXPECT_TRUE(Shown(manager->debugParent));
    // Two presses from skill 9 end at 10, and two down from 2 end at 1, so both ends of the range
    // hold.
    manager->ForceSkillLevelUp();
    manager->ForceSkillLevelUp();
    EXPECT_EQ(SaveData::GetRacketSkillLevel(Id(0)), 10);
    EXPECT_EQ(Text(Node(0).starText), "★★★★★★★★★★");
    SaveData::SetRacketSkillLevel(Id(0), 2);
    manager->ForceSkillLevelDown();
    manager->ForceSkillLevelDown();
    EXPECT_EQ(SaveData::GetRacketSkillLevel(Id(0)), 1);
    manager->RacketLevelMax();
    EXPECT_EQ(SaveData::GetRacketLevel(Id(0)), 100);
    GameController::IsDebug = false;
}

TEST_F(RacketSelectManagerTest, BackGoesToTheScreenThatOpenedTheSelection) {
    bool loaded = false;
    platform::SceneManager::Register("FreeBattle", 3, [&loaded] { loaded = true; });
    Open();
    // Set after the screen has opened: BackMove reads the name when it is called.
    root->backSceneName = SceneName::FreeBattle;
    manager->BackMove();
    // Leaves time for the scene change, whose loader sets the flag.
    StepSeconds(3.0);
    EXPECT_TRUE(loaded);
}

}  // namespace
