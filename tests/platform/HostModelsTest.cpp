// The models the game drives: animation controllers, sound, cameras, renderers, lines,
// particles, input, screen and worker tasks.
#include <atomic>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/Animator.h"
#include "platform/AudioJournal.h"
#include "platform/AudioSource.h"
#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/LineDisplay.h"
#include "platform/MainThreadDispatcher.h"
#include "platform/ParticleSwitch.h"
#include "platform/Renderer.h"
#include "platform/Resources.h"
#include "platform/Screen.h"
#include "platform/Time.h"
#include "platform/WorkerTasks.h"
#include "support/HostTestFixture.h"

namespace {

using platform::GameObject;
using platform::Vector3;

// Builds a two-layer controller. Layer 0 begins in Closed, goes to Opening once Open is true, and
// passes to Idle by itself when Opening has run its full length; a Step value above 2 brings Idle
// back to Closed. The Overlay layer has one looping state and no transitions, so it runs on
// whatever the parameters say.
std::shared_ptr<const platform::AnimatorController> DoorController() {
    auto c = std::make_shared<platform::AnimatorController>();
    c->parameters = {{"Open", platform::AnimatorParameterSpec::Kind::Bool, 0},
                     {"Step", platform::AnimatorParameterSpec::Kind::Int, 0}};
    platform::AnimatorLayerSpec base;
    base.states = {{"Closed", 1.0f, true, 1.0f, {}},
                   {"Opening", 0.5f, false, 1.0f, {{1.0f, "Opened"}}},
                   {"Idle", 2.0f, false, 1.0f, {}}};
    base.transitions = {{"Closed", "Opening", false, 1.0f, {{"Open", platform::AnimatorCondition::Mode::If, 0}}},
                        {"Opening", "Idle", true, 1.0f, {}},
                        {"", "Closed", false, 1.0f, {{"Step", platform::AnimatorCondition::Mode::Greater, 2}}}};
    platform::AnimatorLayerSpec overlay;
    overlay.name = "Overlay";
    overlay.states = {{"Blink", 0.25f, true, 1.0f, {}}};
    c->layers = {base, overlay};
    return c;
}

class HostModelsTest : public HostTestFixture {};

TEST_F(HostModelsTest, AnimatorStatesFollowParametersAndTime) {
    struct Listener : platform::Component {
        std::vector<std::string> events;
        void OnAnimationEvent(std::string_view name) override { events.emplace_back(name); }
    };
    GameObject* door = GameObject::Create("Door");
    auto* anim = door->AddComponent<platform::Animator>();
    auto* listener = door->AddComponent<Listener>();
    anim->SetRuntimeAnimatorController(DoorController());
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Closed"));
    EXPECT_EQ(anim->GetCurrentAnimatorStateInfo(0).fullPathHash, platform::AnimatorHash("Base Layer.Closed"));
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(1).IsName("Blink"));

    Step(30);
    // 30 frames of 1/60 s make 0.5 s: half of Closed's 1 s, and two rounds of Blink's 0.25 s.
    EXPECT_NEAR(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-5f);
    EXPECT_NEAR(anim->GetCurrentAnimatorStateInfo(1).normalizedTime, 2.0f, 1e-4f);  // loops count on

