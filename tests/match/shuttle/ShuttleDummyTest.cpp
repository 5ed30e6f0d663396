/*
 * Tests the decoy shuttles that a feint skill spawns beside the real one. SetUp builds an inactive
 * template with its own model and solves a real path; the tests then spawn copies, either through
 * SkillFeint, which decides whether the skill applies to this hit, or through FeintIns, which
 * takes the count and lifetime directly. Both read the path last solved in the stand's shuttle, so
 * SolveReal has to run before a spawn. The copies are then stepped by hand or by a racket until
 * their time or their path ends.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "data/MstData.h"
#include "match/racket/RacketTestStand.h"
#include "match/shuttle/ShuttleDummy.h"
#include "platform/Renderer.h"
#include "support/HostTestFixture.h"

using platform::Vector3;

namespace {

class ShuttleDummyTest : public HostTestFixture {
protected:
    void SetUp() override {
        HostTestFixture::SetUp();
        stand = std::make_unique<RacketStand>();
        auto* parent = platform::GameObject::Create("Dummies");
        auto* object = platform::GameObject::Create("ShuttleDummy", &parent->GetTransform());
        auto* modelParent = platform::GameObject::Create("ModelParent", &object->GetTransform());
        auto* model = platform::GameObject::Create("Model", &modelParent->GetTransform());
        // Two renderers under the model, so fading has more than one part to reach.
        for (const char* part : {"Cork", "Feathers"}) {
            platform::GameObject::Create(part, &model->GetTransform())->AddComponent<platform::Renderer>();
        }
        dummyTemplate = object->AddComponent<ShuttleDummy>();
        dummyTemplate->modelParent = &modelParent->GetTransform();
        dummyTemplate->dummyShuttleModel = &model->GetTransform();
        dummyTemplate->shuttle = stand->shuttle;
        // The template stays inactive and is only copied, so an active dummy in a test must be a
        // copy.
        object->SetActive(false);
        stand->racket->shuttleDummy = dummyTemplate;
        // A side-1 clear from the back of the court.
        SolveReal({0.3f, 1.2f, -5.5f}, 2.5f, {-1.0f, 0, 6.0f});
    }
    void TearDown() override {
        // The stand was built on top of the host fixture, so it goes first, in the reverse order
        // of SetUp.
        stand.reset();
        HostTestFixture::TearDown();
    }
    void SolveReal(Vector3 start, float passing, Vector3 aim) {
        // The launch angle in degrees from the start to the passing point above the net at z = 0.
        // For the clear in SetUp this is atan2(2.5 - 1.2, 5.5), about 13.3 degrees. The start must
        // lie on side 1, with negative z, or the angle turns past the vertical.
        const float angle = std::atan2(passing - start.y, -start.z) * 57.29578f;
        stand->shuttle->solver.TrajectoryCheck(10.0f, start, {0, passing, 0}, aim, angle, true, 3.0f, 0, 0);
    }
    // Binds the serve-feint row (2 dummies of type 2) and plays it as another feint kind.
    void FeintSkill(RacketSkill kind) {
        stand->skill->SkillSet(stand->racket, 37, 1);
        // Set after SkillSet so that the binding can't replace the kind chosen by the test.
        stand->skill->skill = kind;
    }
    std::vector<ShuttleDummy*> Feint(bool isServe, int hitCount) {
        // Takes the start, the landing point and the shape from the solver's current path, with a
        // base speed of 1.0 for the copies.
        const auto& path = stand->shuttle->solver;
        return stand->skill->SkillFeint(dummyTemplate, path.MovePositonList()[0], path.GetMoveLastPos(), 0, path,
                                        isServe, hitCount, 1.0f);
    }
    float ModelAlpha(ShuttleDummy& dummy) {
        // Reads the first part, the cork, through the dummy's own model reference.
        return dummy.dummyShuttleModel->GetChild(0)->GetGameObject().GetComponent<platform::Renderer>()->Alpha();
    }

    std::unique_ptr<RacketStand> stand;
    ShuttleDummy* dummyTemplate = nullptr;
};

}  // namespace

TEST_F(ShuttleDummyTest, CopiesFlyTheirOwnModelsBesideTheRealPath) {
    FeintSkill(RacketSkill::ServeFeint);
    // The values are used in the order they are pushed, so the order must match the draws made
    // while spawning. They script the first dummy, which is why the checks below look at
    // dummies[0].
    random.PushReal(2.0f);  // drift
    random.PushInt(1);      // to the right
    random.PushReal(0.0f);  // no height change
    random.PushInt(5);      // +0.5 speed
    const auto dummies = Feint(true, 1);
    ASSERT_EQ(dummies.size(), 2u);
    ShuttleDummy& d = *dummies[0];
    EXPECT_NE(&d, dummyTemplate);
    EXPECT_TRUE(d.GetGameObject().ActiveSelf());
    EXPECT_EQ(d.GetTransform().Parent(), dummyTemplate->GetTransform().Parent());
    ASSERT_NE(d.dummyShuttleModel, nullptr);
    // The references inside the copy must lead to its own children. If they still pointed at the
    // template, moving or fading a dummy would change the template's model.
    EXPECT_TRUE(d.dummyShuttleModel->IsChildOf(d.GetTransform()));
    EXPECT_TRUE(d.modelParent->IsChildOf(d.GetTransform()));
    // The base speed 1.0 plus the scripted step: 5 steps of 0.1 make 1.5.
    EXPECT_FLOAT_EQ(d.flight.changeSpeedValue, 1.5f);
    EXPECT_FLOAT_EQ(d.allActiveTimeLimit, MstData::GetSkillValue(MstData::SkillMstNumberFromId(37), 1));
    // The path drifts 2 / (N - 1) to the right per point: the full 2 at the point before the
    // landing point N, at the real path's height.
    const auto& real = stand->shuttle->solver;
    const int last = real.GetMoveLastPoint();
    EXPECT_EQ(d.trajectoryPrediction.GetMoveLastPoint(), last);
    // With N = 21, for example, each point adds 0.1, so point 20 is shifted by the full 2.0. Point
    // 0 is not shifted, as the last path check confirms, so the dummy leaves from the same place
    // as the real shuttle.
    EXPECT_NEAR(d.MovePositonList()[last - 1].x, real.MovePositonList()[last - 1].x + 2.0f, 1e-4f);
    EXPECT_NEAR(d.MovePositonList()[last].y, real.MovePositonList()[last].y, 1e-4f);
    EXPECT_EQ(d.MovePositonList()[0], real.MovePositonList()[0]);
    // The template's own model is untouched.
    EXPECT_TRUE(dummyTemplate->GetGameObject().ActiveSelf() == false);
}

TEST_F(ShuttleDummyTest, LivesItsTimeOpaqueForEightyPercentThenFades) {
    FeintSkill(RacketSkill::ServeFeint);
    stand->skill->skillMst = nullptr;  // spawn one dummy through FeintIns directly
    const auto& path = stand->shuttle->solver;
    auto dummies = stand->skill->FeintIns(dummyTemplate, 1, 0.6f, path.MovePositonList()[0], path.GetMoveLastPos(), 0,
                                          1.0f);
    ASSERT_EQ(dummies.size(), 1u);
    // A handle turns false once the object is destroyed, where the raw pointer would dangle.
    platform::Handle<ShuttleDummy> dummy(dummies[0]);
    dummy->flight.changeSpeedValue = 0.1f;  // slow, so the lifetime ends the flight
    int frames = 0;
    while (dummy->activeTime < 0.6f && frames < 100) {
        // 80 % of 0.6 s is 0.48 s, and the remaining 0.12 s takes the alpha from 1 to 0. At 0.54 s
        // the expected alpha is 1 - 0.06 / 0.12 = 0.5.
        const float expected =
            dummy->activeTime <= 0.48f ? 1.0f : std::clamp(1.0f - (dummy->activeTime - 0.48f) / 0.12f, 0.0f, 1.0f);
        EXPECT_NEAR(dummy->Alpha(), expected, 1e-4f) << dummy->activeTime;
        EXPECT_NEAR(ModelAlpha(*dummy), dummy->Alpha(), 1e-6f);
        Step();
        dummy->ShuttleDummyUpdate();
        ++frames;
    }
    // Destroyed at 0.6 s of its own time (36 frames; it stepped once when made, with no time).
    EXPECT_EQ(frames, 36);
    // The flight has stopped but the object still exists until the next Step, so the dummy can be
    // asked once more here.
    EXPECT_FALSE(dummy->MoveCheck());
    Step();
    EXPECT_FALSE(dummy);
}

TEST_F(ShuttleDummyTest, ReachingTheLandingPointEndsADummyEarly) {
    SolveReal({0.0f, 1.0f, -1.0f}, 1.5f, {0.0f, 0, 1.2f});  // a short drop over the net
    const auto& path = stand->shuttle->solver;
    // A lifetime of 30 s leaves the landing as the only thing that can end the flight within the 5
    // s checked below.
    auto dummies = stand->skill->FeintIns(dummyTemplate, 1, 30.0f, path.MovePositonList()[0], path.GetMoveLastPos(), 0,
                                          1.0f);
    platform::Handle<ShuttleDummy> dummy(dummies.at(0));
    int frames = 0;
    while (dummy && frames < 600) {
        dummy->ShuttleDummyUpdate();
        Step();
        ++frames;
    }
    EXPECT_FALSE(dummy);
    EXPECT_LT(static_cast<double>(frames) * FrameTime, 5.0);
}

TEST_F(ShuttleDummyTest, CountKindsFeintOnEverySecondOrThirdHitAndNeverOnTheServe) {
    struct Case {
        RacketSkill kind;
        const char* byHit;  // hits 1 to 9 of the rally
        bool onServe;
    };
    // One character for each hit: the second-count kind feints on hits 2, 4, 6 and 8, the
    // third-count kind on 3, 6 and 9. PowerUp is the control, a skill that doesn't feint at all.
    const Case cases[] = {
        {RacketSkill::SecondCountFeint, "010101010", false},
        {RacketSkill::ThirdCountFeint, "001001001", false},
        {RacketSkill::ServeFeint, "000000000", true},
        {RacketSkill::PowerUp, "000000000", false},
    };
    for (const Case& c : cases) {
        FeintSkill(c.kind);
        std::string seen;
        for (int hit = 1; hit <= 9; ++hit) seen += Feint(false, hit).empty() ? '0' : '1';
        EXPECT_EQ(seen, c.byHit) << static_cast<int>(c.kind);
        EXPECT_EQ(!Feint(true, 2).empty(), c.onServe) << static_cast<int>(c.kind);
        // Hit 6 is a multiple of both 2 and 3, so either count kind would feint here if the serve
        // flag didn't rule it out.
        EXPECT_EQ(!Feint(true, 6).empty(), c.onServe) << static_cast<int>(c.kind);
    }
}

TEST_F(ShuttleDummyTest, ShotKindsFeintOnTheirShape) {
    struct Case {
        RacketSkill kind;
        Vector3 start;
        float passing;
        Vector3 aim;
        bool feints;
    };
    // Each kind gets one path that fits and one that doesn't. The smash starts at 2.8 and passes
    // the net at 1.8, so its angle is atan2(-1.0, 3.0), about -18 degrees, while the clear rises.
    const Case cases[] = {
        {RacketSkill::LobFeint, {0.3f, 1.2f, -5.5f}, 2.5f, {-1.0f, 0, 6.0f}, true},    // high and deep
        {RacketSkill::LobFeint, {0.0f, 1.0f, -1.0f}, 1.5f, {0.0f, 0, 1.2f}, false},    // a drop
        {RacketSkill::DropFeint, {0.0f, 1.0f, -1.0f}, 1.5f, {0.0f, 0, 1.2f}, true},
        {RacketSkill::DropFeint, {0.3f, 1.2f, -5.5f}, 2.5f, {-1.0f, 0, 6.0f}, false},
        {RacketSkill::SmashFeint, {0.0f, 2.8f, -3.0f}, 1.8f, {0.5f, 0, 3.0f}, true},
        {RacketSkill::SmashFeint, {0.3f, 1.2f, -5.5f}, 2.5f, {-1.0f, 0, 6.0f}, false},
    };
    for (const Case& c : cases) {
        // Solved first, because Feint judges the path that the solver holds at that moment.
        SolveReal(c.start, c.passing, c.aim);
        FeintSkill(c.kind);
        EXPECT_EQ(!Feint(false, 1).empty(), c.feints) << static_cast<int>(c.kind) << " " << c.aim.z;
        EXPECT_TRUE(Feint(true, 1).empty() || c.kind == RacketSkill::ServeFeint);
    }
}

TEST_F(ShuttleDummyTest, NoTemplateOrNoCountSpawnsNothing) {
    FeintSkill(RacketSkill::ServeFeint);
    const auto& path = stand->shuttle->solver;
    // A serve feint on a serve would normally spawn, so the null template is the only reason for
    // the empty result.
    EXPECT_TRUE(stand->skill->SkillFeint(nullptr, {}, {}, 0, path, true, 1, 1.0f).empty());
    EXPECT_TRUE(stand->skill->FeintIns(dummyTemplate, 0, 0.5f, {}, {}, 0, 1.0f).empty());
}

TEST_F(ShuttleDummyTest, DummySpeedsSpreadHalfAStepEitherSide) {
    const auto& path = stand->shuttle->solver;
    // Both start outside the possible speeds, so the first dummy replaces them.
    float low = 10.0f;
    float high = -10.0f;
    for (int i = 0; i < 60; ++i) {
        auto dummies = stand->skill->FeintIns(dummyTemplate, 1, 0.5f, path.MovePositonList()[0], path.GetMoveLastPos(),
                                              2, 1.2f);
        low = std::min(low, dummies.at(0)->flight.changeSpeedValue);
        high = std::max(high, dummies.at(0)->flight.changeSpeedValue);
    }
    // The base speed 1.2 less and plus 0.5. The test needs the 60 draws to reach both ends of the
    // range.
    EXPECT_NEAR(low, 0.7f, 1e-5f);
    EXPECT_NEAR(high, 1.7f, 1e-5f);
}

TEST_F(ShuttleDummyTest, RacketStepsItsDummiesAndDropsTheGoneOnes) {
    RacketStand cpu(false, true);
    const auto& path = stand->shuttle->solver;
    for (ShuttleDummy* d : stand->skill->FeintIns(dummyTemplate, 3, 0.1f, path.MovePositonList()[0],
                                                  path.GetMoveLastPos(), 0, 1.0f)) {
        cpu.racket->shuttleDummyList.emplace_back(d);
    }
    ASSERT_EQ(cpu.racket->shuttleDummyList.size(), 3u);
    // The dummies live 0.1 s, about 6 frames, so 20 rounds are well beyond their end.
    for (int i = 0; i < 20; ++i) {
        cpu.racket->RacketUpdate({}, false);
        Step();
    }
    // The list is pruned inside RacketUpdate, so one more call also drops a dummy that disappeared
    // in the last Step.
    cpu.racket->RacketUpdate({}, false);
    EXPECT_TRUE(cpu.racket->shuttleDummyList.empty());
}
