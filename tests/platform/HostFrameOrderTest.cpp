// The order in which the host calls components, timed steps, physics and destroys in a frame.
#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Application.h"
#include "platform/Component.h"
#include "platform/MainThreadDispatcher.h"
#include "platform/Time.h"
#include "support/HostTestFixture.h"

namespace {

using platform::Coroutine;
using platform::GameObject;

std::vector<std::string>* g_journal = nullptr;

void Note(const std::string& what) { g_journal->push_back(std::to_string(platform::Time::FrameCount()) + " " + what); }

class Recorder : public platform::Component {
public:
    explicit Recorder(std::string tag, std::function<void(Recorder&)> onUpdate = {})
        : tag_(std::move(tag)), onUpdate_(std::move(onUpdate)) {}

    Coroutine Routine() {
        Note(tag_ + ":routine");
        co_await platform::NextFrame{};
        Note(tag_ + ":next");
        co_await platform::WaitForEndOfFrame{};
        Note(tag_ + ":endOfFrame");
    }

protected:
    void Awake() override { Note(tag_ + ":Awake"); }
    void OnEnable() override { Note(tag_ + ":OnEnable"); }
    void Start() override {
        Note(tag_ + ":Start");
        if (tag_ == "A") StartCoroutine(Routine());
    }
    void Update() override {
        Note(tag_ + ":Update");
        if (onUpdate_) onUpdate_(*this);
    }
    void LateUpdate() override { Note(tag_ + ":LateUpdate"); }
    void OnDisable() override { Note(tag_ + ":OnDisable"); }
    void OnDestroy() override { Note(tag_ + ":OnDestroy"); }

private:
    std::string tag_;
    std::function<void(Recorder&)> onUpdate_;
};

class HostFrameOrderTest : public HostTestFixture {
protected:
    void SetUp() override {
        HostTestFixture::SetUp();
        g_journal = &journal;
    }
    void TearDown() override {
        HostTestFixture::TearDown();
        g_journal = nullptr;
    }
    std::vector<std::string> journal;
};

TEST_F(HostFrameOrderTest, ThreeFramesWithAnObjectMadeMidFrameAndADeferredDestroy) {
    GameObject* b = nullptr;
    GameObject::Create("A")->AddComponent<Recorder>("A", [&b](Recorder&) {
        if (platform::Time::FrameCount() == 2) GameObject::Create("C")->AddComponent<Recorder>("C");
        if (platform::Time::FrameCount() == 3) platform::Object::Destroy(b);
    });
    b = GameObject::Create("B");
    b->AddComponent<Recorder>("B");
    host->AddFixedStepCallback([](float h) { Note("physics " + std::to_string(static_cast<int>(h * 1000)) + "ms"); });
    platform::MainThreadDispatcher::Post([] { Note("posted"); });

    Step(3);

    const std::vector<std::string> expected = {
        "0 A:Awake", "0 A:OnEnable", "0 B:Awake", "0 B:OnEnable",
        // Frame 1: posted work, then Start (a started step runs at once), Update, LateUpdate;
        // 1/60 s is less than one physics step.
        "1 posted", "1 A:Start", "1 A:routine", "1 B:Start", "1 A:Update", "1 B:Update", "1 A:LateUpdate",
        "1 B:LateUpdate",
        // Frame 2: C wakes when made, but starts only in the next frame.
        "2 A:Update", "2 C:Awake", "2 C:OnEnable", "2 B:Update", "2 A:next", "2 A:LateUpdate", "2 B:LateUpdate",
        "2 physics 20ms", "2 A:endOfFrame",
        // Frame 3: B is destroyed during the frame and goes at its end.
        "3 C:Start", "3 A:Update", "3 B:Update", "3 C:Update", "3 A:LateUpdate", "3 B:LateUpdate",
        "3 C:LateUpdate", "3 physics 20ms", "3 B:OnDisable", "3 B:OnDestroy"};
    EXPECT_EQ(journal, expected);
}

// Switching components during the Update walk: one switched on ahead of the walk runs in
// this frame, one behind it in the next, one switched off is skipped; a component switched
// back on keeps its place in creation order.
TEST_F(HostFrameOrderTest, ComponentsSwitchedDuringTheWalkKeepCreationOrder) {
    Recorder* early = nullptr;
    GameObject* lateObject = nullptr;
    Recorder* skipped = nullptr;
    early = GameObject::Create("E")->AddComponent<Recorder>("E");
    GameObject::Create("S")->AddComponent<Recorder>("S", [&](Recorder&) {
        if (platform::Time::FrameCount() == 2) {
            skipped->SetEnabled(false);
            lateObject->SetActive(true);
        }
        if (platform::Time::FrameCount() == 3) early->SetEnabled(true);
    });
    skipped = GameObject::Create("K")->AddComponent<Recorder>("K");
    lateObject = GameObject::Create("L");
    lateObject->AddComponent<Recorder>("L");
    Step();
    early->SetEnabled(false);
    lateObject->SetActive(false);
    journal.clear();

    Step(2);

    const std::vector<std::string> expected = {
        // Frame 2: K is switched off before its turn, L's object on ahead of the walk.
        "2 S:Update", "2 K:OnDisable", "2 L:OnEnable", "2 L:Update", "2 S:LateUpdate", "2 L:LateUpdate",
        // Frame 3: E comes back behind the walk and waits for the late walk; it keeps its place.
        "3 S:Update", "3 E:OnEnable", "3 L:Update", "3 E:LateUpdate", "3 S:LateUpdate", "3 L:LateUpdate"};
    EXPECT_EQ(journal, expected);
}

// A class with work in only one phase is still called in it, frame after frame.
TEST_F(HostFrameOrderTest, AComponentWithOnlyALatePhaseGetsItEveryFrame) {
    struct LateOnly : platform::Component {
        void LateUpdate() override { Note("late"); }
    };
    struct UpdateOnly : platform::Component {
        void Update() override { Note("update"); }
    };
    GameObject* object = GameObject::Create("Both");
    object->AddComponent<LateOnly>();
    object->AddComponent<UpdateOnly>();
    Step(2);
    object->SetActive(false);
    Step();
    object->SetActive(true);
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"1 update", "1 late", "2 update", "2 late", "4 update", "4 late"}));
}

