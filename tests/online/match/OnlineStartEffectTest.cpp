// The online start performance and its coin toss.
#include <gtest/gtest.h>

#include <string>

#include "data/SoundManager.h"
#include "data/SoundName.h"
#include "online/match/CoinToss.h"
#include "online/match/OnlineStartEffect.h"
#include "platform/AudioSource.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "support/HostTestFixture.h"

namespace {

using Se = SoundName::Se;

// Wires a start performance to a coin toss and a hidden cards object. The set-up callback only
// counts its calls, so a test can tell a set-up that is still due from one that ran once or twice.
class OnlineStartEffectTest : public HostTestFixture {
protected:
    void SetUp() override {
        HostTestFixture::SetUp();
        // Sounds play outside the root scene only.
        platform::SceneManager::Register("Main", 0, [] {});
        platform::SceneManager::Register("Title", 1, [] {});
        platform::SceneManager::LoadScene("Title");
        Step();
        effect = platform::GameObject::Create("OnlineStartEffect")->AddComponent<OnlineStartEffect>();
        toss = platform::GameObject::Create("CoinToss")->AddComponent<CoinToss>();
        toss->tossObject = platform::GameObject::Create("Coin");
        // The coin starts hidden, so a test can check that it stays so while the cards are on
        // show.
        toss->tossObject->SetActive(false);
        effect->coinToss = toss;
        cards = platform::GameObject::Create("Cards");
        cards->SetActive(false);
    }
    // Drives the performance as the coordinator does, once a frame.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            // The update comes before the step, so a change of step made in the update is followed
            // by one engine frame before the test looks at it.
            effect->StartPerformanceUpdate();
            Step();
        }
    }
    void Begin(bool serve) {
        effect->AnimationStart(serve, cards, [this] { ++setUps; });
    }
    // The first source whose clip has the sound's name decides the answer. A sound that no source
    // holds counts as not playing.
    bool Playing(Se se) {
        for (const auto& source : SoundManager::SeSources())
            if (source && source->Clip() && source->Clip()->name == SoundName::Name(se)) return source->IsPlaying();
        return false;
    }

    OnlineStartEffect* effect = nullptr;
    CoinToss* toss = nullptr;
    platform::GameObject* cards = nullptr;
    int setUps = 0;
};

TEST_F(OnlineStartEffectTest, AStartPlaysItsStepsAndSetsUpTheMatchTheFrameAfterTheToss) {
    EXPECT_FLOAT_EQ(effect->coinTossWaitTime, 2.0f);  // the asset's value
    Begin(true);
    Frames(1);
    EXPECT_EQ(effect->nowPerformanceNum, 0);
    EXPECT_TRUE(Playing(Se::ME_Online_Battle_Start));
    // No camera animation in this scene: the cards come in the next frame.
    Frames(1);
    EXPECT_EQ(effect->nowPerformanceNum, 1);
    EXPECT_TRUE(cards->ActiveSelf());
    // This stops just short of the 2 second wait, at 60 frames a second, to show that the toss
    // does not come early.
    Frames(static_cast<int>(1.9 * 60));
    EXPECT_EQ(effect->nowPerformanceNum, 1);
    EXPECT_FALSE(toss->tossObject->ActiveSelf());
    // Stepping singly stops on the very frame in which the toss begins, wherever summed frame
    // times put it. The checks below count frames from there, so a fixed number of frames would
    // not do.
    for (int frame = 0; frame < 30 && effect->nowPerformanceNum < 2; ++frame) Frames(1);
    EXPECT_EQ(effect->nowPerformanceNum, 2);
    EXPECT_EQ(toss->TossState(), CoinToss::PlayerState);
    EXPECT_FALSE(effect->PerformanceEnd());
    // The toss without an animation ends in its next frame; step 3 follows, then the set-up.
    Frames(1);
    EXPECT_EQ(effect->nowPerformanceNum, 3);
    ASSERT_TRUE(effect->PerformanceEnd());
    // The performance is over one frame before the match is set up, which is why PerformanceEnd
    // and EndActionPlay are separate questions.
    EXPECT_EQ(setUps, 0);
    EXPECT_FALSE(cards->ActiveSelf());
    Frames(1);
    EXPECT_EQ(setUps, 1);
    EXPECT_TRUE(effect->EndActionPlay());
    Frames(5);
    // A forced end after the set-up has run must not run it again.
    effect->PeformanceForceEnd();
    EXPECT_EQ(setUps, 1);
}

TEST_F(OnlineStartEffectTest, TheSecondMoverSeesTheOpponentsToss) {
    Begin(false);
    // 130 frames cover the 2 second wait with 10 frames to spare, enough for the toss to have
    // begun.
    Frames(2 * 60 + 10);
    EXPECT_EQ(toss->TossState(), CoinToss::EnemyState);
}

TEST_F(OnlineStartEffectTest, ACutDuringTheCardsSetsUpAtOnceAndSilencesTheSounds) {
    Begin(true);
    Frames(30);
    ASSERT_EQ(effect->nowPerformanceNum, 1);
    EXPECT_TRUE(Playing(Se::SE_Battle_Card_Move));
    effect->PeformanceForceEnd();
    // No frame passes between the cut and this check: the forced end calls the set-up itself
    // instead of leaving it to the next update.
    EXPECT_EQ(setUps, 1);
    EXPECT_TRUE(effect->PerformanceEnd() && effect->EndActionPlay());
    EXPECT_FALSE(cards->ActiveSelf());
    EXPECT_FALSE(Playing(Se::SE_Battle_Card_Move));
    EXPECT_FALSE(Playing(Se::ME_Online_Battle_Start));
    // Three seconds go past the point where the toss would have begun, so a step left pending by
    // the cut would show up here.
    Frames(3 * 60);
    EXPECT_EQ(setUps, 1);
    EXPECT_TRUE(toss->TossState().empty());  // the toss never began
}

TEST_F(OnlineStartEffectTest, ACutBeforeTheStartSetsUpTheMatchWhenItStarts) {
    // There is no callback to run yet, so the cut is remembered. AnimationStart then runs the
    // set-up at once, and the step number stays at -1 because no step is played.
    effect->PeformanceForceEnd();
    EXPECT_EQ(setUps, 0);
    Begin(true);
    EXPECT_EQ(setUps, 1);
    EXPECT_TRUE(effect->EndActionPlay());
    Frames(3 * 60);
    EXPECT_EQ(setUps, 1);
    EXPECT_EQ(effect->nowPerformanceNum, -1);
}

TEST_F(OnlineStartEffectTest, AStoppedTossDoesNotReport) {
    toss->AnimationStart(true, effect, nullptr);
    EXPECT_TRUE(toss->Running());
    toss->AnimationEnd();
    // A toss without an animation ends in its next frame, so three frames are enough for a late
    // report to reach the effect and move performanceNum from -1.
    Step(3);
    EXPECT_EQ(effect->performanceNum, -1);
}

}  // namespace
