/*
 * Drives the dialog that refills life for diamonds or for a watched video, from opening it to the
 * server's answer. Each test sets life and diamonds in SaveData, opens the dialog with Active and
 * presses its buttons by calling their methods. The refill posts land in calls, and the test
 * answers them with success, failure or a reply without a record. Diamonds are taken only after a
 * good answer, whereas a video is counted at once and stays pending until the server confirms it.
 * An open dialog closes itself on a later frame when life is full.
 */
#include <gtest/gtest.h>

#include "app/menus/MenuScreenKit.h"
#include "data/Localization.h"
#include "data/SaveData.h"
#include "data/TextFormat.h"
#include "LobbyTestSupport.h"
#include "online/lobby/LifeRecoveryDialog.h"

namespace {

class LifeRecoveryDialogTest : public LobbyHostTest {
protected:
    void SetUp() override {
        // The base set-up comes first: it builds the root and the server clock and installs the
        // recorded transport that the dialog's requests go to.
        LobbyHostTest::SetUp();
        SaveData::SetGenerateId("gid-refill-test");
        screen = MenuScreenKit::Screen("Screen");
        dialog = LifeRecoveryDialog::Build(*screen);
        Step();
    }
    // A handle without an object counts as not shown, so a check on it fails plainly instead of
    // following a null pointer.
    static bool Shown(const platform::Handle<platform::GameObject>& o) { return o.Get() && o.Get()->ActiveSelf(); }
    // Anchor and server time are equal, so no waiting time is added on top of the 300.
    std::shared_ptr<OnlineUserJson> Full() const { return OnlineUserDouble::Reply(300, serverNow, serverNow); }

