/*
 * Runs a PhysicsScene component inside the test host and checks how game objects and their bodies
 * keep each other in place. Frames last 1/60 s and the world advances in fixed 0.02 s steps, so a
 * frame may run no step at all. Position flows from body to object while the body is dynamic, and
 * from object to body while it is kinematic. Frame counts in the tests are chosen with that in
 * mind.
 */
#include <gtest/gtest.h>

#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/Time.h"
#include "platform/physics/PhysicsScene.h"
#include "support/HostTestFixture.h"

using platform::Collider;
using platform::GameObject;
using platform::PhysicsScene;
using platform::RigidBody;
using platform::Vector3;

namespace {

class PhysicsSceneTest : public HostTestFixture {
protected:
    void SetUp() override {
        HostTestFixture::SetUp();
        physics = GameObject::Create("Physics")->AddComponent<PhysicsScene>();
        physics->AddCollider(Collider::Plane({0, 0, 0}, {0, 1, 0}));
        ball = GameObject::Create("Ball");
        // Set before CreateBody, because the new body takes its starting position from the object.
        ball->GetTransform().SetPosition({0.5f, 2.0f, -1.0f});
        body = &physics->CreateBody(*ball);
        physics->AddCollider(Collider::Sphere({}, 0.05f), body);
    }

    // These pointers do not own anything, and ball and body must not be used after the object is
    // destroyed.
    PhysicsScene* physics = nullptr;
    GameObject* ball = nullptr;
    RigidBody* body = nullptr;
};

}  // namespace

TEST_F(PhysicsSceneTest, HostStepsTheWorldAndTheObjectFollowsItsDynamicBody) {
    EXPECT_EQ(body->Position(), (Vector3{0.5f, 2.0f, -1.0f}));
    // 1/60 s frames against the 0.02 s physics step: 60 frames are 50 steps.
    Step(60);
    EXPECT_LT(body->Position().y, 2.0f);
    EXPECT_EQ(ball->GetTransform().Position(), body->Position());

    // The ball ends on the floor: its centre one radius above it, the floor touched.
    StepSeconds(2.0);
    // Falling 1.95 from the start to the floor takes about 0.63 s, so three seconds in total leave
    // ample time to settle.
    EXPECT_NEAR(ball->GetTransform().Position().y, 0.05f, 1e-4f);
    EXPECT_EQ(body->ContactCount(), 1u);
}

TEST_F(PhysicsSceneTest, FallIsTheSameStepByStepAsTheBareWorld) {
    platform::PhysicsWorld bare;
    bare.AddCollider(Collider::Plane({0, 0, 0}, {0, 1, 0}));
    RigidBody& twin = bare.CreateBody();
    twin.SetPosition({0.5f, 2.0f, -1.0f});
    bare.AddCollider(Collider::Sphere({}, 0.05f), &twin);
    // 90 frames are 1.5 s, which is also 75 * 0.02 s, so both worlds have taken the same number of
    // steps.
    Step(90);  // 75 physics steps
    for (int i = 0; i < 75; ++i) bare.Step(platform::Time::FixedDeltaTime());
    // Exact equality holds because both worlds are built alike and use the same step length. The
    // object shows the body's position itself, not a value blended between steps.
    EXPECT_EQ(body->Position(), twin.Position());
    EXPECT_EQ(ball->GetTransform().Position(), twin.Position());
}

TEST_F(PhysicsSceneTest, KinematicBodyFollowsWhereTheGamePutsItsObject) {
    body->SetKinematic(true);
    ball->GetTransform().SetPosition({1, 3, 2});
    // One frame of 0.0167 s is shorter than a physics step; two make 0.033 s and are sure to
    // include one.
    Step(2);
    EXPECT_EQ(body->Position(), (Vector3{1, 3, 2}));
    EXPECT_EQ(ball->GetTransform().Position(), (Vector3{1, 3, 2}));

    // Switched to dynamic where the game moved it in the same frame, it falls from there.
    ball->GetTransform().SetPosition({-1, 1, 0});
    body->SetKinematic(false);
    // The third frame reaches 0.05 s and passes the second step at 0.04 s, so one step of falling
    // is visible.
    Step(1);
    EXPECT_EQ(body->Position().x, -1.0f);
    EXPECT_LT(body->Position().y, 1.0f);
}

TEST_F(PhysicsSceneTest, DestroyedObjectTakesItsBodyAndCollidersAlong) {
    platform::Object::Destroy(ball);
    Step(2);
    // The ray runs down the line the ball was falling along, so a leftover sphere would be hit
    // before the plane.
    const auto hit = physics->World().Raycast({0.5f, 5.0f, -1.0f}, {0, -1, 0});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->Shape(), platform::ColliderShape::Plane);
}

TEST_F(PhysicsSceneTest, DisabledSceneDoesNotStep) {
    physics->SetEnabled(false);
    Step(30);
    // Half a second would have been 25 steps, so an exact match shows that none ran.
    EXPECT_EQ(body->Position(), (Vector3{0.5f, 2.0f, -1.0f}));
    physics->SetEnabled(true);
    Step(30);
    EXPECT_LT(body->Position().y, 2.0f);
}
