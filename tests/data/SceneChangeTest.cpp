// Scene changes behind the fade covers: frame-exact timelines, held and dropped requests,
// missing and broken covers, and the scene-change button.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/SceneChange.h"
#include "data/SceneChangeButton.h"
#include "data/SceneChangeEffectFadeCanvasGroup.h"
#include "data/SceneChangeEffectFadeInOut.h"
#include "data/SceneChangeEffectTemplates.h"
#include "data/SceneLoader.h"
#include "data/SceneLoaderThread.h"
#include "platform/Component.h"
#include "platform/ResourceRegistry.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/ui/Button.h"
#include "support/HostTestFixture.h"

namespace {

using platform::GameObject;
using platform::Handle;
using platform::SceneManager;
using SceneChangeEffect::FadeInOut;

// The line logged when a change is requested while another one runs. It must match the logged text
// exactly, as the tests count lines by it.
constexpr const char* DuringChange = "シーンの遷移中に遷移呼び出し";

// Runs a callback in its per-frame step, so a request can be made inside a given frame.
class FrameHook : public platform::Component {
public:
    // Receives the number of the current frame; while it is empty, the hook does nothing.
    std::function<void(std::int64_t)> onUpdate;

protected:
    void Update() override {
        if (onUpdate) onUpdate(platform::Time::FrameCount());
    }
};

class SceneChangeTest : public HostTestFixture {
protected:
    void SetUp() override {
        HostTestFixture::SetUp();
        // Each scene creates one root named after itself, such as TitleRoot, so a test can see
        // which scene was built. The numbers are the build indexes that some tests request instead
        // of a name.
        for (const auto& [name, index] : {std::pair{"Main", 0}, {"Title", 1}, {"Game", 2}, {"Shop", 5}, {"Record", 9}}) {
            std::string root = std::string(name) + "Root";
            SceneManager::Register(name, index, [root] { GameObject::Create(root); });
        }
        // A quarter per frame makes four steps to cover and four to clear; the frame counts in the
        // tests below rest on this.
        SceneChangeEffect::RegisterCoverTemplates(0.25f);
        // The load takes effect only when the frame runs, so Main is active after the step that
        // follows.
        SceneManager::LoadScene("Main");
        Step();
        GameObject* hookObject = GameObject::Create("Hook");
        // Without this the first scene change would destroy the hook and leave the pointer
        // dangling.
        platform::Object::DontDestroyOnLoad(hookObject);
        hook = hookObject->AddComponent<FrameHook>();
        Step();  // the hook starts
    }

    // Makes the request inside the next frame; returns that frame's number.
    std::int64_t RequestInNextFrame(std::function<void()> request) {
        const std::int64_t frame = platform::Time::FrameCount() + 1;
        hook->onUpdate = [frame, request](std::int64_t now) {
            // The number is compared so that the request runs in that one frame only.
            if (now == frame) request();
        };
        Step();
        // The request often captures locals of the test by reference, so it must not stay behind
        // after this call.
        hook->onUpdate = nullptr;
        return frame;
    }

    static std::string ActiveScene() { return SceneManager::GetActiveScene().name; }
    static FadeInOut* RunningFade() {
        SceneLoaderThread* runner = SceneLoader::SceneLoaderThread();
        // Null without a runner, without a running change, or with a cover of another type.
        return runner ? dynamic_cast<FadeInOut*>(runner->SceneLoadEvent()) : nullptr;
    }
    static int CountRoots(const std::string& name, platform::Host& h) {
        int n = 0;
        // Skips roots that are already destroyed but still listed.
        for (GameObject* root : h.Roots()) n += root->IsAlive() && root->Name() == name ? 1 : 0;
        return n;
    }

