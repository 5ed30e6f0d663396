// Timed steps: each kind of wait, stopping, nesting and ownership.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Time.h"
#include "support/HostTestFixture.h"

namespace {

using platform::Coroutine;
using platform::GameObject;

// The steps note the frame number in resumedAt when a wait is over, so a test can compare whole
// lists of frames. They are member functions that write through the Runner, which must therefore
// outlive any of them that still runs.
class Runner : public platform::Component {
public:
    std::vector<std::int64_t> resumedAt;

    Coroutine WaitThen(std::function<Coroutine(Runner&)> make) { co_await make(*this); }

    Coroutine Seconds(float s) {
        co_await platform::WaitForSeconds{s};
        resumedAt.push_back(platform::Time::FrameCount());
    }
    Coroutine Realtime(float s) {
        co_await platform::WaitForSecondsRealtime{s};
        resumedAt.push_back(platform::Time::FrameCount());
    }
    Coroutine Next() {
        co_await platform::NextFrame{};
        resumedAt.push_back(platform::Time::FrameCount());
    }
    Coroutine EndOfFrame() {
        co_await platform::WaitForEndOfFrame{};
        resumedAt.push_back(platform::Time::FrameCount());
    }
    // Takes a pointer so that the test can change the flag while the step waits; the flag must
    // live as long as the step does.
    Coroutine Until(const bool* flag) {
        co_await platform::WaitUntil([flag] { return *flag; });
        resumedAt.push_back(platform::Time::FrameCount());
    }
    Coroutine While(const bool* flag) {
        co_await platform::WaitWhile([flag] { return *flag; });
        resumedAt.push_back(platform::Time::FrameCount());
    }
    // Records before it waits, so the frame in which it is started counts too. The loop has no end
    // of its own; the step has to be stopped from outside.
    Coroutine Ticker() {
        for (;;) {
            resumedAt.push_back(platform::Time::FrameCount());
            co_await platform::NextFrame{};
        }
    }
    Coroutine Child(int frames) {
        for (int i = 0; i < frames; ++i) co_await platform::NextFrame{};
        resumedAt.push_back(platform::Time::FrameCount());
    }
    // The minus sign tells the parent's entry from the child's. Started at frame 0, Child(2) waits
    // through frames 1 and 2 and records 2; the parent goes on in that same frame and records -2.
    Coroutine Parent() {
        co_await Child(2);
        resumedAt.push_back(-platform::Time::FrameCount());
    }
    Coroutine Throws() {
        // Waiting first makes the exception come out of a resumed step and not out of the
        // StartCoroutine call.
        co_await platform::NextFrame{};
        throw std::runtime_error("bad step");
    }
    Coroutine Catches() {
        try {
            co_await Throws();
        } catch (const std::runtime_error&) {
            // 100 is a marker, not a frame number: it shows that the exception came through
            // co_await into this handler.
            resumedAt.push_back(100);
        }
    }
};

class HostCoroutineTest : public HostTestFixture {
protected:
    Runner& MakeRunner() { return *GameObject::Create("Runner")->AddComponent<Runner>(); }
};

struct WaitCase {
    const char* name;
    float timeScale;
    std::function<Coroutine(Runner&)> start;
    std::vector<std::int64_t> expected;  // frames in which the wait ended, within 120 frames
};

TEST_F(HostCoroutineTest, EachWaitEndsInTheExpectedFrame) {
    // A frame lasts 1/60 s, so 0.5 s takes 30 frames. At double speed the game clock needs 15, and
    // at scale 0 it does not get there, while the real-time wait still takes 30. Zero seconds
    // costs one frame even with the clock stopped.
    const std::vector<WaitCase> cases = {
        {"game seconds", 1.0f, [](Runner& r) { return r.Seconds(0.5f); }, {30}},
        {"game seconds, stopped clock", 0.0f, [](Runner& r) { return r.Seconds(0.5f); }, {}},
        {"game seconds, double speed", 2.0f, [](Runner& r) { return r.Seconds(0.5f); }, {15}},
        {"zero game seconds", 0.0f, [](Runner& r) { return r.Seconds(0.0f); }, {1}},
        {"real seconds", 1.0f, [](Runner& r) { return r.Realtime(0.5f); }, {30}},
        {"real seconds, stopped clock", 0.0f, [](Runner& r) { return r.Realtime(0.5f); }, {30}},
        {"next frame", 0.0f, [](Runner& r) { return r.Next(); }, {1}},
        {"end of frame", 0.0f, [](Runner& r) { return r.EndOfFrame(); }, {1}},
        {"nested step", 1.0f, [](Runner& r) { return r.Parent(); }, {2, -2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new host counts from frame 0 again, so each row can state its frames as if it ran
        // alone.
        RestartHost();
        platform::Time::SetTimeScale(c.timeScale);
        Runner& r = MakeRunner();
        r.StartCoroutine(c.start(r));
        Step(120);
        EXPECT_EQ(r.resumedAt, c.expected);
    }
}

TEST_F(HostCoroutineTest, PredicateWaitsAreTestedAtOnceThenEveryFrame) {
    bool flag = false;
    Runner& r = MakeRunner();
    r.StartCoroutine(r.Until(&flag));
    Step(5);
    EXPECT_TRUE(r.resumedAt.empty());
    // Frames 1 to 5 found the flag false; frame 6 is the first to see it true.
    flag = true;
    Step();
    EXPECT_EQ(r.resumedAt, (std::vector<std::int64_t>{6}));

    // An already satisfied wait does not wait at all.
    r.resumedAt.clear();
    r.StartCoroutine(r.Until(&flag));
    EXPECT_EQ(r.resumedAt, (std::vector<std::int64_t>{6}));
    r.StartCoroutine(r.While(&flag));
    EXPECT_EQ(r.resumedAt.size(), 1u);
    flag = false;
    Step();
    EXPECT_EQ(r.resumedAt, (std::vector<std::int64_t>{6, 7}));
}

TEST_F(HostCoroutineTest, AStartedStepRunsAtOnceUpToItsFirstWait) {
    Runner& r = MakeRunner();
    auto handle = r.StartCoroutine(r.Ticker());
    EXPECT_EQ(r.resumedAt, (std::vector<std::int64_t>{0}));
    EXPECT_TRUE(handle.IsRunning());
    Step(2);
    EXPECT_EQ(r.resumedAt, (std::vector<std::int64_t>{0, 1, 2}));
}

TEST_F(HostCoroutineTest, StoppingByHandleEndsOnlyThatStep) {
    Runner& r = MakeRunner();
    auto first = r.StartCoroutine(r.Ticker());
    auto second = r.StartCoroutine(r.Seconds(1.0f));
    Step(3);
    r.StopCoroutine(first);
    EXPECT_FALSE(first.IsRunning());
    EXPECT_TRUE(second.IsRunning());
    Step(60);
    // The ticker leaves 0 to 3 and is then stopped; 60 comes from the one-second wait, within the
    // 63 frames run.
    EXPECT_EQ(r.resumedAt, (std::vector<std::int64_t>{0, 1, 2, 3, 60}));
    EXPECT_FALSE(second.IsRunning());
    // Stopping again, or an empty handle, is harmless.
    r.StopCoroutine(first);
    r.StopCoroutine({});
}

TEST_F(HostCoroutineTest, DisablingDeactivatingOrDestroyingTheOwnerEndsItsSteps) {
    const std::vector<std::pair<const char*, std::function<void(Runner&)>>> endings = {
        {"disabled", [](Runner& r) { r.SetEnabled(false); }},
        {"object deactivated", [](Runner& r) { r.GetGameObject().SetActive(false); }},
        {"parent deactivated",
         [](Runner& r) { r.GetTransform().Parent()->GetGameObject().SetActive(false); }},
        {"destroyed", [](Runner& r) { platform::Object::Destroy(&r.GetGameObject()); }},
    };
    for (const auto& [name, end] : endings) {
        SCOPED_TRACE(name);
        RestartHost();
        GameObject* parent = GameObject::Create("Parent");
        Runner& r = *GameObject::Create("Runner", &parent->GetTransform())->AddComponent<Runner>();
        auto handle = r.StartCoroutine(r.Ticker());
        Step(2);
        end(r);
        // The destroyed case needs this frame, since a destroy takes effect at the frame's end.
        // Afterwards r may refer to a component that is gone, so the checks use only the handle
        // and the host.
        Step();
        EXPECT_FALSE(handle.IsRunning());
        EXPECT_EQ(host->Coroutines().Count(), 0u);
    }
}

TEST_F(HostCoroutineTest, AStepThatStopsItsOwnerEndsAtItsNextWait) {
    struct SelfStopper : platform::Component {
        int after = 0;
        Coroutine Run() {
            co_await platform::NextFrame{};
            GetGameObject().SetActive(false);
            ++after;  // still runs: the step ends at its next wait
            co_await platform::NextFrame{};
            ++after;
        }
    };
    auto* s = GameObject::Create("S")->AddComponent<SelfStopper>();
    s->StartCoroutine(s->Run());
    // Frame 1 deactivates the object and counts once; a step still alive would count again in
    // frame 2. The object is inactive but not destroyed, so s can still be read.
    Step(3);
    EXPECT_EQ(s->after, 1);
    EXPECT_EQ(host->Coroutines().Count(), 0u);
}

TEST_F(HostCoroutineTest, AnInactiveOwnerCannotStartSteps) {
    Runner& r = MakeRunner();
    r.GetGameObject().SetActive(false);
    auto handle = r.StartCoroutine(r.Ticker());
    EXPECT_FALSE(handle);
    // Ticker records as soon as it runs, so the empty list shows that its body was not entered:
    // calling r.Ticker() only makes the step.
    EXPECT_TRUE(r.resumedAt.empty());
    EXPECT_TRUE(log.ContainsError("Coroutine couldn't be started"));
}

TEST_F(HostCoroutineTest, ExceptionsEndTheStepAndReachAnAwaitingParent) {
    Runner& r = MakeRunner();
    r.StartCoroutine(r.Throws());
    // Both steps throw in frame 1. Nothing awaits the first, so its exception is logged; Catches
    // awaits the second and handles it.
    r.StartCoroutine(r.Catches());
    Step(2);
    EXPECT_TRUE(log.ContainsError("Timed step of 'Runner' threw: bad step"));
    EXPECT_EQ(r.resumedAt, (std::vector<std::int64_t>{100}));
    EXPECT_EQ(host->Coroutines().Count(), 0u);
}

}  // namespace