    platform::GameObject* screen = nullptr;
    LifeRecoveryDialog* dialog = nullptr;
};

TEST_F(LifeRecoveryDialogTest, PriceAndNotEnoughDiamondsSendNothing) {
    SaveData::SetOnlineLifeCount(250);
    SaveData::SetDiamond(30);
    dialog->Active(false, false);
    EXPECT_TRUE(dialog->active);
    EXPECT_TRUE(Shown(dialog->recoveryDialog));
    EXPECT_EQ(dialog->useDiamondText.Get()->Text(), "50");
    EXPECT_FALSE(Shown(dialog->notEnoughLifeText));
    dialog->UseDiamondCheckDialog();
    EXPECT_TRUE(Shown(dialog->useDiamondDialog));
    EXPECT_NE(dialog->useDiamondPriceText.Get()->Text().find("50"), std::string::npos);
    // The price is 50 and only 30 diamonds are there, so 20 are missing. This is settled locally,
    // before a request would be posted.
    dialog->LifeDaiamondReward();
    EXPECT_EQ(dialog->needDiamondBuyCount, 20);
    EXPECT_TRUE(Shown(dialog->notEnoughDialog));
    EXPECT_EQ(dialog->notEnoughText.Get()->Text(),
              TextFormat::Format(Localization::GetText("52"), {Localization::GetText("122")}));
    EXPECT_TRUE(calls.calls.empty());
    EXPECT_EQ(SaveData::Diamond(), 30);
}

TEST_F(LifeRecoveryDialogTest, WhatTheDialogOffers) {
    // The video is offered only below 100 life and with fewer than 5 videos today: 99 passes where
    // 100 does not, and a count of 4 passes where 5 does not. The last row would qualify for a
    // video, but notSceneMove hides both the video and the shop button.
    const struct {
        int life;
        int videosToday;
        bool notEnough, notSceneMove;
        bool video, shop;
    } cases[] = {
        {100, 0, true, false, false, true}, {99, 0, false, false, true, true}, {99, 5, false, false, false, true},
        {99, 4, false, false, true, true},  {50, 0, true, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.life);
        SaveData::SetOnlineLifeCount(c.life);
        SaveData::SetOnlineLifeVideoDailyCount(c.videosToday);
        dialog->Active(c.notEnough, c.notSceneMove);
        EXPECT_EQ(Shown(dialog->useMovie), c.video);
        EXPECT_EQ(Shown(dialog->shopMoveButton), c.shop);
        EXPECT_EQ(Shown(dialog->notEnoughLifeText), c.notEnough);
        EXPECT_EQ(dialog->videoRecoveryValueText.Get()->Text(), "+100");
    }
}

TEST_F(LifeRecoveryDialogTest, ADiamondRefillPaysOnceAfterTheServerFilledTheLife) {
    SaveData::SetOnlineLifeCount(250);
    SaveData::SetDiamond(60);
    dialog->Active(false, false);
    dialog->UseDiamondCheckDialog();
    dialog->LifeDaiamondReward();
    // The first request is still open here. Without the block on a second press, two answers could
    // each take 50 diamonds.
    dialog->LifeDaiamondReward();
    ASSERT_EQ(calls.calls.size(), 1u) << "a second press while the server works asks nothing";
    EXPECT_NE(calls.calls[0].url.find("OnlineUser/MaxRecoveryLife"), std::string::npos);
    EXPECT_EQ(SaveData::Diamond(), 60) << "nothing is paid before the answer";
    calls.calls[0].success(Full());
    EXPECT_EQ(SaveData::OnlineLifeCount(), 300);
    EXPECT_EQ(SaveData::Diamond(), 10);
    EXPECT_EQ(SaveData::DailyUseDiamond(), 50);
    // Reads the stored value itself, with -1 as the default so that a key never written cannot
    // pass for a balance.
    EXPECT_EQ(store.GetInt("DiamondSave", -1), 10);
    EXPECT_FALSE(Shown(dialog->useDiamondDialog));
    EXPECT_TRUE(Shown(dialog->recoveryEndDialog));
    EXPECT_EQ(dialog->recoveryEndText.Get()->Text(), Localization::GetText("226"));
    Step(2);
    EXPECT_FALSE(dialog->active) << "closes itself at full life";
}

TEST_F(LifeRecoveryDialogTest, AFailedOrEmptyAnswerChargesNothing) {
    for (const bool empty : {false, true}) {
        SCOPED_TRACE(empty);
        SaveData::SetOnlineLifeCount(250);
        SaveData::SetDiamond(60);
        // Each round looks at index 0, so the requests of the round before have to go. That a new
        // request appears in the second round also shows that a failure releases the block on
        // further presses.
        calls.calls.clear();
        dialog->Active(false, false);
        dialog->LifeDaiamondReward();
        ASSERT_EQ(calls.calls.size(), 1u);
        if (empty) {
            // A reply that arrives without a life record is treated like a failure: nothing is
            // charged and the same dialog opens.
            calls.calls[0].success(std::make_shared<OnlineUserJson>());
        } else {
            calls.calls[0].failure();
        }
        EXPECT_EQ(SaveData::Diamond(), 60);
        EXPECT_EQ(SaveData::OnlineLifeCount(), 250);
        EXPECT_TRUE(Shown(dialog->communicationFailedDialog));
        // Hidden again so that the second round cannot pass on the dialog left open by the first.
        dialog->communicationFailedDialog.Get()->SetActive(false);
    }
}

TEST_F(LifeRecoveryDialogTest, AVideoRefillCountsAtOnceAndStaysPendingUntilTheServerAnswers) {
    SaveData::SetOnlineLifeCount(40);
    dialog->Active(false, false);
    dialog->VideoCheckDialog();
    EXPECT_TRUE(Shown(dialog->videoCheckDialog));
    dialog->VideoReward();
    // The daily count rises before the server has answered, and the failure below does not stop
    // the refill from staying pending.
    EXPECT_EQ(SaveData::OnlineLifeVideoDailyCount(), 1);
    EXPECT_FALSE(Shown(dialog->videoCheckDialog));
    EXPECT_EQ(SaveData::OnlineLifeVideoReceive(), 1);
    ASSERT_EQ(calls.calls.size(), 1u);
    EXPECT_EQ(calls.calls[0].form,
              (platform::FormFields{{"generate_id", "gid-refill-test"}, {"recoveryValue", "100"}}));
    calls.calls[0].failure();
    EXPECT_EQ(SaveData::OnlineLifeVideoReceive(), 1);
    EXPECT_TRUE(Shown(dialog->recoveryVideoFailedDialog));

    // Asked again (the title does so after its data check): 40 to 140 shows 100.
    dialog->LifeVideoRecoveryCheck();
    ASSERT_EQ(calls.calls.size(), 2u);
    calls.calls[1].success(OnlineUserDouble::Reply(140, serverNow, serverNow));
    EXPECT_EQ(SaveData::OnlineLifeCount(), 140);
    // The life from before the refill is kept so that the end text can show the gain, 140 - 40 =
    // 100, instead of the new total.
    EXPECT_EQ(dialog->videoBeforeLife, 40);
    EXPECT_EQ(SaveData::OnlineLifeVideoReceive(), 0);
    EXPECT_FALSE(Shown(dialog->recoveryVideoFailedDialog));
    EXPECT_EQ(dialog->recoveryEndText.Get()->Text(), TextFormat::Format(Localization::GetText("251"), 100));
}

TEST_F(LifeRecoveryDialogTest, ClosesOnTheNextFrameOnceLifeIsFull) {
    SaveData::SetOnlineLifeCount(200);
    dialog->Active(true, true);
    Step();
    EXPECT_TRUE(dialog->active);
    SaveData::SetOnlineLifeCount(300);
    Step();
    EXPECT_FALSE(dialog->active);
    // The dialog is already closed at this point, so Active itself has to refuse to open it.
    SaveData::SetOnlineLifeCount(301);
    dialog->Active(false, false);
    EXPECT_FALSE(dialog->active) << "life above the maximum opens nothing";
}

}  // namespace
