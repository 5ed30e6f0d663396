/*
 * Checks the solver that turns a launch into a list of path points and searches for the launch
 * that meets an aim. TrajectoryCheck flies a power and angle, judges landing depth and net
 * clearance, adjusts the launch and tries again, up to 300 times. MathTrajectory flies one launch
 * without a search, and SetTrajectoryLine then finds its landing index. The solver holds the
 * result of the latest launch, so tests copy a path they want to compare later. Many comparisons
 * are exact, and reordering float operations in the solver can fail them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "match/shuttle/ShuttleTrajectoryPrediction.h"
#include "support/GameTestFixture.h"

using platform::Vector3;

namespace {

// At a step of 0.02 s this takes 3 x 0.02 = 6 % of the velocity away per step.
constexpr float kShuttleDrag = 3.0f;

// One request to the search. With side1 set the start is at negative z and the shot flies towards
// positive z; passingHeight is the height wanted above the net's centre line.
struct Shot {
    const char* name;
    Vector3 start;
    float passingHeight;
    Vector3 aim;
    bool side1;
};

// The racket's first angle: from the start towards the passing point on the net's centre line.
float FirstAngle(const Shot& shot) {
    // Side 1 gives angles around 0 and side 2 angles around 180. atan2 jumps from 180 to -180, so
    // a downward shot from side 2 comes out as, for example, -164.055 and not as 195.945.
    return std::atan2(shot.passingHeight - shot.start.y, 0.0f - shot.start.z) * 57.29578f;
}

void Solve(ShuttleTrajectoryPrediction& solver, const Shot& shot, float drag = kShuttleDrag) {
    // The search begins at power 10. The last argument but one is the number of iterations already
    // used, so 0 leaves all 300.
    solver.TrajectoryCheck(10.0f, shot.start, {0.0f, shot.passingHeight, 0.0f}, shot.aim, FirstAngle(shot),
                           shot.side1, drag, 0, 0);
}

bool SameBytes(const std::vector<Vector3>& a, const std::vector<Vector3>& b) {
    // Compares bits and not values, so 0 and -0 differ. This relies on Vector3 having no padding
    // bytes.
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(Vector3)) == 0;
}

class ShuttleTrajectoryPredictionTest : public GameTestFixture {
protected:
    ShuttleTrajectoryPrediction solver{ShuttleTrajectorySettings::MatchScene()};
};

}  // namespace

// Pins the full search result for seven shots. The serve shows how the numbers arise: power goes
// from 10 to 24 in steps of 1 and the angle from 21.8 to 23.8 in steps of 1 degree, so 14 + 2
// changes and the first launch make 17 iterations. The side-2 clear mirrors the first shot, with
// 180 - 16.29857 = 163.70143 degrees and the same counts.
TEST_F(ShuttleTrajectoryPredictionTest, GoldenShots) {
    struct Golden {
        Shot shot;
        int iterations;
        const char* record;  // power and angle of the kept launch, start and aim
        int landingIndex;
        // Highest point of the path, the start included: the smash falls from its start, so its
        // value is the start height 2.6.
        float maxHeight;
    };
    const std::vector<Golden> cases = {
        {{"clear", {0.3f, 1.2f, -5.5f}, 2.5f, {-1.0f, 0, 6.0f}, true}, 32, "38:16.29857:0.3,1.2,-5.5:-1,0,6", 36,
         3.05228f},
        {{"drive", {1.0f, 1.3f, -4.0f}, 1.6f, {1.5f, 0, 4.5f}, true}, 24, "28:7.2891545:1,1.3,-4:1.5,0,4.5", 22,
         1.65003f},
        {{"drop", {0.0f, 2.0f, -5.0f}, 1.6f, {0.5f, 0, 1.5f}, true}, 22, "22:2.4260788:0,2,-5:0.5,0,1.5", 21,
         2.0266f},
        {{"smash", {0.5f, 2.6f, -3.5f}, 1.6f, {-1.5f, 0, 4.0f}, true}, 30, "30:-12.9453945:0.5,2.6,-3.5:-1.5,0,4",
         11, 2.6f},
        {{"hairpin", {0.2f, 0.6f, -1.0f}, 1.1f, {0.0f, 0, 1.0f}, true}, 12, "8:35.565052:0.2,0.6,-1:0,0,1", 19,
         1.14225f},
        {{"serve", {-0.5f, 1.0f, -2.5f}, 2.0f, {1.3f, 0, 4.4f}, true}, 17, "24:23.80141:-0.5,1,-2.5:1.3,0,4.4", 33,
         2.62181f},
        {{"side-2 clear", {-0.3f, 1.2f, 5.5f}, 2.5f, {1.0f, 0, -6.0f}, false}, 32,
         "38:163.70143:-0.3,1.2,5.5:1,0,-6", 36, 3.05228f},
    };
    for (const auto& c : cases) {
        Solve(solver, c.shot);
        EXPECT_TRUE(solver.LastSearchSolved()) << c.shot.name;
        EXPECT_EQ(solver.LastSearchIterations(), c.iterations) << c.shot.name;
        EXPECT_EQ(solver.SendGetTrajectoryData(), c.record) << c.shot.name;
        EXPECT_EQ(solver.GetMoveLastPoint(), c.landingIndex) << c.shot.name;
        EXPECT_NEAR(solver.MaxHeightPoint(), c.maxHeight, 1e-4f) << c.shot.name;
        // Landed near the aimed depth, on or below the floor.
        EXPECT_LE(solver.GetMoveLastPos().y, 0.0f) << c.shot.name;
        EXPECT_NEAR(solver.GetMoveLastPos().z, c.shot.aim.z, 0.2f) << c.shot.name;
    }
}

TEST_F(ShuttleTrajectoryPredictionTest, SearchThatNeverSettlesRunsAllIterations) {
    // Power 33 lands short and 34 long of this aim, so the search swings between them.
    const Shot shot{"worst", {0, 1.0f, -5.0f}, 2.5f, {0, 0, 5.0f}, true};
    Solve(solver, shot);
    EXPECT_FALSE(solver.LastSearchSolved());
    EXPECT_EQ(solver.LastSearchIterations(), 300);
    EXPECT_EQ(solver.GetMoveLastPoint(), 37);
    // The kept path is the last launch's, and the record matches it.
    const std::vector<Vector3> kept = solver.MovePositonList();
    ShuttleTrajectoryPrediction again(ShuttleTrajectorySettings::MatchScene());
    // A single launch with the reported power and angle must rebuild the kept path bit for bit. It
    // would not if the search changed either value again after its last launch.
    again.MathTrajectory(solver.SendPower(), solver.SendAngle(), shot.start, shot.aim, kShuttleDrag);
    EXPECT_TRUE(SameBytes(kept, again.MovePositonList()));
    EXPECT_EQ(again.MaxHeightPoint(), solver.MaxHeightPoint());
}

TEST_F(ShuttleTrajectoryPredictionTest, SameInputsGiveIdenticalBytes) {
    const Shot shot{"clear", {0.3f, 1.2f, -5.5f}, 2.5f, {-1.0f, 0, 6.0f}, true};
    Solve(solver, shot);
    const std::vector<Vector3> first = solver.MovePositonList();
    const std::string firstRecord = solver.SendGetTrajectoryData();

    // Another drag in between must not leave anything behind.
    Solve(solver, shot, 2.0f);
    EXPECT_FALSE(SameBytes(first, solver.MovePositonList()));
    Solve(solver, shot);
    EXPECT_TRUE(SameBytes(first, solver.MovePositonList()));
    EXPECT_EQ(solver.SendGetTrajectoryData(), firstRecord);

    // A new solver has no earlier searches behind it, so equal bytes show that the first solver's
    // history had no influence.
    ShuttleTrajectoryPrediction fresh(ShuttleTrajectorySettings::MatchScene());
    Solve(fresh, shot);
    EXPECT_TRUE(SameBytes(first, fresh.MovePositonList()));
    EXPECT_EQ(fresh.SendGetTrajectoryData(), firstRecord);
}

TEST_F(ShuttleTrajectoryPredictionTest, EveryPointIsThePositionAtItsTime) {
    const Shot shot{"drive", {1.0f, 1.3f, -4.0f}, 1.6f, {1.5f, 0, 4.5f}, true};
    Solve(solver, shot);
    const float a = solver.SendAngle() * 0.017453292f;
    // The launch velocity has no x part, because the sideways movement comes from the aim and not
    // from the launch angle.
    const Vector3 force{0, solver.SendPower() * std::sin(a), solver.SendPower() * std::cos(a)};
    const auto& path = solver.MovePositonList();
    ASSERT_EQ(path.size(), 300u);
    EXPECT_EQ(path[0], shot.start);
    for (std::size_t i = 0; i < path.size(); ++i) {
        // The time is interval x index and not a running sum. The comparison is exact, and a float
        // sum would drift away from the solver's points.
        const Vector3 at = solver.TrajectoryCheckAction(force, solver.GetMoveTime() * static_cast<float>(i),
                                                        shot.start, shot.aim, kShuttleDrag);
        ASSERT_EQ(path[i], at) << i;
    }
}

TEST_F(ShuttleTrajectoryPredictionTest, LandingIndex) {
    // Start on the floor: the first point has landed.
    const Shot floor{"floor", {0, 0.0f, -5.0f}, 2.0f, {0, 0, 4.0f}, true};
    Solve(solver, floor);
    // A height of exactly 0 counts as landed, so the flight ends where it starts.
    EXPECT_EQ(solver.GetMoveLastPoint(), 0);
    EXPECT_EQ(solver.GetMoveLastPos(), floor.start);

    // With the built-in gravity every path rises: it never lands and ends on its last point.
    ShuttleTrajectoryPrediction builtIn;
    builtIn.Initialize();
    builtIn.MathTrajectory(10.0f, 30.0f, {0, 1, -5}, {0, 0, 4}, kShuttleDrag);
    builtIn.SetTrajectoryLine();
    // A path without a landing reports its last index, 299 for 300 points.
    EXPECT_EQ(builtIn.GetMoveLastPoint(), 299);
    EXPECT_GT(builtIn.MaxHeightPoint(), 1.0f);
}

// Checks whether target may replace check as the point nearest the net at z = 0. It must be at
// least as near, and beyond the net by no more than 0.5: side 1 accepts z = 0.5 but not 0.51, and
// side 2 has the same limit at -0.5.
TEST_F(ShuttleTrajectoryPredictionTest, NetPointTest) {
    struct NetCase {
        Vector3 target, check;
        bool side1, near;
    };
    const std::vector<NetCase> cases = {
        {{0, 1, 0.5f}, {0, 1, -1.0f}, true, true},          // at the reach limit
        {{0, 1, 0.51f}, {0, 1, -1.0f}, true, false},        // past it
        {{0, 1, 0.3f}, {0, 1, -0.3f}, true, true},          // equally near: the later point wins
        {{0, 1, -0.4f}, {0, 1, -0.3f}, true, false},        // farther from the net
        {{0, 1, -0.5f}, {0, 1, 1.0f}, false, true},         // side 2 mirror
        {{0, 1, -0.51f}, {0, 1, 1.0f}, false, false},
        {{0, 1, 0.3f}, {0, 1, -0.3f}, false, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShuttleTrajectoryPrediction::NearNetCheck(c.target, c.check, c.side1), c.near)
            << c.target.z << " vs " << c.check.z << " side1 " << c.side1;
    }
}

TEST_F(ShuttleTrajectoryPredictionTest, Side2DownwardAngleIsUsedOnceThenClamped) {
    const Vector3 start{0, 2.6f, 3.5f};
    const Vector3 aim{0, 0, -4.0f};
    // What FirstAngle would give for this shot: atan2(1.6 - 2.6, -3.5). As a number it is below
    // 110, the lower limit for side 2, so clamping moves it to 110 although it points slightly
    // downwards over the net.
    const float downward = -164.055f;
    // One iteration left: the caller's angle flies as given.
    solver.TrajectoryCheck(10.0f, start, {0, 1.6f, 0}, aim, downward, false, kShuttleDrag, 299, 0);
    EXPECT_EQ(solver.SendAngle(), downward);
    EXPECT_EQ(solver.LastSearchIterations(), 1);
    // It points the same way as the angle + 360.
    const std::vector<Vector3> asGiven = solver.MovePositonList();
    solver.MathTrajectory(10.0f, downward + 360.0f, start, aim, kShuttleDrag);
    EXPECT_NEAR(asGiven[5].z, solver.MovePositonList()[5].z, 1e-4f);
    EXPECT_NEAR(asGiven[5].y, solver.MovePositonList()[5].y, 1e-4f);
    // Two iterations: the unsolved first one is clamped to 110 for the second.
    solver.TrajectoryCheck(10.0f, start, {0, 1.6f, 0}, aim, downward, false, kShuttleDrag, 298, 0);
    EXPECT_EQ(solver.SendAngle(), 110.0f);
    // The whole search still finds the smash.
    solver.TrajectoryCheck(10.0f, start, {0, 1.6f, 0}, aim, downward, false, kShuttleDrag, 0, 0);
    EXPECT_TRUE(solver.LastSearchSolved());
    EXPECT_EQ(solver.LastSearchIterations(), 188);
    // From 110 the angle climbs in whole degrees to 190, which is 10 degrees below the horizontal
    // towards negative z. Those 80 degrees account for much of the 188 iterations.
    EXPECT_EQ(solver.SendGetTrajectoryData(), "27:190:0,2.6,3.5:0,0,-4");
}

// The limits are 70 degrees for side 1 and 110 for side 2. There a shot that passes the net too
// low cannot be made steeper, so it loses power. Two iterations are allowed: the first flies at 20
// and fails, the second at 19 with the same angle.
TEST_F(ShuttleTrajectoryPredictionTest, TooLowAtTheSteepestAngleLosesPower) {
    struct SteepCase {
        bool side1;
        float angle;
        Vector3 start;
    };
    for (const SteepCase& c : {SteepCase{true, 70.0f, {0, 1, -3}}, SteepCase{false, 110.0f, {0, 1, 3}}}) {
        // Aim exactly where this launch lands, so the depth is right and only the clearance
        // (far below a passing height of 10) is wrong.
        solver.MathTrajectory(20.0f, c.angle, c.start, {0, 0, 0}, kShuttleDrag);
        solver.SetTrajectoryLine();
        const Vector3 aim{0, 0, solver.GetMoveLastPos().z};
        solver.TrajectoryCheck(20.0f, c.start, {0, 10.0f, 0}, aim, c.angle, c.side1, kShuttleDrag, 298, 0);
        EXPECT_EQ(solver.SendPower(), 19.0f) << c.side1;
        EXPECT_EQ(solver.SendAngle(), c.angle) << c.side1;
    }
}

TEST_F(ShuttleTrajectoryPredictionTest, WithoutDragThePathIsTheDragFreeLimit) {
    const Vector3 start{0, 1, -5};
    solver.MathTrajectory(10.0f, 30.0f, start, {1, 0, 5}, 0.0f);
    const auto withoutDrag = solver.MovePositonList();
    const float h = 0.02f;
    const float vy = 10.0f * std::sin(30.0f * 0.017453292f);
    const float vz = 10.0f * std::cos(30.0f * 0.017453292f);
    for (std::size_t i = 0; i < withoutDrag.size(); ++i) {
        ASSERT_TRUE(std::isfinite(withoutDrag[i].x) && std::isfinite(withoutDrag[i].y)) << i;
        // A body stepped n times, each step adding the pull before moving.
        const double n = 0.05 * static_cast<double>(i) / h;
        EXPECT_NEAR(withoutDrag[i].z, start.z + vz * h * n, 1e-3 * (1 + n)) << i;
        // Points are 0.05 s apart and steps 0.02 s, so n can be fractional, 2.5 at the first
        // point. At index 2, n is 5 and the drop is 9.8 x 0.0004 x 5 x 6 / 2 = 0.0588, against
        // 0.049 for a continuous fall. The tolerance grows with n, as the float error does.
        EXPECT_NEAR(withoutDrag[i].y, start.y + vy * h * n - 9.8 * h * h * n * (n + 1) / 2, 1e-3 * (1 + n * n)) << i;
    }
    // A negative drag keeps the whole velocity too.
    solver.MathTrajectory(10.0f, 30.0f, start, {1, 0, 5}, -2.0f);
    EXPECT_EQ(solver.MovePositonList(), withoutDrag);
}

// 50 x 0.02 = 1 removes the whole velocity in one step, while 49 leaves 2 % of it and is accepted.
// A refusal still leaves a defined result: the landing is the start point, and no iteration is
// counted.
TEST_F(ShuttleTrajectoryPredictionTest, DragThatStopsTheShuttleAtEveryStepIsRefused) {
    const Vector3 start{0.5f, 1.2f, -4.0f};
    solver.TrajectoryCheck(10.0f, start, {0, 2, 0}, {0, 0, 4}, 20.0f, true, 50.0f, 0, 0);
    EXPECT_TRUE(log.ContainsError("would stop the shuttle"));
    EXPECT_EQ(solver.GetMoveLastPoint(), 0);
    EXPECT_EQ(solver.GetMoveLastPos(), start);
    EXPECT_EQ(solver.LastSearchIterations(), 0);
    EXPECT_FALSE(ShuttleTrajectoryPrediction::DragIsUsable(0.02f, 50.0f));
    EXPECT_TRUE(ShuttleTrajectoryPrediction::DragIsUsable(0.02f, 49.0f));
}

TEST_F(ShuttleTrajectoryPredictionTest, AimLevelWithTheStartGivesNoSidewaysDrift) {
    const Vector3 start{0.7f, 1.0f, -3.0f};
    // Aim and start share z = -3, so there is no depth over which to spread the 1.3 of sideways
    // distance. The x values must stay exactly at the start's.
    solver.MathTrajectory(12.0f, 20.0f, start, {2.0f, 0, -3.0f}, kShuttleDrag);
    for (const Vector3& p : solver.MovePositonList()) ASSERT_EQ(p.x, start.x);
}

TEST_F(ShuttleTrajectoryPredictionTest, SettingsWithFewerThanTwoPointsAreRefused) {
    ShuttleTrajectorySettings bad = ShuttleTrajectorySettings::MatchScene();
    bad.positionCountMax = 1;
    EXPECT_FALSE(solver.SetSettings(bad));
    EXPECT_TRUE(log.ContainsError("at least 2 points"));
    // A refused change leaves the settings in use and the path's length as they were.
    EXPECT_EQ(solver.GetSettings().positionCountMax, 300);
    EXPECT_EQ(solver.MovePositonList().size(), 300u);

    bad = ShuttleTrajectorySettings::MatchScene();
    // The number of steps is the time divided by this value, so 0 is refused too.
    bad.fixedTimeStep = 0.0f;
    EXPECT_FALSE(solver.SetSettings(bad));

    ShuttleTrajectorySettings shorter = ShuttleTrajectorySettings::MatchScene();
    shorter.positionCountMax = 2;
    EXPECT_TRUE(solver.SetSettings(shorter));
    // Initialize gives the path its new length. Two points cover 0.05 s, too short to fall from
    // height 1, so the landing index is the last one, 1.
    solver.Initialize();
    Solve(solver, {"two points", {0, 1, -5}, 2.0f, {0, 0, 4}, true});
    EXPECT_EQ(solver.MovePositonList().size(), 2u);
    EXPECT_EQ(solver.GetMoveLastPoint(), 1);
}

TEST_F(ShuttleTrajectoryPredictionTest, FeintPathDriftsToTheFullDifferenceAtTheLanding) {
    const Shot shot{"clear", {0.3f, 1.2f, -5.5f}, 2.5f, {-1.0f, 0, 6.0f}, true};
    Solve(solver, shot);
    const int landing = solver.GetMoveLastPoint();
    // A reference into the solver and not a copy. The Solve near the end overwrites these points,
    // so comparisons with them must come before it.
    const auto& real = solver.MovePositonList();

    ShuttleTrajectoryPrediction dummy;
    dummy.Initialize();
    // The dummy shifts the real solver's points and flies no launch of its own, so the rising
    // gravity of its default settings has no effect here.
    dummy.DummyTrajectoryCheck(1.5f, 0, solver);
    EXPECT_EQ(dummy.GetMoveLastPoint(), landing);
    EXPECT_EQ(dummy.MovePositonList()[0], real[0]);
    // The drift grows with the index and is complete at landing - 1, one point before the landing.
    // With landing index 36 the last point is off by 1.5 x 36 / 35, about 1.543.
    EXPECT_NEAR(dummy.GetMoveLastPos().x, solver.GetMoveLastPos().x + 1.5f * landing / (landing - 1), 1e-4f);
    EXPECT_EQ(dummy.GetMoveLastPos().y, solver.GetMoveLastPos().y);
    EXPECT_EQ(random.RealDraws(), 0);

    random.PushReal(0.5f);
    dummy.DummyTrajectoryCheck(1.5f, 7, solver);  // type clamped to 2: both drifts
    EXPECT_EQ(random.RealDraws(), 1);
    // The drawn 0.5 is the height drift. It is spread like the sideways one, so all of it is
    // present at landing - 1.
    EXPECT_NEAR(dummy.MovePositonList()[static_cast<std::size_t>(landing - 1)].y - real[static_cast<std::size_t>(landing - 1)].y,
                0.5f, 1e-4f);

    // A real path that lands on its first point still gives a finite dummy path.
    Solve(solver, {"floor", {0, 0.0f, -5.0f}, 2.0f, {0, 0, 4.0f}, true});
    // The landing index is 0 here, so there is no flight before the landing over which to spread
    // the drift.
    dummy.DummyTrajectoryCheck(1.5f, 0, solver);
    for (const Vector3& p : dummy.MovePositonList()) ASSERT_TRUE(std::isfinite(p.x));
}
