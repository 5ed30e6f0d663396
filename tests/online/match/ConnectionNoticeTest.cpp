/*
 * Covers the notices shown when a match loses its connection and when it returns. Calls go through
 * the static SetConnectionText, which acts on the current notice: with false it shows the
 * connection label and freezes the match, with true it shows the comeback label and lifts the
 * freeze. The fixture supplies the match as two functions, one telling whether it has ended and
 * one recording the freeze. Time is advanced by stepping, so the limits of the notices are tested
 * without waiting.
 */
#include <gtest/gtest.h>

#include "online/match/ConnectionNotice.h"
#include "platform/GameObject.h"
#include "platform/ui/Label.h"
#include "support/HostTestFixture.h"

namespace {

// The two notices, each label under a parent that shows and hides it, over a match whose
// freeze and end the test holds.
class ConnectionNoticeTest : public HostTestFixture {
protected:
    void SetUp() override {
        HostTestFixture::SetUp();
        auto* root = platform::GameObject::Create("Notices");
        notice = root->AddComponent<ConnectionNotice>();
        connectionParent = platform::GameObject::Create("ConnectionParent", &root->GetTransform());
        comebackParent = platform::GameObject::Create("ComebackParent", &root->GetTransform());
        notice->connectionText =
            platform::GameObject::Create("ConnectionText", &connectionParent->GetTransform())->AddComponent<platform::ui::Label>();
        notice->comebackText =
            platform::GameObject::Create("ComebackText", &comebackParent->GetTransform())->AddComponent<platform::ui::Label>();
        // Both functions read or write the fixture's own fields, so a test can end the match at
        // any moment and see each change of the freeze.
        notice->matchEnded = [this] { return ended; };
        notice->setFreeze = [this](bool on) { frozen = on; };
    }

    ConnectionNotice* notice = nullptr;
    platform::GameObject* connectionParent = nullptr;
    platform::GameObject* comebackParent = nullptr;
    bool ended = false;
    bool frozen = false;
};

TEST_F(ConnectionNoticeTest, AReconnectNoticeFreezesAndTheComebackNoticeReleasesAndHidesItself) {
    ConnectionNotice::SetConnectionText(false, ConnectionNotice::ReconnectText, ConnectionNotice::ReconnectSeconds);
    EXPECT_TRUE(frozen);
    EXPECT_TRUE(connectionParent->ActiveSelf());
    EXPECT_EQ(notice->connectionText->Text(), ConnectionNotice::ReconnectText);
    StepSeconds(2.0);
    EXPECT_TRUE(frozen);
    EXPECT_TRUE(connectionParent->ActiveSelf());

    ConnectionNotice::SetConnectionText(true, "対戦に復帰しました\nあなたの手番からです", 2);
    EXPECT_FALSE(frozen);
    EXPECT_FALSE(connectionParent->ActiveSelf());
    EXPECT_TRUE(comebackParent->ActiveSelf());
    EXPECT_EQ(notice->comebackText->Text(), "対戦に復帰しました\nあなたの手番からです");
    // The notice lasts 2 seconds: it is still up after 1.5 and gone after 2.5.
    StepSeconds(1.5);
    EXPECT_TRUE(comebackParent->ActiveSelf());
    StepSeconds(1.0);
    EXPECT_FALSE(comebackParent->ActiveSelf());
    EXPECT_FALSE(frozen);
}

TEST_F(ConnectionNoticeTest, AfterTheEndOnlyTheEmptyNoticeActsAndItReleasesAtOnce) {
    ConnectionNotice::SetConnectionText(false, ConnectionNotice::ReconnectText, ConnectionNotice::ReconnectSeconds);
    ended = true;
    // After the end, a late reconnect or comeback notice shows nothing and leaves the freeze as it
    // was. It stays true here from the first call, made while the match was running.
    ConnectionNotice::SetConnectionText(false, ConnectionNotice::ReconnectText, ConnectionNotice::ReconnectSeconds);
    EXPECT_FALSE(notice->Showing());
    EXPECT_TRUE(frozen);
    ConnectionNotice::SetConnectionText(true, "対戦に復帰しました", 2);
    EXPECT_FALSE(notice->Showing());
    EXPECT_TRUE(frozen);

    // Empty text with 0 seconds is the one call that still works after the end. Without it the
    // freeze from before the end would remain.
    ConnectionNotice::SetConnectionText(true, "", 0);
    EXPECT_FALSE(frozen);
    EXPECT_FALSE(notice->Showing());
}

TEST_F(ConnectionNoticeTest, AReconnectThatNeverComesBackReleasesTheMatchWhenItsNoticeRunsOut) {
    // The limit is 3 seconds, so the match is still frozen after 2 and free after 3.5, with no
    // comeback call in between.
    ConnectionNotice::SetConnectionText(false, ConnectionNotice::ReconnectText, 3);
    StepSeconds(2.0);
    EXPECT_TRUE(frozen);
    StepSeconds(1.5);
    EXPECT_FALSE(notice->Showing());
    EXPECT_FALSE(frozen);
}

TEST_F(ConnectionNoticeTest, TheRoomsEndReleasesAFreeze) {
    ConnectionNotice::SetConnectionText(false, ConnectionNotice::ReconnectText, ConnectionNotice::ReconnectSeconds);
    ASSERT_TRUE(frozen);
    // No time passes here, so the release comes from RoomEnded and not from the notice running
    // out.
    notice->RoomEnded();
    EXPECT_FALSE(frozen);
}

TEST_F(ConnectionNoticeTest, ANewNoticeReplacesTheRunningOne) {
    ConnectionNotice::SetConnectionText(true, "a", 1);
    StepSeconds(0.5);
    ConnectionNotice::SetConnectionText(true, "b", 2);
    // 1.5 seconds have passed since "a", whose limit was 1. Had its timer gone on, it would have
    // hidden "b", which still has a second left.
    StepSeconds(1.0);
    EXPECT_TRUE(comebackParent->ActiveSelf());
    EXPECT_EQ(notice->comebackText->Text(), "b");
}

TEST_F(ConnectionNoticeTest, WithoutANoticeNothingHappens) {
    platform::Object::Destroy(&notice->GetGameObject());
    // The step lets the destruction take effect, after which Instance is null and the static call
    // must do nothing.
    Step();
    EXPECT_EQ(ConnectionNotice::Instance(), nullptr);
    ConnectionNotice::SetConnectionText(false, ConnectionNotice::ReconnectText, 180);
    EXPECT_FALSE(frozen);
}

}  // namespace
