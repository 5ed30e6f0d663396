#include <gtest/gtest.h>

#include "match/racket/RacketTestStand.h"
#include "support/HostTestFixture.h"

using platform::Vector3;

namespace {

class RacketAimTest : public HostTestFixture {
protected:
    void SetUp() override {
        HostTestFixture::SetUp();
        stand = std::make_unique<RacketStand>();
        Racket& r = *stand->racket;
        r.defaultStamina = 100.0f;
        r.stamina = 100.0f;
        r.SetStaminaNowPercent(1.0f);
        r.aimPoint->SetPosition({0.0f, 0.0f, 0.0f});
        r.shuttlePassingPoint->SetPosition({0.0f, 2.0f, 0.0f});
        stand->rally.serveEndCheck = true;
        stand->rally.targetArea.AreaCheck(true, true, 0, 0);
    }
    void TearDown() override {
        stand.reset();
        HostTestFixture::TearDown();
    }
    std::unique_ptr<RacketStand> stand;
};

}  // namespace

TEST_F(RacketAimTest, SwipesBecomeAimAndPassingHeight) {
    struct Case {
        const char* what;
        Vector3 shuttle;
        Vector3 down, up;
        float swipeTime;
        float control;
        bool serve;
        float aimX, aimZ, passing;
    };
    const Case cases[] = {
        // Flat (vertical < 0.5): depth 4.5; half-speed sideways to the right: +1.75.
        {"flat", {0, 1, -5}, {1, 1}, {2, 1.2f}, 0.1f, 50, false, 1.75f, 4.5f, 2.0f},
        {"flat left", {0.5f, 1, -5}, {2, 1}, {1, 1.2f}, 0.1f, 50, false, -1.25f, 4.5f, 2.0f},
        // During the serve a flat swipe aims at the service box's centre line.
        {"flat serve", {1.3f, 1, -5}, {1, 1}, {2, 1.2f}, 0.1f, 50, true, -1.307f, 4.5f, 2.0f},
        // Long fast up-swipe: full depth 7 and the high passing height (no control to pull it in).
        {"long up", {0, 1, -5}, {0.5f, 0}, {0.5f, 3}, 0.1f, 0, false, 0.0f, 7.0f, 2.5f},
        // The same from above 1.55 m: 1.5 shorter per metre.
        {"high contact", {0, 2.55f, -5}, {0.5f, 0}, {0.5f, 3}, 0.1f, 0, false, 0.0f, 5.5f, 2.5f},
        {"very high contact", {0, 7, -5}, {0.5f, 0}, {0.5f, 3}, 0.1f, 0, false, 0.0f, 1.0f, 2.5f},
        // Depth follows smoothstep of the vertical speed: (1.5 - 0.5) / 0.2 / 20 = 0.25.
        {"slow up", {0, 1, -5}, {0.5f, 0}, {0.5f, 1.5f}, 0.2f, 50, false, 0.0f, 1.9375f, 2.5f},
        // A swipe longer than 0.2 s counts as 0.2 s.
        {"held long", {0, 1, -5}, {0.5f, 0}, {0.5f, 1.5f}, 0.6f, 50, false, 0.0f, 1.9375f, 2.5f},
        // No swipe time: no side or depth rate.
        {"no time", {0.4f, 1, -5}, {0.5f, 0}, {3, 1.5f}, 0.0f, 50, false, 0.4f, 1.0f, 2.5f},
        {"down-swipe", {0, 1, -5}, {0.5f, 2}, {0.5f, 0.5f}, 0.2f, 50, false, 0.0f, 1.9375f, 1.6f},
        // Near the net (|z| < 2): low, and 0.5 lower still at or below the hairpin limit (0.3).
        {"near net", {0, 0.5f, -1.5f}, {1, 1}, {1, 2}, 0.1f, 50, false, 0.0f, 1.9375f, 1.6f},
        {"near net low", {0, 0.3f, -1.5f}, {1, 1}, {1, 2}, 0.1f, 50, false, 0.0f, 1.9375f, 1.1f},
        // Sideways clamp at 4 before the pull (control 0 leaves it there).
        {"side clamp", {3, 1, -5}, {0, 1}, {5, 1.2f}, 0.1f, 0, false, 4.0f, 4.5f, 2.0f},
    };
    for (const Case& c : cases) {
        Racket& r = *stand->racket;
        r.control = c.control;
        r.shuttle->GetTransform().SetPosition(c.shuttle);
        r.tapDownPos = c.down;
        r.tapUpPos = c.up;
        r.swipeTime = c.swipeTime;
        stand->rally.serveEndCheck = !c.serve;
        stand->rally.targetArea.AreaCheck(!c.serve, true, 0, 0);
        r.PlayerAimCheck();
        const Vector3 aim = r.GetAimPos();
        EXPECT_NEAR(aim.x, c.aimX, 1e-4f) << c.what;
        EXPECT_NEAR(aim.z, c.aimZ, 1e-4f) << c.what;
        EXPECT_FLOAT_EQ(aim.y, 0.0f) << c.what;
        EXPECT_NEAR(r.GetShuttlePassingPoint().y, c.passing, 1e-5f) << c.what;
        EXPECT_LE(r.swipeTime, 0.2f) << c.what;
    }
}