    FrameHook* hook = nullptr;
};

// One row per frame from the request's frame on: what the player sees after that frame.
struct FrameState {
    float alpha;       // of the cover, -1 once it is gone
    const char* scene;  // the loaded scene
    bool changing;     // SceneLoader::IsActive
};

// The first pass makes the runner inside the request's frame; the second uses the runner made
// by the first, which steps after the requester in the same frame and must not step twice.
TEST_F(SceneChangeTest, AFadeAtAQuarterPerFrameLoadsWhenCoveredAndEndsNineFramesLater) {
    for (const char* target : {"Title", "Shop"}) {
        SCOPED_TRACE(target);
        // Main in the first pass and Title in the second. The rows below keep pointers into this
        // string, so it has to outlive them.
        const std::string from = ActiveScene();
        // A handle turns false once its object is destroyed, which a raw pointer could not show.
        Handle<FadeInOut> cover;
        RequestInNextFrame([&] {
            SceneChange::FadeInOut(std::string_view(target));
            cover = RunningFade();
            // LoadStart and the first fade step run in the request's own frame.
            ASSERT_TRUE(cover);
            EXPECT_TRUE(cover->GetGameObject().ActiveSelf());
            EXPECT_TRUE(cover->GetGameObject().KeptAcrossLoads());
        });
        // Frames 0 to 3 cover, 4 is the pause, 5 to 8 clear, and in frame 9 the change ends.
        const std::vector<FrameState> expected = {
            {0.25f, from.c_str(), true},  // request frame
            {0.5f, from.c_str(), true},   {0.75f, from.c_str(), true},
            {1.0f, target, true},  // fully covered: the target loads at the end of this frame
            {1.0f, target, true},  // the covered pause
            {0.75f, target, true},        {0.5f, target, true}, {0.25f, target, true},
            {0.0f, target, true},     // fully clear
            {-1.0f, target, false},  // LoadEnd: the cover is destroyed at the end of this frame
            {-1.0f, target, false},
        };
        for (std::size_t i = 0; i < expected.size(); ++i) {
            // Row 0 describes the request's own frame, which has already run, so stepping starts
            // with row 1.
            if (i > 0) Step();
            SCOPED_TRACE("frame " + std::to_string(i) + " after the request");
            if (expected[i].alpha < 0.0f) {
                EXPECT_FALSE(cover);
            } else {
                ASSERT_TRUE(cover);
                EXPECT_FLOAT_EQ(cover->GetColor().a, expected[i].alpha);
                // The value must also reach the image that is drawn, not just the cover's own
                // colour.
                EXPECT_FLOAT_EQ(cover->Image()->Alpha(), expected[i].alpha);
            }
            EXPECT_EQ(ActiveScene(), expected[i].scene);
            EXPECT_EQ(SceneLoader::IsActive(), expected[i].changing);
        }
        EXPECT_NE(GameObject::Find(std::string(target) + "Root"), nullptr);
        SceneLoaderThread* runner = SceneLoader::SceneLoaderThread();
        // The runner is not destroyed after a change but switched off and emptied, ready for the
        // next one.
        EXPECT_FALSE(runner->GetGameObject().ActiveSelf());
        EXPECT_TRUE(runner->GetGameObject().KeptAcrossLoads());
        EXPECT_EQ(runner->Mode(), 0);
        EXPECT_EQ(runner->SceneName(), "");
        EXPECT_EQ(runner->SceneLoadEvent(), nullptr);
    }
    // Both passes together made a single runner.
    EXPECT_EQ(CountRoots("SceneLoaderThread", *host), 1);
    EXPECT_FALSE(log.Contains(DuringChange));
}

TEST_F(SceneChangeTest, RequestsDuringAChangeAreHeldAndTheLatestRunsBehindAFreshFadeCover) {
    Handle<FadeInOut> first;
    RequestInNextFrame([&] {
        SceneChange::FadeInOut("Title");
        first = RunningFade();
    });
    Step();
    SceneChange::FadeInOut("Shop");  // held
    EXPECT_EQ(CountRoots("FadeInOut(Clone)", *host), 2);  // its cover is made but stays off
    // Now 4 frames after the first request; Title was loaded at the end of frame 3.
    Step(3);                                               // Title loads meanwhile
    EXPECT_EQ(CountRoots("FadeInOut(Clone)", *host), 1);  // the off copy went with Main
    SceneChange::FadeCanvasGroup("Record");  // replaces the held request, still with a fade cover
    EXPECT_EQ(log.Count(DuringChange), 2);
    for (const auto& line : log.Lines()) {
        if (line.text == DuringChange) {
            EXPECT_EQ(line.level, platform::LogLevel::Error);
        }
    }

    // The first change ends 9 frames after its request; the held one starts in that frame.
    Step(4);
    ASSERT_TRUE(first);
    EXPECT_TRUE(SceneLoader::IsActive());
    // Frame 9: the first change ends and the held one takes its first fade step, so no frame
    // passes without a running change.
    Step();
    EXPECT_FALSE(first);
    EXPECT_TRUE(SceneLoader::IsActive());
    FadeInOut* second = RunningFade();
    ASSERT_NE(second, nullptr);
    EXPECT_FLOAT_EQ(second->GetColor().a, 0.25f);
    EXPECT_EQ(SceneLoader::SceneLoaderThread()->SceneName(), "Record");
    EXPECT_FALSE(SceneLoaderThread::EndAction());

    // From 0.25, three steps give full cover, and Record loads at the end of that frame.
    Step(3);
    EXPECT_EQ(ActiveScene(), "Record");
    Step(6);
    EXPECT_FALSE(SceneLoader::IsActive());
    EXPECT_EQ(ActiveScene(), "Record");
    // Shop was held but then replaced by the later request, so it must never have been loaded.
    EXPECT_EQ(GameObject::Find("ShopRoot"), nullptr);
    EXPECT_EQ(CountRoots("FadeInOut(Clone)", *host), 0);
    EXPECT_EQ(CountRoots("FadeCanvasGroup(Clone)", *host), 0);
}

TEST_F(SceneChangeTest, ARequestByBuildIndexDuringAChangeIsHeldAndLoggedAsInformation) {
    SceneChange::FadeInOut(1);
    Step();
    SceneChange::FadeInOut(9);
    ASSERT_EQ(log.Count(DuringChange), 1);
    // A held request by index logs the same text as one by name, but as information, not as an
    // error.
    EXPECT_EQ(log.Lines().back().level, platform::LogLevel::Information);
    // The first change needs 9 frames and the held one 3 more until its scene loads, so these
    // steps cover both.
    Step(9 + 4);
    EXPECT_EQ(ActiveScene(), "Record");
}

TEST_F(SceneChangeTest, AnAsynchronousRequestDuringAChangeIsDroppedWithoutALogLine) {
    SceneChange::FadeInOut("Title");
    Step();
    // Cleared so that the check below sees only what the two asynchronous requests log.
    log.Clear();
    SceneChange::FadeInOutAsync("Shop");
    SceneChange::FadeCanvasGroupAsync(5);
    EXPECT_FALSE(SceneLoaderThread::EndAction());
    EXPECT_TRUE(log.Lines().empty());
    // Far more than the 9 frames of a change, so a request that had been held instead of dropped
    // would have loaded Shop by now.
    Step(20);
    EXPECT_EQ(ActiveScene(), "Title");
    EXPECT_FALSE(SceneLoader::IsActive());
}

TEST_F(SceneChangeTest, AnAsynchronousChangeActivatesTheSceneOnceCoveredAndLoaded) {
    SceneChange::FadeCanvasGroupAsync("Game");
    auto* cover = dynamic_cast<SceneChangeEffect::FadeCanvasGroup*>(SceneLoader::SceneLoaderThread()->SceneLoadEvent());
    ASSERT_NE(cover, nullptr);
    // The first fade step runs inside the call itself, before any frame is stepped.
    EXPECT_FLOAT_EQ(cover->GetColor(), 0.25f);
    EXPECT_FLOAT_EQ(cover->Image()->Alpha(), 0.25f);
    Step(3);  // covered; the load waits at 0.9
    EXPECT_EQ(ActiveScene(), "Main");
    Step();  // activation allowed
    EXPECT_EQ(ActiveScene(), "Main");
    Step();  // activated at the start of this frame, seen done by the step
    EXPECT_EQ(ActiveScene(), "Game");
    EXPECT_NE(GameObject::Find("GameRoot"), nullptr);
    // The cover is still full in the frame that activates the scene; clearing begins one frame
    // later, so the switch is not seen.
    EXPECT_FLOAT_EQ(cover->GetColor(), 1.0f);
    Step(4);
    EXPECT_FLOAT_EQ(cover->GetColor(), 0.0f);
    EXPECT_TRUE(SceneLoader::IsActive());
    // Frame 10 after the request, one later than a synchronous change, because the activation
    // takes a frame of its own.
    Step();
    EXPECT_FALSE(SceneLoader::IsActive());
}

TEST_F(SceneChangeTest, TheFirstSceneLoadsAtOnceUnderAFullCoverThatThenClears) {
    SceneChange::FadeIn("Title");
    FadeInOut* cover = RunningFade();
    ASSERT_NE(cover, nullptr);
    // The cover starts at 1 and takes its first clearing step inside the call.
    EXPECT_FLOAT_EQ(cover->GetColor().a, 0.75f);
    Step();
    EXPECT_EQ(ActiveScene(), "Title");
    EXPECT_FLOAT_EQ(cover->GetColor().a, 0.5f);
    Step(2);
    EXPECT_FLOAT_EQ(cover->GetColor().a, 0.0f);
    Step();
    EXPECT_FALSE(SceneLoader::IsActive());
    EXPECT_EQ(CountRoots("FadeInOut(Clone)", *host), 0);
}

TEST_F(SceneChangeTest, TheFirstSceneTakingOverARunningChangeRemovesItsCover) {
    SceneChange::FadeInOut("Shop");
    // Held by handle because this cover is expected to be destroyed while the test still refers to
    // it.
    Handle<FadeInOut> replaced = RunningFade();
    Step();
    // FadeIn is neither held nor dropped while a change runs; it replaces that change at once, and
    // Shop is never loaded.
    SceneChange::FadeIn("Title");
    Step();
    EXPECT_FALSE(replaced);
    // The new cover is at 0.5 by now: two steps clear it, a third ends the change, and the rest is
    // slack.
    Step(5);
    EXPECT_EQ(ActiveScene(), "Title");
    EXPECT_EQ(CountRoots("FadeInOut(Clone)", *host), 0);
    EXPECT_FALSE(SceneLoader::IsActive());
}

TEST_F(SceneChangeTest, AMissingCoverTemplateGivesAPlainLoad) {
    host->GetResources().templates.clear();
    SceneChange::FadeInOut("Title");
    // With no cover there is nothing to wait for, so the scene loads directly and no change counts
    // as running.
    EXPECT_FALSE(SceneLoader::IsActive());
    EXPECT_TRUE(log.ContainsError("SceneChangeEffect/FadeInOut"));
    Step();
    EXPECT_EQ(ActiveScene(), "Title");
    SceneChange::FadeInOutAsync("Shop");
    // The asynchronous load gets one step more than the plain one above.
    Step(2);
    EXPECT_EQ(ActiveScene(), "Shop");
}

TEST_F(SceneChangeTest, ACoverWithoutAPositiveStepFinishesEachWayAtOnce) {
    // Registers the templates again over those from SetUp. A step of 0 would never reach full
    // cover, so each direction has to finish in a single step.
    SceneChangeEffect::RegisterCoverTemplates(0.0f);
    SceneChange::FadeInOut("Title");
    FadeInOut* cover = RunningFade();
    ASSERT_NE(cover, nullptr);
    EXPECT_FLOAT_EQ(cover->GetColor().a, 1.0f);
    EXPECT_TRUE(log.ContainsError("fade step"));
    Step();  // loaded at the end of the request's frame; pause
    EXPECT_EQ(ActiveScene(), "Title");
    Step();  // clear
    EXPECT_FLOAT_EQ(cover->GetColor().a, 0.0f);
    Step();
    EXPECT_FALSE(SceneLoader::IsActive());
}

TEST_F(SceneChangeTest, ACoverDestroyedUnderTheChangeIsLoggedAndTheChangeCompletes) {
    SceneChange::FadeInOut("Title");
    // Destroyed at once, behind the runner's back; the runner finds the cover gone on its next
    // step, logs it and carries on with the load.
    platform::Object::DestroyImmediate(&RunningFade()->GetGameObject());
    Step();
    EXPECT_TRUE(log.ContainsError("cover of the scene change has been destroyed"));
    Step(3);
    EXPECT_EQ(ActiveScene(), "Title");
    EXPECT_FALSE(SceneLoader::IsActive());
}

TEST_F(SceneChangeTest, AnUnknownSceneEndsTheChangeInsteadOfHoldingTheCover) {
    // The scene never becomes active, so waiting for it would keep the screen covered for good.
    // The change by name is asynchronous and the later one by index is not, so both paths are
    // tried.
    SceneChange::FadeInOutAsync("Nowhere");
    Step(20);
    EXPECT_FALSE(SceneLoader::IsActive());
    EXPECT_EQ(ActiveScene(), "Main");
    EXPECT_EQ(CountRoots("FadeInOut(Clone)", *host), 0);
    SceneChange::FadeInOut(42);
    Step(20);
    EXPECT_FALSE(SceneLoader::IsActive());
    EXPECT_EQ(ActiveScene(), "Main");
}

TEST_F(SceneChangeTest, SceneNamesAreTheScenesRegisteredNames) {
    EXPECT_EQ(ToString(SceneName::Main), "Main");
    EXPECT_EQ(ToString(SceneName::Title), "Title");
    EXPECT_EQ(ToString(SceneName::OnlineRanking), "OnlineRanking");
    EXPECT_EQ(ToString(SceneName::ATT), "ATT");
    // A value outside the enum gives its number as text.
    EXPECT_EQ(ToString(static_cast<SceneName>(99)), "99");
}

class SceneChangeButtonTest : public SceneChangeTest {
protected:
    platform::ui::Button* MakeButton(bool wiredInScene) {
        GameObject* object = GameObject::Create("Button");
        // Kept inactive while it is put together, so that SceneChangeButton starts only when its
        // scene name and the button's handlers are in place.
        object->SetActive(false);
        auto* button = object->AddComponent<platform::ui::Button>();
        // A persistent listener stands for a handler wired up in the scene, which
        // SceneChangeButton has to respect.
        if (wiredInScene) button->OnClick().AddPersistentListener([this] { ++sceneClicks; });
        // An empty run-time handler that lets the tests see whether the component replaces it.
        button->OnClick().AddListener([] {});
        auto* changer = object->AddComponent<SceneChangeButton>();
        changer->SetSceneName(SceneName::Shop);
        object->SetActive(true);
        return button;
    }
    int sceneClicks = 0;
};

TEST_F(SceneChangeButtonTest, AButtonWithoutSceneHandlersChangesSceneOnClick) {
    platform::ui::Button* button = MakeButton(false);
    EXPECT_EQ(button->OnClick().RuntimeCount(), 1);  // the run-time handler was replaced
    EXPECT_EQ(button->GetComponent<SceneChangeButton>()->OldSceneName(), SceneName::Shop);
    // Switching the button off and on must not add the handler a second time, or one click would
    // request two changes.
    button->GetGameObject().SetActive(false);
    button->GetGameObject().SetActive(true);
    EXPECT_EQ(button->OnClick().RuntimeCount(), 1);
    button->OnClick().Invoke();
    EXPECT_NE(RunningFade(), nullptr);
    // Three steps complete the cover, and the fourth makes sure that the load has taken effect.
    Step(4);
    EXPECT_EQ(ActiveScene(), "Shop");
}

TEST_F(SceneChangeButtonTest, AButtonWiredInTheSceneGetsNoExtraHandler) {
    platform::ui::Button* button = MakeButton(true);
    // The one counted here is the empty handler from MakeButton; the handler wired in the scene is
    // not part of the run-time count.
    EXPECT_EQ(button->OnClick().RuntimeCount(), 1);
    button->OnClick().Invoke();
    EXPECT_EQ(sceneClicks, 1);
    // The click ran the scene's own handler and started no change.
    EXPECT_FALSE(SceneLoader::IsActive());
}

TEST_F(SceneChangeButtonTest, WithoutTheFadeTemplateTheCanvasGroupCoverStandsIn) {
    // Removes only this template. Unlike SceneChange::FadeInOut, which loads without a cover when
    // its template is missing, the button turns to the other cover.
    host->GetResources().templates.erase(SceneChangeEffect::FadeInOutPath);
    platform::ui::Button* button = MakeButton(false);
    button->OnClick().Invoke();
    SceneLoaderThread* runner = SceneLoader::SceneLoaderThread();
    EXPECT_NE(dynamic_cast<SceneChangeEffect::FadeCanvasGroup*>(runner->SceneLoadEvent()), nullptr);
    Step(4);
    EXPECT_EQ(ActiveScene(), "Shop");
}

}  // namespace
