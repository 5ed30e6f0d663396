/*
 * Flies shots on a small court frame by frame and checks where the shuttle is, what state it
 * reports, and which effects, sounds and counters a shot leaves behind. The fixture wires one
 * Shuttle to a real solver, a physics scene and a stub match. Most flights follow one order:
 * Launch or SolveSide1 fills the solver's path, Hit starts the shuttle on it, and stepped frames
 * let the RallyDriver test for the landing and move the shuttle. A path that meets the net too low
 * hands the shuttle to its rigid body until the next serve takes it back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "data/SaveData.h"
#include "data/ServerSave.h"
#include "match/shuttle/Shuttle.h"
#include "match/shuttle/ShuttleMatchLink.h"
#include "match/shuttle/ShuttleTrajectoryPrediction.h"
#include "platform/AudioJournal.h"
#include "platform/GameObject.h"
#include "platform/LineDisplay.h"
#include "platform/Renderer.h"
#include "platform/Time.h"
#include "platform/physics/PhysicsScene.h"
#include "platform/ui/Label.h"
#include "support/HostTestFixture.h"

using platform::Collider;
using platform::GameObject;
using platform::Vector3;

namespace {

// Radius of the shuttle's sphere collider. A shuttle lying on the floor plane y = 0 therefore has
// its centre at y = 0.04, the height the net-fall test expects.
constexpr float kShuttleRadius = 0.04f;

// Stub match with settable answers. The defaults describe an offline, non-debug match whose shots
// are counted, so a test sets just the flags it is about; onlineSmashes records how often an
// online smash was reported.
struct FakeMatch : ShuttleMatchLink {
    bool online = false;
    bool debug = false;
    bool counted = true;
    int onlineSmashes = 0;
    bool OnlineFlg() const override { return online; }
    bool IsDebug() const override { return debug; }
    bool HitDataCountCheck() const override { return counted; }
    void OnlineSmashCountAdd() override { ++onlineSmashes; }
};

// The match controller's per-frame order for the shuttle: the landing test, then the flight.
class RallyDriver : public platform::Component {
public:
    Shuttle* shuttle = nullptr;
    bool landed = false;
    // Frame in which the landing test succeeded, or -1 while the shot is still in play.
    // FramesToLanding subtracts its own start frame from it.
    std::int64_t landedFrame = -1;

protected:
    void Update() override {
        // After a landing neither shuttle call is made until the flag is cleared for another shot.
        if (landed) return;
        // The test runs before the move, so a position reached in frame n is judged in frame n +
        // 1. The expected frame counts include this gap.
        if (shuttle->ShuttleMoveCheck()) {
            landed = true;
            landedFrame = platform::Time::FrameCount();
            return;
        }
        shuttle->ShuttleUpdate();
    }
};

// A court with a floor and a net from the floor to its top, and a shuttle wired as the match
// scene wires it.
class ShuttleTest : public HostTestFixture {
protected:
    void SetUp() override {
        HostTestFixture::SetUp();
        physics = GameObject::Create("Physics")->AddComponent<platform::PhysicsScene>();
        // Kept by address because the shuttle has to recognise this very collider as its floor.
        // The address must stay valid while more colliders are added below.
        floor = &physics->AddCollider(Collider::Plane({0, 0, 0}, {0, 1, 0}));
        // Centre height 0.7 and half height 0.7 span y from 0 to 1.4. The half depth of 0.01 puts
        // the net on z = 0, the plane that divides the two sides.
        physics->AddCollider(Collider::Box({0, 0.7f, 0}, {3.05f, 0.7f, 0.01f}));

        GameObject* object = GameObject::Create("Shuttle");
        shuttle = object->AddComponent<Shuttle>();
        GameObject* parent = GameObject::Create("ModelParent", &object->GetTransform());
        GameObject* model = GameObject::Create("Model", &parent->GetTransform());
        shuttle->modelParent = &parent->GetTransform();
        shuttle->shuttleModel = &model->GetTransform();
        // One real renderer and one empty slot, so that the colour test covers both.
        shuttle->shuttleColorChangeRenderer = {model->AddComponent<platform::Renderer>(), nullptr};
        shuttle->trajectoryPrediction = &solver;
        shuttle->gameController = &match;

        body = &physics->CreateBody(*object);
        // Mass comes from the shuttle itself, as does the drag that Launch and SolveSide1 pass on,
        // so the tests follow the component's own values.
        body->SetMass(shuttle->GetMass());
        shuttle->myRd = body;
        // The sphere sits at the body's origin, so the body position is also the sphere's centre.
        // A net fall depends on this list: when it is empty, the hit logs an error and the shuttle
        // flies on.
        shuttle->colliders = {&physics->AddCollider(Collider::Sphere({}, kShuttleRadius), body)};
        shuttle->floorCollider = floor;

        shuttle->shadow = GameObject::Create("Shadow");
        shuttle->hitCheckObje = GameObject::Create("HitZone");
        shuttle->shuttleHitEffe = Effect("Hit");
        shuttle->shuttleSmashEffe = Effect("Smash");
        shuttle->shuttleLangingEffe = Effect("Landing");
        shuttle->shuttleNetEffe = Effect("Net");
        shuttle->shuttleSurveWaitEffe = Effect("ServeWait");
        shuttle->shuttleSpeedUpEffe = Effect("SpeedUp");
        shuttle->shuttleSpeedDownEffe = Effect("SpeedDown");
        shuttle->shuttleChangeSpeedText = GameObject::Create("SpeedText")->AddComponent<platform::ui::Label>();

        driver = GameObject::Create("Driver")->AddComponent<RallyDriver>();
        driver->shuttle = shuttle;
        driver->landed = true;  // idle until a shot starts

        // Runs once the references above are set. The serve after it gives each test the same
        // start: shuttle waiting at a known position, body kinematic, speed factor 1.
        shuttle->Initialize();
        shuttle->ServeSet({-0.5f, 1.1f, -2.0f});
    }

    static GameObject* Effect(const char* name) {
        GameObject* effect = GameObject::Create(name);
        // Effects start inactive, so one that is found active was switched on by the shuttle or by
        // the test itself.
        effect->SetActive(false);
        return effect;
    }

    // One launch straight into the solver, as a received shot is rebuilt.
    void Launch(float power, float angle, Vector3 start, Vector3 aim) {
        // MathTrajectory fills the path for exactly this power and angle, without a search.
        // SetTrajectoryLine then finds the landing index; if it were left out, the index would not
        // belong to the new path.
        solver.MathTrajectory(power, angle, start, aim, shuttle->GetDrag());
        solver.SetTrajectoryLine();
    }
    // Searches for a shot from side 1, where z is negative. The first angle points from the start
    // to the passing height above z = 0: from y 1.2, z -4 to height 3 it is atan2(1.8, 4), about
    // 24.2 degrees. The search may then change both power and angle.
    void SolveSide1(Vector3 start, float passingHeight, Vector3 aim) {
        const float angle = std::atan2(passingHeight - start.y, -start.z) * 57.29578f;
        solver.TrajectoryCheck(10.0f, start, {0, passingHeight, 0}, aim, angle, true, shuttle->GetDrag(), 0, 0);
    }
    // Places the shuttle at the shot's start and hits it, the way the rally does; gives the
    // clips the hit started.
    std::vector<std::string> Hit(bool isServe = false) {
        // Needs a path from Launch or SolveSide1, because the flight begins on its first point.
        shuttle->GetTransform().SetPosition(solver.MovePositonList()[0]);
        shuttle->MoveStart(isServe);
        std::vector<std::string> clips;
        for (const auto& event : host->Audio().Events()) {
            if (event.kind == platform::AudioEventKind::Play) clips.push_back(event.clip);
        }
        // Puts the driver back to work. MoveStart may already have turned the shot into a net
        // fall, which the driver then watches through the same landing test.
        driver->landed = false;
        driver->landedFrame = -1;
        return clips;
    }
    // Frames until the driver sees the landing (at most `limit`).
    int FramesToLanding(int limit) {
        // Taken before the first step, so a landing seen in the first stepped frame gives 1. A
        // shot still in play after the limit gives -1, which is why callers test for a result
        // above 0.
        const std::int64_t start = platform::Time::FrameCount();
        for (int i = 0; i < limit && !driver->landed; ++i) Step();
        return driver->landed ? static_cast<int>(driver->landedFrame - start) : -1;
    }

    // The match scene's settings matter here: with a default solver's gravity the path rises and
    // never lands.
    ShuttleTrajectoryPrediction solver{ShuttleTrajectorySettings::MatchScene()};
    FakeMatch match;
    platform::PhysicsScene* physics = nullptr;
    const Collider* floor = nullptr;
    platform::RigidBody* body = nullptr;
    Shuttle* shuttle = nullptr;
    RallyDriver* driver = nullptr;
};

}  // namespace

TEST_F(ShuttleTest, EverySegmentTakesWholeFramesAndTheFlightEndsOnTheLandingPoint) {
    // A clear whose last segment stays above the floor until its end.
    SolveSide1({0.5f, 1.2f, -4.0f}, 3.0f, {1.0f, 0, 5.0f});
    const int landing = solver.GetMoveLastPoint();
    // 42 segments of three frames each make a flight of 126 frames, and the step counts below
    // build on that.
    ASSERT_EQ(landing, 42);
    shuttle->MoveSpeedSet(0.0f);  // the slowest shot: 1.25, and no segment slows it further
    Hit();
    EXPECT_EQ(shuttle->GetTransform().Position(), solver.MovePositonList()[0]);
    // 1.25 x 1/60 s of flight per frame: 0.9 x 0.05 s is reached in the third frame.
    Step(2);
    EXPECT_EQ(shuttle->follower.MoveCount(), 0);
    Step(1);
    EXPECT_EQ(shuttle->follower.MoveCount(), 1);
    EXPECT_EQ(shuttle->GetTransform().Position(), solver.MovePositonList()[1]);
    // The shadow lies flat under the shuttle.
    const Vector3 shadowAt = shuttle->shadow->GetTransform().Position();
    EXPECT_EQ(shadowAt.x, solver.MovePositonList()[1].x);
    EXPECT_EQ(shadowAt.y, Shuttle::kShadowHeight);
    EXPECT_EQ(shadowAt.z, solver.MovePositonList()[1].z);

    // Three frames are done, so 3 x 42 - 4 = 122 more reach frame 125, the last one before the
    // end. Time beyond 0.045 s is dropped at the end of a segment; if it were carried into the
    // next one, the flight would end well before frame 126.
    Step(3 * landing - 4);
    EXPECT_FALSE(shuttle->MoveEnd());
    Step(1);
    EXPECT_TRUE(shuttle->MoveEnd());
    EXPECT_FALSE(shuttle->MoveCheck());
    EXPECT_EQ(shuttle->GetTransform().Position(), solver.GetMoveLastPos());
    // The landing test sees it in the next frame and hides the shadow.
    EXPECT_FALSE(driver->landed);
    Step(1);
    EXPECT_TRUE(driver->landed);
    EXPECT_FALSE(shuttle->shadow->ActiveSelf());
    EXPECT_FALSE(shuttle->IsNet());
}

TEST_F(ShuttleTest, ShuttleThatReachesTheFloorInsideItsLastSegmentLandsThere) {
    SolveSide1({0.3f, 1.2f, -5.5f}, 2.5f, {-1.0f, 0, 6.0f});  // at 5/6 of its last segment, below the floor
    const int landing = solver.GetMoveLastPoint();
    shuttle->MoveSpeedSet(0.0f);
    Hit();
    // Two frames into the last segment the flight time is 2 x 1.25 / 60 = 0.0417 s, which is 5/6
    // of 0.05 s and already below the floor. That is frame 3 x landing - 1, and the driver sees it
    // one frame later.
    EXPECT_EQ(FramesToLanding(1000), 3 * landing);
    // The last segment was not completed, so MoveEnd stays false and the count stays one short of
    // the landing index.
    EXPECT_FALSE(shuttle->MoveEnd());
    EXPECT_EQ(shuttle->follower.MoveCount(), landing - 1);
    const Vector3 at = shuttle->GetTransform().Position();
    // The shuttle is left at the point it had reached, between floor level and the path's last
    // point, and is not moved onto the floor.
    EXPECT_LE(at.y, 0.0f);
    EXPECT_GE(at.y, solver.GetMoveLastPos().y);
    // Stopped where it met the floor.
    Step(5);
    EXPECT_EQ(shuttle->GetTransform().Position(), at);
}

TEST_F(ShuttleTest, SpeedFactorsSetTheFramesOfTheFirstSegment) {
    struct Case {
        const char* name;
        float power;
        float changeSpeed;
        int frames;
    };
    // In the last case 1.75 x 1.5 = 2.625 gives 0.04375 s after one frame, just short of 0.045 s.
    // It needs a second frame, the same as the strong hitter without the gimmick.
    const Case cases[] = {
        {"slowest", 0.0f, 1.0f, 3},
        {"slowed by gimmicks", 0.0f, 0.5f, 5},  // 0.625 per frame: 0.045 s at the fifth
        {"strong hitter", 100.0f, 1.0f, 2},     // 1.75 per frame
        {"strong and sped up", 100.0f, 1.5f, 2},
    };
    for (const Case& c : cases) {
        SolveSide1({0.3f, 1.2f, -5.5f}, 2.5f, {-1.0f, 0, 6.0f});
        shuttle->MoveSpeedSet(c.power);
        Hit();
        // Set for each case, 1.0 included, because a serve restores the factor and there is no
        // serve between the cases.
        shuttle->MoveSpeedChange(c.changeSpeed);
        int frames = 0;
        // The bound of 100 makes the comparison fail instead of leaving the test hanging if the
        // first segment is never completed.
        while (shuttle->follower.MoveCount() == 0 && frames < 100) {
            Step();
            ++frames;
        }
        EXPECT_EQ(frames, c.frames) << c.name;
    }
}

// Follows a net fall from the hit until the shuttle rests, once from each side. The cases mirror
// each other: x and z change sign, and the angle becomes 180 - 8 = 172 degrees.
TEST_F(ShuttleTest, ShotMeetingTheNetTooLowFallsBackOnTheHittersSide) {
    struct Case {
        const char* name;
        Vector3 start;
        float angle;
        Vector3 aim;
    };
    const Case cases[] = {
        {"side 1", {0.2f, 1.0f, -2.0f}, 8.0f, {0.5f, 0, 3.0f}},
        {"side 2", {-0.2f, 1.0f, 2.0f}, 172.0f, {-0.5f, 0, -3.0f}},
    };
    for (const Case& c : cases) {
        // Sign of the hitter's side, so that at.z * side is positive when the shuttle lies on the
        // side it was hit from, whichever side that is.
        const float side = c.start.z < 0.0f ? -1.0f : 1.0f;
        // In the second case this serve also takes the shuttle back from the physics after the
        // first fall.
        shuttle->ServeSet(c.start);
        Launch(10.0f, c.angle, c.start, c.aim);
        shuttle->MoveSpeedSet(10.0f);
        Hit();
        const int landing = FramesToLanding(600);
        ASSERT_GT(landing, 0) << c.name;
        EXPECT_TRUE(shuttle->IsNet()) << c.name;  // kept for the landing's net call
        // It landed on the floor well before the time-out, on the side it was hit from.
        EXPECT_LT(landing, static_cast<int>(Shuttle::kNetFallTimeOut * 60.0f)) << c.name;
        const Vector3 at = shuttle->GetTransform().Position();
        // The sphere touches the floor, so its centre is one radius above it and not at 0.
        EXPECT_NEAR(at.y, kShuttleRadius, 1e-3f) << c.name;
        EXPECT_GT(at.z * side, 0.0f) << c.name;
        EXPECT_TRUE(shuttle->shuttleNetEffe->ActiveSelf()) << c.name;
        // Frozen: it stays where it landed.
        EXPECT_TRUE(body->IsKinematic()) << c.name;
        StepSeconds(0.5);
        EXPECT_EQ(shuttle->GetTransform().Position(), at) << c.name;
        EXPECT_TRUE(shuttle->ShuttleMoveCheck()) << c.name;
    }
    // The next serve takes the shuttle back from the physics.
    shuttle->ServeSet({-0.5f, 1.1f, -2.0f});
    EXPECT_FALSE(shuttle->IsNet());
    EXPECT_FALSE(shuttle->shuttleNetEffe->ActiveSelf());
    EXPECT_FALSE(shuttle->colliders[0]->Enabled());
    // With the collider off and the body taken back, further frames must not shift the shuttle
    // from its waiting position.
    Step(3);
    EXPECT_EQ(shuttle->GetTransform().Position(), (Vector3{-0.5f, 1.1f, -2.0f}));
}

TEST_F(ShuttleTest, FallStartsWhereTheFirstSegmentMeetsTheNet) {
    Launch(10.0f, 10.0f, {0, 1.0f, -0.3f}, {0, 0, 4.0f});
    const auto crossing = ShuttlePathFollower::NetCrossing(solver.MovePositonList()[0], solver.MovePositonList()[1]);
    // Ends the test when there is no crossing, since the value is dereferenced below.
    ASSERT_TRUE(crossing.has_value());
    Hit();
    EXPECT_TRUE(shuttle->IsNet());
    EXPECT_FALSE(shuttle->MoveCheck());
    EXPECT_EQ(shuttle->GetTransform().Position(), *crossing);
    EXPECT_FALSE(body->IsKinematic());
    EXPECT_EQ(body->Position(), *crossing);
    EXPECT_LT(body->Velocity().z, 0.0f);  // knocked back towards the hitter
}

TEST_F(ShuttleTest, FallThatNeverSettlesEndsAtTheTimeOut) {
    // A net fall without a floor to touch: the landing test gives up after the time-out.
    shuttle->floorCollider = nullptr;
    // The floor plane is still in the scene, but without gravity the knocked-back body is not
    // pulled down to it. That leaves the time-out to end the fall.
    body->SetUseGravity(false);
    Launch(10.0f, 10.0f, {0, 1.0f, -0.3f}, {0, 0, 4.0f});
    Hit();
    ASSERT_TRUE(shuttle->IsNet());
    const int frames = FramesToLanding(1000);
    EXPECT_NEAR(frames, Shuttle::kNetFallTimeOut * 60.0f, 1.0f);
}

// With no colliders the shuttle cannot be handed to the physics, so it stays on its path. The shot
// must then end like an ordinary one: at or below floor level and beyond the net, at positive z.
TEST_F(ShuttleTest, WithoutPhysicsTheShuttleFliesOnThroughTheNet) {
    shuttle->colliders.clear();
    Launch(10.0f, 10.0f, {0, 1.0f, -0.3f}, {0, 0, 4.0f});
    Hit();
    EXPECT_FALSE(shuttle->IsNet());
    EXPECT_TRUE(shuttle->MoveCheck());
    EXPECT_TRUE(log.ContainsError("fall onto the net"));
    EXPECT_GT(FramesToLanding(600), 0);
    EXPECT_LE(shuttle->GetTransform().Position().y, 0.0f);
    EXPECT_GT(shuttle->GetTransform().Position().z, 0.0f);
}

// Hits a serve, a smash and a normal shot in turn. The serve flag and the launch direction decide
// the clip, and each hit must start exactly one.
TEST_F(ShuttleTest, HitSoundsEffectsAndModelTurn) {
    SolveSide1({0.3f, 1.2f, -5.5f}, 2.5f, {-1.0f, 0, 6.0f});
    EXPECT_EQ(Hit(true), std::vector<std::string>{"SE_HitServe"});
    EXPECT_FALSE(shuttle->SmashHit());
    EXPECT_FALSE(shuttle->shuttleSurveWaitEffe->ActiveSelf());
    EXPECT_TRUE(shuttle->shuttleHitEffe->ActiveSelf());
    EXPECT_FALSE(shuttle->shuttleSmashEffe->ActiveSelf());
    // The model looks along the flight.
    const Vector3 along = (solver.MovePositonList()[1] - solver.MovePositonList()[0]).Normalized();
    const Vector3 forward = shuttle->ModelParent()->Forward();
    EXPECT_NEAR(forward.y, along.y, 1e-4f);
    EXPECT_NEAR(forward.z, along.z, 1e-4f);

    // This pause sets up the timing check below. A 0.5 s timer still running from the first hit
    // would end 0.2 s after the smash, but the smash effect must still show at 0.4 s and be gone
    // at 0.55 s.
    StepSeconds(0.3);
    Launch(20.0f, -20.0f, {0.5f, 2.8f, -1.5f}, {0.5f, 0, 3.0f});  // downwards: a smash
    EXPECT_EQ(Hit(), std::vector<std::string>{"SE_HitSmash"});
    EXPECT_TRUE(shuttle->SmashHit());
    EXPECT_FALSE(shuttle->shuttleHitEffe->ActiveSelf());
    EXPECT_TRUE(shuttle->shuttleSmashEffe->ActiveSelf());
    // The smash effect's own 0.5 s, not what was left of the first hit's.
    StepSeconds(0.4);
    EXPECT_TRUE(shuttle->shuttleSmashEffe->ActiveSelf());
    StepSeconds(0.15);
    EXPECT_FALSE(shuttle->shuttleSmashEffe->ActiveSelf());

    Launch(12.0f, 30.0f, {0.5f, 1.0f, -3.0f}, {0.5f, 0, 3.0f});
    EXPECT_EQ(Hit(), std::vector<std::string>{"SE_HitNormal"});
}

// The expected speeds fit 1.25 + 0.005 x power: 150 gives 2.0 and 40 gives 1.45. Online, the
// smashes landing at index 11 and 16 are held to 1.6, while 1.45 is below that limit and stays.
// Index 18, the upward shot and the offline smash keep 2.0. Of these cases, just the online steep
// smash also takes the server's factor of 0.9.
TEST_F(ShuttleTest, OnlineSmashCaps) {
    ServerSave::SetOnlineShuttleSpeedDown(0.9f);
    struct Case {
        const char* name;
        bool online;
        float power;
        float angle;
        float startHeight;
        float moveSpeed;
        float smashSpeedFix;
    };
    // Landing indices: 11 for the steep smash, 16 and 18 for the longer ones.
    const Case cases[] = {
        {"offline steep smash", false, 150.0f, -35.0f, 2.8f, 2.0f, 1.0f},
        {"online steep smash", true, 150.0f, -35.0f, 2.8f, 1.6f, 0.9f},
        {"online long smash", true, 150.0f, -20.0f, 2.8f, 1.6f, 1.0f},
        {"online slow long smash", true, 40.0f, -20.0f, 2.8f, 1.45f, 1.0f},
        {"online longer smash", true, 150.0f, -15.0f, 2.8f, 2.0f, 1.0f},
        {"online flat shot", true, 150.0f, 20.0f, 1.0f, 2.0f, 1.0f},
    };
    for (const Case& c : cases) {
        match.online = c.online;
        Launch(14.0f, c.angle, {0, c.startHeight, -2.0f}, {0, 0, 3.0f});
        shuttle->MoveSpeedSet(c.power);
        Hit();
        EXPECT_FLOAT_EQ(shuttle->follower.moveSpeed, c.moveSpeed) << c.name << " landing " << solver.GetMoveLastPoint();
        EXPECT_FLOAT_EQ(shuttle->follower.smashSpeedFix, c.smashSpeedFix) << c.name;
    }
    // A smash that lands very early is slowed by its own landing time when that is slower.
    match.online = true;
    ServerSave::SetOnlineShuttleSpeedDown(0.1f);
    Launch(14.0f, -35.0f, {0, 2.8f, -2.0f}, {0, 0, 3.0f});
    Hit();
    // This launch lands at index 11, so the factor is 11 / 15, about 0.733, and not the server's
    // 0.1. In the table above, the same launch used the server's 0.9.
    EXPECT_FLOAT_EQ(shuttle->follower.smashSpeedFix, static_cast<float>(solver.GetMoveLastPoint()) / 15.0f);

    match.debug = true;
    shuttle->MoveSpeedSet(150.0f);
    Hit();
    // Debug mode logs the speed limit together with the landing index.
    EXPECT_TRUE(log.Contains("速度上限: 1.6, " + std::to_string(solver.GetMoveLastPoint())));
}

TEST_F(ShuttleTest, SpeedGimmicksNeverSlowBelowHalfAndShowTheirValue) {
    auto* label = shuttle->shuttleChangeSpeedText;
    EXPECT_EQ(label->Text(), "1");
    // The bool overload steps the factor up or down, and the float overload sets it outright. The
    // argument's type picks between them, so 0.0f further down is a factor and not a step down.
    shuttle->MoveSpeedChange(true);
    EXPECT_EQ(label->Text(), "1.1");
    EXPECT_TRUE(shuttle->shuttleSpeedUpEffe->ActiveSelf());
    EXPECT_FALSE(shuttle->shuttleSpeedDownEffe->ActiveSelf());
    // Twelve steps as large as the step up would take 1.1 down to -0.1, so the 0.5 expected here
    // is the lower limit at work.
    for (int i = 0; i < 12; ++i) shuttle->MoveSpeedChange(false);
    EXPECT_FLOAT_EQ(shuttle->follower.changeSpeedValue, 0.5f);
    EXPECT_EQ(label->Text(), "0.5");
    EXPECT_FALSE(shuttle->shuttleSpeedUpEffe->ActiveSelf());
    EXPECT_TRUE(shuttle->shuttleSpeedDownEffe->ActiveSelf());

    // The next hit switches both effects off; the next serve restores the speed.
    SolveSide1({0.3f, 1.2f, -5.5f}, 2.5f, {-1.0f, 0, 6.0f});
    Hit();
    EXPECT_FALSE(shuttle->shuttleSpeedDownEffe->ActiveSelf());
    shuttle->ServeSet({0, 1, -2});
    EXPECT_FLOAT_EQ(shuttle->follower.changeSpeedValue, 1.0f);
    EXPECT_EQ(label->Text(), "1");

    // A factor that would hold the shuttle in the air is refused.
    shuttle->MoveSpeedChange(0.0f);
    // NaN compares false with every number, so a plain test for values that are too small would
    // let it through. It has to be refused explicitly, like zero.
    shuttle->MoveSpeedChange(std::nanf(""));
    EXPECT_FLOAT_EQ(shuttle->follower.changeSpeedValue, 1.0f);
    EXPECT_EQ(log.Count("refused speed factor"), 2);
}

TEST_F(ShuttleTest, ServePlacesTheShuttleStillWithItsShadowAndWaitEffect) {
    // The hit zone and the landing effect are switched on first, so that the serve has something
    // to switch off.
    shuttle->HitCheckActive(true);
    shuttle->shuttleLangingEffe->SetActive(true);
    shuttle->ServeSet({1.2f, 1.1f, -2.5f});
    EXPECT_EQ(shuttle->GetTransform().Position(), (Vector3{1.2f, 1.1f, -2.5f}));
    EXPECT_FALSE(shuttle->MoveCheck());
    EXPECT_FALSE(shuttle->MoveEnd());
    EXPECT_FALSE(shuttle->hitCheckObje->ActiveSelf());
    EXPECT_FALSE(shuttle->shuttleLangingEffe->ActiveSelf());
    EXPECT_TRUE(shuttle->shuttleSurveWaitEffe->ActiveSelf());
    EXPECT_TRUE(shuttle->shadow->ActiveSelf());
    EXPECT_EQ(shuttle->shadow->GetTransform().Position(), (Vector3{1.2f, Shuttle::kShadowHeight, -2.5f}));
    EXPECT_TRUE(body->IsKinematic());
    // Waiting for the serve, the shuttle stays put and only its shadow is kept up.
    driver->landed = false;
    // The driver now makes both of its calls in each frame, as in a rally. A waiting shuttle must
    // neither move nor count as landed.
    Step(30);
    EXPECT_EQ(shuttle->GetTransform().Position(), (Vector3{1.2f, 1.1f, -2.5f}));
    EXPECT_FALSE(driver->landed);
    shuttle->FallEffect();
    EXPECT_TRUE(shuttle->shuttleLangingEffe->ActiveSelf());
}

// Counts straight after a launch, without a hit. A cross goes from one half of the court's width
// to the other, and x = 0 belongs to the positive half, so 0 to -1.5 is a cross. A cross-court
// smash adds to both counters; an online smash adds to the overall count, the online count and the
// match's own.
TEST_F(ShuttleTest, ShotStatistics) {
    struct Case {
        const char* name;
        bool counted;
        bool online;
        float angle;
        Vector3 start;
        Vector3 aim;
        int smashes, onlineSmashes, crosses;
    };
    const Case cases[] = {
        {"straight clear", true, false, 40.0f, {0.5f, 1.2f, -4}, {1.5f, 0, 4}, 0, 0, 0},
        {"cross-court clear", true, false, 40.0f, {0.5f, 1.2f, -4}, {-1.5f, 0, 4}, 0, 0, 1},
        {"from the centre line to the left", true, false, 40.0f, {0.0f, 1.2f, -4}, {-1.5f, 0, 4}, 0, 0, 1},
        {"cross-court smash", true, false, -20.0f, {-0.5f, 2.8f, -1.5f}, {1.0f, 0, 3}, 1, 0, 1},
        {"online smash", true, true, -20.0f, {0.5f, 2.8f, -1.5f}, {1.0f, 0, 3}, 1, 1, 0},
        {"tutorial smash", false, false, -20.0f, {-0.5f, 2.8f, -1.5f}, {1.0f, 0, 3}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // The saved counters add up from shot to shot, so each case starts them at 0.
        SaveData::SetPlaydataSmashCount(0);
        SaveData::SetOnlinePlaydataSmashCount(0);
        SaveData::SetPlayDataCrossCount(0);
        match.onlineSmashes = 0;
        match.counted = c.counted;
        match.online = c.online;
        Launch(14.0f, c.angle, c.start, c.aim);
        shuttle->ShuttleHitTypeCount();
        EXPECT_EQ(SaveData::PlaydataSmashCount(), c.smashes) << c.name;
        EXPECT_EQ(SaveData::OnlinePlaydataSmashCount(), c.onlineSmashes) << c.name;
        EXPECT_EQ(match.onlineSmashes, c.onlineSmashes) << c.name;
        EXPECT_EQ(SaveData::PlayDataCrossCount(), c.crosses) << c.name;
    }
    // Without a match controller nothing is counted.
    shuttle->gameController = nullptr;
    // The last launch is still a smash and its counter stands at 0, so a count made without a
    // controller would show here.
    shuttle->ShuttleHitTypeCount();
    EXPECT_EQ(SaveData::PlaydataSmashCount(), 0);
}

TEST_F(ShuttleTest, SolverDrawsItsPathUpToTheLandingPoint) {
    auto* line = GameObject::Create("Trajectory")->AddComponent<platform::LineDisplay>();
    solver.trajectory = line;
    solver.Initialize();
    // Initialize gives the line room for the full path. Solving then cuts it to the points from
    // the start to the landing, both included, hence landing index + 1.
    EXPECT_EQ(line->PositionCount(), 300);
    SolveSide1({0.3f, 1.2f, -5.5f}, 2.5f, {-1.0f, 0, 6.0f});
    ASSERT_EQ(line->PositionCount(), solver.GetMoveLastPoint() + 1);
    for (int i = 0; i <= solver.GetMoveLastPoint(); ++i) {
        ASSERT_EQ(line->GetPosition(i), solver.MovePositonList()[static_cast<std::size_t>(i)]) << i;
    }
    // A line that is gone is skipped.
    platform::Object::DestroyImmediate(line->GetGameObject().GetComponent<platform::LineDisplay>());
    // This solve is itself part of the check: drawing has to cope with the destroyed component.
    // The solver's reference then tests false.
    SolveSide1({0.3f, 1.2f, -5.5f}, 2.0f, {-1.0f, 0, 5.0f});
    EXPECT_FALSE(solver.trajectory);
}

TEST_F(ShuttleTest, ColourChangeSkipsEmptyRenderers) {
    // The second slot is null, so reaching the next line shows that the call got past it.
    shuttle->ModelColorChange(platform::Color{1, 0, 0, 1});
    EXPECT_EQ(shuttle->shuttleColorChangeRenderer[0]->GetColor(), (platform::Color{1, 0, 0, 1}));
}
