/*
 * Drives a racket with pointer input on a running host and checks which swipes become hits, where
 * they aim and how the racket follows the finger. The fixture puts the shuttle, its touch collider
 * and the camera at a serve, and RallyFrame passes the pointer to the racket once a frame. Tests
 * send input either by hand or as samples planned by SwipeDriver, step the host, then read the
 * recorded hits and the racket's own fields. Input has to be set before the step that should see
 * it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "match/court/MatchCameraSetup.h"
#include "match/racket/RacketTestStand.h"
#include "match/shuttle/ShuttlePathFollower.h"
#include "match/racket/SwipeDriver.h"
#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/HostTestFixture.h"

using platform::Vector2;
using platform::Vector3;

namespace {

constexpr int kShuttleLayer = 8;
constexpr Vector3 kServePos{1.3f, 1.0f, -4.5f};

// The controller's part of a rally frame: the reach test, then the pointer to the racket.
class RallyFrame : public platform::Component {
public:
    // Has to be set before the next frame, because Update uses it without a null check.
    RacketStand* stand = nullptr;

protected:
    void Update() override {
        // Stored before RacketUpdate runs, so the rally the racket points to holds this frame's
        // reach and not the last one's.
        stand->rally.reachCheck = stand->racket->ReachCheck();
        const Vector3 pointer = platform::Input::MousePosition();
        stand->racket->RacketUpdate({pointer.x, pointer.y}, platform::Input::GetMouseButton(0));
    }
};

class RacketTouchInputTest : public HostTestFixture {
protected:
    void SetUp() override {
        HostTestFixture::SetUp();
        stand = std::make_unique<RacketStand>();
        Racket& r = *stand->racket;
        mainCamera = MatchCameraSetup::CreateMainCamera(r.defaultCenterPos, r.defaultCenterCameraFix);
        interfaceCamera = MatchCameraSetup::CreateInterfaceCamera();
        // Where the camera glides for player 1's serve: 2 m behind the serve position.
        const Vector3 rig{kServePos.x, MatchCameraSetup::kMainCameraHeight, kServePos.z - 2.0f};
        // Camera and rig share one position, here (1.3, camera height, -6.5), so screen points
        // computed by the tests match the view the racket works with.
        mainCamera->GetTransform().SetPosition(rig);
        stand->rig->GetTransform().SetPosition(rig);
        r.mainCamera = mainCamera;
        r.canvasCamera = interfaceCamera;
        r.physicsWorld = &world;
        // The racket takes a bit mask, 1 << 8 = 256, while the collider below takes the layer
        // number 8 itself.
        r.shuttleLayer = 1u << kShuttleLayer;
        r.reach = 2.0f;
        r.control = 0.0f;  // no pull: the aim shows the swipe mapping itself
        touch = &world.AddCollider(platform::Collider::Sphere({}, 0.3f));
        touch->SetLayer(kShuttleLayer);
        PlaceShuttle(kServePos);
        // A served shuttle: player 1 to hit, the serve playable.
        stand->rally.hitIsPlayer1 = true;
        stand->rally.hitCheck = true;
        stand->rally.rallyEnd = false;
        stand->rally.targetArea.AreaCheck(false, true, 0, 0);
        // The component gets its stand in the same statement that adds it, before the Step below
        // runs its first Update.
        platform::GameObject::Create("Rally")->AddComponent<RallyFrame>()->stand = stand.get();
        // The hit costs no stamina and the racket has no control, so every shot shows the
        // swipe mapping itself, unchanged by stamina tiers or the control pull.
        r.defaultControl = 0.0f;
        r.SetSkillStaminaAdjustPercent(1.0f);
        Step();
    }
    // After the reset the raw pointer in RallyFrame dangles, so no test frame may run from here
    // on.
    void TearDown() override {
        stand.reset();
        HostTestFixture::TearDown();
    }

    // The collider lives in the physics world and is not attached to the shuttle object. Both must
    // move together, or the swipe ray and the reach test would work with different places.
    void PlaceShuttle(Vector3 p) {
        stand->shuttle->GetTransform().SetPosition(p);
        touch->SetPose(p, {});
    }
    Vector2 ScreenOf(Vector3 world) const {
        const Vector3 s = mainCamera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // One sample per frame: it is applied first and then stepped, so a quick press and release
    // cannot fall into the same Update.
    void Run(const std::vector<PointerSample>& samples) {
        for (const PointerSample& s : samples) {
            SwipeDriver::Apply(host->GetInput(), s);
            Step();
        }
    }

    std::unique_ptr<RacketStand> stand;
    platform::PhysicsWorld world;
    platform::Collider* touch = nullptr;
    platform::Camera* mainCamera = nullptr;
    platform::Camera* interfaceCamera = nullptr;
    int Hits() const { return static_cast<int>(stand->rally.hitters.size()); }
};

}  // namespace

// Checks that the point is on the 1080 by 1920 screen first, so a failed ray cannot be blamed on a
// shuttle out of view. Offsets of 300 pixels miss the sphere, and layer 9 is outside the mask
// although the geometry is unchanged.
TEST_F(RacketTouchInputTest, SwipeRayHitsTheTouchColliderThroughItsScreenPointOnly) {
    const Vector2 at = ScreenOf(kServePos);
    ASSERT_GT(at.x, 0.0f);
    ASSERT_LT(at.x, 1080.0f);
    ASSERT_GT(at.y, 0.0f);
    ASSERT_LT(at.y, 1920.0f);
    EXPECT_TRUE(stand->racket->SwipeRayHitsShuttle(at));
    EXPECT_FALSE(stand->racket->SwipeRayHitsShuttle(at + Vector2{300.0f, 0.0f}));
    EXPECT_FALSE(stand->racket->SwipeRayHitsShuttle(at - Vector2{0.0f, 300.0f}));
    touch->SetLayer(kShuttleLayer + 1);
    EXPECT_FALSE(stand->racket->SwipeRayHitsShuttle(at));
}

// Expected aims start from the shuttle's x of 1.3. In a rally a side rate of 0.5 shifts the aim by
// 1.75, to 3.05 or -0.45 by its sign. The same flat swipe as a serve aims at -1.307 instead. The
// vertical part picks the passing height: 2.5 up, 1.6 down, 2.0 flat.
TEST_F(RacketTouchInputTest, DriverSwipesBecomeTheIntendedShots) {
    struct Case {
        SwipeIntent intent;
        bool serve;
        float aimX, aimZ, passing;
    };
    const Case cases[] = {
        {{0.0f, 1.0f, SwipeIntent::Vertical::Up}, false, 1.3f, 7.0f, 2.5f},
        {{-0.5f, 0.25f, SwipeIntent::Vertical::Up}, false, -0.45f, 1.9375f, 2.5f},
        {{0.0f, 0.5f, SwipeIntent::Vertical::Down}, false, 1.3f, 4.0f, 1.6f},
        {{0.5f, 0.0f, SwipeIntent::Vertical::Flat}, false, 3.05f, 4.5f, 2.0f},
        {{0.5f, 0.0f, SwipeIntent::Vertical::Flat}, true, -1.307f, 4.5f, 2.0f},
    };
    SwipeDriver driver(*interfaceCamera, *mainCamera);
    for (const Case& c : cases) {
        // Cleared so that Hits() counts this case alone.
        stand->rally.hitters.clear();
        stand->rally.hitCheck = true;
        // The serve state is held both by this flag and by the target area below; the two must
        // agree for the case.
        stand->rally.serveEndCheck = !c.serve;
        stand->rally.targetArea.AreaCheck(!c.serve, true, 0, 0);
        Run(driver.Plan(c.intent, kServePos));
        ASSERT_EQ(Hits(), 1) << c.intent.sideRate << " " << c.intent.depthRate;
        const Vector3 aim = stand->racket->GetAimPos();
        EXPECT_NEAR(aim.x, c.aimX, 2e-3f) << c.intent.sideRate << " " << c.intent.depthRate;
        EXPECT_NEAR(aim.z, c.aimZ, 2e-3f) << c.intent.sideRate << " " << c.intent.depthRate;
        EXPECT_NEAR(stand->racket->GetShuttlePassingPoint().y, c.passing, 1e-4f);
        Step(3);
    }
}

// The press lands 350 pixels right of the shuttle, and the drag climbs straight up to 120 pixels,
// so its ray stays beside the sphere. tapMoveCheck still turns on, which shows the touch was
// noticed; letting go clears it and the time.
TEST_F(RacketTouchInputTest, SwipeBesideTheShuttleNeverHitsAndResetsItsTime) {
    const Vector2 beside = ScreenOf(kServePos) + Vector2{350.0f, 0.0f};
    host->GetInput().SetPointer(beside, true);
    Step();
    EXPECT_TRUE(stand->racket->tapMoveCheck);
    for (int i = 0; i < 4; ++i) {
        host->GetInput().MovePointer(beside + Vector2{0.0f, 40.0f * static_cast<float>(i)});
        Step();
    }
    host->GetInput().SetPointerHeld(false);
    Step();
    EXPECT_EQ(Hits(), 0);
    EXPECT_FALSE(stand->racket->tapMoveCheck);
    EXPECT_FLOAT_EQ(stand->racket->swipeTime, 0.0f);
}

TEST_F(RacketTouchInputTest, HeldSwipeAcrossTheShuttleFiresAtTwoTenths) {
    const Vector2 at = ScreenOf(kServePos);
    host->GetInput().SetPointer(at - Vector2{0.0f, 60.0f}, true);
    Step();
    host->GetInput().MovePointer(at);
    int frames = 0;
    // The limit of 30 frames ends the loop if no hit comes, so a failure is reported instead of
    // hanging.
    while (Hits() == 0 && frames < 30) {
        Step();
        ++frames;
    }
    // 0.2 s of frames of 1/60 s: the hit fires on the twelfth or thirteenth frame of the drag.
    EXPECT_EQ(Hits(), 1);
    EXPECT_GE(frames, 12);
    EXPECT_LE(frames, 13);
    // The button is still down, so it was the elapsed time and not a release that fired the hit.
    EXPECT_TRUE(platform::Input::GetMouseButton(0));
}

// Three runs of the same plan: too short a reach, then the other player's turn, then both put
// right. The last run proves the plan itself is able to hit, and as hitters is not cleared, its
// count of 1 covers the whole test.
TEST_F(RacketTouchInputTest, SwipeStartedOutOfReachOrOnTheOtherTurnIsIgnored) {
    SwipeDriver driver(*interfaceCamera, *mainCamera);
    stand->racket->reach = 0.05f;  // the shuttle is 0.1 from the reach point
    Run(driver.Plan({}, kServePos));
    EXPECT_EQ(Hits(), 0);
    stand->racket->reach = 2.0f;
    stand->rally.hitIsPlayer1 = false;
    Run(driver.Plan({}, kServePos));
    EXPECT_EQ(Hits(), 0);
    stand->rally.hitIsPlayer1 = true;
    Run(driver.Plan({}, kServePos));
    EXPECT_EQ(Hits(), 1);
}

TEST_F(RacketTouchInputTest, RacketFollowsTheFingerAndDriftsAwayAfter) {
    Racket& r = *stand->racket;
    const Vector2 at = ScreenOf(kServePos);
    host->GetInput().SetPointer(at, true);
    Step();
    EXPECT_TRUE(r.tapNow);
    EXPECT_TRUE(r.racketModelParent->GetGameObject().ActiveSelf());
    Step();
    // The third component is the depth, so the racket is expected one unit in front of the camera
    // under the finger.
    const Vector3 underFinger = mainCamera->ScreenToWorldPoint({at.x, at.y, 1.0f});
    EXPECT_NEAR(Vector3::Distance(r.GetTransform().Position(), underFinger), 0.0f, 1e-4f);
    host->GetInput().SetPointerHeld(false);
    // 400 frames of 1/60 s are about 6.7 s, enough for the racket to sink and hide with its
    // shadow.
    Step(400);
    EXPECT_FALSE(r.tapNow);
    EXPECT_LE(r.GetTransform().Position().y, 0.5f);
    EXPECT_FALSE(r.racketModelParent->GetGameObject().ActiveSelf());
    EXPECT_FALSE(r.shadow->GetGameObject().ActiveSelf());
}

// Joins a swipe to the flight it causes. The recording shuttle does not fly by itself, so the test
// starts a follower on the solver filled by the hit and moves it frame by frame. The 600-frame
// limit, 10 s, stops a flight that does not end. OutCheck still uses the service area chosen in
// SetUp.
TEST_F(RacketTouchInputTest, SwipeAcrossAServedShuttleStartsASolvedFlight) {
    ShuttlePathFollower follower;
    stand->rally.serveEndCheck = false;
    SwipeDriver driver(*interfaceCamera, *mainCamera);
    Run(driver.Plan({0.0f, 0.0f, SwipeIntent::Vertical::Flat}, kServePos));
    ASSERT_EQ(Hits(), 1);
    follower.MoveStart(stand->shuttle->solver);
    ASSERT_TRUE(follower.MoveCheck());
    const ShuttleTrajectoryPrediction& solver = stand->shuttle->solver;
    EXPECT_TRUE(solver.LastSearchSolved());
    auto outcome = ShuttlePathFollower::Outcome::Moving;
    for (int frame = 0; frame < 600 && outcome == ShuttlePathFollower::Outcome::Moving; ++frame) {
        outcome = follower.ShuttleUpdate(static_cast<float>(FrameTime));
    }
    ASSERT_EQ(outcome, ShuttlePathFollower::Outcome::Landed);
    // A flat serve swipe aims at the middle of the receiver's service box, and lands in it.
    EXPECT_FALSE(stand->rally.targetArea.OutCheck(follower.Position()));
    EXPECT_GT(follower.Position().z, 0.0f);
}