    anim->SetBool("Open", true);
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Closed"));  // reacts at the next advance
    Step();
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Opening"));
    // The frame that takes the transition enters Opening at its beginning and carries no time into
    // it.
    EXPECT_EQ(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    anim->SetSpeed(2.0f);
    Step(15);  // 0.5 s at double speed
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    // The event and the exit to Idle both fall at the end of Opening, so leaving the state must
    // not swallow the event or raise it twice.
    EXPECT_EQ(listener->events, (std::vector<std::string>{"Opened"}));

    anim->SetInteger("Step", 3);
    Step();
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Closed"));
    // Without this reset Step would still be above 2, and the next advance would take the
    // controller out of Idle and back to Closed.
    anim->SetInteger("Step", 0);
    // Starts Idle half-way. At speed 2 its 2 s take one second of clock time, so the ten unscaled
    // frames below add about 0.17 and stay short of the end.
    anim->Play("Idle", 0, 0.5f);
    Step();
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Idle"));

    // At time scale 0 a normal controller holds; an unscaled one goes on.
    platform::Time::SetTimeScale(0.0f);
    float held = anim->GetCurrentAnimatorStateInfo(0).normalizedTime;
    Step(10);
    EXPECT_EQ(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, held);
    anim->SetUpdateMode(platform::Animator::UpdateMode::UnscaledTime);
    Step(10);
    EXPECT_GT(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, held);

    // Off and on again: back to the default state.
    door->SetActive(false);
    door->SetActive(true);
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Closed"));
    // Open was set to true above and not set back by the test, so the parameters are reset along
    // with the state.
    EXPECT_FALSE(anim->GetBool("Open"));

    anim->SetBool("Missing", true);
    EXPECT_TRUE(log.ContainsError("parameter 'Missing' does not exist"));
}

TEST_F(HostModelsTest, AudioPlaysOnRealTimeAndStopsAtTheClipsEnd) {
    auto clip = std::make_shared<const platform::AudioClip>(platform::AudioClip{"SE_Hit", 0.5f});
    auto* source = GameObject::Create("Sound")->AddComponent<platform::AudioSource>();
    source->SetClip(clip);
    // Game time stands still for the whole test, so the clip can only end by real time.
    platform::Time::SetTimeScale(0.0f);
    source->Play();
    source->PlayOneShot(clip, 0.5f);
    ASSERT_EQ(host->Audio().Events().size(), 2u);
    EXPECT_EQ(host->Audio().Events()[1].kind, platform::AudioEventKind::OneShot);
    EXPECT_FLOAT_EQ(host->Audio().Events()[1].volume, 0.5f);
    // 29 frames are about 0.483 s, just short of the 0.5 s clip, and two more make 0.517 s.
    // Checking on both sides of frame 30 avoids rounding at the exact end.
    Step(29);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->OneShotsPlaying(), 1);
    Step(2);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->OneShotsPlaying(), 0);

    source->SetLoop(true);
    source->Play();
    // One second is twice the clip's length, so only looping can keep the source playing.
    Step(60);
    EXPECT_TRUE(source->IsPlaying());
    source->GetGameObject().SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(host->Audio().Events().back().kind, platform::AudioEventKind::Stop);
}

TEST_F(HostModelsTest, CameraProjectionsRoundTrip) {
    GameObject* eye = GameObject::Create("Eye");
    eye->SetTag("MainCamera");
    eye->GetTransform().SetPosition({0, 2, -10});
    auto* cam = eye->AddComponent<platform::Camera>();
    EXPECT_EQ(platform::Camera::Main(), cam);

    // The point lies straight ahead of the eye at (0, 2, -10), so it lands in the middle of the
    // screen, and z holds its distance of 10.
    Vector3 ahead = cam->WorldToScreenPoint({0, 2, 0});
    EXPECT_NEAR(ahead.x, 540.0f, 1e-3f);
    EXPECT_NEAR(ahead.y, 960.0f, 1e-3f);
    EXPECT_NEAR(ahead.z, 10.0f, 1e-5f);
    Vector3 p{1.5f, 0.0f, 3.0f};
    // The z value has to be passed along: a pixel alone fixes a line of sight, and the depth picks
    // the point on it.
    Vector3 back = cam->ScreenToWorldPoint(cam->WorldToScreenPoint(p));
    EXPECT_NEAR((back - p).Magnitude(), 0.0f, 1e-4f);
    platform::Ray ray = cam->ScreenPointToRay(cam->WorldToScreenPoint(p));
    Vector3 towards = (p - ray.origin).Normalized();
    EXPECT_NEAR(Vector3::Dot(towards, ray.direction), 1.0f, 1e-5f);

    // A side viewport (the line-call inset) maps into its own part of the screen.
    cam->SetViewportRect({0.5f, 0.5f, 0.5f, 0.5f});
    // The inset starts at half the width and height and is half as large, so its middle is 540 +
    // 270 = 810 and 960 + 480 = 1440.
    Vector3 inset = cam->WorldToScreenPoint({0, 2, 0});
    EXPECT_NEAR(inset.x, 810.0f, 1e-3f);
    EXPECT_NEAR(inset.y, 1440.0f, 1e-3f);

    cam->SetOrthographic(true);
    cam->SetViewportRect({0, 0, 1, 1});
    // Orthographic rays are parallel, so even a corner pixel gives the camera's forward direction
    // with no tilt.
    platform::Ray straight = cam->ScreenPointToRay({0, 0, 0});
    EXPECT_EQ(straight.direction, (Vector3{0, 0, 1}));
}

