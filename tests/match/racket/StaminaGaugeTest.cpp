/*
 * Checks how the stamina gauge turns values into a bar fill, a marker position and a colour. The
 * fixture builds a gauge with a maximum of 80; NowStaminaSet then gives it a target that
 * StaminaGaugeUpdate approaches frame by frame, while SoonGaugeSet goes there at once. The marker
 * is expected only while the bar slides.
 */
#include <gtest/gtest.h>

#include "match/racket/StaminaGauge.h"
#include "platform/GameObject.h"
#include "platform/ui/Picture.h"
#include "platform/ui/RectTransform.h"
#include "support/HostTestFixture.h"

using platform::Color;
using platform::GameObject;
using platform::ui::Picture;

namespace {

constexpr float kBarWidth = 400.0f;
// The marker's x on a full bar. It moves left with the fill: at a quarter, 200 - 0.75 * 400 =
// -100.
constexpr float kMarkRestX = 200.0f;

class StaminaGaugeTest : public HostTestFixture {
protected:
    void SetUp() override {
        HostTestFixture::SetUp();
        gauge = GameObject::Create("StaminaGauge")->AddComponent<StaminaGauge>();
        GameObject* bar = GameObject::Create("Meter", &gauge->GetTransform());
        bar->AddComponent<platform::ui::RectTransform>()->SetSizeDelta({kBarWidth, 30});
        gauge->meterImage = bar->AddComponent<Picture>();
        GameObject* mark = GameObject::Create("Mark", &gauge->GetTransform());
        // Placed before the test starts, because meterMarkDefaultX is expected to hold this x as
        // the marker's rest.
        mark->GetTransform().SetLocalPosition({kMarkRestX, 5, 0});
        gauge->meterMark = mark->AddComponent<Picture>();
        gauge->recoveryMaxMeter = GameObject::Create("Ceiling", &gauge->GetTransform())->AddComponent<Picture>();
        gauge->meterColors = {Color{0, 1, 0, 1}, Color{1, 1, 0, 1}, Color{1, 0, 0, 1}};
        gauge->MaxStaminaSet(80.0f);
    }

    bool MarkShown() const { return gauge->meterMark->GetGameObject().ActiveSelf(); }
    float MarkX() const { return gauge->meterMark->GetTransform().LocalPosition().x; }

    StaminaGauge* gauge = nullptr;
};

}  // namespace

TEST_F(StaminaGaugeTest, FullBarAtSetUpWithTheMarkerHiddenAtItsRest) {
    EXPECT_FLOAT_EQ(gauge->meterImage->FillAmount(), 1.0f);
    EXPECT_FALSE(MarkShown());
    EXPECT_FLOAT_EQ(gauge->meterMarkDefaultX, kMarkRestX);
    EXPECT_FLOAT_EQ(MarkX(), kMarkRestX);
    EXPECT_FLOAT_EQ(gauge->gaugeStamina, 80.0f);
}

TEST_F(StaminaGaugeTest, LossSlidesAFixedStepPerFrameWithTheMarkerShownWhileItMoves) {
    gauge->MaxStaminaSet(100.0f);
    gauge->NowStaminaSet(94.0f, 0);  // 6 lost: 20 frames of 0.3
    for (int frame = 1; frame <= 20; ++frame) {
        gauge->StaminaGaugeUpdate();
        ASSERT_TRUE(MarkShown()) << frame;
        if (frame < 20) {
            // Still above the target on frames 1 to 19, so the slide neither arrives early nor
            // overshoots.
            ASSERT_GT(gauge->gaugeStamina, 94.0f) << frame;
        }
    }
    // An exact comparison: the last step has to land on the target, not on a sum of rounded steps
    // of 0.3.
    EXPECT_EQ(gauge->gaugeStamina, 94.0f);
    const float fill = 0.94f;
    EXPECT_FLOAT_EQ(gauge->meterImage->FillAmount(), fill);
    EXPECT_FLOAT_EQ(MarkX(), kMarkRestX - (1.0f - fill) * kBarWidth);
    // The frame after it arrives the marker goes.
    gauge->StaminaGaugeUpdate();
    EXPECT_FALSE(MarkShown());

    // A gain slides up the same way and stops on the value.
    gauge->NowStaminaSet(94.5f, 0);
    gauge->StaminaGaugeUpdate();
    EXPECT_FLOAT_EQ(gauge->gaugeStamina, 94.3f);
    gauge->StaminaGaugeUpdate();
    EXPECT_EQ(gauge->gaugeStamina, 94.5f);
}

TEST_F(StaminaGaugeTest, JumpShowsTheValueAtOnceWithoutTheMarker) {
    gauge->SoonGaugeSet(20.0f);
    EXPECT_FLOAT_EQ(gauge->meterImage->FillAmount(), 0.25f);
    EXPECT_FLOAT_EQ(MarkX(), kMarkRestX - 0.75f * kBarWidth);
    gauge->StaminaGaugeUpdate();
    EXPECT_FALSE(MarkShown());
}

// The list holds three colours, so 3 and -1 lie just outside it. The colour stays at the last
// valid one, yet the stamina value of the same call is still taken.
TEST_F(StaminaGaugeTest, ColourByTierAndAnIndexOutsideTheListLeavesIt) {
    gauge->NowStaminaSet(40.0f, 1);
    EXPECT_EQ(gauge->meterImage->GetColor(), (Color{1, 1, 0, 1}));
    for (int outside : {3, -1}) {
        gauge->NowStaminaSet(30.0f, outside);
        EXPECT_EQ(gauge->meterImage->GetColor(), (Color{1, 1, 0, 1})) << outside;
    }
    EXPECT_EQ(gauge->nowStamina, 30.0f);
}

// The ceiling is a percentage, 65 giving 0.65, and does not depend on the maximum of 80. The slide
// from 80 to 50 has just begun when the match ends, so the marker is hidden in mid-move.
TEST_F(StaminaGaugeTest, CeilingBarAndMatchEnd) {
    gauge->RecoveryMaxMeterSet(65.0f);
    EXPECT_FLOAT_EQ(gauge->recoveryMaxMeter->FillAmount(), 0.65f);
    gauge->NowStaminaSet(50.0f, 0);
    gauge->StaminaGaugeUpdate();
    ASSERT_TRUE(MarkShown());
    gauge->GameEndSet();
    EXPECT_FALSE(MarkShown());
}

// With a maximum of 0 the fill cannot come from a division, since 0 / 0 is not a number; an exact
// 0 is expected.
TEST_F(StaminaGaugeTest, RacketWithoutStaminaShowsAnEmptyBar) {
    gauge->MaxStaminaSet(0.0f);
    EXPECT_EQ(gauge->meterImage->FillAmount(), 0.0f);
}
