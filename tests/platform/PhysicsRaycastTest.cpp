/*
 * Casts rays into small worlds and checks which collider is nearest, how far away it is, and which
 * ones are passed over. A ray considers enabled colliders whose layer bit is in the mask, and a
 * collider attached to a body is tested where that body is now. No test steps the world, so moves
 * made through SetPosition or SetPose count for the very next ray.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/physics/PhysicsWorld.h"

using platform::Collider;
using platform::PhysicsWorld;
using platform::Quaternion;
using platform::RigidBody;
using platform::Vector3;

namespace {

constexpr int kShuttleLayer = 8;

// The order of the members matters: initialisers run from top to bottom, so world must come first
// and shuttle before the collider attached to it. The references must also stay valid while later
// colliders are added.
struct Scene {
    PhysicsWorld world;
    Collider& floor = world.AddCollider(Collider::Plane({0, 0, 0}, {0, 1, 0}));
    Collider& net = world.AddCollider(Collider::Box({0, 0.7f, 0}, {3, 0.7f, 0.01f}));
    RigidBody& shuttle = world.CreateBody();
    Collider& touch = world.AddCollider(Collider::Sphere({}, 0.5f), &shuttle);

    Scene() {
        shuttle.SetKinematic(true);
        shuttle.SetPosition({0, 2, -3});
        touch.SetLayer(kShuttleLayer);
    }
};

}  // namespace

TEST(PhysicsRaycast, NearestEnabledColliderOnTheMaskIsHit) {
    Scene s;
    struct RayCase {
        const char* name;
        Vector3 origin, direction;
        std::uint32_t mask;
        // Null means the ray must miss, and distance is then ignored.
        const Collider* expected;
        float distance;
    };
    // The sphere around z = -3 has radius 0.5, so a ray from z = -10 meets it at -3.5 after 6.5,
    // and one from z = 10 at -2.5 after 12.5. The plane is not hit from behind: the upward ray
    // from y = -1 passes it and reports the underside of the net, also at y = 0. Distances are in
    // world units whatever the length of the direction.
    const std::vector<RayCase> cases = {
        {"straight down onto the floor", {1, 5, -1}, {0, -1, 0}, PhysicsWorld::kAllLayers, &s.floor, 5.0f},
        {"into the shuttle", {0, 2, -10}, {0, 0, 1}, PhysicsWorld::kAllLayers, &s.touch, 6.5f},
        {"shuttle layer only, past it misses", {0, 2, -10}, {0, 0.5f, 1}, 1u << kShuttleLayer, nullptr, 0},
        {"shuttle layer only, net ignored", {0, 2, 10}, {0, 0, -1}, 1u << kShuttleLayer, &s.touch, 12.5f},
        {"net before shuttle from behind", {0, 1, 10}, {0, 0, -1}, PhysicsWorld::kAllLayers, &s.net, 9.99f},
        {"unnormalised direction, far origin", {0, 2, -1e5f}, {0, 0, 1e-3f}, 1u << kShuttleLayer, &s.touch,
         1e5f - 3.5f},
        {"floor seen from below", {0, -1, 0}, {0, 1, 0}, 1u << 0, &s.net, 1.0f},
        {"zero direction", {0, 5, 0}, {0, 0, 0}, PhysicsWorld::kAllLayers, nullptr, 0},
        {"pointing away", {0, 5, 0}, {0, 1, 0}, PhysicsWorld::kAllLayers, nullptr, 0},
    };
    for (const auto& c : cases) {
        const auto hit = s.world.Raycast(c.origin, c.direction, c.mask);
        if (c.expected == nullptr) {
            EXPECT_FALSE(hit.has_value()) << c.name;
            continue;
        }
        ASSERT_TRUE(hit.has_value()) << c.name;
        EXPECT_EQ(hit->collider, c.expected) << c.name;
        // The tolerance grows with distance because floats near 100000 are about 0.008 apart: 0.01
        // for short rays, about 0.11 for the farthest one.
        EXPECT_NEAR(hit->distance, c.distance, 1e-2f * (1 + c.distance * 1e-4f)) << c.name;
    }
}

TEST(PhysicsRaycast, DisabledMovedAndInsideColliders) {
    Scene s;
    s.touch.SetEnabled(false);
    EXPECT_FALSE(s.world.Raycast({0, 2, -10}, {0, 0, 1}, 1u << kShuttleLayer).has_value());
    s.touch.SetEnabled(true);

    s.shuttle.SetPosition({2, 2, -3});  // the touch collider follows its body
    // The sphere now spans x from 1.5 to 2.5, so the old ray along x = 0 misses it.
    EXPECT_FALSE(s.world.Raycast({0, 2, -10}, {0, 0, 1}, 1u << kShuttleLayer).has_value());
    const auto moved = s.world.Raycast({2, 2, -10}, {0, 0, 1}, 1u << kShuttleLayer);
    ASSERT_TRUE(moved.has_value());
    EXPECT_NEAR(moved->point.z, -3.5f, 1e-4f);
    // The normal points out of the sphere, back towards the ray's origin.
    EXPECT_NEAR(moved->normal.z, -1.0f, 1e-4f);

    // Starting inside the sphere does not hit it; the box beyond is still found.
    const auto inside = s.world.Raycast({2, 2, -3}, {0, -1, 0});
    ASSERT_TRUE(inside.has_value());
    // The net lies within 0.01 of z = 0, so straight down from z = -3 the floor is the next thing
    // met.
    EXPECT_EQ(inside->collider, &s.floor);

    // Limited distance.
    EXPECT_FALSE(s.world.Raycast({1, 5, -1}, {0, -1, 0}, PhysicsWorld::kAllLayers, 4.0f).has_value());
}

TEST(PhysicsRaycast, TurnedBoxIsHitOnItsTurnedFace) {
    PhysicsWorld world;
    Collider& box = world.AddCollider(Collider::Box({}, {1, 1, 1}));
    box.SetPose({0, 0, 0}, Quaternion::AngleAxis(45.0f, {0, 1, 0}));
    const auto hit = world.Raycast({-5, 0, 0}, {1, 0, 0});
    ASSERT_TRUE(hit.has_value());
    // Turned by 45 degrees, the box points an edge at the ray, and that edge is sqrt(2) from the
    // centre. The hit comes at about 3.586, where an unturned box would give 4.
    EXPECT_NEAR(hit->distance, 5.0f - std::sqrt(2.0f), 1e-4f);
}