TEST_F(HostModelsTest, RenderersLinesAndParticles) {
    GameObject* shuttle = GameObject::Create("Shuttle");
    auto* renderer = shuttle->AddComponent<platform::Renderer>(platform::Material{{1, 0, 0, 1}, "Feather"});
    renderer->SetAlpha(0.25f);
    EXPECT_EQ(renderer->GetColor(), (platform::Color{1, 0, 0, 0.25f}));
    renderer->ClearMaterial();
    EXPECT_EQ(renderer->GetMaterial(), nullptr);

    auto* line = shuttle->AddComponent<platform::LineDisplay>();
    // 300 points have indexes 0 to 299; the write to 300 below does not lengthen the line.
    line->SetPositionCount(300);
    line->SetPosition(299, {1, 2, 3});
    line->SetPosition(300, {9, 9, 9});  // ignored
    line->SetPositionCount(2);
    EXPECT_EQ(line->Positions().size(), 2u);
    // Index 299 is now past the end, so reading it gives a default Vector3 and not the {1, 2, 3}
    // stored earlier.
    EXPECT_EQ(line->GetPosition(299), Vector3{});

    auto* burst = shuttle->AddComponent<platform::ParticleSwitch>();
    burst->SetLoop(false);
    burst->SetDuration(0.5f);
    EXPECT_TRUE(burst->IsPlaying());  // plays when enabled
    // 31 frames are about 0.517 s, just over the duration. The burst began playing when it was
    // added, so loop and duration also apply to one already running.
    Step(31);
    EXPECT_FALSE(burst->IsPlaying());
    burst->Play();
    shuttle->SetActive(false);
    EXPECT_FALSE(burst->IsPlaying());
}

TEST_F(HostModelsTest, RendererShapeNameTravelsWithCopies) {
    GameObject* net = GameObject::Create("Net");
    auto* renderer = net->AddComponent<platform::Renderer>();
    EXPECT_EQ(renderer->MeshName(), "");  // draws nothing until given a shape
    renderer->SetMeshName("Cube");
    GameObject* copy = platform::Object::Instantiate(net);
    ASSERT_NE(copy, nullptr);
    // The name was set after the component was made, so a copy built from constructor values alone
    // would lack it.
    EXPECT_EQ(copy->GetComponent<platform::Renderer>()->MeshName(), "Cube");
}

