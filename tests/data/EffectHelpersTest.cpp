// The small effect helpers: the travelling particle, the ticker, the rolling wallet label
// and the two particle switches.
#include <string>
#include <vector>

#include "data/DiamondTextSet.h"
#include "data/EffeSet.h"
#include "data/ParticleController.h"
#include "data/SaveData.h"
#include "data/StatusUpParticle.h"
#include "data/TelopMove.h"
#include "platform/ui/RectTransform.h"
#include "support/HostTestFixture.h"

namespace {

using platform::GameObject;
using platform::Handle;
using platform::Vector3;

// The tests run on simulated frames: Step() advances one, Step(n) advances n. The expected values
// assume sixty frames a second.
class EffectHelpersTest : public HostTestFixture {
protected:
    void SetUp() override {
        HostTestFixture::SetUp();
        Step();  // a frame time for the first steps
    }
};

struct TripCase {
    float moveTime;
    int arrivalFrame;  // frames after the start until it stands at the end point (-1: never seen there)
    int removalFrame;  // frames after the start until it is gone
};

TEST_F(EffectHelpersTest, AParticleTravelsRestsUpToASecondInAllAndIsRemoved) {
    const Vector3 from{0, 0, 0};
    const Vector3 to{60, 30, 0};
    // At 60 frames a second: a 0.4 s trip rests 0.6 s; a 2 s trip is removed on arrival; a
    // 100 s trip is cut short at 500 frames, jumping to its end in the frame it is removed.
    // Sums of frame times may land a frame either way.
    const TripCase cases[] = {{0.4f, 24, 60}, {2.0f, 120, 120}, {100.0f, -1, 500}};
    for (const TripCase& c : cases) {
        SCOPED_TRACE(c.moveTime);
        // The object starts inactive, so the ActiveSelf check after MoveStart shows that starting
        // the trip is what turns it on.
        GameObject* object = GameObject::Create("Particle");
        object->SetActive(false);
        auto* particle = object->AddComponent<StatusUpParticle>();
        // The particle removes its own object at the end of the trip. The handle then tests false,
        // whereas the raw pointer would be left dangling, so the loop asks the handle before each
        // use of object.
        Handle<GameObject> handle = object;
        particle->MoveStart(from, to, c.moveTime);
        EXPECT_TRUE(object->ActiveSelf());
        int arrived = -1;
        int frame = 0;
        // The bound ends the loop for a particle that is never removed; frame would then be 1000
        // and fail the removal check.
        while (handle && frame < 1000) {
            // The position is read before the step, so frame counts completed steps since
            // MoveStart. The comparison is exact: the particle has to land on the end point
            // itself, not merely near it.
            if (arrived < 0 && object->GetTransform().LocalPosition() == to) arrived = frame;
            if (arrived < 0) {
                const float x = object->GetTransform().LocalPosition().x;
                // Until arrival the particle may not overshoot the end point.
                EXPECT_LE(x, to.x);
            }
            Step();
            ++frame;
        }
        // After 500 frames the 100 s trip has run about 8.3 s, a twelfth of the way. Its jump to
        // the end falls in the frame that removes it, so the loop never sees it there.
        if (c.arrivalFrame < 0) {
            EXPECT_EQ(arrived, -1);
        } else {
            EXPECT_NEAR(arrived, c.arrivalFrame, 1);
        }
        EXPECT_NEAR(frame, c.removalFrame, 1);
    }
}

class TelopMoveTest : public EffectHelpersTest {
protected:
    // Builds root, frame and text as a chain of parent and child. The ticker sits on the root,
    // above the frame, so hiding the frame doesn't switch the ticker off with it. The text is 100
    // units wide, and the tests see it run between 100 and -100.
    TelopMove* MakeTicker() {
        GameObject* root = GameObject::Create("Telop");
        frame = GameObject::Create("Frame", &root->GetTransform());
        auto* picture = frame->AddComponent<platform::ui::Picture>();
        GameObject* textObject = GameObject::Create("Text", &frame->GetTransform());
        textObject->AddComponent<platform::ui::RectTransform>()->SetSizeDelta({100.0f, 20.0f});
        text = textObject->AddComponent<platform::ui::Label>();
        auto* ticker = root->AddComponent<TelopMove>();
        ticker->SetFrame(picture);
        ticker->SetMoveText(text);
        ticker->SetMoveSpeed(1200.0f);  // 20 units a frame: a 200-unit pass takes 10 frames
        // Called once the frame, text and speed are set. The frame is hidden from here until a
        // start shows it.
        ticker->Initialize();
        return ticker;
    }
    float TextX() const { return text->GetTransform().LocalPosition().x; }
    GameObject* frame = nullptr;
    platform::ui::Label* text = nullptr;
};

TEST_F(TelopMoveTest, ATickerRunsItsPassesAndStopsBehindAHiddenFrame) {
    TelopMove* ticker = MakeTicker();
    EXPECT_FALSE(frame->ActiveSelf());
    // The second argument is the number of passes: the ticker stops by itself once MoveCount
    // reaches 2.
    ticker->MoveStartWidth(false, 2);
    EXPECT_TRUE(frame->ActiveSelf());
    EXPECT_FLOAT_EQ(TextX(), 100.0f);
    // Nine frames of 20 units take the text from 100 to -80, one frame short of completing the
    // pass.
    Step(9);
    EXPECT_NEAR(TextX(), -80.0f, 1e-3f);
    EXPECT_EQ(ticker->MoveCount(), 0);
    Step();  // -100: the first pass is complete and starts again
    EXPECT_EQ(ticker->MoveCount(), 1);
    EXPECT_FLOAT_EQ(TextX(), 100.0f);
    Step(9);
    EXPECT_TRUE(ticker->IsMoving());
    Step();
    EXPECT_EQ(ticker->MoveCount(), 2);
    EXPECT_FALSE(ticker->IsMoving());
    EXPECT_FALSE(frame->ActiveSelf());
}

TEST_F(TelopMoveTest, AStartWhileRunningOnlyRestartsThePassCount) {
    TelopMove* ticker = MakeTicker();
    ticker->MoveStartWidth(false, 2);
    // Ten frames complete the first pass and five more bring the text from 100 down to about 0.
    Step(15);  // one pass and half of the next
    EXPECT_EQ(ticker->MoveCount(), 1);
    const float x = TextX();
    ticker->MoveStartWidth(false, 2);
    EXPECT_EQ(ticker->MoveCount(), 0);
    EXPECT_FLOAT_EQ(TextX(), x);
    // The second start reset the count but not the position, so the pass under way needs just
    // these five frames to complete. It counts as the first of two, and the ticker goes on moving.
    Step(5);
    EXPECT_EQ(ticker->MoveCount(), 1);
    EXPECT_TRUE(ticker->IsMoving());

    // Hiding the frame leaves the text moving; stopping ends both.
    ticker->TelopOff();
    EXPECT_FALSE(frame->ActiveSelf());
    Step();
    EXPECT_TRUE(ticker->IsMoving());
    ticker->MoveStop();
    const float stoppedAt = TextX();
    Step(3);
    EXPECT_FLOAT_EQ(TextX(), stoppedAt);
}

TEST_F(TelopMoveTest, ALeftToRightTickerAndTheDebugStart) {
    TelopMove* ticker = MakeTicker();
    // In this direction the run is mirrored: it starts at -100 and climbs by 20 a frame.
    ticker->SetRightToLeft(false);
    ticker->DebugMoveStartWidth();
    EXPECT_FLOAT_EQ(TextX(), -100.0f);
    Step();
    EXPECT_NEAR(TextX(), -80.0f, 1e-3f);
    // With the step above this makes 20 frames, which is two passes of ten; the debug start
    // therefore stops after two.
    Step(19);
    EXPECT_EQ(ticker->MoveCount(), 2);
    EXPECT_FALSE(ticker->IsMoving());
}

class DiamondTextSetTest : public EffectHelpersTest {
protected:
    // The item type is set while the object is inactive, so that it is in place when the wallet
    // comes alive. Each call overwrites label, which therefore belongs to the wallet made last.
    DiamondTextSet* MakeLabel(DiamondTextSet::ItemType type) {
        GameObject* object = GameObject::Create("Wallet");
        object->SetActive(false);
        label = object->AddComponent<platform::ui::Label>();
        auto* wallet = object->AddComponent<DiamondTextSet>();
        wallet->SetItemType(type);
        object->SetActive(true);
        return wallet;
    }
    platform::ui::Label* label = nullptr;
};

TEST_F(DiamondTextSetTest, EachKindShowsItsStoredAmount) {
    SaveData::SetCoin(1234);
    SaveData::SetDiamond(56);
    SaveData::SetOnlineLifeCount(7);
    // No step is taken before reading: the amount and its text are there as soon as the object is
    // active.
    EXPECT_EQ(MakeLabel(DiamondTextSet::ItemType::Coin)->HaveNum(), 1234);
    EXPECT_EQ(label->Text(), "1234");
    EXPECT_EQ(MakeLabel(DiamondTextSet::ItemType::Diamond)->HaveNum(), 56);
    EXPECT_EQ(MakeLabel(DiamondTextSet::ItemType::OnlineLife)->HaveNum(), 7);
    // A type outside the enumeration reads the online life count, here 7.
    EXPECT_EQ(MakeLabel(static_cast<DiamondTextSet::ItemType>(9))->HaveNum(), 7);
}

TEST_F(DiamondTextSetTest, TheLabelRollsATenthOfTheGapPlusOneAFrame) {
    SaveData::SetCoin(100);
    DiamondTextSet* wallet = MakeLabel(DiamondTextSet::ItemType::Coin);
    // With no gap to close the amount stays put; the extra one a frame must not push it past 100.
    Step();
    EXPECT_EQ(label->Text(), "100");
    SaveData::SetCoin(130);
    std::vector<float> shown;
    for (int i = 0; i < 3; ++i) {
        Step();
        shown.push_back(wallet->NowDiamon());
    }
    // The gap of 30 gives a step of 3 + 1 = 4, to 104. The next gap of 26 gives 2.6 + 1, to 107.6,
    // and the one of 22.4 gives 2.24 + 1, to 110.84. The label cuts the fraction off and shows
    // 110.
    EXPECT_FLOAT_EQ(shown[0], 104.0f);
    EXPECT_FLOAT_EQ(shown[1], 107.6f);
    EXPECT_FLOAT_EQ(shown[2], 110.84f);
    EXPECT_EQ(label->Text(), "110");
    Step(40);
    // An exact comparison: the constant part of the step would carry the amount past the goal, so
    // the last step has to stop on it.
    EXPECT_EQ(wallet->NowDiamon(), 130.0f);
    EXPECT_EQ(label->Text(), "130");

    // Down again, by the same steps.
    SaveData::SetCoin(100);
    Step();
    EXPECT_FLOAT_EQ(wallet->NowDiamon(), 126.0f);
}

TEST_F(DiamondTextSetTest, ARiseFromZeroToAThousandTakes44Frames) {
    SaveData::SetDiamond(0);
    DiamondTextSet* wallet = MakeLabel(DiamondTextSet::ItemType::Diamond);
    SaveData::SetDiamond(1000);
    // Each frame turns a gap g into 0.9g - 1, so g + 10 shrinks by a tenth. From 1000 the gap
    // after n frames is 1010 × 0.9^n - 10: about 0.9 after 43 frames and below zero after 44,
    // where the amount is held at the goal.
    Step(43);
    EXPECT_LT(wallet->NowDiamon(), 1000.0f);
    Step();
    EXPECT_EQ(wallet->NowDiamon(), 1000.0f);
    EXPECT_EQ(label->Text(), "1000");
}

TEST_F(EffectHelpersTest, ARaritySwitchShowsOnlyItsOwnParticle) {
    EffeSet set;
    GameObject* particles[] = {GameObject::Create("R0"), GameObject::Create("R1"), GameObject::Create("R2")};
    set.rarityParticle0 = particles[0];
    set.rarityParticle1 = particles[1];
    set.rarityParticle2 = particles[2];
    // The values 3 and -1 match no particle, so k == rarity is false for all three and each must
    // be hidden.
    for (int rarity : {0, 1, 2, 3, -1}) {
        set.ParticleSet(rarity);
        for (int k = 0; k < 3; ++k) EXPECT_EQ(particles[k]->ActiveSelf(), k == rarity) << rarity << " " << k;
    }
    set.rarityParticle1 = nullptr;
    set.ParticleSet(1);  // a missing particle is skipped
    EXPECT_FALSE(particles[0]->ActiveSelf());
}

TEST_F(EffectHelpersTest, ParticlesHideWhileAnyListedDialogIsOpen) {
    auto* controller = GameObject::Create("Controller")->AddComponent<ParticleController>();
    GameObject* dialogs[] = {GameObject::Create("D1"), GameObject::Create("D2")};
    GameObject* sparkle = GameObject::Create("Sparkle");
    for (GameObject* d : dialogs) {
        d->SetActive(false);
        controller->AddDialog(d);
    }
    // Empty entries are allowed in both lists: a null dialog doesn't count as open, and a null
    // particle is passed over.
    controller->AddDialog(nullptr);
    controller->AddParticle(sparkle);
    controller->AddParticle(nullptr);
    // The controller looks at the dialogs once a frame, so each change below needs a step before
    // the particle follows.
    Step();
    EXPECT_TRUE(sparkle->ActiveSelf());
    dialogs[0]->SetActive(true);
    dialogs[1]->SetActive(true);
    Step();
    EXPECT_FALSE(sparkle->ActiveSelf());
    // The second dialog is still open, so closing the first must not bring the particle back.
    dialogs[0]->SetActive(false);
    Step();
    EXPECT_FALSE(sparkle->ActiveSelf());
    dialogs[1]->SetActive(false);
    Step();
    EXPECT_TRUE(sparkle->ActiveSelf());
}

}  // namespace
