#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "match/court/CourtTargetArea.h"

using platform::Vector3;

namespace {

constexpr float kSide = 2.614f;
constexpr float kBack = 6.724f;

struct AreaCase {
    const char* name;
    bool serveEndCheck;
    bool hitIsPlayer1;
    int player1Score;
    int player2Score;
    float xMin, xMax;  // after the centre-line strip
    bool zPositive;    // service box on player 2's half
};

// Lines as the out test sees them; the service line's depth is compared loosely because the
// box is built from its centre and half depth.
void ExpectArea(const AreaCase& c) {
    CourtTargetArea area;
    area.AreaCheck(c.serveEndCheck, c.hitIsPlayer1, c.player1Score, c.player2Score);
    area.OutCheck(Vector3::Zero());  // applies the centre-line strip
    EXPECT_FLOAT_EQ(area.OutLineXMin(), c.xMin) << c.name;
    EXPECT_FLOAT_EQ(area.OutLineXMax(), c.xMax) << c.name;
    if (c.serveEndCheck) {
        EXPECT_FLOAT_EQ(area.OutLineZMin(), -kBack) << c.name;
        EXPECT_FLOAT_EQ(area.OutLineZMax(), kBack) << c.name;
        return;
    }
    const float near = 5.98f / 3.0f;
    EXPECT_NEAR(std::fabs(c.zPositive ? area.OutLineZMin() : area.OutLineZMax()), near, 1e-5f) << c.name;
    EXPECT_FLOAT_EQ(c.zPositive ? area.OutLineZMax() : area.OutLineZMin(), c.zPositive ? kBack : -kBack) << c.name;
}

}  // namespace

TEST(CourtTargetArea, ServiceBoxFollowsServerAndScoreParity) {
    const std::vector<AreaCase> cases = {
        {"player 1 serves at 0", false, true, 0, 0, -kSide, 0.04f, true},
        {"player 1 serves at 1", false, true, 1, 0, -0.04f, kSide, true},
        {"player 1 serves at 14", false, true, 14, 3, -kSide, 0.04f, true},
        {"player 2 serves at 0", false, false, 5, 0, -0.04f, kSide, false},
        {"player 2 serves at 3", false, false, 0, 3, -kSide, 0.04f, false},
        {"rally, player 1 hits", true, true, 0, 0, -kSide, kSide, false},
        {"rally, player 2 hits", true, false, 7, 4, -kSide, kSide, false},
    };
    for (const auto& c : cases) ExpectArea(c);
}

TEST(CourtTargetArea, PointsOnALineAreInAndJustBeyondAreOut) {
    CourtTargetArea area;
    area.AreaCheck(true, true, 0, 0);
    struct PointCase {
        Vector3 p;
        bool out;
    };
    const float beyondSide = std::nextafter(kSide, 10.0f);
    const float beyondBack = std::nextafter(kBack, 10.0f);
    const std::vector<PointCase> cases = {
        {{0, 0, 0}, false},
        {{kSide, 0, kBack}, false},
        {{-kSide, 0, -kBack}, false},
        {{beyondSide, 0, 0}, true},
        {{-beyondSide, 0, 0}, true},
        {{0, 0, beyondBack}, true},
        {{0, 0, -beyondBack}, true},
    };
    for (const auto& c : cases) EXPECT_EQ(area.OutCheck(c.p), c.out) << c.p.x << "," << c.p.z;
}

TEST(CourtTargetArea, ServiceBoxTakesInTheCentreLineStrip) {
    CourtTargetArea area;
    area.AreaCheck(false, true, 0, 0);  // box at x in [-2.614, 0] on player 2's half
    EXPECT_EQ(area.OutLineXMax(), 0.0f);
    EXPECT_FALSE(area.OutCheck({0.04f, 0, 4.0f}));
    EXPECT_EQ(area.OutLineXMax(), 0.04f);  // kept until the next AreaCheck
    EXPECT_TRUE(area.OutCheck({0.041f, 0, 4.0f}));
    EXPECT_TRUE(area.OutCheck({-1.0f, 0, 1.9f}));  // short of the service line
    EXPECT_FALSE(area.OutCheck({-1.0f, 0, 2.0f}));
    EXPECT_TRUE(area.OutCheck({-1.0f, 0, -4.0f}));  // server's own half

    area.AreaCheck(false, true, 1, 0);
    EXPECT_EQ(area.OutLineXMin(), 0.0f);
    EXPECT_FALSE(area.OutCheck({-0.04f, 0, 4.0f}));
    EXPECT_TRUE(area.OutCheck({-0.05f, 0, 4.0f}));
}