TEST_F(HostModelsTest, InputLatchesPressesAndTheBackKey) {
    // The tap is made between frames and kept for the next Step, which sees the key go down; the
    // release shows one frame later.
    host->GetInput().TapKey(platform::KeyCode::Escape);
    Step();
    EXPECT_TRUE(platform::Input::GetKeyDown(platform::KeyCode::Escape));
    Step();
    EXPECT_FALSE(platform::Input::GetKeyDown(platform::KeyCode::Escape));
    EXPECT_TRUE(platform::Input::GetKeyUp(platform::KeyCode::Escape));

    platform::Touch touches[] = {{7, {100, 200}, platform::TouchPhase::Began}, {8, {300, 400}, platform::TouchPhase::Began}};
    host->GetInput().SetTouches(touches, 2);
    Step();
    EXPECT_EQ(platform::Input::TouchCount(), 2);
    EXPECT_TRUE(platform::Input::GetMouseButtonDown(0));
    // The first touch acts as the mouse: it gives the position and presses button 0, and the
    // second touch at (300, 400) does not move it.
    EXPECT_EQ(platform::Input::MousePosition(), (Vector3{100, 200, 0}));
    host->GetInput().ClearTouches();
    Step();
    // A lifted touch stays readable for one more frame with phase Ended, so the game can react to
    // it; the next frame has none.
    EXPECT_EQ(platform::Input::GetTouch(0).phase, platform::TouchPhase::Ended);
    EXPECT_TRUE(platform::Input::GetMouseButtonUp(0));
    Step();
    EXPECT_EQ(platform::Input::TouchCount(), 0);
}

TEST_F(HostModelsTest, ScreenSizeAndResources) {
    EXPECT_EQ(platform::Screen::Width(), 1080);
    platform::Screen::SetResolution(810, 1440, true);
    EXPECT_EQ(platform::Screen::Height(), 1440);

    EXPECT_EQ(platform::Resources::LoadTemplate("Nowhere/Template"), nullptr);
    EXPECT_TRUE(log.ContainsError("nothing is stored at 'Nowhere/Template'"));
    platform::Resources::RegisterTemplate("Effects/Spark", [](GameObject& root) { root.AddComponent<platform::ParticleSwitch>(); });
    const platform::Prefab* spark = platform::Resources::LoadTemplate("Effects/Spark");
    ASSERT_NE(spark, nullptr);
    GameObject* copy = spark->Instantiate();
    EXPECT_EQ(copy->Name(), "Spark(Clone)");
    EXPECT_NE(copy->GetComponent<platform::ParticleSwitch>(), nullptr);

    platform::Resources::Register<platform::AudioClip>("Sound/A", std::make_shared<const platform::AudioClip>(platform::AudioClip{"A", 1}));
    EXPECT_NE(platform::Resources::Load<platform::AudioClip>("Sound/A"), nullptr);
    // The path is known but holds an AudioClip, and asking for it as another type gives null.
    EXPECT_EQ(platform::Resources::Load<platform::AnimatorController>("Sound/A"), nullptr);
    EXPECT_EQ(platform::Resources::LoadText("../secrets"), std::nullopt);
    EXPECT_TRUE(log.ContainsError("not a path inside the asset folder"));
    platform::Resources::RegisterText("Url", "{}");
    EXPECT_EQ(platform::Resources::LoadText("Url"), "{}");
}

TEST_F(HostModelsTest, WorkerTasksHandResultsToTheMainThread) {
    // Tasks write ran on worker threads, hence the atomic. A plain int is enough for seenOnMain,
    // since the posted function that writes it runs on the main thread inside Step.
    std::atomic<int> ran{0};
    int seenOnMain = 0;
    platform::WorkerTasks::Run([&] {
        ran = 1;
        int value = ran.load();
        platform::MainThreadDispatcher::Post([&seenOnMain, value] { seenOnMain = value; });
    });
    platform::WorkerTasks::RunAfter(0.01, [&] { ran = 2; });
    platform::WorkerTasks::Run([] { throw std::runtime_error("worker fault"); });
    // WaitIdle also covers the delayed task, so ran is 2 afterwards. Posted work is not part of
    // that wait: it stays queued until the next Step, and seenOnMain is still 0 before it.
    ASSERT_TRUE(platform::WorkerTasks::WaitIdle());
    EXPECT_EQ(ran.load(), 2);
    EXPECT_EQ(seenOnMain, 0);
    Step();
    EXPECT_EQ(seenOnMain, 1);
    EXPECT_TRUE(log.ContainsError("A worker task threw: worker fault"));
    platform::WorkerTasks::Shutdown();
}

}  // namespace
