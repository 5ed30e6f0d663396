/*
 * Steps bodies through a PhysicsWorld and compares their motion with hand-worked numbers. Setters
 * and impulses change a body at once, while gravity, drag and movement happen inside Step. Apart
 * from the repeatability test, the worlds hold no colliders, so nothing but the body's own motion
 * is measured. Tolerances are tight enough to tell this stepping scheme from the continuous
 * formulas.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "platform/physics/PhysicsWorld.h"

using platform::Collider;
using platform::PhysicsWorld;
using platform::RigidBody;
using platform::Vector3;

namespace {
constexpr float kStep = 0.02f;
}

TEST(PhysicsBody, DynamicBodyFallsAsTheSteppedFormulaSays) {
    PhysicsWorld world;
    RigidBody& body = world.CreateBody();
    body.SetPosition({0, 10, 0});
    body.SetVelocity({1, 0, 0});
    // Fifty steps of 0.02 s make one second. The stepped fall is 9.81 * 0.51 = 5.003, where the
    // continuous formula would give 4.905, a gap far above the tolerance.
    for (int i = 0; i < 50; ++i) world.Step(kStep);
    // Each step adds the pull to the velocity before moving: y = 10 - g h^2 n (n + 1) / 2.
    EXPECT_NEAR(body.Position().y, 10.0f - 9.81f * kStep * kStep * 50 * 51 / 2, 1e-3f);
    EXPECT_NEAR(body.Position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(body.Velocity().y, -9.81f, 1e-3f);
}

TEST(PhysicsBody, DragKeepsTheSameShareOfSpeedEveryStep) {
    PhysicsWorld world;
    RigidBody& body = world.CreateBody();
    body.SetUseGravity(false);
    body.SetDrag(3.0f);
    body.SetVelocity({0, 0, 10});
    world.Step(kStep);
    // The factor is linear, 1 - 0.02 * 3 = 0.94, giving 9.4. An exponential decay would give about
    // 9.418 and fail.
    EXPECT_FLOAT_EQ(body.Velocity().z, 10.0f * (1.0f - kStep * 3.0f));
}

TEST(PhysicsBody, KinematicBodyStaysWhereTheGamePutsIt) {
    PhysicsWorld world;
    RigidBody& body = world.CreateBody();
    body.SetKinematic(true);
    body.SetPosition({1, 2, 3});
    // Impulses on a kinematic body are dropped, not stored, and gravity does not build up either:
    // both velocities are still zero after ten steps.
    body.AddImpulse({0, 0, 5});
    body.AddAngularImpulse({5, 0, 0});
    for (int i = 0; i < 10; ++i) world.Step(kStep);
    EXPECT_EQ(body.Position(), (Vector3{1, 2, 3}));
    EXPECT_EQ(body.Velocity(), Vector3::Zero());
    EXPECT_EQ(body.AngularVelocity(), Vector3::Zero());

    body.SetKinematic(false);
    world.Step(kStep);
    EXPECT_LT(body.Position().y, 2.0f);
}

TEST(PhysicsBody, ImpulsesChangeVelocityAndSpin) {
    PhysicsWorld world;
    RigidBody& body = world.CreateBody();
    body.SetMass(0.0055f);
    body.AddImpulse({0, 0, -0.01f});
    EXPECT_FLOAT_EQ(body.Velocity().z, -0.01f / 0.0055f);

    // The net fall's rotational impulse is far more than the spin cap allows.
    body.AddAngularImpulse({600 * -0.01f, 0, 0});
    // The result is the cap of 7 with the sign of the impulse kept, so limiting the spin does not
    // change its direction.
    EXPECT_FLOAT_EQ(body.AngularVelocity().x, -7.0f);
    body.SetMaxAngularVelocity(100.0f);
    body.SetAngularVelocity({0, 0, 0});
    body.SetInertia(2.0f);
    body.AddAngularImpulse({0, 3.0f, 0});
    EXPECT_FLOAT_EQ(body.AngularVelocity().y, 1.5f);
    // Spin turns the body.
    body.SetUseGravity(false);
    for (int i = 0; i < 50; ++i) world.Step(kStep);
    // The quaternion must have turned but still have length 1, since adding up many small
    // rotations lets the length drift unless it is corrected.
    EXPECT_NE(body.Rotation(), platform::Quaternion::Identity());
    EXPECT_NEAR(std::sqrt(body.Rotation().x * body.Rotation().x + body.Rotation().y * body.Rotation().y +
                          body.Rotation().z * body.Rotation().z + body.Rotation().w * body.Rotation().w),
                1.0f, 1e-5f);
}

TEST(PhysicsBody, SameStepsGiveTheSameBytes) {
    auto run = [] {
        PhysicsWorld world;
        world.AddCollider(Collider::Plane({0, 0, 0}, {0, 1, 0}));
        world.AddCollider(Collider::Box({0, 0.7f, 0}, {3, 0.7f, 0.01f}));
        RigidBody& body = world.CreateBody();
        body.SetMass(0.0055f);
        world.AddCollider(Collider::Sphere({}, 0.03f), &body);
        // The net box reaches y = 1.4 and the ball starts at 1.2 on its plane, so the run begins
        // in contact and covers collision handling as well as free flight.
        body.SetPosition({0.4f, 1.2f, 0.0f});
        body.AddImpulse({0, 0, -0.01f});
        body.AddAngularImpulse({-6, 0, 0});
        for (int i = 0; i < 200; ++i) world.Step(kStep);
        return std::make_pair(body.Position(), body.Rotation());
    };
    const auto a = run();
    const auto b = run();
    // memcmp compares bit patterns, so even 0.0 against -0.0 counts as a difference.
    EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0);
}

TEST(PhysicsBody, NonPositiveStepDoesNothing) {
    PhysicsWorld world;
    RigidBody& body = world.CreateBody();
    body.SetPosition({0, 1, 0});
    world.Step(0.0f);
    world.Step(-0.02f);
    // Comparisons with NaN are false, so a guard written as step <= 0 would let it through and
    // spoil the position.
    world.Step(NAN);
    EXPECT_EQ(body.Position(), (Vector3{0, 1, 0}));
}
