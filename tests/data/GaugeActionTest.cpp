// Gauges and stat texts: clamped fills, unclamped fractions, a zero maximum and the stats in
// tenths cut towards zero.
#include <cmath>
#include <limits>

#include "data/GaugeAction.h"
#include "support/HostTestFixture.h"

namespace {

using platform::GameObject;
using platform::ui::Label;
using platform::ui::Picture;

class GaugeActionTest : public HostTestFixture {
protected:
    Picture* Gauge() { return GameObject::Create("Gauge")->AddComponent<Picture>(); }
    Label* Text() { return GameObject::Create("Text")->AddComponent<Label>(); }
};

TEST_F(GaugeActionTest, FillsAreKeptInsideTheGauge) {
    Picture* gauge = Gauge();
    // Values in range pass through, and those outside stop at 0 or 1. NaN compares false with
    // either limit, so a plain clamp could let it through; it has to give an empty gauge.
    const std::pair<float, float> cases[] = {
        {0.25f, 0.25f}, {-0.5f, 0.0f}, {1.7f, 1.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (auto [fraction, fill] : cases) {
        GaugeAction::FillAmoutSet(fraction, gauge);
        EXPECT_FLOAT_EQ(gauge->FillAmount(), fill) << fraction;
    }
    // A missing gauge is ignored.
    GaugeAction::FillAmoutSet(0.5f, nullptr);
}

TEST_F(GaugeActionTest, AGaugeShowsStatusOverMaximumAndReportsTheUnclampedFraction) {
    Picture* gauge = Gauge();
    float fraction = 0.0f;
    // 12 of 10 fills the gauge completely, while the reported fraction keeps the excess: 1.2.
    GaugeAction::GaugeFilAamout(12.0f, 10.0f, gauge, fraction);
    EXPECT_FLOAT_EQ(gauge->FillAmount(), 1.0f);
    EXPECT_FLOAT_EQ(fraction, 1.2f);
    GaugeAction::GaugeFilAamout(3.0f, 12.0f, gauge);
    EXPECT_FLOAT_EQ(gauge->FillAmount(), 0.25f);

    // A zero maximum shows an empty gauge.
    GaugeAction::GaugeFilAamout(5.0f, 0.0f, gauge, fraction);
    // Dividing 5 by zero would give infinity and a full gauge. The fraction is also overwritten
    // with 0, rather than keeping the 1.2 from before.
    EXPECT_FLOAT_EQ(gauge->FillAmount(), 0.0f);
    EXPECT_FLOAT_EQ(fraction, 0.0f);

    Picture* compared = Gauge();
    // Both gauges are measured against the last number: 40 / 80 = 0.5 and 60 / 80 = 0.75.
    GaugeAction::StatusDifferenceGauge(40.0f, 60.0f, 80.0f, gauge, compared);
    EXPECT_FLOAT_EQ(gauge->FillAmount(), 0.5f);
    EXPECT_FLOAT_EQ(compared->FillAmount(), 0.75f);
}

TEST_F(GaugeActionTest, StatTextsShowTenthsCutTowardsZero) {
    // 4.56 becomes 45.6 and shows 45. -0.35 becomes -3.5 and shows -3, where rounding down would
    // give -4. 0.7f lies slightly below 0.7, so the product must be rounded to float to reach 7;
    // cut from a double it would be 6.
    const std::pair<float, const char*> cases[] = {
        {0.7f, "7"},   {4.56f, "45"},   {0.99f, "9"}, {0.0f, "0"},
        {12.3f, "123"}, {-0.35f, "-3"}, {std::numeric_limits<float>::quiet_NaN(), "0"},
    };
    Label* power = Text();
    Label* speed = Text();
    Label* stamina = Text();
    Label* control = Text();
    for (auto [stat, shown] : cases) {
        GaugeAction::StatusText(stat, stat, stat, stat, power, speed, stamina, control);
        EXPECT_EQ(power->Text(), shown) << stat;
        EXPECT_EQ(control->Text(), shown) << stat;
    }
    // A missing label is skipped, and the one after it is still written.
    GaugeAction::StatusText(1.0f, 2.0f, 3.0f, 4.5f, power, speed, nullptr, control);
    EXPECT_EQ(power->Text(), "10");
    EXPECT_EQ(speed->Text(), "20");
    EXPECT_EQ(control->Text(), "45");
}

}  // namespace
