// The retention event's window after the first launch, its once-per-install rule and its keys.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/OutsideServices.h"
#include "platform/Services.h"
#include "platform/SimulatedAppAnalytics.h"
#include "services/ContinuousMeasurement.h"
#include "support/GameTestFixture.h"

namespace {

// Checks an analytics event that is sent at most once, inside a window counted from the stored
// first launch. Each simulated launch sets the clock and calls Measure on a new object, so only
// the store carries state from one launch to the next. The tests then compare the number of logged
// events with the stored keys.
class ContinuousMeasurementTest : public GameTestFixture {
protected:
    void SetUp() override {
        GameTestFixture::SetUp();
        platform::OutsideServices::SetAnalytics(&analytics);
        first = *platform::DateTime::FromParts(2026, 3, 1, 9, 0, 0);
    }
    void TearDown() override {
        platform::OutsideServices::SetAnalytics(nullptr);
        GameTestFixture::TearDown();
    }

    // One launch at the given hours after the first (the first launch itself at 0).
    void LaunchAt(double hours) {
        clock.Set(first.AddSeconds(hours * 3600.0));
        ContinuousMeasurement(8, 24, "Login_8_24").Measure();
    }
    int Sent() const { return analytics.Count("LogEvent:Login_8_24"); }

    platform::SimulatedAppAnalytics analytics;
    platform::DateTime first;
};

TEST_F(ContinuousMeasurementTest, SendsOnceInsideTheWindowWithBothEndsIncluded) {
    struct Case {
        std::vector<double> launches;
        int sent;
    };
    // The window opens 8 hours after the first launch and stays open for 24, so it covers hours 8
    // to 32: 7.99 and 40 fall outside, 8 and 32 inside.
    const std::vector<Case> cases = {
        {{0}, 0},              // the first launch only stores its time
        {{0, 10, 12}, 1},      // once, not again
        {{0, 8}, 1},           // the window's start is inside
        {{0, 32}, 1},          // and so is its end
        {{0, 2, 40}, 0},       // never inside: never sent
        {{0, 7.99}, 0},
    };
    for (const Case& c : cases) {
        // A first time or finish flag left by the previous case would move the window or block the
        // sending.
        store.DeleteAll();
        analytics.Reset();
        for (double h : c.launches) LaunchAt(h);
        EXPECT_EQ(Sent(), c.sent) << "launches: " << c.launches.size() << " last " << c.launches.back();
        // The finish flag goes with the sending: a launch at hour 40 that missed the window leaves
        // it at 0.
        EXPECT_EQ(store.GetInt("Login_8_24.IsFinish", 0), c.sent);
    }
}

TEST_F(ContinuousMeasurementTest, FirstLaunchIsStoredAndFlushedUnderTheEventNameWithoutAKey) {
    LaunchAt(0);
    EXPECT_EQ(store.GetString("Login_8_24.FirstTime"), first.ToText());
    EXPECT_FALSE(store.HasUnsavedChanges());

    // The fourth argument replaces the event name as the prefix of the stored keys.
    ContinuousMeasurement keyed(1.0, 10.0, "Other", "Custom");
    EXPECT_EQ(keyed.SaveKey, "Custom");
    keyed.Measure();
    EXPECT_TRUE(store.HasKey("Custom.FirstTime"));
    EXPECT_FALSE(store.HasKey("Other.FirstTime"));
    keyed.Delete();
    EXPECT_FALSE(store.HasKey("Custom.FirstTime"));
    EXPECT_FALSE(store.HasKey("Custom.IsFinish"));
}

TEST_F(ContinuousMeasurementTest, HoursAreConvertedToSeconds) {
    ContinuousMeasurement m(8, 24, "Login_8_24");
    // The constructor takes hours and the fields hold seconds: 8 becomes 28800 and 24 becomes
    // 86400.
    EXPECT_DOUBLE_EQ(m.Next, 8 * 3600.0);
    EXPECT_DOUBLE_EQ(m.Period, 24 * 3600.0);
}

TEST_F(ContinuousMeasurementTest, UnreadableFirstLaunchFailsWithoutSending) {
    store.SetString("Login_8_24.FirstTime", "not a date");
    clock.Set(first);
    // An unreadable time is not treated as a first launch: Measure throws and leaves the stored
    // text as it was.
    EXPECT_THROW(ContinuousMeasurement(8, 24, "Login_8_24").Measure(), std::runtime_error);
    EXPECT_EQ(Sent(), 0);
    EXPECT_EQ(store.GetString("Login_8_24.FirstTime"), "not a date");
}

}  // namespace
