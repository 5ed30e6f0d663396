/*
 * Runs a computer-controlled racket on side 2 through judging, chasing, swinging, aiming and
 * animating, and checks what it leaves in its public fields, its markers and the rally. The
 * receiving tests first put a shot into the shared solver and then call MoveCheck, which reads
 * that solved path; the aiming tests go through Reply, which places the shuttle and reads the
 * markers back. Random behaviour is checked as a share of many draws, with a tolerance wide enough
 * for chance. The CpuThinking tests further down call the shot chooser directly, without a racket.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <memory>
#include <vector>

#include "data/CpuMst.h"
#include "match/racket/CpuThinking.h"
#include "match/modes/GimmickManager.h"
#include "match/racket/RacketTestStand.h"
#include "support/HostTestFixture.h"

using platform::Vector3;

namespace {

// With 10000 draws the standard deviation of a measured share is at most 0.005 (at a share of one
// half), so the tolerances of 0.015 and 0.02 used below leave three to four deviations of room.
// Fewer draws would make these tests fail by chance.
constexpr int kDraws = 10000;

// Builds a row in which just the level and the clean-return percentage vary, so a difference
// between two cases comes from one of these two values.
CpuMst CpuRow(int level, float notMissPercent = 60.0f) {
    return CpuMst(1, level, 1, 1, 5.0f, 5.0f, 5.0f, 5.0f, 1.5f, "", "", notMissPercent, "", 0);
}

// A CPU racket on side 2 with its shot chooser, receiving player 1's shots after the serve.
class RacketCpuTest : public HostTestFixture {
protected:
    // The stand has to exist before SetLevel, which writes into its racket. The rally is left
    // running with the serve over, because a serve takes another path through the aiming code.
    void SetUp() override {
        HostTestFixture::SetUp();
        stand = std::make_unique<RacketStand>(false, true);
        Racket& r = *stand->racket;
        // The shot chooser sits on the racket's own game object and goes away with it.
        r.cpuThinking = r.GetGameObject().AddComponent<CpuThinking>();
        SetLevel(1);
        r.defaultStamina = 100.0f;
        r.StaminaSet(100.0f, true);
        stand->rally.serveEndCheck = true;
        stand->rally.rallyEnd = false;
        // The target area is set up with the same side flag as for player 1's shots, since it is
        // those shots that the CPU has to judge as in or out.
        stand->rally.targetArea.AreaCheck(true, true, 0, 0);
    }
    // The racket holds a plain pointer to the row, so the stand goes first, while the row is still
    // alive.
    void TearDown() override {
        stand.reset();
        HostTestFixture::TearDown();
    }

    void SetLevel(int level, float notMissPercent = 60.0f) {
        // Assigning the new row frees the previous one, and the racket's pointer is stale until
        // the next statement. The two lines belong together.
        row = std::make_unique<CpuMst>(CpuRow(level, notMissPercent));
        stand->racket->cpuMst = row.get();
    }

    // Player 1's shot from the back of its court towards the aim, solved into the scene's solver.
    Vector3 PlayerShot(Vector3 aim, float passingHeight = 2.0f) {
        // The launch angle points from the start to the passing point above the net, in degrees.
        // At the default height of 2 it is atan2(2 - 1, 5), about 11.3 degrees.
        const Vector3 start{0.0f, 1.0f, -5.0f};
        const float angle = std::atan2(passingHeight - start.y, 0.0f - start.z) * 57.29578f;
        stand->shuttle->solver.TrajectoryCheck(10.0f, start, {0.0f, passingHeight, 0.0f}, aim, angle, true, 3.0f, 0, 0);
        // The caller gets the landing point the solver arrived at, which need not be exactly the
        // aim. Distances to a line must be measured from this value.
        return stand->shuttle->solver.GetMoveLastPos();
    }

    // Share of the CPU's judgements of the solved shot that differ from the truth.
    double MisjudgedShare() {
        // Needs a solved shot, so PlayerShot has to run first. The truth is taken once from the
        // target area, while MoveCheck judges the same path afresh in the loop, so the differences
        // come from the level's random error alone.
        CourtTargetArea& area = stand->rally.targetArea;
        const bool out = area.OutCheck(stand->shuttle->solver.GetMoveLastPos());
        int wrong = 0;
        for (int i = 0; i < kDraws; ++i) {
            stand->racket->MoveCheck({0.0f, 0.0f, 4.0f}, false);
            if (stand->racket->outCheck != out) ++wrong;
        }
        return static_cast<double>(wrong) / kDraws;
    }

    // The CPU's reply to a shuttle at the position: aim and passing height.
    void Reply(Vector3 shuttlePos, Vector3& aim, float& passing) {
        // The shuttle is placed before the aiming call because the reply depends on where it is
        // hit. Both results are read from the racket's markers, and a reply to a smash also raises
        // smashGetCount.
        stand->shuttle->GetTransform().SetPosition(shuttlePos);
        stand->racket->CpuAimThinking();
        aim = stand->racket->GetAimPos();
        passing = stand->racket->GetShuttlePassingPoint().y;
    }

    std::unique_ptr<RacketStand> stand;
    // Owns the row that the racket's cpuMst points to, and so has to outlive the racket.
    std::unique_ptr<CpuMst> row;
};

}  // namespace

TEST_F(RacketCpuTest, MisjudgesShotsNearALineByLevel) {
    // The side line is at x = 2.614, so an aim at 2.55 should land about 0.06 inside it.
    const Vector3 landing = PlayerShot({2.55f, 0.0f, 4.0f});
    const float d = stand->rally.targetArea.GetNearOutDifference(landing);
    // The landing must lie inside the narrowest band, 0.1, for one shot to serve all the levels.
    // Farther out, levels with a narrow band would judge correctly and the table would no longer
    // hold.
    ASSERT_LE(d, 0.1f);
    ASSERT_GE(d, 0.0f);
    struct Case {
        int level;
        double share;
    };
    // Draws of 0..99: level 1 flips on 51 of them within 0.3 of a line, levels 2 to 5 on 11
    // within 0.2 and 0.1, levels 6 and 7 never.
    const Case cases[] = {{1, 0.51}, {2, 0.11}, {3, 0.11}, {4, 0.11}, {5, 0.11}, {6, 0.0}, {7, 0.0}};
    for (const Case& c : cases) {
        SetLevel(c.level);
        EXPECT_NEAR(MisjudgedShare(), c.share, 0.02) << c.level;
    }
}

TEST_F(RacketCpuTest, NeverMisjudgesAShotFarFromTheLines) {
    const Vector3 landing = PlayerShot({0.0f, 0.0f, 4.0f});
    // 0.3 is the widest band of any level, the one of level 1. Beyond it no draw may flip the
    // judgement, which is why the share is compared with exactly 0 and not with a tolerance.
    ASSERT_GT(stand->rally.targetArea.GetNearOutDifference(landing), 0.3f);
    SetLevel(1);
    EXPECT_EQ(MisjudgedShare(), 0.0);
}

TEST_F(RacketCpuTest, MissesFastShotsMoreTheEarlierTheyLand) {
    struct Case {
        float power;
        float angle;
        Vector3 start;
    };
    // Hard drives down from near the net land within 3 to 9 points (80 %, 56 % and 32 % missed);
    // flatter and higher shots land after 14 points or more and are always reached.
    const Case cases[] = {
        {30.0f, -30.0f, {0.0f, 2.6f, -1.0f}},
        {40.0f, -60.0f, {0.0f, 2.6f, -1.0f}},
        {30.0f, -20.0f, {0.0f, 2.6f, -1.0f}},
        {20.0f, -15.0f, {0.0f, 2.4f, -2.0f}},
        {16.0f, -10.0f, {0.0f, 2.4f, -2.0f}},
        {10.0f, 40.0f, {0.0f, 1.0f, -5.0f}},
    };
    int fastCases = 0;
    for (const Case& c : cases) {
        ShuttleTrajectoryPrediction& solver = stand->shuttle->solver;
        // The path is solved directly from power and angle here, since the number of points to the
        // landing decides the miss rate. The order is solve, lay the line, then read the last
        // point.
        solver.MathTrajectory(c.power, c.angle, c.start, {0.0f, 0.0f, 5.0f}, 3.0f);
        solver.SetTrajectoryLine();
        const int points = solver.GetMoveLastPoint() + 1;
        // The last point is an index, hence the + 1 above. Counts under 3 are treated as 3, and
        // from 13 on k is 0. A landing after 6 points gives k = 13 - 6 = 7 and a miss share of
        // 0.08 x 7 = 0.56; one after 12 points still gives 0.08.
        const int k = points <= 12 ? std::clamp(13 - std::max(points, 3), 0, 10) : 0;
        if (k > 0) ++fastCases;
        int misses = 0;
        for (int i = 0; i < kDraws; ++i) {
            stand->racket->MoveCheck({0.0f, 0.0f, 4.0f}, false);
            if (stand->racket->speedFastMiss) ++misses;
        }
        EXPECT_NEAR(static_cast<double>(misses) / kDraws, 0.08 * k, 0.015) << points;
    }
    // Guards the table itself: if the solver changed so that the drives landed later, the loop
    // would pass by comparing zero with zero.
    EXPECT_GE(fastCases, 3);
}

TEST_F(RacketCpuTest, EverySmashOfARallyLowersTheCleanReturnByTenPoints) {
    struct Case {
        int smashesBefore;
        double missShare;
    };
    // notMissPercent 60 against draws of 10..100: after the first smash 50 of the 91 values
    // miss, after the third 70.
    const Case cases[] = {{0, 50.0 / 91.0}, {2, 70.0 / 91.0}};
    // This flag turns the reply into the return of a smash, and stays set for both cases.
    stand->shuttle->smashHit = true;
    for (const Case& c : cases) {
        int misses = 0;
        int wide = 0;
        for (int i = 0; i < kDraws; ++i) {
            // A reply to a smash adds one to the count, so it is put back before the draw.
            // Otherwise the threshold would drop by ten points with each turn. With 0 before, it
            // is 60 - 10 = 50 and the draws 51 to 100 miss; with 2 before, it is 30 and 31 to 100
            // miss.
            stand->racket->smashGetCount = c.smashesBefore;
            Vector3 aim;
            float passing = 0.0f;
            Reply({0.5f, 1.0f, 4.0f}, aim, passing);
            // A level-1 CPU's clean reply stays within 1 of the centre and passes high.
            const bool goesWide = std::fabs(aim.x) >= 2.7f;
            // The side line is at 2.614, so 2.7 and beyond is surely out, while a clean reply of
            // this level stays within 1. No reply can be counted on the wrong side.
            if (goesWide) {
                EXPECT_LE(std::fabs(aim.x), 3.5f);
                ++wide;
            }
            // A passing height of exactly 1 is the mark of a reply sent into the net. The two
            // kinds of miss are counted together here and separated by the wide counter.
            if (goesWide || passing == 1.0f) ++misses;
        }
        EXPECT_EQ(stand->racket->smashGetCount, c.smashesBefore + 1);
        EXPECT_NEAR(static_cast<double>(misses) / kDraws, c.missShare, 0.02) << c.smashesBefore;
        // A miss goes wide or into the net on a coin flip.
        EXPECT_NEAR(static_cast<double>(wide) / misses, 0.5, 0.03);
    }
    // No smash, no miss.
    stand->shuttle->smashHit = false;
    // The count still stands at 3 from the last case, so this also shows that earlier smashes do
    // no harm once the incoming shot is not one. A single miss ends the test.
    for (int i = 0; i < 200; ++i) {
        Vector3 aim;
        float passing = 0.0f;
        Reply({0.5f, 1.0f, 4.0f}, aim, passing);
        ASSERT_LE(std::fabs(aim.x), 1.0f);
        ASSERT_FLOAT_EQ(passing, stand->racket->passingPointHigh);
    }
}

TEST_F(RacketCpuTest, LowPassingHeightGoesIntoTheNetTenTimesInOneHundredAndOne) {
    // Level 6 plays the low passing height, where the chance of hitting the net applies. Ten
    // values out of the 101 possible draws do so, a share of about 0.099.
    SetLevel(6);
    int intoNet = 0;
    for (int i = 0; i < kDraws; ++i) {
        Vector3 aim;
        float passing = 0.0f;
        Reply({0.5f, 1.0f, 4.0f}, aim, passing);
        if (passing == 1.0f) {
            // A reply that clears the net must pass at exactly the low height, so no third outcome
            // can slip through uncounted.
            ++intoNet;
        } else {
            ASSERT_FLOAT_EQ(passing, stand->racket->passingPointLow);
        }
    }
    EXPECT_NEAR(static_cast<double>(intoNet) / kDraws, 10.0 / 101.0, 0.015);
    // An exhausted level-6 CPU plays high instead.
    stand->racket->SetOutOfStamina(true);
    Vector3 aim;
    float passing = 0.0f;
    Reply({0.5f, 1.0f, 4.0f}, aim, passing);
    EXPECT_FLOAT_EQ(passing, stand->racket->passingPointHigh);
}

// The swing height depends on the shot's highest point and on the reach. With a reach of 1.5 a top
// of 2.6 still gives 1.5, while with a reach of 3 a top of 2.5 gives 3.0.
TEST_F(RacketCpuTest, ReceivePlanRunsToTheAimWithASwingHeightByTheShotsTop) {
    Racket& r = *stand->racket;
    r.reach = 1.5f;
    struct Case {
        float top;
        float swing;
    };
    const Case cases[] = {{1.5f, 1.3f}, {2.0f, 1.5f}, {2.6f, 1.5f}};
    for (const Case& c : cases) {
        // The top is written straight into the solver, which spares the test from finding a shot
        // for each height. MoveCheck reads it, so it must be set beforehand.
        stand->shuttle->solver.SetMaxHeightPoint(c.top);
        r.MoveCheck({1.0f, 0.0f, 4.0f}, false);
        EXPECT_FLOAT_EQ(r.hitShuttleY, c.swing) << c.top;
        EXPECT_TRUE(r.moveChase);
        EXPECT_EQ(r.moveToPos, (Vector3{1.0f, 0.0f, 4.0f}));
    }
    r.reach = 3.0f;
    stand->shuttle->solver.SetMaxHeightPoint(2.2f);
    r.MoveCheck({1.0f, 0.0f, 4.0f}, false);
    EXPECT_FLOAT_EQ(r.hitShuttleY, 2.0f);
    stand->shuttle->solver.SetMaxHeightPoint(2.5f);
    r.MoveCheck({1.0f, 0.0f, 4.0f}, false);
    EXPECT_FLOAT_EQ(r.hitShuttleY, 3.0f);
}

TEST_F(RacketCpuTest, RunsAtItsSpeedAndSlowerAwayFromTheNet) {
    Racket& r = *stand->racket;
    r.moveSpeed = 3.0f;
    r.GetTransform().SetPosition({0.0f, 1.0f, 4.0f});
    stand->rally.hitIsPlayer1 = true;  // the shot is not yet the CPU's: it runs at 1 m
    r.moveChase = true;
    r.moveToPos = {0.0f, 0.0f, 2.0f};
    // One Step supplies the frame time of 1/60 s. The later CpuUpdate calls run without another
    // Step and move by that same time, 3 / 60 = 0.05 m at full speed and 0.035 m at the slower
    // 0.7.
    Step();
    r.CpuUpdate();
    EXPECT_NEAR(r.GetTransform().Position().z, 4.0f - 3.0f / 60.0f, 1e-4f);
    r.GetTransform().SetPosition({0.0f, 1.0f, 4.0f});
    // On side 2 the net lies towards smaller z, so a target at z = 6 makes the racket back away.
    r.moveToPos = {0.0f, 0.0f, 6.0f};
    r.CpuUpdate();
    EXPECT_NEAR(r.GetTransform().Position().z, 4.0f + 0.7f * 3.0f / 60.0f, 1e-4f);
    // It never overshoots.
    r.moveToPos = {0.0f, 1.0f, 4.05f};
    // The racket is at about z = 4.035 and has 0.015 m to go, less than one slow frame. It has to
    // land on the target itself, otherwise it would swing back and forth around it.
    r.CpuUpdate();
    EXPECT_EQ(r.GetTransform().Position(), (Vector3{0.0f, 1.0f, 4.05f}));
}

// In all the cases it is the CPU's turn to hit and the shuttle is within reach, so the result
// depends on the judgement flags, the height and the mode.
TEST_F(RacketCpuTest, SwingsWhenTheShuttleComesDownUnlessItJudgedTheShotOutOrTooFast) {
    struct Case {
        bool outCheck;
        bool fastMiss;
        float shuttleY;
        int battleType;
        bool training;
        bool swings;
    };
    const Case cases[] = {
        {false, false, 1.2f, 1, false, true},
        {false, false, 1.6f, 1, false, false},  // still above the swing height
        {true, false, 1.2f, 1, false, false},
        {false, true, 1.2f, 1, false, false},
        {false, false, 1.2f, MatchRallyState::kTutorial, false, false},
        {false, false, 1.2f, MatchRallyState::kBonusMode, false, false},
        // A training CPU swings at every shuttle down at 1 m, in or out.
        {true, false, 0.9f, 1, true, true},
    };
    for (const Case& c : cases) {
        Racket& r = *stand->racket;
        // Cleared because a swing leaves it set, and a leftover true would count as a swing of the
        // next case.
        r.hitCheck = false;
        r.outCheck = c.outCheck;
        r.speedFastMiss = c.fastMiss;
        r.hitShuttleY = 1.3f;
        r.reach = 1.5f;
        stand->rally.battleType = c.battleType;
        stand->rally.trainingCpu = c.training;
        stand->rally.hitIsPlayer1 = false;
        stand->rally.hitCheck = true;
        r.GetTransform().SetPosition({0.0f, 1.0f, 4.0f});
        // At most about 0.78 m from the racket (0.5 ahead, 0.6 up for the 1.6 m case), well inside
        // the reach of 1.5. The case that must not swing therefore fails on height and not on
        // distance.
        stand->shuttle->GetTransform().SetPosition({0.0f, c.shuttleY, 3.5f});
        r.CpuUpdate();
        EXPECT_EQ(r.hitCheck, c.swings) << c.outCheck << c.fastMiss << c.shuttleY << c.battleType << c.training;
    }
}

// The shuttle is about 1.17 m away (1 ahead, 0.6 up) against a reach of 0.5. A rally swing would
// be held back here, yet the CPU's own serve must still go ahead.
TEST_F(RacketCpuTest, ServesOnlyItsOwnServeFromOutOfReach) {
    Racket& r = *stand->racket;
    r.reach = 0.5f;
    r.GetTransform().SetPosition({0.0f, 1.0f, 6.5f});
    stand->shuttle->GetTransform().SetPosition({0.0f, 1.6f, 5.5f});
    stand->rally.hitIsPlayer1 = false;
    stand->rally.hitCheck = true;
    stand->rally.serveEndCheck = false;
    stand->rally.serverIsPlayer1 = true;
    r.CpuUpdate();
    // Checked before the server changes: the flag has to be false at this point for the second
    // call to prove anything.
    EXPECT_FALSE(r.hitCheck);
    stand->rally.serverIsPlayer1 = false;
    r.CpuUpdate();
    EXPECT_TRUE(r.hitCheck);
}

TEST_F(RacketCpuTest, HomeDriftsTowardsTheLastTargetAfterItsOwnHit) {
    Racket& r = *stand->racket;
    r.nowCenterPos = {0.0f, 0.0f, 5.0f};
    r.lastToMovePos = {3.0f, 0.0f, 2.0f};
    stand->rally.hitIsPlayer1 = false;
    stand->rally.hitCheck = true;
    stand->shuttle->GetTransform().SetPosition({0.0f, 1.0f, 3.0f});
    r.HitAction(0.0f, false);
    // Makes sure the hit was accepted. A refused hit would leave the home position alone too, and
    // the first check below would pass for the wrong reason.
    ASSERT_EQ(stand->rally.hitters.size(), 1u);
    StepSeconds(0.25);
    // The home position moves after a delay that ends between 0.25 and 0.35 s. It then covers
    // three tenths of the way to the last target: 0.3 x 3 = 0.9.
    EXPECT_FLOAT_EQ(r.nowCenterPos.x, 0.0f);
    StepSeconds(0.1);
    EXPECT_FLOAT_EQ(r.nowCenterPos.x, 0.9f);
    EXPECT_EQ(r.moveToPos, r.nowCenterPos);
    EXPECT_TRUE(r.moveChase);
}

// The serve goes to the side opposite the shuttle's x and across the net from the server. A
// shuttle at exactly 0 is treated like one on the negative side and goes to +1.5. The tutorial
// serves a metre deeper, and the bonus mode serves down the middle.
TEST(CpuThinkingTest, ServesDiagonallyIntoTheServiceBox) {
    struct Case {
        float shuttleX;
        bool side1;
        int battleType;
        Vector3 aim;
    };
    const Case cases[] = {
        {1.3f, false, 1, {-1.5f, 0.0f, -4.5f}},
        {-1.3f, false, 1, {1.5f, 0.0f, -4.5f}},
        {0.0f, true, 1, {1.5f, 0.0f, 4.5f}},
        {1.3f, false, MatchRallyState::kTutorial, {-1.5f, 0.0f, -5.5f}},
        {1.3f, false, MatchRallyState::kBonusMode, {0.0f, 0.0f, -4.5f}},
    };
    for (const Case& c : cases) {
        CpuThinking thinking;
        thinking.isPlayer1 = c.side1;
        thinking.hitPos = {c.shuttleX, 1.0f, 5.5f};
        EXPECT_EQ(thinking.ServeCheck(c.battleType), c.aim) << c.shuttleX << " " << c.battleType;
    }
}

// Sideways limits work on both signs: level 1 turns -1.8 into -1.0. Level 1 also pushes a short
// aim back, 1.5 to 4.0, unless forceNearNet is set, and level 7 leaves the aim alone.
TEST(CpuThinkingTest, LevelsNarrowTheAim) {
    struct Case {
        int level;
        bool forceNearNet;
        Vector3 in;
        Vector3 out;
    };
    const Case cases[] = {
        {1, false, {1.8f, 0.0f, 1.5f}, {1.0f, 0.0f, 4.0f}},
        {1, true, {-1.8f, 0.0f, 1.5f}, {-1.0f, 0.0f, 1.5f}},
        {2, false, {1.8f, 0.0f, 7.5f}, {1.8f, 0.0f, 7.0f}},
        {3, false, {2.9f, 0.0f, 6.9f}, {2.6f, 0.0f, 6.7f}},
        {4, false, {-2.9f, 0.0f, 6.8f}, {-2.6f, 0.0f, 6.8f}},
        {5, false, {2.9f, 0.0f, 7.0f}, {2.5f, 0.0f, 6.7f}},
        {6, false, {2.9f, 0.0f, 1.2f}, {2.4f, 0.0f, 1.2f}},
        {7, false, {2.9f, 0.0f, 7.0f}, {2.9f, 0.0f, 7.0f}},
    };
    for (const Case& c : cases) {
        CpuThinking thinking;
        thinking.forceNearNet = c.forceNearNet;
        // LevelFix changes the aim in place, so it works on a copy of the table entry.
        Vector3 aim = c.in;
        thinking.LevelFix(c.level, aim);
        EXPECT_EQ(aim, c.out) << c.level;
    }
}

// Fixture for the tests that draw random numbers but need no match stand.
class CpuThinkingDrawTest : public GameTestFixture {};

// The buckets are 1, 2 and 3 m deep. A plain even draw over 1 to 7 would put a sixth in the first
// and a third in the second, both outside the tolerance, so this tells the weighted choice from an
// even one.
TEST_F(CpuThinkingDrawTest, DepthBucketsSplitAQuarterNearAQuarterMiddleAndHalfBack) {
    CpuThinking thinking;
    int counts[3] = {0, 0, 0};
    for (int i = 0; i < kDraws; ++i) {
        const float z = thinking.GetAimPosZ();
        ASSERT_GE(z, 1.0f);
        ASSERT_LE(z, 7.0f);
        // Bucket edges belong to both neighbours; a draw exactly on one is vanishingly rare.
        ++counts[z < 2.0f ? 0 : (z < 4.0f ? 1 : 2)];
    }
    EXPECT_NEAR(counts[0] / static_cast<double>(kDraws), 0.25, 0.02);
    EXPECT_NEAR(counts[1] / static_cast<double>(kDraws), 0.25, 0.02);
    EXPECT_NEAR(counts[2] / static_cast<double>(kDraws), 0.5, 0.02);
}

TEST_F(CpuThinkingDrawTest, SideAimAlternatesAndFollowsAGimmick) {
    CpuThinking thinking;
    // The first rally aim spreads over both sides; later ones cross over from the previous.
    thinking.oldAimPos = {};
    // An old aim of zero means there is no previous shot to cross over from, so either sign is
    // allowed.
    const float first = thinking.AimeSideCheck(5.0f, {});
    EXPECT_LE(std::fabs(first), 1.0f);
    thinking.oldAimPos = {0.4f, 0.0f, 3.0f};
    // Zero belongs to both sides, hence the inclusive comparison. The loop also relies on the call
    // leaving oldAimPos as it is: if it stored its own result, the side would switch from one turn
    // to the next.
    for (int i = 0; i < 200; ++i) ASSERT_LE(thinking.AimeSideCheck(5.0f, {}), 0.0f);
    thinking.oldAimPos = {-0.4f, 0.0f, 3.0f};
    for (int i = 0; i < 200; ++i) ASSERT_GE(thinking.AimeSideCheck(5.0f, {}), 0.0f);
    // Near the net the spread shrinks to 0.2 (depth / 5 x 2.7, at least 0.2).
    for (int i = 0; i < 200; ++i) ASSERT_LE(std::fabs(thinking.AimeSideCheck(0.1f, {})), 0.2f);
    // One gimmick: the aim goes to its side of x = 0.
    thinking.hitPos = {0.5f, 1.0f, 4.0f};
    for (int i = 0; i < 200; ++i) {
        // The previous aim is still at -0.4, which by alternation would send this one to the
        // right. An aim to the left shows that the gimmick takes precedence.
        ASSERT_LE(thinking.AimeSideCheck(5.0f, {{-1.5f, 1.5f, 0.0f}}), 0.0f);
        ASSERT_GE(thinking.AimeSideCheck(5.0f, {{1.5f, 1.5f, 0.0f}}), 0.0f);
    }
}

TEST_F(RacketCpuTest, AimsAtTheSideOfTheLiveGimmicks) {
    // A speed-gimmick court with its two live targets, both moved to the left of the centre line.
    auto* manager = platform::GameObject::Create("Gimmick")->AddComponent<GimmickManager>();
    auto* parent = platform::GameObject::Create("SpeedParent");
    manager->speedParent = parent;
    auto* speedTemplate = platform::GameObject::Create("Speed", &parent->GetTransform());
    // The template is switched off so that it does not act as a target itself; the list checked
    // below holds the two targets made for the match.
    speedTemplate->SetActive(false);
    manager->speedChangeGimmickOriginal = speedTemplate->AddComponent<ShuttleChangeGimmick>();
    // Parent and template must be assigned before this call, which builds the targets from them.
    manager->GimmickInitialize(2);
    ASSERT_EQ(manager->InsGimmickList().size(), 2u);
    manager->InsGimmickList()[0]->GetTransform().SetPosition({-1.2f, 1.8f, 0.0f});
    manager->InsGimmickList()[1]->GetTransform().SetPosition({-0.4f, 2.0f, 0.0f});
    stand->racket->gimmickManager = manager;
    for (int i = 0; i < 300; ++i) {
        Vector3 aim;
        float passing = 0.0f;
        Reply({1.0f, 1.0f, 4.0f}, aim, passing);
        // With both targets left of the centre line the result does not depend on which one is
        // chosen. The negative z shows that the shot crosses to player 1's half.
        ASSERT_LE(aim.x, 0.0f);
        ASSERT_LT(aim.z, 0.0f);
    }
}

TEST_F(RacketCpuTest, TutorialServeIsHighAndPlacesTheMarkersOnTheCentreLine) {
    stand->rally.battleType = MatchRallyState::kTutorial;
    stand->rally.serveEndCheck = false;
    // Placed off the centre line on purpose, so that the reset of x and z to 0 shows in the last
    // check.
    stand->racket->shuttlePassingPoint->SetPosition({0.7f, 1.0f, 0.4f});
    Vector3 aim;
    float passing = 0.0f;
    Reply({1.3f, 1.0f, 5.5f}, aim, passing);
    EXPECT_EQ(aim, (Vector3{-1.5f, 0.0f, -5.5f}));
    EXPECT_EQ(stand->racket->GetShuttlePassingPoint(), (Vector3{0.0f, stand->racket->passingPointHigh, 0.0f}));
}

TEST_F(RacketCpuTest, SwingPivotLeansWithTheRacketsSideAndCarriesTheModel) {
    Racket& r = *stand->racket;
    r.radius = 0.8f;
    struct Case {
        float x;
        float lean;
    };
    // The lean is 20 degrees per metre from the centre, held at 35 to either side: -1.5 m gives
    // -30, and 3 m would give 60 but stops at 35.
    const Case cases[] = {{0.0f, 0.0f}, {1.0f, 20.0f}, {-1.5f, -30.0f}, {3.0f, 35.0f}, {-4.0f, -35.0f}};
    for (const Case& c : cases) {
        r.GetTransform().SetPosition({c.x, 1.0f, 4.0f});
        r.CpuRotationCheck();
        // Side 2 leans the pivot by +lean about z; the model swings on the circle of radius 0.8.
        const float theta = (c.lean + 90.0f) * 0.017453292f;
        const Vector3 model = r.racketModelParent->LocalPosition();
        // At no lean theta is 90 degrees and both offsets are 0. At a lean of 20 it is 110
        // degrees, which gives about x = 0.274 and y = 0.048.
        EXPECT_NEAR(model.x, 0.8f * (std::cos(90.0f * 0.017453292f) - std::cos(theta)), 1e-6f) << c.x;
        EXPECT_NEAR(model.y, 0.8f * (1.0f - std::sin(theta)), 1e-6f) << c.x;
        // Turning the x axis and measuring its angle gives the signed lean directly, without the
        // wrap to 0..360 that reading Euler angles can bring.
        const Vector3 pivot = r.racketRotation->LocalRotation() * Vector3{1.0f, 0.0f, 0.0f};
        EXPECT_NEAR(std::atan2(pivot.y, pivot.x) / 0.017453292f, c.lean, 1e-3f) << c.x;
    }
}

TEST_F(RacketCpuTest, TakeBackPlaysTheSwingFromItsStartAndTheHitSetsItsNumber) {
    // A small controller with the one parameter and the one swing state these calls use. The
    // animator starts disabled, so that being enabled later is an effect of TakeBackMotion.
    auto controller = std::make_shared<platform::AnimatorController>();
    controller->parameters = {{"HitNumber", platform::AnimatorParameterSpec::Kind::Int, 0}};
    platform::AnimatorLayerSpec layer;
    layer.states = {{"Idle", 1.0f, true, 1.0f, {}}, {"Racket_1_1", 1.0f, false, 1.0f, {}}};
    controller->layers = {layer};
    auto* animator = platform::GameObject::Create("Motion")->AddComponent<platform::Animator>();
    animator->SetRuntimeAnimatorController(controller);
    animator->SetEnabled(false);
    Racket& r = *stand->racket;
    r.motionAnimator = animator;
    r.CpuHitAnimOn();
    EXPECT_EQ(animator->GetInteger("HitNumber"), 1);
    r.TakeBackMotion();
    EXPECT_EQ(animator->GetInteger("HitNumber"), 0);
    EXPECT_TRUE(animator->Enabled());
    // The animator needs a frame to take up the requested state; the state name is checked after
    // it.
    Step();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Racket_1_1"));
    // A serve the CPU does not make switches its motion off and straightens it.
    animator->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 30.0f});
    stand->rally.serverIsPlayer1 = true;
    r.ServeSet(false);
    EXPECT_FALSE(animator->Enabled());
    EXPECT_EQ(animator->GetTransform().LocalRotation(), platform::Quaternion::Identity());
    // Its own serve takes the racket back.
    stand->rally.serverIsPlayer1 = false;
    // Runs on the motion that was just switched off, so the enabled state has to come from the
    // serve taking the racket back.
    r.ServeSet(false);
    EXPECT_TRUE(animator->Enabled());
}
