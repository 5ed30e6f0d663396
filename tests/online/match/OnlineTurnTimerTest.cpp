/*
 * Checks the clock that limits a turn in an online match and the gauge that shows it. InitNetTime
 * starts a turn from the remaining time held in OnlineManager's statics, and UpdateNetTime then
 * redraws the gauge from what is left. A turn counts only after a first update made while the
 * ready state is set and the start cards are gone, so most tests open with PlayBegins. Time runs
 * on the stepped test clock, which makes the remaining seconds predictable.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "../OnlineManagerFixture.h"
#include "online/match/OnlineTurnTimer.h"
#include "platform/GameObject.h"
#include "platform/ui/Picture.h"

namespace {

class OnlineTurnTimerTest : public OnlineManagerTest {
protected:
    void SetUp() override {
        OnlineManagerTest::SetUp();
        auto* root = platform::GameObject::Create("Timer");
        timer = root->AddComponent<OnlineTurnTimer>();
        gauge = platform::GameObject::Create("TimerParent", &root->GetTransform());
        timer->timerObject = gauge;
        timer->timeGauge = platform::GameObject::Create("Gauge", &gauge->GetTransform())->AddComponent<platform::ui::Picture>();
        timer->gaugeSprites = {"gauge_own", "gauge_enemy"};
        anchor = platform::GameObject::Create("Anchor", &gauge->GetTransform());
        timer->rotateAnchor = anchor;
        // Both values are static and shared by the tests, so each test sets them afresh. Equal
        // values mean that a new turn starts with its full allowance.
        OnlineManager::DefaultHaveTime = 30.0f;
        OnlineManager::RestHaveTime = 30.0f;
    }
    // The first display update after play began allows the timer to start.
    void PlayBegins() {
        OnlineManager::GetReady = true;
        // A failed ASSERT leaves only this helper and the test goes on, so later failures may be
        // the result of this one.
        ASSERT_TRUE(timer->UpdateNetTime(false));
        ASSERT_TRUE(timer->initNetworkTime);
    }

    OnlineTurnTimer* timer = nullptr;
    platform::GameObject* gauge = nullptr;
    platform::GameObject* anchor = nullptr;
};

TEST_F(OnlineTurnTimerTest, ATurnBeforePlayBeganOrAfterTheEndIsIgnored) {
    // The arguments, as the tests use them, are: a serve, play still going on, the player's own
    // turn, and the right-hand side. An ignored call leaves the finish time at 0.
    timer->InitNetTime(true, true, true, false);
    EXPECT_FLOAT_EQ(timer->netPlayFinishTime, 0.0f);
    EXPECT_FALSE(timer->UpdateNetTime(false));  // no ready state yet: the time-outs are due
    EXPECT_FALSE(timer->initNetworkTime);
    PlayBegins();
    // Play has begun by now, so it is the second argument, false once play is over, that makes the
    // call do nothing.
    timer->InitNetTime(true, false, true, false);
    EXPECT_FLOAT_EQ(timer->netPlayFinishTime, 0.0f);
}

TEST_F(OnlineTurnTimerTest, TheCardsOfTheStartHoldTheTimerBack) {
    OnlineManager::GetReady = true;
    // The argument says that the start cards are still showing. The update reports true but leaves
    // initNetworkTime unset, so turns are still ignored.
    EXPECT_TRUE(timer->UpdateNetTime(true));
    EXPECT_FALSE(timer->initNetworkTime);
}

TEST_F(OnlineTurnTimerTest, ARelayedHitOnTheOpponentsTurnGivesHalfASecondMoreUnseen) {
    PlayBegins();
    timer->InitNetTime(false, true, false, true);
    // A relayed hit adds half a second to the allowance: 30 + 0.5. The gauge is hidden on the
    // opponent's turn, yet the clock keeps running, so two seconds later 28.5 are left, give or
    // take a frame.
    EXPECT_NEAR(timer->GetRestTime(), 30.5f, 1e-3f);
    EXPECT_EQ(timer->timeGauge->Sprite(), "gauge_enemy");
    EXPECT_FALSE(gauge->ActiveSelf());
    StepSeconds(2.0);
    EXPECT_NEAR(timer->GetRestTime(), 28.5f, 0.02f);
}

TEST_F(OnlineTurnTimerTest, TheOwnServeFromTheLeftShowsAFullGaugeOnTheLeft) {
    PlayBegins();
    timer->InitNetTime(true, true, true, false);
    EXPECT_TRUE(gauge->ActiveSelf());
    const platform::Vector3 at = gauge->GetTransform().LocalPosition();
    EXPECT_FLOAT_EQ(at.x, -93.0f);
    EXPECT_FLOAT_EQ(at.y, -96.5f);
    EXPECT_FLOAT_EQ(at.z, 0.0f);
    EXPECT_EQ(timer->timeGauge->Sprite(), "gauge_own");
    // No frame has passed since the turn began, so the fill is 30 / 30. Changing the side below
    // only flips the sign of x.
    timer->UpdateNetTime(false);
    EXPECT_NEAR(timer->timeGauge->FillAmount(), 1.0f, 1e-4f);

    timer->InitNetTime(true, true, true, true);
    EXPECT_FLOAT_EQ(gauge->GetTransform().LocalPosition().x, 93.0f);
    // The opponent's serve hides the gauge.
    timer->InitNetTime(true, true, false, true);
    EXPECT_FALSE(gauge->ActiveSelf());
}

TEST_F(OnlineTurnTimerTest, AfterAComebackTheFirstTurnHasTheResumedTimeLeft) {
    PlayBegins();
    OnlineManager::RestHaveTimeResume = 12.0f;
    // The resumed time is capped at the normal allowance, here min(12, 30) = 12, so a comeback
    // can't give more than a full turn.
    OnlineManager::RestHaveTime = std::min(OnlineManager::RestHaveTimeResume, OnlineManager::DefaultHaveTime);
    timer->InitNetTime(true, true, true, false);
    EXPECT_NEAR(timer->GetRestTime(), 12.0f, 1e-3f);
    timer->UpdateNetTime(false);
    // The fill is measured against the full allowance, not the resumed time: 12 / 30 = 0.4. The
    // anchor turns by the same share of a circle, 0.4 * 360 = 144 degrees.
    EXPECT_NEAR(timer->timeGauge->FillAmount(), 0.4f, 1e-4f);
    EXPECT_NEAR(anchor->GetTransform().LocalEulerAngles().z, 144.0f, 0.01f);
}

TEST_F(OnlineTurnTimerTest, TheTimerDoesNothingAtZeroAndShowsAnEmptyGauge) {
    PlayBegins();
    OnlineManager::DefaultHaveTime = 1.0f;
    OnlineManager::RestHaveTime = 1.0f;
    timer->InitNetTime(true, true, true, false);
    StepSeconds(3.0);
    // The remaining time is not held at zero: 1 - 3 gives about -2. The fill is clamped instead,
    // the gauge stays visible, and the update still returns true, so running out triggers nothing
    // here.
    EXPECT_LT(timer->GetRestTime(), 0.0f);
    EXPECT_TRUE(timer->UpdateNetTime(false));
    EXPECT_FLOAT_EQ(timer->timeGauge->FillAmount(), 0.0f);
    EXPECT_TRUE(gauge->ActiveSelf());
}

TEST_F(OnlineTurnTimerTest, AnAllowanceThatIsNotAPositiveNumberShowsAnEmptyGauge) {
    PlayBegins();
    // A plain division would give 0 / 0 or infinity / infinity, which are not numbers and would
    // spread to the fill and the anchor's angle. Such allowances must give 0.
    for (const float allowance : {0.0f, -5.0f, std::numeric_limits<float>::quiet_NaN(),
                                  std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(allowance);
        OnlineManager::DefaultHaveTime = allowance;
        OnlineManager::RestHaveTime = allowance;
        timer->InitNetTime(true, true, true, false);
        // A fill of 0.7 beforehand proves that the 0 read below was written by the update and not
        // left from an earlier round.
        timer->timeGauge->SetFillAmount(0.7f);
        timer->UpdateNetTime(false);
        const float fill = timer->timeGauge->FillAmount();
        EXPECT_FALSE(std::isnan(fill));
        EXPECT_FLOAT_EQ(fill, 0.0f);
        EXPECT_FALSE(std::isnan(anchor->GetTransform().LocalEulerAngles().z));
    }
    EXPECT_FLOAT_EQ(OnlineTurnTimer::GaugeFill(5.0f, 10.0f), 0.5f);
}

TEST_F(OnlineTurnTimerTest, DuringAComebackTheDisplayWaits) {
    PlayBegins();
    timer->InitNetTime(true, true, true, false);
    // 0.25 is a marker: the turn has just begun, so a redraw would write about 1. Finding it
    // unchanged shows that the update returns before it touches the gauge.
    timer->timeGauge->SetFillAmount(0.25f);
    manager->IsComebacking = true;
    EXPECT_TRUE(timer->UpdateNetTime(false));
    EXPECT_FLOAT_EQ(timer->timeGauge->FillAmount(), 0.25f);
}

}  // namespace
