// Waiting for animations, and the components that act when one ends or raises an event.
#include <cstdint>
#include <memory>
#include <vector>

#include "data/AnimEndInActive.h"
#include "data/AnimationActiveFalseToObject.h"
#include "data/AnimetionEvent.h"
#include "data/SceneChangeEffectTemplates.h"
#include "data/SceneLoader.h"
#include "data/SceneLoaderThread.h"
#include "data/WaitForAnimation.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "support/HostTestFixture.h"

namespace {

using platform::Animator;
using platform::AnimatorController;
using platform::GameObject;

// "Show" plays once for `length` seconds; the bool "Skip" jumps to "Idle", which loops.
std::shared_ptr<const AnimatorController> Clip(float length, std::vector<platform::AnimationEventMark> events = {}) {
    auto clip = std::make_shared<AnimatorController>();
    platform::AnimatorLayerSpec layer;
    layer.states.push_back({"Show", length, false, 1.0f, std::move(events)});
    layer.states.push_back({"Idle", 1.0f, true, 1.0f, {}});
    // Only the bool leads out of "Show"; without it the state stays current after its end, with a
    // normalized time of 1 or more.
    layer.transitions.push_back({"Show", "Idle", false, 1.0f, {{"Skip", platform::AnimatorCondition::Mode::If, 0}}});
    clip->layers.push_back(std::move(layer));
    clip->parameters.push_back({"Skip", platform::AnimatorParameterSpec::Kind::Bool, 0});
    return clip;
}

// Runs the awaited wait in a coroutine of its own and notes the frame in which it came back, so
// the tests can compare frame numbers.
class Waiter : public platform::Component {
public:
    // It is -1 while the wait has not ended. A test that uses the waiter again must set it back
    // first, or it would read the earlier result.
    std::int64_t endedAt = -1;
    platform::Coroutine Wait(Animator* animator) {
        co_await WaitForAnimation(animator, 0);
        endedAt = platform::Time::FrameCount();
    }
};

class AnimationHelpersTest : public HostTestFixture {
protected:
    void SetUp() override {
        HostTestFixture::SetUp();
        Step();
        waiter = GameObject::Create("Waiter")->AddComponent<Waiter>();
    }
    Animator* Animated(const char* name, float length) {
        auto* animator = GameObject::Create(name)->AddComponent<Animator>();
        animator->SetRuntimeAnimatorController(Clip(length));
        return animator;
    }
    Waiter* waiter = nullptr;
};

TEST_F(AnimationHelpersTest, TheWaitEndsWhenTheStatePlayedToItsEnd) {
    Animator* animator = Animated("Popup", 0.5f);
    waiter->StartCoroutine(waiter->Wait(animator));
    const std::int64_t started = platform::Time::FrameCount();
    // Half a second is 30 frames of a sixtieth, so after 29 the state is still playing. The bounds
    // below leave one frame of room for rounding.
    Step(29);
    EXPECT_EQ(waiter->endedAt, -1);
    Step(2);
    EXPECT_GE(waiter->endedAt, started + 30);
    EXPECT_LE(waiter->endedAt, started + 31);
}

TEST_F(AnimationHelpersTest, TheWaitEndsWhenTheStateIsLeftForAnother) {
    // The clip is far longer than the test, so only the change of state can end the wait.
    Animator* animator = Animated("Popup", 10.0f);
    waiter->StartCoroutine(waiter->Wait(animator));
    Step(5);
    animator->SetBool("Skip", true);
    const std::int64_t changed = platform::Time::FrameCount() + 1;  // the controller reacts in its next advance
    Step(2);
    // The controller enters "Idle" in the frame held in changed, and the wait notices the new
    // state one frame later.
    EXPECT_EQ(waiter->endedAt, changed + 1);
}

TEST_F(AnimationHelpersTest, AStateAlreadyAtItsEndDoesNotWait) {
    Animator* animator = Animated("Popup", 0.1f);
    // A clip of 0.1 seconds is over after about 6 frames, so it has ended well before the wait
    // begins.
    Step(10);
    waiter->StartCoroutine(waiter->Wait(animator));
    // No step lies between the start and this check: the coroutine must run through to its end
    // inside StartCoroutine.
    EXPECT_EQ(waiter->endedAt, platform::Time::FrameCount());
}

TEST_F(AnimationHelpersTest, AnAnimationThatCannotAdvanceEndsTheWaitAtOnceWithAnErrorLine) {
    Animator* hidden = Animated("Hidden Popup", 5.0f);
    hidden->GetGameObject().SetActive(false);
    // An animator on an inactive object does not advance, so waiting for its end would hold the
    // caller forever.
    waiter->StartCoroutine(waiter->Wait(hidden));
    EXPECT_EQ(waiter->endedAt, platform::Time::FrameCount());
    EXPECT_TRUE(log.ContainsError("アニメーションが非アクティブ!! Hidden Popup"));

    // Switched off while the wait runs.
    Animator* popup = Animated("Popup", 5.0f);
    waiter->endedAt = -1;
    waiter->StartCoroutine(waiter->Wait(popup));
    Step(3);
    popup->GetGameObject().SetActive(false);
    // The wait looks at the animator again each frame, so switching the object off is noticed in
    // the next one and not after the 5 seconds.
    Step();
    EXPECT_EQ(waiter->endedAt, platform::Time::FrameCount());

    // An animator without a controller has no layer to wait for. That case and the null animator
    // below must also let the caller go on at once.
    auto* bare = GameObject::Create("Bare")->AddComponent<Animator>();
    waiter->endedAt = -1;
    waiter->StartCoroutine(waiter->Wait(bare));
    EXPECT_EQ(waiter->endedAt, platform::Time::FrameCount());
    EXPECT_TRUE(log.ContainsError("no animation layer 0"));
    waiter->endedAt = -1;
    waiter->StartCoroutine(waiter->Wait(nullptr));
    EXPECT_EQ(waiter->endedAt, platform::Time::FrameCount());
}

TEST_F(AnimationHelpersTest, AnimEndInActiveHidesItselfAndItsPartnerAfterItsAnimation) {
    GameObject* banner = GameObject::Create("Banner");
    // The banner is switched off before its components are added, so the ender is first enabled
    // when its animator, partner and listener are set.
    banner->SetActive(false);
    auto* animator = banner->AddComponent<Animator>();
    animator->SetRuntimeAnimatorController(Clip(0.25f));
    auto* ender = banner->AddComponent<AnimEndInActive>();
    GameObject* partner = GameObject::Create("Partner");
    ender->SetAnimator(animator);
    ender->SetActiveOffObj(partner);
    int events = 0;
    ender->Events().AddPersistentListener([&events] { ++events; });

    // The second round shows that enabling the banner again starts a new wait, and that the event
    // is raised once per showing.
    for (int round = 0; round < 2; ++round) {
        partner->SetActive(true);
        banner->SetActive(true);
        // The clip lasts 0.25 seconds, or 15 frames: still visible after 14, gone after 17.
        Step(14);
        EXPECT_TRUE(banner->ActiveSelf());
        Step(3);
        EXPECT_FALSE(banner->ActiveSelf());
        EXPECT_FALSE(partner->ActiveSelf());
        EXPECT_EQ(events, round + 1);
    }
}

TEST_F(AnimationHelpersTest, AnimationActiveFalseToObjectHidesItsObjectAtTheAnimationsEnd) {
    GameObject* effect = GameObject::Create("Effect");
    auto* animator = effect->AddComponent<Animator>();
    animator->SetRuntimeAnimatorController(Clip(0.2f));
    auto* hider = effect->AddComponent<AnimationActiveFalseToObject>();
    EXPECT_EQ(hider->Anim(), animator);  // taken from its own object
    // 0.2 seconds are 12 frames, so the checks at 11 and 13 frames lie on either side of the end.
    Step(11);
    EXPECT_TRUE(effect->ActiveSelf());
    Step(2);
    EXPECT_FALSE(effect->ActiveSelf());
    // The state info read last stays available after the object is hidden. Only the object is
    // switched off, not its animator.
    EXPECT_GE(hider->AnimInfo().normalizedTime, 1.0f);
    EXPECT_TRUE(animator->Enabled());
}

TEST_F(AnimationHelpersTest, TheTitleSceneEventChangesToTheTitleBehindTheFade) {
    SceneChangeEffect::RegisterCoverTemplates();
    platform::SceneManager::Register("Title", 1, [] { GameObject::Create("TitleRoot"); });
    GameObject* ending = GameObject::Create("Ending");
    auto* animator = ending->AddComponent<Animator>();
    // The mark's 0.5 is a share of the clip, not seconds: it falls at 0.25 seconds, or frame 15,
    // between the checks after 10 and 20 frames.
    animator->SetRuntimeAnimatorController(Clip(0.5f, {{0.5f, "TitleScene"}}));
    ending->AddComponent<AnimetionEvent>();
    Step(10);
    EXPECT_FALSE(SceneLoader::IsActive());
    Step(10);
    // The loader must be active before its scene name can be read, hence the assertion that stops
    // the test.
    ASSERT_TRUE(SceneLoader::IsActive());
    EXPECT_EQ(SceneLoader::SceneLoaderThread()->SceneName(), "Title");
}

}  // namespace