TEST(CourtTargetArea, NearLineAndDistanceMeasures) {
    CourtTargetArea area;
    area.AreaCheck(true, true, 0, 0);
    struct NearCase {
        Vector3 p;
        float v;
        bool near;
    };
    const std::vector<NearCase> cases = {
        {{2.2f, 0, 0}, 0.5f, true},     // inside, near the side line
        {{3.0f, 0, 1}, 0.5f, true},     // outside, near the side line
        {{0, 0, 6.5f}, 0.5f, true},     // near the back line
        {{0, 0, 0}, 0.5f, false},       // middle of the court
        {{3.0f, 0, 7.5f}, 0.5f, false}, // near the side line's extension only
        {{2.614f, 0, 0}, 0.0f, true},   // exactly on the line with no margin
    };
    for (const auto& c : cases) EXPECT_EQ(area.LineNearCheck(c.p, c.v), c.near) << c.p.x << "," << c.p.z;

    EXPECT_FLOAT_EQ(area.GetNearOutDifference({2.0f, 0, 1.0f}), 0.614f);
    EXPECT_NEAR(area.GetNearOutDifference({-2.5f, 0, 1.0f}), 0.114f, 1e-5f);
    EXPECT_FLOAT_EQ(area.GetNearOutDifference({0.0f, 0, 6.5f}), 0.224f);
    // Along the court the measure keeps its sign: negative beyond the back line. Side 1's half
    // reads as side 2's mirrored, so a CPU receiving there judges by the same distances.
    EXPECT_FLOAT_EQ(area.GetNearOutDifference({0.0f, 0, 7.0f}), 6.724f - 7.0f);
    EXPECT_FLOAT_EQ(area.GetNearOutDifference({0.0f, 0, -6.5f}), 0.224f);
    EXPECT_FLOAT_EQ(area.GetNearOutDifference({0.0f, 0, -7.0f}), 6.724f - 7.0f);
    EXPECT_FLOAT_EQ(area.GetNearOutDifference({0.0f, 0, -1.0f}), area.GetNearOutDifference({0.0f, 0, 1.0f}));
    EXPECT_FLOAT_EQ(area.GetNearOutDifference({-2.0f, 0, -6.0f}), area.GetNearOutDifference({2.0f, 0, 6.0f}));
    // The same in player 2's service box on side 1's half: 0.3 short of its back line.
    area.AreaCheck(false, false, 0, 0);
    EXPECT_NEAR(area.GetNearOutDifference({-1.0f, 0, -6.424f}), 0.3f, 1e-5f);
}

TEST(CourtTargetArea, AimCorrectionsPullBackToTheNarrowedEdges) {
    CourtTargetArea area;
    area.AreaCheck(true, true, 0, 0);
    EXPECT_EQ(area.HorizontalPlusFix(2.0f), 0.0f);
    EXPECT_FLOAT_EQ(area.HorizontalPlusFix(3.0f), 2.314f - 3.0f);
    EXPECT_EQ(area.HorizontalMinusFix(-2.0f), 0.0f);
    EXPECT_FLOAT_EQ(area.HorizontalMinusFix(-3.0f), 3.0f - 2.314f);
    EXPECT_EQ(area.VerticalPlusFix(6.0f), 0.0f);
    EXPECT_FLOAT_EQ(area.VerticalPlusFix(7.0f), 6.224f - 7.0f);
    EXPECT_EQ(area.VerticalMinusFix(-6.0f), 0.0f);
    EXPECT_FLOAT_EQ(area.VerticalMinusFix(-7.0f), 7.0f - 6.224f);

    area.AreaCheck(false, true, 1, 0);  // box centre (1.307, 0, 4.35867)
    EXPECT_FLOAT_EQ(area.HorizontalMinusFix(0.0f), 0.3f);
    EXPECT_EQ(area.VerticalPlusFix(5.0f), 0.0f);
}