// A component that switches its object off and on again while it is destroyed is not called
// after it is gone.
TEST_F(HostFrameOrderTest, AComponentSwitchedBackOnWhileDestroyedIsNotCalledAgain) {
    struct Stubborn : platform::Component {
        void Update() override { Note("update"); }
        void OnDestroy() override {
            GetGameObject().SetActive(false);
            GetGameObject().SetActive(true);
        }
    };
    Stubborn* stubborn = GameObject::Create("Stubborn")->AddComponent<Stubborn>();
    Step();
    platform::Object::Destroy(stubborn);
    Step(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"1 update", "2 update"}));
}

// Removed fixed-step callbacks are erased, also when one removes itself and adds more (enough
// to move the list) in its own step; the added ones run in that same step.
TEST_F(HostFrameOrderTest, FixedStepCallbacksAreErasedAndMaySwitchDuringTheirStep) {
    for (int i = 0; i < 1000; ++i) host->RemoveFixedStepCallback(host->AddFixedStepCallback([](float) {}));
    EXPECT_EQ(host->FixedStepCallbackCount(), 0u);

    int added = 0;
    int first = 0;
    int firstId = 0;
    firstId = host->AddFixedStepCallback([&](float) {
        ++first;
        host->RemoveFixedStepCallback(firstId);
        for (int i = 0; i < 100; ++i) host->AddFixedStepCallback([&added](float) { ++added; });
    });
    Step(3);  // 50 ms of game time: two whole steps
    EXPECT_EQ(first, 1);
    EXPECT_EQ(added, 200);
    EXPECT_EQ(host->FixedStepCallbackCount(), 100u);
}

TEST_F(HostFrameOrderTest, PhysicsStepsFollowGameTimeAndStopAtTimeScaleZero) {
    int steps = 0;
    host->AddFixedStepCallback([&steps](float) { ++steps; });
    Step(60);  // 1 s of game time
    EXPECT_EQ(steps, 50);
    platform::Time::SetTimeScale(0.0f);
    Step(60);
    EXPECT_EQ(steps, 50);
    platform::Time::SetTimeScale(2.0f);
    Step(30);  // 1 s of game time
    EXPECT_EQ(steps, 100);
}

TEST_F(HostFrameOrderTest, ALongFrameIsCutToTheLongestGameStep) {
    host->Step(5.0);
    EXPECT_FLOAT_EQ(platform::Time::DeltaTime(), platform::Time::MaximumDeltaTime());
    EXPECT_FLOAT_EQ(platform::Time::UnscaledDeltaTime(), 5.0f);
    EXPECT_DOUBLE_EQ(platform::Time::RealtimeSinceStartup(), 5.0);
}

TEST_F(HostFrameOrderTest, ABadFrameTimeCountsAsZero) {
    host->Step(-1.0);
    host->Step(std::nan(""));
    EXPECT_EQ(platform::Time::FrameCount(), 2);
    EXPECT_EQ(platform::Time::ElapsedTime(), 0.0);
    EXPECT_TRUE(log.ContainsError("is not a time"));
}

TEST_F(HostFrameOrderTest, AThrowingCallbackIsLoggedAndTheFrameGoesOn) {
    GameObject::Create("Bad")->AddComponent<Recorder>("Bad", [](Recorder&) { throw std::runtime_error("boom"); });
    GameObject::Create("Good")->AddComponent<Recorder>("Good");
    Step();
    EXPECT_TRUE(log.ContainsError("Update of 'Bad' threw: boom"));
    EXPECT_NE(std::find(journal.begin(), journal.end(), "1 Good:Update"), journal.end());
}

TEST_F(HostFrameOrderTest, PauseAndQuitReachActiveObjects) {
    struct Lifecycle : platform::Component {
        void OnApplicationPause(bool paused) override { Note(paused ? "paused" : "resumed"); }
        void OnApplicationQuit() override { Note("quit"); }
    };
    GameObject::Create("Root")->AddComponent<Lifecycle>();
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->AddComponent<Lifecycle>();
    hidden->SetActive(false);
    host->SetApplicationPaused(true);
    host->SetApplicationPaused(false);
    platform::Application::Quit();
    EXPECT_FALSE(host->QuitRequested());
    Step();
    EXPECT_TRUE(host->QuitRequested());
    // The hidden object is inactive, so it hears neither.
    EXPECT_EQ(journal, (std::vector<std::string>{"0 paused", "0 resumed", "1 quit"}));
}

}  // namespace
