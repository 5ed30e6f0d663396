/*
 * Checks what a hit, a run, a serve and the end of a rally do to a racket's stamina, its rally
 * state, the shuttle's speed and the camera. Prepare makes the racket the one expected to hit,
 * Shot places the shuttle and the markers, and HitAction then solves the path and reports to the
 * rally and the shuttle, whose recorded calls the tests read. Stamina and its ceiling build up
 * from call to call, so most table tests make a new stand per case. RestartUserStamina and the
 * ServerSave settings are static and shared by all rackets.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "data/ServerSave.h"
#include "match/racket/RacketTestStand.h"
#include "match/shuttle/ShuttleDummy.h"
#include "support/HostTestFixture.h"

using platform::Vector3;

namespace {

// At a base of 100 a ceiling in percent and a stamina value are the same number, which keeps the
// tables easy to read.
constexpr float kBase = 100.0f;

// A racket with 100 stamina, waiting for its own hit in a running rally after the serve.
class RacketHitTest : public HostTestFixture {
protected:
    void SetUp() override {
        HostTestFixture::SetUp();
        stand = std::make_unique<RacketStand>();
        Prepare(*stand);
    }
    void TearDown() override {
        stand.reset();
        HostTestFixture::TearDown();
    }

    // Takes the stand as a parameter because many tests build their own, some of them for side 2.
    static void Prepare(RacketStand& s) {
        Racket& r = *s.racket;
        r.defaultStamina = kBase;
        r.StaminaSet(kBase, true);
        // The expected hitter is set to this racket's own side. With the other side, or with
        // hitCheck off, HitAction would refuse the hit.
        s.rally.hitIsPlayer1 = r.isPlayer1;
        s.rally.hitCheck = true;
        s.rally.rallyEnd = false;
        s.rally.serveEndCheck = true;
    }

    // Shuttle, aim and passing height of the next hit (no swipe: the markers stand as set).
    static void Shot(RacketStand& s, Vector3 shuttlePos, Vector3 aim, float passingHeight) {
        s.shuttle->GetTransform().SetPosition(shuttlePos);
        s.racket->aimPoint->SetPosition(aim);
        s.racket->shuttlePassingPoint->SetPosition({0.0f, passingHeight, 0.0f});
    }
    // Contact at 3.0 m with a passing height of 1.6 forces the path downwards, which makes the hit
    // a smash. Clear does the opposite, from 1.0 m up to 2.5.
    static void Smash(RacketStand& s) { Shot(s, {0.0f, 3.0f, -2.0f}, {0.5f, 0.0f, 4.0f}, 1.6f); }
    static void Clear(RacketStand& s) { Shot(s, {0.0f, 1.0f, -5.0f}, {0.5f, 0.0f, 5.0f}, 2.5f); }
    static bool PathGoesDown(RacketStand& s) {
        // Compares the first two points of the solved path, so a hit must have been played before.
        const auto& path = s.shuttle->solver.MovePositonList();
        return path[0].y > path[1].y;
    }

    std::unique_ptr<RacketStand> stand;
};

}  // namespace

// A smash costs 6 x (1 - adjustment): -0.6 gives 6 x 1.6 = 9.6, and 0.5 gives 3. It also takes one
// point off the ceiling, which an ordinary hit leaves alone. The smash adjustment has no effect on
// ordinary hits, as the last case shows.
TEST_F(RacketHitTest, HitCostsOneAndSmashSixLessItsAdjustmentAndLowersTheCeiling) {
    struct Case {
        bool smash;
        float smashAdjust;
        float generalAdjust;
        float cost;
        float ceiling;
    };
    const Case cases[] = {
        {false, 0.0f, 0.0f, 1.0f, 100.0f},
        {true, 0.0f, 0.0f, 6.0f, 99.0f},
        {true, -0.6f, 0.0f, 9.6f, 99.0f},
        {true, 0.5f, 0.0f, 3.0f, 99.0f},
        // The general adjustment applies to every loss on top.
        {true, 0.0f, 0.5f, 3.0f, 99.0f},
        {false, -0.6f, 0.0f, 1.0f, 100.0f},
    };
    for (const Case& c : cases) {
        RacketStand s;
        Prepare(s);
        s.racket->SetSkillSmashStaminaAdjustPercent(c.smashAdjust);
        s.racket->SetSkillStaminaAdjustPercent(c.generalAdjust);
        if (c.smash) {
            Smash(s);
        } else {
            Clear(s);
        }
        s.racket->HitAction(0.0f, false);
        // Confirms that the placed shot really had the intended kind before its cost is judged.
        ASSERT_EQ(PathGoesDown(s), c.smash);
        EXPECT_NEAR(s.racket->GetStamina(), kBase - c.cost, 1e-4f) << c.smashAdjust;
        EXPECT_FLOAT_EQ(s.racket->staminaMaxPercent, c.ceiling);
        EXPECT_EQ(s.rally.hitters.size(), 1u);
        EXPECT_TRUE(s.racket->enemyHitWait);
        // The static copy must follow the player's stamina after the hit.
        EXPECT_FLOAT_EQ(Racket::RestartUserStamina, s.racket->GetStamina());
    }
}

TEST_F(RacketHitTest, HitSetsTheShuttleSpeedFromPowerAndTheCameraBySide) {
    Racket& r = *stand->racket;
    r.nowCenterPos = {0.5f, 0.0f, -7.0f};
    Clear(*stand);
    // Read before the hit, so the comparison is with the power that went into it.
    const float power = r.power;
    r.HitAction(0.0f, false);
    ASSERT_EQ(stand->shuttle->speedPowers.size(), 1u);
    EXPECT_FLOAT_EQ(stand->shuttle->speedPowers[0], power);
    ASSERT_EQ(stand->rally.glides.size(), 1u);
    // After player 1's own hit the camera glides back to the current centre position. After the
    // opponent's it goes to where the shot will land.
    EXPECT_EQ(stand->rally.glides[0].to, r.nowCenterPos);
    EXPECT_TRUE(stand->rally.glides[0].centerBack);
    ASSERT_EQ(stand->rally.sentPowers.size(), 1u);
    EXPECT_EQ(r.rallyHitCount, 1);
    // Offline the rally's speed factor is left to the gimmicks.
    EXPECT_TRUE(stand->shuttle->changeSpeeds.empty());

    RacketStand side2(false, false);
    Prepare(side2);
    Shot(side2, {0.0f, 1.0f, 5.0f}, {-0.5f, 0.0f, -5.0f}, 2.5f);
    side2.racket->HitAction(0.0f, false);
    ASSERT_EQ(side2.rally.glides.size(), 1u);
    const Vector3 landing = side2.shuttle->solver.GetMoveLastPos();
    // Player 1's half has negative z, so two less in z puts the camera 2 m behind the landing
    // point as seen from the net. The landing is read after the hit, since the hit solves the
    // path.
    EXPECT_EQ(side2.rally.glides[0].to, (Vector3{landing.x, landing.y, landing.z - 2.0f}));
    EXPECT_FALSE(side2.rally.glides[0].centerBack);
    // Side 2's hit sends no power on; player 1's hit above sent one.
    EXPECT_TRUE(side2.rally.sentPowers.empty());
}

TEST_F(RacketHitTest, UnexpectedOwnHitIsRefusedWithItsLine) {
    stand->rally.onlineMode = true;
    stand->rally.hitCheck = false;
    Clear(*stand);
    stand->racket->HitAction(0.0f, false);
    // The whole message is matched, so the flag values it prints are checked along with the
    // refusal itself.
    EXPECT_TRUE(log.ContainsError("打てない: isReseive=False, gameController.hitCheck=False, "
                                  "gameController.hitIsPlayer1=True True, gameController.rallyEnd=False"));
    // The refusal is reported as 1, the dropped hit further down as 0. In both cases no hitter is
    // recorded, and the first also checks that neither stamina nor the hit count has moved.
    EXPECT_EQ(stand->rally.lastHitAction, 1);
    EXPECT_TRUE(stand->rally.hitters.empty());
    EXPECT_FLOAT_EQ(stand->racket->GetStamina(), kBase);
    EXPECT_EQ(stand->racket->rallyHitCount, 0);

    // Online, with the coordinator still waiting for the opponent, an expected hit is dropped.
    stand->rally.hitCheck = true;
    // Together with onlineMode this stops a hit that would otherwise be accepted, since hitCheck
    // is on again.
    stand->rally.nonHit = true;
    stand->racket->HitAction(0.0f, false);
    EXPECT_EQ(stand->rally.lastHitAction, 0);
    EXPECT_TRUE(stand->rally.hitters.empty());
}

// The factor is (landing + r) / (r + 30), held between 0.3 and 2. A shot landing at point 30 gets
// exactly 1, an earlier one is slowed: with r = 100 and landing 0 it is 100 / 130, about 0.77.
// With r = -20 and landing 10 the quotient is -10 / 10 = -1, which is raised to 0.3.
TEST_F(RacketHitTest, OnlineCorrectionSlowsFastShotsAndGuardsTheServerDivisor) {
    struct Case {
        float rev;
        int landing;
        float expected;
        bool refused;
    };
    // NaN compares false with everything, so a test written simply as r + 30 <= 0 would let it
    // through. The case makes sure it is turned away as well.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {100.0f, 30, 1.0f, false},
        {100.0f, 0, 100.0f / 130.0f, false},
        {100.0f, 299, 2.0f, false},
        // (100 + 200) / 130, about 2.31, is held at 2.
        {100.0f, 200, 2.0f, false},
        {0.0f, 0, 0.3f, false},
        {-20.0f, 10, 0.3f, false},
        {-20.0f, 30, 1.0f, false},
        // At r + 30 <= 0 the divisor is unusable: the built-in 100 plays.
        {-30.0f, 0, 100.0f / 130.0f, true},
        {-80.0f, 30, 1.0f, true},
        {nan, 0, 100.0f / 130.0f, true},
    };
    for (const Case& c : cases) {
        // Emptied per case; an error logged for an earlier value would otherwise count for this
        // one.
        log.Clear();
        ServerSave::SetOnlineShuttleSppedRev(c.rev);
        EXPECT_FLOAT_EQ(Racket::OnlineSpeedCorrection(c.landing), c.expected) << c.rev << " " << c.landing;
        EXPECT_EQ(log.ContainsError("OnlineShuttleSppedRev"), c.refused) << c.rev;
    }
}

TEST_F(RacketHitTest, OnlineHitSetsTheRallySpeedFactorOfOwnAndOpponentShots) {
    ServerSave::SetOnlineShuttleSppedRev(100.0f);
    ServerSave::SetOnlineShuttleSpped(0.72f);
    ServerSave::SetOnlineShuttleSppedEnemy(1.1f);
    stand->rally.onlineFlg = true;
    Clear(*stand);
    stand->racket->HitAction(0.0f, false);
    const int landing = stand->shuttle->solver.GetMoveLastPoint();
    // The correction is worked out from the landing point that the hit itself solved, so the
    // expected factor stays right if the path changes.
    const float correction = Racket::OnlineSpeedCorrection(landing);
    ASSERT_EQ(stand->shuttle->changeSpeeds.size(), 1u);
    EXPECT_FLOAT_EQ(stand->shuttle->changeSpeeds[0], correction * 0.72f);
    EXPECT_TRUE(log.Contains("Num:  " + std::to_string(landing)));

    // A received shot flies at the opponent's factor; its path was rebuilt before the hit.
    stand->rally.hitCheck = false;
    // The second argument marks a received shot, which is accepted although hitCheck is off. The
    // correction for the landing point is not applied to it.
    stand->racket->HitAction(12.5f, true);
    ASSERT_EQ(stand->shuttle->changeSpeeds.size(), 2u);
    EXPECT_FLOAT_EQ(stand->shuttle->changeSpeeds[1], 1.1f);
    EXPECT_TRUE(log.Contains("Power: E 12.5"));
    // Still the one entry from the own hit: a received shot sets the speed factor but no new speed
    // power.
    EXPECT_EQ(stand->shuttle->speedPowers.size(), 1u);

    // The CPU standing in while the room waits plays at the opponent's factor too.
    RacketStand cpu(false, true);
    Prepare(cpu);
    cpu.rally.onlineFlg = true;
    cpu.rally.waiting = true;
    Shot(cpu, {0.0f, 1.0f, 5.0f}, {-0.5f, 0.0f, -5.0f}, 2.5f);
    cpu.racket->HitAction(0.0f, false);
    // Reading the last entry of an empty list is undefined, so the test stops here if nothing was
    // recorded.
    ASSERT_FALSE(cpu.shuttle->changeSpeeds.empty());
    EXPECT_FLOAT_EQ(cpu.shuttle->changeSpeeds.back(), 1.1f);
}

// The cost is 0.2 per metre below 3 m and 0.4 from there on, times 1 - adjustment. 2.9 m costs
// 0.58, 3 m costs 1.2, and 4 m with an adjustment of 0.5 costs 1.6 x 0.5 = 0.8. Runs of 3 m and
// more also take one point off the ceiling, while the practice modes charge nothing.
TEST_F(RacketHitTest, RunningCostsAFifthOfTheDistanceAndDoubleFromThreeMetres) {
    struct Case {
        float distance;
        float moveAdjust;
        int battleType;
        float cost;
        float ceiling;
    };
    const Case cases[] = {
        {2.9f, 0.0f, 1, 0.58f, 100.0f},
        {3.0f, 0.0f, 1, 1.2f, 99.0f},
        {4.0f, 0.5f, 1, 0.8f, 99.0f},
        {0.0f, 0.0f, 1, 0.0f, 100.0f},
        {4.0f, 0.0f, MatchRallyState::kTutorial, 0.0f, 100.0f},
        {4.0f, 0.0f, MatchRallyState::kBonusMode, 0.0f, 100.0f},
    };
    for (const Case& c : cases) {
        RacketStand s;
        Prepare(s);
        s.rally.battleType = c.battleType;
        Racket& r = *s.racket;
        r.SetSkillMoveStaminaAdjustPercent(c.moveAdjust);
        r.enemyHitWait = true;
        // The player stands at the camera rig less its offset: rig (0, 3, -7) -> (0, 3, -5).
        const Vector3 target{0.6f * c.distance, 0.0f, -5.0f + 0.8f * c.distance};
        r.MoveCheck(target, true);
        EXPECT_NEAR(r.GetStamina(), kBase - c.cost, 1e-4f) << c.distance;
        EXPECT_FLOAT_EQ(r.staminaMaxPercent, c.ceiling) << c.distance;
        // A run ends the recovery period, except in the practice modes, where the flag stays set.
        // The target is remembered in either case.
        EXPECT_EQ(r.enemyHitWait, MatchRallyState::IsPracticeMode(c.battleType));
        EXPECT_EQ(r.lastToMovePos, target);
    }
    // A move without the running cost (the CPU's walk home after its own hit) costs nothing.
    RacketStand s;
    Prepare(s);
    s.racket->MoveCheck({2.0f, 0.0f, 2.0f}, false);
    EXPECT_FLOAT_EQ(s.racket->GetStamina(), kBase);
}

// The rate is 8 per second, and a lob recovery of 0.1 adds a tenth of the base, 10, to make 18.
TEST_F(RacketHitTest, RecoveryWhileTheOtherShotFliesStartsAfterHalfASecondAndStopsAtTheRun) {
    struct Case {
        float lobRecovery;
        float perSecond;
    };
    for (const Case& c : {Case{0.0f, 8.0f}, Case{0.1f, 18.0f}}) {
        RacketStand s;
        Prepare(s);
        Racket& r = *s.racket;
        r.SetSkillAddLobRecovery(c.lobRecovery);
        // Starting at half leaves room to recover; near the ceiling the gain would be cut short
        // and the rate could not be measured.
        r.StaminaSet(50.0f, true);
        Clear(s);
        r.HitAction(0.0f, false);
        const float afterHit = r.GetStamina();
        // 29 frames are about 0.48 s, just short of the half second. The 61 that follow bring the
        // total to 90 frames, or 1.5 s.
        for (int frame = 0; frame < 29; ++frame) {
            Step();
            r.EnemyHitWaitRecovery();
        }
        EXPECT_FLOAT_EQ(r.GetStamina(), afterHit);
        for (int frame = 0; frame < 61; ++frame) {
            Step();
            r.EnemyHitWaitRecovery();
        }
        // About one second of recovery after the first half second.
        EXPECT_NEAR(r.GetStamina(), afterHit + c.perSecond, c.perSecond / 60.0f * 2.5f) << c.lobRecovery;
        r.MoveCheck(r.GetTransform().Position(), true);
        // Read after the move, so that a possible cost of the run is not mistaken for missing
        // recovery.
        const float afterRun = r.GetStamina();
        Step();
        r.EnemyHitWaitRecovery();
        EXPECT_FLOAT_EQ(r.GetStamina(), afterRun);
    }
}

TEST_F(RacketHitTest, CeilingFloorsAndRecoveryCap) {
    struct Case {
        float minStamina;
        int downs;
        float ceiling;
    };
    // The ceiling loses one point per call down to 50, or to the minimum from the skill if that is
    // higher. A minimum of 40 therefore changes nothing.
    const Case cases[] = {{0.0f, 30, 70.0f}, {0.0f, 80, 50.0f}, {70.0f, 80, 70.0f}, {40.0f, 80, 50.0f}};
    for (const Case& c : cases) {
        RacketStand s;
        Prepare(s);
        Racket& r = *s.racket;
        r.SetSkillMinStamina(c.minStamina);
        for (int i = 0; i < c.downs; ++i) r.StaminaMaxPercentDown(1.0f);
        EXPECT_FLOAT_EQ(r.staminaMaxPercent, c.ceiling) << c.minStamina << " " << c.downs;
        EXPECT_FLOAT_EQ(s.gauge->ceiling, c.ceiling);
        // Recovery stops at the ceiling, and never passes the base stamina.
        r.StaminaSet(10.0f, true);
        // Far more than could fit, so the result is the limit itself: with a ceiling of 70 stamina
        // stops at 70.
        r.StaminaRecovery(1000.0f);
        EXPECT_FLOAT_EQ(r.GetStamina(), kBase * c.ceiling / 100.0f);
        // Written directly to get above 100, which brings the second limit, the base stamina, into
        // play.
        r.staminaMaxPercent = 150.0f;
        r.StaminaRecovery(1000.0f);
        EXPECT_FLOAT_EQ(r.GetStamina(), kBase);
    }
}

// The second loss asks for 100 with 70 left. Stamina stops at 0 and does not go to -30, and
// reaching 0 sets the exhausted state, shows the mark and changes the gauge colour.
TEST_F(RacketHitTest, LossToZeroRunsOutAndATrainingCpuLosesNothing) {
    Racket& r = *stand->racket;
    auto* mark = platform::GameObject::Create("StaminaNon");
    mark->SetActive(false);
    r.staminaNonObje = platform::Handle<platform::GameObject>(mark);
    r.StaminaDown(30.0f);
    EXPECT_FLOAT_EQ(r.GetStamina(), 70.0f);
    EXPECT_FALSE(r.OutOfStamina());
    r.StaminaDown(100.0f);
    EXPECT_FLOAT_EQ(r.GetStamina(), 0.0f);
    EXPECT_TRUE(r.OutOfStamina());
    EXPECT_TRUE(mark->ActiveSelf());
    EXPECT_EQ(stand->gauge->colour, 2);
    r.RallyEndAction();
    EXPECT_FALSE(mark->ActiveSelf());

    RacketStand cpu(false, true);
    Prepare(cpu);
    cpu.rally.trainingCpu = true;
    cpu.racket->StaminaDown(100.0f);
    EXPECT_FLOAT_EQ(cpu.racket->GetStamina(), kBase);
    // The training flag spares only a CPU.
    stand->rally.trainingCpu = true;
    // Filled up again after the exhaustion above, so that the loss of 10 has a known starting
    // point.
    r.StaminaSet(kBase, true);
    r.StaminaDown(10.0f);
    EXPECT_FLOAT_EQ(r.GetStamina(), 90.0f);
}

// A serve gives back a tenth of the base plus the skill's share, up to the ceiling: 50 + 10 + 5 =
// 65, but 55 under a ceiling of 55. A new game moves the ceiling half the way to 100, 80 to 90,
// and fills stamina up to it, whatever was left.
TEST_F(RacketHitTest, EveryServeGivesBackATenthAndANewGameRaisesTheCeilingHalfway) {
    struct Case {
        bool gameChange;
        float ceiling;
        float serveRecovery;
        float stamina;
        float newCeiling;
        float newStamina;
    };
    const Case cases[] = {
        {false, 100.0f, 0.0f, 50.0f, 100.0f, 60.0f},
        {false, 100.0f, 0.05f, 50.0f, 100.0f, 65.0f},
        {false, 55.0f, 0.0f, 50.0f, 55.0f, 55.0f},
        {true, 80.0f, 0.0f, 20.0f, 90.0f, 90.0f},
        {true, 50.0f, 0.0f, 70.0f, 75.0f, 75.0f},
    };
    for (const Case& c : cases) {
        RacketStand s;
        Prepare(s);
        Racket& r = *s.racket;
        r.SetSkillAddStaminaRecovery(c.serveRecovery);
        r.staminaMaxPercent = c.ceiling;
        r.StaminaSet(c.stamina, true);
        r.ServeSet(c.gameChange);
        EXPECT_FLOAT_EQ(r.staminaMaxPercent, c.newCeiling) << c.gameChange << " " << c.ceiling;
        EXPECT_FLOAT_EQ(r.GetStamina(), c.newStamina) << c.gameChange << " " << c.ceiling;
        EXPECT_FLOAT_EQ(Racket::RestartUserStamina, c.newStamina);
    }
}

TEST_F(RacketHitTest, ServeResetsTheRallyStateAndPlacesACpuBehindOrAcrossTheShuttle) {
    Racket& r = *stand->racket;
    // Everything is set to the opposite of its expected value first, so that a flag ServeSet
    // forgets to clear shows up below.
    r.hitCheck = r.tapMoveCheck = r.hitMoveCeck = r.speedFastMiss = r.enemyHitWait = r.tapNow = r.moveChase = true;
    r.outCheck = true;
    r.SetOutOfStamina(true);
    r.swipeTime = 0.1f;
    r.rallyHitCount = 4;
    r.smashGetCount = 2;
    r.ServeSet(false);
    EXPECT_FALSE(r.hitCheck || r.tapMoveCheck || r.hitMoveCeck || r.speedFastMiss || r.enemyHitWait || r.tapNow ||
                 r.moveChase || r.outCheck || r.OutOfStamina());
    EXPECT_EQ(r.rallyHitCount, 0);
    EXPECT_EQ(r.smashGetCount, 0);
    EXPECT_FLOAT_EQ(r.swipeTime, 0.0f);
    // The player's home includes the camera offset, while the CPU further down goes back to its
    // plain racket position.
    EXPECT_EQ(r.nowCenterPos, r.defaultCenterPos + r.defaultCenterCameraFix);
    ASSERT_FALSE(stand->shuttle->colors.empty());
    EXPECT_EQ(stand->shuttle->colors.back(), r.fallPosColor[0]);

    RacketStand cpu(false, true);
    Prepare(cpu);
    cpu.racket->defaultRacketPos = {0.0f, 0.0f, 5.0f};
    cpu.shuttle->GetTransform().SetPosition({1.3f, 1.0f, 5.5f});
    cpu.rally.hitIsPlayer1 = false;
    cpu.racket->ServeSet(false);
    // When the CPU serves, it stands 1 m behind the shuttle: the same x, and z = 5.5 + 1.
    EXPECT_EQ(cpu.racket->GetTransform().Position(), (Vector3{1.3f, 1.0f, 6.5f}));
    EXPECT_EQ(cpu.racket->nowCenterPos, cpu.racket->defaultRacketPos);
    EXPECT_EQ(cpu.racket->shadow->Position(), (Vector3{1.3f, 0.02f, 6.5f}));
    // Receiving, the CPU stands across the net from the server's shuttle, a metre behind.
    cpu.shuttle->GetTransform().SetPosition({-1.3f, 1.0f, -5.5f});
    cpu.rally.hitIsPlayer1 = true;
    cpu.racket->ServeSet(false);
    // The shuttle's x and z are mirrored through the centre of the court and a metre is added:
    // (-1.3, -5.5) becomes (1.3, 5.5 + 1). The height stays at 1.
    EXPECT_EQ(cpu.racket->GetTransform().Position(), (Vector3{1.3f, 1.0f, 6.5f}));
}

TEST_F(RacketHitTest, RallyEndDestroysTheDummiesAndHidesThePlayersModel) {
    Racket& r = *stand->racket;
    // Handles turn false when their object is destroyed, which is what the end of the test asks.
    // Plain pointers would be left dangling.
    std::vector<platform::Handle<platform::GameObject>> dummies;
    for (int i = 0; i < 2; ++i) {
        auto* object = platform::GameObject::Create("Dummy");
        dummies.emplace_back(object);
        r.shuttleDummyList.emplace_back(object->AddComponent<ShuttleDummy>());
    }
    // Shown first, so that the check for a hidden model depends on RallyEndAction.
    r.ModelActiveChange(true);
    r.RallyEndAction();
    EXPECT_TRUE(r.shuttleDummyList.empty());
    EXPECT_FALSE(r.racketModelParent->GetGameObject().ActiveSelf());
    // The list is empty at once, but the objects themselves are given a frame to go away before
    // the handles are tested.
    Step();
    for (const auto& object : dummies) EXPECT_FALSE(object);
}