TEST_F(RacketAimTest, PassingHeightFollowsStaminaAndStaysWithinOneToThree) {
    Racket& r = *stand->racket;
    r.control = 50.0f;
    r.shuttle->GetTransform().SetPosition({0, 1, -5});
    r.tapDownPos = {1, 1};
    r.tapUpPos = {1, 1.2f};
    r.swipeTime = 0.1f;
    r.SetStaminaNowPercent(0.5f);
    r.PlayerAimCheck();
    EXPECT_FLOAT_EQ(r.GetShuttlePassingPoint().y, 2.1f);
    r.SetOutOfStamina(true);
    r.PlayerAimCheck();
    EXPECT_FLOAT_EQ(r.GetShuttlePassingPoint().y, 2.5f);
    r.SetOutOfStamina(false);
    r.passingPointNormal = 3.5f;
    r.PlayerAimCheck();
    EXPECT_FLOAT_EQ(r.GetShuttlePassingPoint().y, 3.0f);
    r.shuttle->GetTransform().SetPosition({0, 0.2f, -1});
    r.passingPointLow = 1.2f;
    r.PlayerAimCheck();
    EXPECT_FLOAT_EQ(r.GetShuttlePassingPoint().y, 1.0f);
    // The passing point keeps its scene x and z.
    EXPECT_FLOAT_EQ(r.GetShuttlePassingPoint().x, 0.0f);
    EXPECT_FLOAT_EQ(r.GetShuttlePassingPoint().z, 0.0f);
}

TEST_F(RacketAimTest, NoSwipeYetLeavesTheMarkers) {
    Racket& r = *stand->racket;
    r.aimPoint->SetPosition({1, 0, 3});
    r.tapUpPos = {1, 1};
    r.PlayerAimCheck();
    EXPECT_EQ(r.GetAimPos(), (Vector3{1, 0, 3}));
    EXPECT_FLOAT_EQ(r.GetShuttlePassingPoint().y, 2.0f);
}

TEST_F(RacketAimTest, SideTwoAimsTowardsNegativeZ) {
    RacketStand side2(false, false);
    Racket& r = *side2.racket;
    side2.rally.serveEndCheck = true;
    side2.rally.targetArea.AreaCheck(true, false, 0, 0);
    r.control = 50.0f;
    r.shuttle->GetTransform().SetPosition({0, 1, 5});
    r.tapDownPos = {1, 1};
    r.tapUpPos = {1, 1.2f};
    r.swipeTime = 0.1f;
    r.PlayerAimCheck();
    EXPECT_FLOAT_EQ(r.GetAimPos().z, -4.5f);
}

TEST_F(RacketAimTest, HairpinLimitRisesWithControlAndIsGuardedAtNone) {
    struct Case {
        float control;
        float w;
        float netCheckDown;
        float limit;
    };
    const Case cases[] = {
        {50, 0, 0, 0.3f},       // 0.3 - 0.5 held at the floor 0.3
        {200, 0, 0, 0.55f},     // 0.3 + 0.25
        {200, -1, 0, 1.0f},     // a down-swipe starts from 0.75
        {1e6f, -1, 0, 1.25f},
        {1e6f, -1, 0.4f, 1.1f}, // the skill lowers the top to 1.5 - 0.4
        {1e6f, -1, 0.9f, 1.0f}, // but never below 1
        {0, 0, 0, 0.3f},        // no control: the floor, not a division by zero
        {-20, -1, 0, 0.75f},
    };
    for (const Case& c : cases) {
        Racket& r = *stand->racket;
        r.control = c.control;
        r.SetSkillNetCheckDown(c.netCheckDown);
        EXPECT_NEAR(r.HairpinHeightLimit(c.w), c.limit, 1e-4f) << c.control << " " << c.w;
    }
}

TEST_F(RacketAimTest, ControlPullsAnOutAimTowardsTheNarrowedCourt) {
    struct Case {
        float control;
        Vector3 aim;
        Vector3 pulled;
    };
    const Case cases[] = {
        {10, {1, 0, 3}, {1, 0, 3}},              // in: unchanged
        {10, {2.614f, 0, 6.724f}, {2.614f, 0, 6.724f}},  // on the lines is in
        {10, {5, 0, 8}, {4.8f, 0, 7.87f}},       // at most 0.2 sideways, 0.13 lengthwise
        {10, {-5, 0, -8}, {-4.8f, 0, -7.87f}},
        {100, {2.7f, 0, 3}, {2.314f, 0, 3}},     // never past the edge narrowed by 0.3
        {100, {0, 0, 7}, {0, 0, 6.224f}},        // ... or by 0.5 at the ends
        {100, {-2.7f, 0, -6.8f}, {-2.314f, 0, -6.224f}},
        {0, {5, 0, 8}, {5, 0, 8}},
    };
    for (const Case& c : cases) {
        stand->racket->control = c.control;
        const Vector3 got = stand->racket->ControlAdjust(c.aim);
        EXPECT_NEAR(got.x, c.pulled.x, 1e-4f) << c.control << " " << c.aim.x << "," << c.aim.z;
        EXPECT_NEAR(got.z, c.pulled.z, 1e-4f) << c.control << " " << c.aim.x << "," << c.aim.z;
    }
}

TEST_F(RacketAimTest, ReachIsMeasuredFromTheRigOrTheCpuRacket) {
    Racket& r = *stand->racket;
    r.reach = 2.0f;
    // Rig at (0, 3, -7): the player stands 2 m ahead of it, reach measured at 1.1 m.
    r.shuttle->GetTransform().SetPosition({0, 1.1f, -3.01f});
    EXPECT_TRUE(r.ReachCheck());
    r.shuttle->GetTransform().SetPosition({0, 1.1f, -3.0f});
    EXPECT_FALSE(r.ReachCheck());

    RacketStand cpu(false, true);
    cpu.racket->reach = 1.0f;
    cpu.racket->GetTransform().SetPosition({1, 0.2f, 5});
    cpu.shuttle->GetTransform().SetPosition({1.5f, 1.1f, 5.5f});
    EXPECT_TRUE(cpu.racket->ReachCheck());
    cpu.shuttle->GetTransform().SetPosition({1, 2.2f, 5});
    EXPECT_FALSE(cpu.racket->ReachCheck());
}
