// The bonus-stage gate: eight hours closed after an entry, the video skip once per cool-down,
// the count-down held while the gate is hidden, and the open look without a server clock.
#include <gtest/gtest.h>

#include "TitleFixture.h"
#include "app/title/BonusModeManager.h"
#include "data/SaveData.h"
#include "match/controller/GameController.h"
#include "platform/DateTime.h"

namespace {

// Checks the bonus gate by storing an entry time in the save and handing BonusModeSet a chosen
// current time, so that hours of cool-down need no waiting. BonusModeSet derives the remaining
// seconds and sets the buttons and the timer from them; after that the count-down runs with the
// frames. The skip flag in the save links the video reward, which sets it, to the next opening of
// the gate, which clears it.
class BonusModeManagerTest : public TitleFixture {
protected:
    BonusModeManager& Gate() {
        // Opens the title on the first call only, so later calls return the same gate.
        if (!title) Open();
        return *title->bonusModeManager.Get();
    }
    static platform::DateTime At(int hour, int minute, int second) {
        return *platform::DateTime::FromParts(2026, 5, 10, hour, minute, second);
    }
};

TEST_F(BonusModeManagerTest, AnEntryAtTenClosesTheGateUntilSix) {
    BonusModeManager& gate = Gate();
    SaveData::SetBonusModeTime(At(10, 0, 0).ToText());
    // 10:00:00 plus eight hours is 18:00:00, so one second is left.
    gate.BonusModeSet(At(17, 59, 59));
    EXPECT_TRUE(gate.bonusStateTimerOn);
    EXPECT_FLOAT_EQ(gate.bonusStageTimeCount, 1.0f);
    EXPECT_TRUE(Shown(gate.timerObje));
    EXPECT_FALSE(Shown(gate.playButton));
    EXPECT_TRUE(Shown(gate.videoCheckButton)) << "the skip is offered";
    EXPECT_EQ(gate.coolTimeCountText->Text(), gate.bonusStageTimeCountText->Text());

    // Marks the skip as used, to show that the end of the cool-down clears it.
    SaveData::SetBonusModeTimeVideoCheck(1);
    // The exact end already counts as open.
    gate.BonusModeSet(At(18, 0, 0));
    EXPECT_FALSE(gate.bonusStateTimerOn);
    EXPECT_TRUE(Shown(gate.playButton));
    EXPECT_FALSE(Shown(gate.timerObje));
    EXPECT_EQ(SaveData::BonusModeTimeVideoCheck(), 0) << "the skip is available again";
}

TEST_F(BonusModeManagerTest, TheSkipIsOfferedOncePerCoolDown) {
    BonusModeManager& gate = Gate();
    SaveData::SetBonusModeTime(At(10, 0, 0).ToText());
    // The reward enters the stage and marks the skip as used, but does not write a new entry time.
    gate.BonusModeVideoReward();
    EXPECT_EQ(GameController::BattleTypeSet, GameController::BattleType::BonusMode);
    EXPECT_EQ(SaveData::BonusModeTimeVideoCheck(), 1);
    EXPECT_EQ(SaveData::BonusModeTime(), At(10, 0, 0).ToText()) << "the cool-down keeps running";
    // Two hours into the cool-down the gate is still closed, and the used skip hides the video
    // button.
    gate.BonusModeSet(At(12, 0, 0));
    EXPECT_FALSE(Shown(gate.videoCheckButton));
    EXPECT_FALSE(gate.bonusModeButton->Interactable());
    const platform::Color grey = gate.bonusModeButton->GetComponent<platform::ui::Picture>()->GetColor();
    EXPECT_NEAR(grey.r, 166.0f / 255.0f, 1e-4);
}

TEST_F(BonusModeManagerTest, TheCountDownHoldsWhileTheGateIsHidden) {
    BonusModeManager& gate = Gate();
    SaveData::SetBonusModeTime(At(10, 0, 0).ToText());
    // One minute before 18:00:00, so the count starts at 60 seconds.
    gate.BonusModeSet(At(17, 59, 0));
    const float start = gate.bonusStageTimeCount;
    gate.bonusButtonParent->SetActive(false);
    StepSeconds(2.0);
    EXPECT_FLOAT_EQ(gate.bonusStageTimeCount, start);
    gate.bonusButtonParent->SetActive(true);
    StepSeconds(2.0);
    // The margin allows for time advancing in whole frames.
    EXPECT_NEAR(gate.bonusStageTimeCount, start - 2.0f, 0.05f);
    // About 58 seconds are left, so this runs the count out. The gate opens from the count-down
    // alone, without another BonusModeSet.
    StepSeconds(60.0);
    EXPECT_FALSE(gate.bonusStateTimerOn);
    EXPECT_TRUE(Shown(gate.playButton)) << "open when the count-down runs out";
}

TEST_F(BonusModeManagerTest, WithoutAServerClockOrAReadableEntryTheGateIsOpenAndPlayDoesNothing) {
    BonusModeManager& gate = Gate();
    SaveData::SetBonusModeTime(At(10, 0, 0).ToText());
    // Passing false means there is no server clock, and the stored entry then does not close the
    // gate.
    gate.BonusModeSet(platform::DateTime{}, false);
    EXPECT_TRUE(Shown(gate.playButton));
    SaveData::SetBonusModeTime("not a time");
    // A readable entry at 10:00 would keep the gate closed at 10:30; text that is not a time
    // counts as no entry.
    gate.BonusModeSet(At(10, 30, 0));
    EXPECT_TRUE(Shown(gate.playButton));
    // The battle type is static and may hold a value from an earlier test, so it is reset before
    // checking that Play leaves it alone.
    GameController::BattleTypeSet = GameController::BattleType::None;
    gate.PlayBonusMode();
    Step(2);
    EXPECT_EQ(GameController::BattleTypeSet, GameController::BattleType::None);
    EXPECT_EQ(SaveData::BonusModeTime(), "not a time");
}

TEST_F(BonusModeManagerTest, PlayWithAServerClockStartsTheCoolDownAndEntersTheStage) {
    BonusModeManager& gate = Gate();
    root->ServerTimeCheck(At(9, 0, 0));
    gate.PlayBonusMode();
    Step(2);
    EXPECT_EQ(GameController::BattleTypeSet, GameController::BattleType::BonusMode);
    // Compares only the leading part of the time text, because the clock may have moved on by some
    // frames since 9:00:00.
    EXPECT_EQ(SaveData::BonusModeTime().substr(0, 13), At(9, 0, 0).ToText().substr(0, 13));
}

}  // namespace
