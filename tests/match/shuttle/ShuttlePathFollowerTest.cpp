/*
 * Moves a ShuttlePathFollower along solved paths and checks its timing, its landing and its
 * contact with the net. A test solves a path, hands it to MoveStart and then calls ShuttleUpdate
 * with a frame time until the outcome is no longer Moving. Speed settings and netTest are set
 * before MoveStart. The net test is also checked alone through the static NetCrossing, and a net
 * hit is carried on into a physics world to see on which side the shuttle comes down.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "match/shuttle/ShuttlePathFollower.h"
#include "match/shuttle/ShuttleTrajectoryPrediction.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/GameTestFixture.h"

using platform::Vector3;
using Outcome = ShuttlePathFollower::Outcome;

namespace {

class ShuttlePathFollowerTest : public GameTestFixture {
protected:
    ShuttleTrajectoryPrediction solver{ShuttleTrajectorySettings::MatchScene()};

    void SolveSide1(Vector3 start, float passingHeight, Vector3 aim) {
        // The angle in degrees from the start up to the passing point over the net at z = 0, for a
        // start with negative z. Equal heights give 0, a flat shot.
        const float angle = std::atan2(passingHeight - start.y, -start.z) * 57.29578f;
        solver.TrajectoryCheck(10.0f, start, {0, passingHeight, 0}, aim, angle, true, 3.0f, 0, 0);
    }
};

}  // namespace

TEST_F(ShuttlePathFollowerTest, SegmentsTakeNinetyPercentOfTheirTimeAndSlowDown) {
    SolveSide1({0.3f, 1.2f, -5.5f}, 2.5f, {-1.0f, 0, 6.0f});  // a clear
    ShuttlePathFollower follower;
    // With the minimum equal to the starting speed, the loss after each segment has no effect and
    // the timing stays easy to work out.
    follower.minMoveSpeed = 1.0f;
    follower.moveSpeed = 1.0f;
    ASSERT_EQ(follower.MoveStart(solver), Outcome::Moving);
    EXPECT_EQ(follower.Position(), solver.MovePositonList()[0]);
    // 0.9 x 0.05 s = 0.045 s per segment: 3 frames of 0.016 s, not 2.
    EXPECT_EQ(follower.ShuttleUpdate(0.016f), Outcome::Moving);
    EXPECT_EQ(follower.ShuttleUpdate(0.016f), Outcome::Moving);
    EXPECT_EQ(follower.MoveCount(), 0);
    // The blend at 64 % of the first segment.
    const Vector3 p0 = solver.MovePositonList()[0];
    const Vector3 p1 = solver.MovePositonList()[1];
    // Two frames are 0.032 s, and 0.032 / 0.05 = 0.64. The blend is measured against the full 0.05
    // s although the segment ends at 0.045 s, so the position jumps over the last part instead of
    // gliding to the end.
    EXPECT_NEAR(follower.Position().z, p0.z + (p1.z - p0.z) * 0.64f, 1e-5f);
    follower.ShuttleUpdate(0.016f);
    EXPECT_EQ(follower.MoveCount(), 1);
    EXPECT_EQ(follower.Position(), p1);  // jumped to the next segment's start

    // Each finished segment costs 0.02 of speed, down to the minimum.
    ShuttlePathFollower fast;
    fast.MoveSpeedSet(50.0f);
    // A request of 50 is held to 1.5.
    EXPECT_FLOAT_EQ(fast.moveSpeed, 1.5f);
    fast.MoveStart(solver);
    for (int segment = 1; segment <= 15; ++segment) {
        while (fast.MoveCount() < segment) fast.ShuttleUpdate(0.01f);
        // After 12 segments the speed is 1.5 - 0.24 = 1.26. The 13th would bring 1.24, so from
        // there on the minimum of 1.25 holds.
        EXPECT_FLOAT_EQ(fast.moveSpeed, std::max(1.5f - 0.02f * static_cast<float>(segment), 1.25f)) << segment;
    }
}

TEST_F(ShuttlePathFollowerTest, FlightEndsExactlyOnTheLandingPoint) {
    SolveSide1({1.0f, 1.3f, -4.0f}, 1.6f, {1.5f, 0, 4.5f});  // a drive, landing index 22
    ShuttlePathFollower follower;
    follower.MoveSpeedSet(10.0f);
    follower.MoveStart(solver);
    int frames = 0;
    Outcome outcome = Outcome::Moving;
    while (outcome == Outcome::Moving && frames < 10000) {
        outcome = follower.ShuttleUpdate(1.0f / 60.0f);
        ++frames;
        // Never past the current segment's end.
        ASSERT_LE(follower.Position().z, follower.MoveEndPos().z);
    }
    ASSERT_EQ(outcome, Outcome::Landed);
    // Compared exactly, not within a tolerance: the last step sets the landing point itself rather
    // than a blend close to it.
    EXPECT_EQ(follower.Position(), solver.GetMoveLastPos());
    EXPECT_TRUE(follower.MoveEnd());
    EXPECT_FALSE(follower.MoveCheck());
    // Landed is returned once, and later updates give Idle, so a caller that reacts to the outcome
    // handles the landing a single time.
    EXPECT_EQ(follower.ShuttleUpdate(1.0f / 60.0f), Outcome::Idle);
}

TEST_F(ShuttlePathFollowerTest, PathLandingAtOnceEndsAfterItsFirstSegment) {
    for (float startHeight : {0.0f, 0.05f}) {
        // Aimed 30 degrees downward from the floor or just above it, so the path is over by point
        // 1 at the latest.
        solver.MathTrajectory(10.0f, -30.0f, {0, startHeight, -3}, {0, 0, 3}, 3.0f);
        solver.SetTrajectoryLine();
        ASSERT_LE(solver.GetMoveLastPoint(), 1) << startHeight;
        ShuttlePathFollower follower;
        follower.MoveStart(solver);
        EXPECT_EQ(follower.ShuttleUpdate(1.0f), Outcome::Landed) << startHeight;
        // Even when the landing index is 0, the follower flies the first segment and ends on point
        // 1.
        EXPECT_EQ(follower.Position(), solver.MovePositonList()[1]) << startHeight;
    }
}

TEST_F(ShuttlePathFollowerTest, NetCrossingOnlyBelowTheNetTop) {
    // The height is compared only where crosses is true.
    struct Crossing {
        Vector3 start, end;
        bool crosses;
        float height;
    };
    // A crossing needs the two ends on different sides, with zero counted as the positive side.
    // The first row passes z = 0 halfway, so its height is 1.0 + 0.5 x 0.2 = 1.1, below the top at
    // 1.4.
    const std::vector<Crossing> cases = {
        {{0, 1.0f, -0.1f}, {0, 1.2f, 0.1f}, true, 1.1f},
        {{0, 1.5f, -0.1f}, {0, 1.5f, 0.1f}, false, 0},  // over the net
        {{0, 1.4f, -0.1f}, {0, 1.4f, 0.1f}, false, 0},  // touching the top counts as over
        {{0, 1.0f, 0.1f}, {0, 1.0f, -0.1f}, true, 1.0f}, // side 2 towards side 1
        {{0, 1.0f, 0.0f}, {0, 1.0f, 0.2f}, false, 0},   // starts on the plane: not a crossing
        {{0, 1.0f, -0.0f}, {0, 1.0f, 0.2f}, false, 0},  // negative zero counts as positive too
        {{0, 1.0f, -0.2f}, {0, 1.0f, 0.0f}, true, 1.0f}, // ends on the plane: crosses
        {{0, 1.0f, -0.3f}, {0, 1.0f, -0.1f}, false, 0},
    };
    for (const auto& c : cases) {
        const auto at = ShuttlePathFollower::NetCrossing(c.start, c.end);
        ASSERT_EQ(at.has_value(), c.crosses) << c.start.z << " -> " << c.end.z << " at " << c.start.y;
        if (at) {
            EXPECT_NEAR(at->y, c.height, 1e-5f);
            // Exactly zero, so that a shuttle stopped by the net stands on the net plane itself.
            EXPECT_EQ(at->z, 0.0f);
        }
    }
}

TEST_F(ShuttlePathFollowerTest, LowShotFallsFromTheNetBackOnTheHittersSide) {
    // A flat drive asked to pass at 1.0 meets the net below its top.
    SolveSide1({0.5f, 1.0f, -3.0f}, 1.0f, {0.5f, 0, 4.0f});
    ShuttlePathFollower follower;
    follower.MoveStart(solver);
    Outcome outcome = Outcome::Moving;
    for (int frame = 0; frame < 1000 && outcome == Outcome::Moving; ++frame) outcome = follower.ShuttleUpdate(1.0f / 60.0f);
    ASSERT_EQ(outcome, Outcome::NetHit);
    EXPECT_EQ(follower.Position().z, 0.0f);
    EXPECT_LT(follower.Position().y, ShuttlePathFollower::kNetHeight);
    EXPECT_FALSE(follower.MoveCheck());
    // The sign points back to the hitter: this shot flew towards positive z, so the push is
    // negative.
    EXPECT_EQ(follower.NetKnockBack(), -0.01f);

    platform::PhysicsWorld world;
    const auto& floor = world.AddCollider(platform::Collider::Plane({0, 0, 0}, {0, 1, 0}));
    world.AddCollider(platform::Collider::Box({0, 0.7f, 0}, {3.05f, 0.7f, 0.01f}));
    platform::RigidBody& body = world.CreateBody();
    body.SetMass(0.0055f);
    world.AddCollider(platform::Collider::Sphere({}, 0.03f), &body);
    body.SetPosition(follower.Position());
    const float k = follower.NetKnockBack();
    // On a mass of 0.0055 the impulse of -0.01 gives a speed of about -1.8 along z, enough to
    // clear the net on the hitter's side.
    body.AddImpulse({0, 0, k});
    body.AddAngularImpulse({600 * k, 0, 0});
    // Down when it touches the floor or rests; a time-out keeps a stuck fall from hanging.
    int steps = 0;
    while (!body.Touched(floor) && !body.IsResting() && steps < 500) {
        world.Step(0.02f);
        ++steps;
    }
    // 500 steps of 0.02 s are 10 s of fall, so reaching the limit means that the shuttle got
    // stuck.
    EXPECT_LT(steps, 500);
    EXPECT_LT(body.Position().z, 0.0f);
}

TEST_F(ShuttlePathFollowerTest, FeintDummiesFlyThroughTheNet) {
    SolveSide1({0.5f, 1.0f, -3.0f}, 1.0f, {0.5f, 0, 4.0f});
    ShuttlePathFollower follower;
    // The path is the one that ends in NetHit in the test above; with the net test off the same
    // flight goes on to its landing point.
    follower.netTest = false;
    follower.MoveStart(solver);
    Outcome outcome = Outcome::Moving;
    for (int frame = 0; frame < 10000 && outcome == Outcome::Moving; ++frame) outcome = follower.ShuttleUpdate(1.0f / 60.0f);
    EXPECT_EQ(outcome, Outcome::Landed);
}
