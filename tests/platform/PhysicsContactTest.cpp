#include <gtest/gtest.h>

#include "platform/physics/PhysicsWorld.h"

using platform::Collider;
using platform::PhysicsWorld;
using platform::RigidBody;
using platform::Vector3;

namespace {

constexpr float kStep = 0.02f;
constexpr float kRadius = 0.03f;

// A court with a floor and a net (top at 1.4) and a small ball.
struct Court {
    PhysicsWorld world;
    Collider& floor = world.AddCollider(Collider::Plane({0, 0, 0}, {0, 1, 0}));
    Collider& net = world.AddCollider(Collider::Box({0, 0.7f, 0}, {3.05f, 0.7f, 0.01f}));
    RigidBody& ball = world.CreateBody();
    Collider& ballCollider = world.AddCollider(Collider::Sphere({}, kRadius), &ball);

    Court() { ball.SetMass(0.0055f); }

    // Steps until the ball rests or touches the floor; the step count, or -1 after the limit.
    int FallUntilDown(int limit = 1000) {
        for (int i = 1; i <= limit; ++i) {
            world.Step(kStep);
            if (ball.Touched(floor) || ball.IsResting()) return i;
        }
        return -1;
    }
};

}  // namespace

TEST(PhysicsContact, BallLandsOnTheFloorAndComesToRest) {
    Court court;
    court.ball.SetPosition({1, 2, -3});
    ASSERT_GT(court.FallUntilDown(), 0);
    EXPECT_TRUE(court.ball.Touched(court.floor));
    for (int i = 0; i < 30; ++i) court.world.Step(kStep);
    EXPECT_TRUE(court.ball.IsResting());
    EXPECT_NEAR(court.ball.Position().y, kRadius, 1e-4f);
    EXPECT_NEAR(court.ball.Velocity().Magnitude(), 0.0f, 1e-3f);
}

TEST(PhysicsContact, DisabledCollidersLetTheBallThrough) {
    Court court;
    court.floor.SetEnabled(false);
    court.ball.SetPosition({1, 0.5f, -3});
    for (int i = 0; i < 50; ++i) court.world.Step(kStep);
    EXPECT_LT(court.ball.Position().y, -1.0f);
    EXPECT_EQ(court.ball.ContactCount(), 0u);

    // A disabled ball collider does not collide either.
    Court other;
    other.ballCollider.SetEnabled(false);
    other.ball.SetPosition({1, 0.5f, -3});
    for (int i = 0; i < 50; ++i) other.world.Step(kStep);
    EXPECT_LT(other.ball.Position().y, -1.0f);
}

TEST(PhysicsContact, NetFallDropsBackOnTheHittersSide) {
    // Put on the net plane below its top and knocked back towards the hitter, as the shuttle
    // is when its path crosses the net too low.
    struct Fall {
        float k;
        bool landsOnNegativeSide;
    };
    for (const Fall& fall : {Fall{-0.01f, true}, Fall{0.01f, false}}) {
        Court court;
        court.ball.SetPosition({0.8f, 1.1f, 0.0f});
        court.ball.AddImpulse({0, 0, fall.k});
        court.ball.AddAngularImpulse({600 * fall.k, 0, 0});
        ASSERT_GT(court.FallUntilDown(), 0) << fall.k;
        EXPECT_EQ(court.ball.Position().z < 0.0f, fall.landsOnNegativeSide) << fall.k;
        EXPECT_GT(std::fabs(court.ball.Position().z), 0.01f) << fall.k;
    }
}

TEST(PhysicsContact, BallAgainstTheNetBouncesOffTheNetFace) {
    Court court;
    court.net.SetBounciness(1.0f);
    court.ballCollider.SetBounciness(1.0f);
    court.ball.SetUseGravity(false);
    court.ball.SetPosition({0, 1.0f, -0.5f});
    court.ball.SetVelocity({0, 0, 2.0f});
    for (int i = 0; i < 25; ++i) court.world.Step(kStep);
    EXPECT_LT(court.ball.Velocity().z, 0.0f);
    EXPECT_LT(court.ball.Position().z, 0.0f);
}

TEST(PhysicsContact, KinematicBodiesBlockButDynamicOnesPassEachOther) {
    Court court;
    court.floor.SetEnabled(false);
    RigidBody& paddle = court.world.CreateBody();
    paddle.SetKinematic(true);
    paddle.SetPosition({1, 0, -3});
    court.world.AddCollider(Collider::Box({}, {0.5f, 0.1f, 0.5f}), &paddle);
    court.ball.SetPosition({1, 1, -3});
    ASSERT_NE(court.FallUntilDown(200), -1);
    EXPECT_NEAR(court.ball.Position().y, 0.1f + kRadius, 1e-3f);

    paddle.SetKinematic(false);  // now dynamic: no longer blocks the ball
    paddle.SetUseGravity(false);
    court.ball.SetPosition({1, 0.5f, -3});
    for (int i = 0; i < 50; ++i) court.world.Step(kStep);
    EXPECT_LT(court.ball.Position().y, -0.5f);
}
