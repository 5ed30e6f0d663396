/*
 * Plays the bonus stage with real targets and a shuttle that tests place by hand. The fixture
 * builds one template target with four looks, and BonusModePlayManager copies it into two slots
 * when the stage starts. Each frame a target compares the shuttle with its own position, scores a
 * hit by the player, vanishes and is replaced in its slot. Random draws must be queued before the
 * start, and a step is needed before the chosen looks are visible. Result payout is tested
 * separately on BonusResult.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "data/SaveData.h"
#include "match/modes/BonusMatchLink.h"
#include "match/modes/BonusModePlayManager.h"
#include "match/modes/BonusResult.h"
#include "match/modes/BonusTargetChild.h"
#include "match/modes/BonusTargetParent.h"
#include "match/modes/BonusTargetPath.h"
#include "match/shuttle/Shuttle.h"
#include "match/shuttle/ShuttleTrajectoryPrediction.h"
#include "platform/AnimatorController.h"
#include "platform/GameObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/Picture.h"
#include "support/HostTestFixture.h"

using platform::GameObject;
using platform::Vector3;

namespace {

// Shared by the Appear state and the waits in the tests, so both change together.
constexpr float kAppearTime = 0.5f;
constexpr Vector3 kPathCentre{0.0f, 3.0f, 2.0f};

struct FakeBonusMatch : BonusMatchLink {
    bool NowHitIsPlayer1() const override { return playerHitLast; }
    bool playerHitLast = false;
};

// A kind's look: it appears, idles, and vanishes when "vanish" is set.
std::shared_ptr<const platform::AnimatorController> KindAnimation() {
    auto c = std::make_shared<platform::AnimatorController>();
    c->parameters = {{"vanish", platform::AnimatorParameterSpec::Kind::Bool, 0}};
    platform::AnimatorLayerSpec layer;
    layer.states = {{"Appear", kAppearTime, false, 1.0f, {}},
                    {"Idle", 1.0f, true, 1.0f, {}},
                    {"Vanish", 0.3f, false, 1.0f, {}}};
    // Appear passes to Idle by itself once it has played through. The two ways into Vanish wait
    // only for the flag, so a target hit during its appearance can vanish without finishing it.
    layer.transitions = {{"Appear", "Idle", true, 1.0f, {}},
                         {"Appear", "Vanish", false, 1.0f, {{"vanish", platform::AnimatorCondition::Mode::If, 0}}},
                         {"Idle", "Vanish", false, 1.0f, {{"vanish", platform::AnimatorCondition::Mode::If, 0}}}};
    c->layers = {layer};
    return c;
}

std::shared_ptr<const platform::AnimatorController> PathAnimation() {
    auto c = std::make_shared<platform::AnimatorController>();
    platform::AnimatorLayerSpec layer;
    // A single looping state with no way out. The position along the loop is worked out by
    // BonusTargetPath, so no movement is described here.
    layer.states = {{"Path", 4.0f, true, 1.0f, {}}};
    c->layers = {layer};
    return c;
}

class BonusStageTest : public HostTestFixture {
protected:
    void SetUp() override {
        HostTestFixture::SetUp();
        shuttle = GameObject::Create("Shuttle")->AddComponent<Shuttle>();
        shuttle->trajectoryPrediction = &solver;
        // One shot along a solved path, so the shuttle can be in flight.
        solver.MathTrajectory(10.0f, 20.0f, {0.0f, 1.0f, -5.0f}, {0.0f, 0.0f, 5.0f}, shuttle->GetDrag());
        solver.SetTrajectoryLine();
        shuttle->MoveStart(false);
        // Parked away from the targets and not in flight, so nothing can score before a test
        // places the shuttle itself.
        ShuttleAt({0.0f, 5.0f, -5.0f}, false);

        // The whole template is created and linked between BeginBuild and EndBuild, so its parts
        // are complete when the build ends.
        host->BeginBuild();
        manager = GameObject::Create("BonusStage")->AddComponent<BonusModePlayManager>();
        GameObject* targets = GameObject::Create("Targets", &manager->GetTransform());
        GameObject* root = GameObject::Create("Target", &targets->GetTransform());
        auto* parent = root->AddComponent<BonusTargetParent>();
        parent->bonusModeManager = manager;
        parent->gameController = &match;
        parent->shuttle = shuttle;
        GameObject* move = GameObject::Create("Move", &root->GetTransform());
        parent->moveAnimator = move->AddComponent<platform::Animator>();
        parent->moveAnimator->SetRuntimeAnimatorController(PathAnimation());
        // The moving part rests at the same point the path swings around, so there is no offset
        // between the two when movement begins.
        move->GetTransform().SetLocalPosition(kPathCentre);
        move->AddComponent<BonusTargetPath>()->origin = kPathCentre;
        // The looks form one pair per slot: slot 0 draws from Kind0 and Kind1, slot 1 from Kind2
        // and Kind3. A draw of 1 in slot 0 therefore shows Kind1, and a draw of 0 in slot 1 shows
        // Kind2.
        for (int kind = 0; kind < 4; ++kind) {
            GameObject* look = GameObject::Create("Kind" + std::to_string(kind), &move->GetTransform());
            auto* child = look->AddComponent<BonusTargetChild>();
            child->parent = parent;
            child->targetAnimator = look->AddComponent<platform::Animator>();
            child->targetAnimator->SetRuntimeAnimatorController(KindAnimation());
            child->targetImage = look->AddComponent<platform::ui::Picture>();
            look->GetTransform().SetLocalScale({0.8f, 0.8f, 1.0f});  // hit radius 0.4
            parent->bonusTargetChildren.emplace_back(child);
        }
        manager->bonusTargetParentOriginal = parent;
        host->EndBuild();
    }

    // The flag is read back to confirm that it took effect. A failed ASSERT here leaves only this
    // helper, so the calling test carries on with the failure recorded.
    void ShuttleAt(Vector3 position, bool inFlight) {
        shuttle->GetTransform().SetPosition(position);
        shuttle->SetMoveCheck(inFlight);
        ASSERT_EQ(shuttle->MoveCheck(), inFlight);
    }
    // Look the slot up again after a hit, because the target in it is replaced. A destroyed target
    // reads as null, while its place in the list remains.
    BonusTargetParent* Slot(int slot) const { return manager->bonusTargetParents.at(slot).Get(); }
    // Starts the stage with the two slots' draws (0 or 1 each).
    void StartStage(int slot0Draw, int slot1Draw) {
        // The draws are queued in slot order before the start, so slot 0 takes the first one.
        random.PushInt(slot0Draw);
        random.PushInt(slot1Draw);
        manager->BonusModeStartSet();
    }
    static std::vector<std::string> ShownKinds(const BonusTargetParent& target) {
        std::vector<std::string> shown;
        for (const auto& child : target.bonusTargetChildren)
            if (child && child->GetGameObject().ActiveSelf()) shown.push_back(child->GetGameObject().Name());
        return shown;
    }

    FakeBonusMatch match;
    ShuttleTrajectoryPrediction solver{ShuttleTrajectorySettings::MatchScene()};
    Shuttle* shuttle = nullptr;
    BonusModePlayManager* manager = nullptr;
};

}  // namespace

TEST_F(BonusStageTest, StartFillsEachSlotWithAKindOfItsPairThatMovesAfterItsAppearance) {
    StartStage(1, 0);
    ASSERT_EQ(manager->bonusTargetParents.size(), 2u);
    EXPECT_FALSE(manager->bonusTargetParentOriginal->GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(Slot(0)->GetTransform().Position().y, -1.0f);
    EXPECT_FLOAT_EQ(Slot(1)->GetTransform().Position().y, -0.4f);
    EXPECT_NE(Slot(0), manager->bonusTargetParentOriginal.Get());

    // The look is chosen on the first frame, not by the start call itself.
    Step();
    EXPECT_EQ(ShownKinds(*Slot(0)), std::vector<std::string>{"Kind1"});
    EXPECT_EQ(ShownKinds(*Slot(1)), std::vector<std::string>{"Kind2"});
    EXPECT_EQ(Slot(0)->scoreType, 1);
    EXPECT_EQ(Slot(1)->number, 1);
    // The copy moves its own parts, not the template's.
    EXPECT_NE(Slot(0)->moveAnimator.Get(), manager->bonusTargetParentOriginal->moveAnimator.Get());
    // The links inside the copy must lead to the copy; a child still pointing at the template
    // would report its hits there.
    EXPECT_EQ(Slot(0)->nowTarget->parent.Get(), Slot(0));
    // Movement is held back until the appearance has played, and the wait below passes that point
    // by 0.1 s.
    EXPECT_FALSE(Slot(0)->moveAnimator->Enabled());

    StepSeconds(kAppearTime + 0.1);
    EXPECT_TRUE(Slot(0)->moveAnimator->Enabled());
    EXPECT_FLOAT_EQ(Slot(0)->moveAnimator->Speed(), 1.05f);
    EXPECT_FLOAT_EQ(Slot(1)->moveAnimator->Speed(), 1.10f);
}

TEST_F(BonusStageTest, OnlyThePlayersShotInFlightScoresAndEachTargetScoresOnce) {
    StartStage(0, 1);
    Step();
    // Read while the target rests during its appearance, so the position stays valid for all the
    // steps up to the hit.
    const Vector3 slot0 = Slot(0)->moveAnimator->GetTransform().Position();

    struct Case {
        bool playerHitLast;
        bool inFlight;
    };
    // After a CPU shot, and with the shuttle lying still after the player's shot: nothing.
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        match.playerHitLast = c.playerHitLast;
        ShuttleAt(slot0, c.inFlight);
        Step(3);
        EXPECT_EQ(manager->nowScore, 0) << c.playerHitLast << c.inFlight;
    }
    // The player's shot, still during the appear animation: one point, however long it stays.
    BonusTargetParent* hit = Slot(0);
    // The handle turns false when the target is destroyed, so it can be tested after the raw
    // pointer may no longer be used.
    const platform::Handle<BonusTargetParent> hitHandle = hit;
    match.playerHitLast = true;
    // Inside on each axis: 0.35 is under the 0.4 half size. The diagonal distance in x and y is
    // about 0.49, so this corner counts only because the hit area is a box and not a circle.
    ShuttleAt(slot0 + Vector3{0.35f, -0.35f, 0.25f}, true);
    Step(5);
    EXPECT_EQ(manager->nowScore, 1);
    EXPECT_TRUE(hit->getScoreCheck);
    EXPECT_FALSE(hit->moveAnimator->Enabled());
    EXPECT_TRUE(hit->nowTarget->targetAnimator->GetBool("vanish"));

    // Once the vanish has begun and 0.1 s passed, the slot holds a new target.
    ShuttleAt({0.0f, 5.0f, -5.0f}, true);
    // The shuttle was moved away first, so the new target is not hit in turn and the score stays
    // at 1.
    StepSeconds(0.3);
    EXPECT_FALSE(hitHandle);
    ASSERT_NE(Slot(0), nullptr);
    EXPECT_FALSE(Slot(0)->getScoreCheck);
    EXPECT_EQ(manager->bonusTargetParents.size(), 2u);
    EXPECT_EQ(manager->nowScore, 1);
}

TEST_F(BonusStageTest, ShuttleOutsideTheHitBoxScoresNothing) {
    StartStage(0, 0);
    Step();
    match.playerHitLast = true;
    const Vector3 centre = Slot(0)->moveAnimator->GetTransform().Position();
    // Each offset misses on one axis only: 0.45 is over 0.4 in x and in y, and 0.35 is too far in
    // depth, where the 0.25 of the scoring test still counts.
    for (const Vector3 offset : {Vector3{0.45f, 0, 0}, Vector3{0, -0.45f, 0}, Vector3{0, 0, 0.35f}}) {
        ShuttleAt(centre + offset, true);
        Step();
    }
    EXPECT_EQ(manager->nowScore, 0);
}

TEST_F(BonusStageTest, TargetWithoutKindsRemovesItself) {
    // Emptied on the template before the start, so both copies are made without looks.
    manager->bonusTargetParentOriginal->bonusTargetChildren.clear();
    StartStage(0, 0);
    Step(2);
    EXPECT_EQ(Slot(0), nullptr);
    EXPECT_EQ(Slot(1), nullptr);
}

TEST_F(BonusStageTest, ResultPaysTenDiamondsPerPoint) {
    auto* result = GameObject::Create("BonusResult")->AddComponent<BonusResult>();
    result->scoreText = GameObject::Create("Score")->AddComponent<platform::ui::Label>();
    result->rewardNumText = GameObject::Create("Reward")->AddComponent<platform::ui::Label>();
    result->GetGameObject().SetActive(false);
    SaveData::SetDiamond(100);
    result->ResultSet(3);
    EXPECT_TRUE(result->GetGameObject().ActiveSelf());
    EXPECT_EQ(result->scoreText->Text(), "3");
    EXPECT_EQ(result->rewardNumText->Text(), "30");
    EXPECT_EQ(SaveData::Diamond(), 130);
    // A second call with no points shows the dialog's figures being replaced while the saved
    // diamonds stay at 130.
    result->ResultSet(0);
    EXPECT_EQ(result->rewardNumText->Text(), "0");
    EXPECT_EQ(SaveData::Diamond(), 130);
    result->scoreCorrection = 2.5f;
    // The correction is the number of diamonds per point, and fractions are dropped: 3 * 2.5 = 7.5
    // pays 7.
    EXPECT_EQ(result->RewardDiamonds(3), 7);
}

TEST_F(BonusStageTest, MovingTargetsSweepApartAcrossTheCourtAndAHitOneStaysWhereItWasHit) {
    StartStage(0, 0);
    Step();
    // Resting at the path's centre until the appearance has played.
    EXPECT_FLOAT_EQ(Slot(0)->moveAnimator->GetTransform().LocalPosition().x, kPathCentre.x);
    // 0.8 s of movement is about a fifth of the four second loop, enough for both targets to be
    // well clear of the centre.
    StepSeconds(kAppearTime + 0.8);
    const Vector3 a = Slot(0)->moveAnimator->GetTransform().LocalPosition();
    const Vector3 b = Slot(1)->moveAnimator->GetTransform().LocalPosition();
    EXPECT_GT(a.x, 0.5f) << "the first slot sweeps right first";
    EXPECT_LT(b.x, -0.5f) << "the second slot sweeps left first";
    EXPECT_FLOAT_EQ(a.z, kPathCentre.z) << "the path stays in the targets' plane";

    // A quarter loop on, the path has turned back towards the centre: it stays within its sweep.
    const BonusTargetPath* path = Slot(0)->moveAnimator->GetComponent<BonusTargetPath>();
    // The last phase lies beyond one full loop, so the limits are checked after wrapping round as
    // well.
    for (float phase : {0.0f, 0.25f, 0.5f, 0.75f, 1.3f}) {
        const Vector3 at = path->PositionAt(phase, 0);
        EXPECT_LE(std::abs(at.x - kPathCentre.x), path->sweep + 1e-4f) << phase;
        EXPECT_LE(std::abs(at.y - kPathCentre.y), path->rise + 1e-4f) << phase;
        // The second slot mirrors the first about the centre in x, which is what makes the two
        // targets sweep apart.
        EXPECT_NEAR(path->PositionAt(phase, 1).x - kPathCentre.x, -(at.x - kPathCentre.x), 1e-4f) << phase;
    }

    // Hit, it stops where it is while it vanishes.
    match.playerHitLast = true;
    // Taken before the frame that registers the hit, so the exact comparison at the end also
    // demands that the target does not move during that frame.
    const Vector3 hitAt = Slot(0)->moveAnimator->GetTransform().Position();
    ShuttleAt(hitAt, true);
    Step();
    ShuttleAt({0.0f, 5.0f, -5.0f}, true);
    // Few enough frames that the hit target is still vanishing in its slot; a longer wait would
    // compare its replacement instead.
    Step(5);
    ASSERT_NE(Slot(0), nullptr);
    EXPECT_EQ(Slot(0)->moveAnimator->GetTransform().Position(), hitAt);
}
