// Dialog opening and closing: animations on the frame and the filter, the fixed close time,
// the stopped game clock, fast dialogs, repeated closes and dialogs missing a child.
#include "data/DialogOpenClose.h"
#include "platform/ResourceRegistry.h"
#include "platform/Time.h"
#include "platform/ui/Button.h"
#include "support/HostTestFixture.h"

namespace {

using platform::GameObject;

class DialogOpenCloseTest : public HostTestFixture {
protected:
    void SetUp() override {
        HostTestFixture::SetUp();
        // The clips go into the resources of the current host, so they can be registered only
        // after the base set-up has made it.
        DialogOpenClose::RegisterAnimations();
        Step();
    }
    void TearDown() override {
        // One test stops the game clock; the scale is put back here so that it holds even when
        // that test fails midway.
        platform::Time::SetTimeScale(1.0f);
        HostTestFixture::TearDown();
    }

    DialogOpenClose* MakeDialog(bool fast = false, bool withFilter = true) {
        GameObject* root = GameObject::Create("Dialog");
        // The root is inactive while it is put together, so the dialog is first enabled by Open,
        // with its children and its speed already set.
        root->SetActive(false);
        GameObject::Create("Frame", &root->GetTransform());
        if (withFilter) GameObject::Create("Back Filter", &root->GetTransform());
        auto* dialog = root->AddComponent<DialogOpenClose>();
        dialog->SetFast(fast);
        return dialog;
    }
    static std::string ClipOf(platform::Animator* animator) {
        // A missing animator or controller gives an empty name, so a check on the clip fails
        // cleanly and does not dereference null.
        return animator && animator->RuntimeAnimatorController() ? animator->RuntimeAnimatorController()->name : "";
    }
    static bool IsOpen(const DialogOpenClose* dialog) { return dialog->GetGameObject().ActiveSelf(); }
    // Frames of `seconds` each: a frame time that does not land on the close time exactly.
    void StepFrames(int frames, double seconds) {
        for (int i = 0; i < frames; ++i) host->Step(seconds);
    }
};

TEST_F(DialogOpenCloseTest, OpeningPlaysTheOpenAnimationsAndClosingSwitchesOffAfterHalfASecond) {
    DialogOpenClose* dialog = MakeDialog();
    dialog->Open();
    EXPECT_TRUE(IsOpen(dialog));
    EXPECT_EQ(ClipOf(dialog->FrameAnim()), "DialogFrameOpen");
    EXPECT_EQ(ClipOf(dialog->BackFilterAnim()), "DialogFilterOpen");
    EXPECT_FLOAT_EQ(dialog->FrameAnim()->Speed(), 1.0f);
    Step(10);
    EXPECT_TRUE(IsOpen(dialog));  // an open dialog stays open

    // The frame is hidden by hand to show that Close switches it on again; otherwise the closing
    // animation would play unseen.
    dialog->GetTransform().Find("Frame")->GetGameObject().SetActive(false);
    dialog->Close();
    EXPECT_EQ(ClipOf(dialog->FrameAnim()), "DialogFrameClose");
    EXPECT_EQ(ClipOf(dialog->BackFilterAnim()), "DialogFilterClose");
    EXPECT_TRUE(dialog->GetTransform().Find("Frame")->GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(dialog->CloseTimer(), 0.5f);
    // Twelve frames leave 0.02 of the 0.5 seconds, and the thirteenth takes the timer past zero.
    StepFrames(12, 0.04);  // 0.48 s
    EXPECT_TRUE(IsOpen(dialog));
    StepFrames(1, 0.04);
    EXPECT_FALSE(IsOpen(dialog));
    EXPECT_FALSE(dialog->CloseFlg());
}

TEST_F(DialogOpenCloseTest, WithTheGameClockStoppedADialogClosesAfter34Frames) {
    DialogOpenClose* dialog = MakeDialog();
    dialog->Open();
    // With the scale at 0 the scaled frame time is 0 too, so the countdown takes a fixed 0.015 per
    // frame instead. Without that, a dialog over a paused game would never close.
    platform::Time::SetTimeScale(0.0f);
    dialog->End();
    Step(33);  // 0.5 - 33 x 0.015 is still above 0
    EXPECT_TRUE(IsOpen(dialog));
    Step();
    EXPECT_FALSE(IsOpen(dialog));
}

TEST_F(DialogOpenCloseTest, AFastDialogPlaysAtOneAndAHalfAndClosesAfterAThirdOfASecond) {
    DialogOpenClose* dialog = MakeDialog(true);
    dialog->Open();
    EXPECT_FLOAT_EQ(dialog->FrameAnim()->Speed(), 1.5f);
    EXPECT_FLOAT_EQ(dialog->BackFilterAnim()->Speed(), 1.5f);
    // Tap starts the same closing as End and Close. The time shrinks with the faster playback: 0.5
    // / 1.5 is a third of a second.
    dialog->Tap();
    EXPECT_FLOAT_EQ(dialog->CloseTimer(), 1.0f / 3.0f);
    StepFrames(6, 0.05);  // 0.30 s
    EXPECT_TRUE(IsOpen(dialog));
    StepFrames(1, 0.05);  // 0.35 s
    EXPECT_FALSE(IsOpen(dialog));
}

TEST_F(DialogOpenCloseTest, OnlyTheFirstCloseAfterAnOpeningCounts) {
    DialogOpenClose* dialog = MakeDialog();
    dialog->Open();
    dialog->End();
    // 0.24 seconds pass, so about 0.26 are left when the further closes arrive; they must not set
    // the timer back to 0.5.
    StepFrames(6, 0.04);
    const float left = dialog->CloseTimer();
    dialog->End();
    dialog->Close();
    EXPECT_FLOAT_EQ(dialog->CloseTimer(), left);
    // Seven more frames are 0.28 seconds, enough for the remaining 0.26. A restarted timer would
    // still have 0.22 left and the dialog would be open.
    StepFrames(7, 0.04);  // 0.52 s since the first close
    EXPECT_FALSE(IsOpen(dialog));

    // Opening again makes a close count again.
    dialog->Open();
    // This flag is what makes later closes count for nothing, so Open has to clear it.
    EXPECT_FALSE(dialog->TapedFlg());
    EXPECT_EQ(ClipOf(dialog->FrameAnim()), "DialogFrameOpen");
    dialog->End();
    EXPECT_TRUE(dialog->CloseFlg());
    StepFrames(13, 0.04);
    EXPECT_FALSE(IsOpen(dialog));
}

TEST_F(DialogOpenCloseTest, ADialogWithoutItsFilterOrAnimationsLogsAndStillCloses) {
    // Clearing the registered assets undoes the registration of the set-up, so the clips cannot be
    // found when the dialog looks for them.
    host->GetResources().assets.clear();
    DialogOpenClose* dialog = MakeDialog(false, false);
    dialog->Open();
    EXPECT_TRUE(log.ContainsError("has no child \"Back Filter\""));
    EXPECT_TRUE(log.ContainsError(DialogOpenClose::FrameOpenPath));
    EXPECT_EQ(dialog->BackFilterAnim(), nullptr);
    ASSERT_NE(dialog->FrameAnim(), nullptr);  // added to the frame, which had none
    EXPECT_EQ(ClipOf(dialog->FrameAnim()), "");
    dialog->End();
    // Closing hangs on the timer and not on the end of an animation, so it works without any clip.
    StepFrames(13, 0.04);
    EXPECT_FALSE(IsOpen(dialog));
}

TEST_F(DialogOpenCloseTest, AClosingDialogsControlsRefusePressesUntilItOpensAgain) {
    DialogOpenClose* dialog = MakeDialog();
    GameObject* ok = GameObject::Create("OkButton", dialog->GetTransform().Find("Frame"));
    auto* button = ok->AddComponent<platform::ui::Button>();
    dialog->Open();
    Step();
    EXPECT_TRUE(button->IsInteractable());
    dialog->End();
    // Checked without a step in between: the refusal starts with the call to End, not with the
    // next frame.
    EXPECT_FALSE(button->IsInteractable()) << "a second tap on a closing dialog does nothing";
    // 40 frames are about 0.67 seconds, past the closing time of half a second.
    Step(40);
    EXPECT_FALSE(IsOpen(dialog));
    dialog->Open();
    Step();
    // Opening gives the controls back; if the block stayed, a dialog used a second time could not
    // be answered.
    EXPECT_TRUE(button->IsInteractable());
}

}  // namespace
