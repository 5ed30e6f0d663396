// Objects and scenes: lifetimes, weak handles, single and asynchronous loads.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "support/HostTestFixture.h"

namespace {

using platform::GameObject;
using platform::Handle;
using platform::SceneManager;

// Runs objects and scenes through a host that the fixture sets up. A test builds or changes the
// object tree, asks for a destroy or a load, then calls Step to run frames, because deferred
// destroys and scene loads take effect at the end of a frame. Counter tallies its callbacks, so
// wakes and enables can be checked by number. SetUp registers scene "One" at build index 0 and
// "Two" at 1, and a listener adds the name of a loaded scene to a list that shows the order of
// loads. Handles watch objects that may be gone by the time they are checked.
struct Counter : platform::CopyableComponent<Counter> {
    int awakes = 0, enables = 0, disables = 0, destroys = 0;
    GameObject* foundAtAwake = nullptr;
    void Awake() override {
        ++awakes;
        // Keeps what the lookup gave at this moment, so a test can tell later whether "Later"
        // already existed when Awake ran.
        foundAtAwake = GameObject::Find("Later");
    }
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
    void OnDestroy() override { ++destroys; }
};

class HostSceneTest : public HostTestFixture {
protected:
    void SetUp() override {
        HostTestFixture::SetUp();
        SceneManager::Register("One", 0, [] {
            // Counter is added before "Later" is created. With the two lines swapped, a wake in
            // the middle of the build would go unnoticed.
            GameObject::Create("First")->AddComponent<Counter>();
            GameObject::Create("Later");
        });
        SceneManager::Register("Two", 1, [] { GameObject::Create("Second"); });
        SceneManager::AddSceneLoadedListener([this](const platform::SceneInfo& s) { loaded.push_back(s.name); });
    }
    std::vector<std::string> loaded;
};

TEST_F(HostSceneTest, ADestroyedObjectsHandleReadsGoneAfterTheFrame) {
    GameObject* parent = GameObject::Create("Parent");
    // Parented to the object that gets destroyed, so the child and its component must go with it
    // although neither is destroyed by name.
    GameObject* child = GameObject::Create("Child", &parent->GetTransform());
    auto* counter = child->AddComponent<Counter>();
    Handle<GameObject> parentHandle = parent;
    Handle<GameObject> childHandle = child;
    Handle<Counter> counterHandle = counter;

    platform::Object::Destroy(parent);
    EXPECT_TRUE(parentHandle);  // deferred to the end of the frame
    Step();
    EXPECT_FALSE(parentHandle);
    EXPECT_FALSE(childHandle);
    EXPECT_FALSE(counterHandle);
    EXPECT_EQ(parentHandle.Get(), nullptr);
    EXPECT_EQ(host->ObjectCount(), 0u);
}

TEST_F(HostSceneTest, AnObjectMadeAfterTheShutdownReadsGoneOnceTheHostIsGone) {
    host->Shutdown();
    platform::Handle<platform::GameObject> late = platform::GameObject::Create("late");
    ASSERT_TRUE(late);
    // The handle outlives the host that was there when its object was made, so it must read gone
    // rather than point into the old host.
    RestartHost();
    EXPECT_FALSE(late);
}

TEST_F(HostSceneTest, ImmediateAndDelayedDestroys) {
    GameObject* now = GameObject::Create("Now");
    Handle<GameObject> nowHandle = now;
    // No Step follows: the handle has to read gone as soon as this call returns.
    platform::Object::DestroyImmediate(now);
    EXPECT_FALSE(nowHandle);

    Handle<GameObject> later = GameObject::Create("Later");
    platform::Object::Destroy(later.Get(), 1.0f);
    // One second at 60 frames a second: 59 steps come to about 0.98 s and leave the object alive,
    // and the 60th reaches the delay.
    Step(59);
    EXPECT_TRUE(later);
    Step();
    EXPECT_FALSE(later);

    // A component alone.
    GameObject* holder = GameObject::Create("Holder");
    Handle<Counter> counter = holder->AddComponent<Counter>();
    platform::Object::Destroy(counter.Get());
    Step();
    EXPECT_FALSE(counter);
    EXPECT_EQ(holder->GetComponent<Counter>(), nullptr);
    EXPECT_EQ(holder->ComponentCount(), 0u);
}

TEST_F(HostSceneTest, ActiveFlagsRunEnableAndDisableDownTheTree) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child", &parent->GetTransform());
    auto* c = child->AddComponent<Counter>();
    parent->SetActive(false);
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_EQ(c->disables, 1);
    parent->SetActive(true);
    // One enable came when the component was added under an active tree, the second from switching
    // the parent back on. Awake is not repeated.
    EXPECT_EQ(c->enables, 2);
    EXPECT_EQ(c->awakes, 1);

    // A component added under an inactive parent wakes when the tree becomes active.
    parent->SetActive(false);
    auto* late = child->AddComponent<Counter>();
    EXPECT_EQ(late->awakes, 0);
    parent->SetActive(true);
    EXPECT_EQ(late->awakes, 1);
    EXPECT_EQ(late->enables, 1);
}

TEST_F(HostSceneTest, ASceneIsCompleteBeforeItsComponentsWake) {
    SceneManager::LoadScene("One");
    Step();
    GameObject* first = GameObject::Find("First");
    ASSERT_NE(first, nullptr);
    // "Later" is created after First's Counter, so a match means that Awake waited until the whole
    // scene was built.
    EXPECT_EQ(first->GetComponent<Counter>()->foundAtAwake, GameObject::Find("Later"));
    EXPECT_EQ(SceneManager::GetActiveScene().name, "One");
    EXPECT_EQ(loaded, (std::vector<std::string>{"One"}));
}

TEST_F(HostSceneTest, ASceneLoadKeepsOnlyKeptObjects) {
    SceneManager::LoadScene("One");
    Step();
    GameObject* kept = GameObject::Create("Kept");
    GameObject* keptChild = GameObject::Create("KeptChild", &kept->GetTransform());
    // The root alone is marked; KeptChild has to survive through its parent.
    platform::Object::DontDestroyOnLoad(kept);
    Handle<GameObject> first = GameObject::Find("First");
    auto* counter = first->GetComponent<Counter>();
    // Made at run time and not by a scene's builder, yet without the mark it goes with the scene.
    Handle<GameObject> loose = GameObject::Create("Loose");

    SceneManager::LoadScene(1);
    EXPECT_TRUE(first);  // loads happen at the end of the frame
    Step();
    EXPECT_FALSE(first);
    EXPECT_FALSE(loose);
    EXPECT_EQ(GameObject::Find("Kept"), kept);
    EXPECT_EQ(GameObject::Find("Kept/KeptChild"), keptChild);
    EXPECT_NE(GameObject::Find("Second"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
    EXPECT_EQ(loaded, (std::vector<std::string>{"One", "Two"}));
    (void)counter;

    // A child moved under a kept object is kept; one moved out of it stays kept as a root.
    GameObject* adopted = GameObject::Create("Adopted");
    adopted->GetTransform().SetParent(&kept->GetTransform());
    // KeptChild was never marked itself, so its survival as a root shows that detaching does not
    // take the kept state away.
    keptChild->GetTransform().SetParent(nullptr);
    SceneManager::LoadScene("One");
    Step();
    EXPECT_EQ(GameObject::Find("Kept/Adopted"), adopted);
    EXPECT_EQ(GameObject::Find("KeptChild"), keptChild);
}

TEST_F(HostSceneTest, AnAsynchronousLoadHoldsAtNinetyPercentUntilAllowed) {
    SceneManager::LoadScene("One");
    Step();
    auto op = SceneManager::LoadSceneAsync("Two");
    ASSERT_NE(op, nullptr);
    // Set before the first Step, because a load that may activate is done within one frame.
    op->SetAllowSceneActivation(false);
    EXPECT_EQ(op->Progress(), 0.0f);
    Step();
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    // Thirty more frames show that the load waits for permission and not for time.
    Step(30);
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(SceneManager::GetActiveScene().name, "One");
    op->SetAllowSceneActivation(true);
    Step();
    EXPECT_TRUE(op->IsDone());
    EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Two");
    EXPECT_EQ(GameObject::Find("First"), nullptr);
    EXPECT_EQ(loaded, (std::vector<std::string>{"One", "Two"}));
}

TEST_F(HostSceneTest, AnAllowedAsynchronousLoadActivatesInTheNextFrame) {
    auto op = SceneManager::LoadSceneAsync(0);
    Step();
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(SceneManager::GetActiveScene().name, "One");
}

TEST_F(HostSceneTest, UnknownScenesAreLoggedAndChangeNothing) {
    SceneManager::LoadScene("One");
    Step();
    SceneManager::LoadScene("Nowhere");
    // The asynchronous form answers an unknown scene with null, so a caller has to check the
    // result before using it.
    EXPECT_EQ(SceneManager::LoadSceneAsync(7), nullptr);
    // Gives a wrongly queued load the chance to run before the active scene is checked.
    Step();
    EXPECT_EQ(SceneManager::GetActiveScene().name, "One");
    EXPECT_TRUE(log.ContainsError("'Nowhere' couldn't be loaded"));
    EXPECT_TRUE(log.ContainsError("build index 7 couldn't be loaded"));
}

TEST_F(HostSceneTest, CopiesKeepPlacementAndWakeWhenComplete) {
    GameObject* source = GameObject::Create("Source");
    source->GetTransform().SetLocalPosition({1, 2, 3});
    GameObject* child = GameObject::Create("Child", &source->GetTransform());
    // Switched off so that the copy has a flag of its own to carry over; the default would prove
    // nothing.
    child->SetActive(false);
    // The tree is active, so the source wakes here and its count is 1. The copy starts from that 1
    // and adds its own wake, which makes 2.
    source->AddComponent<Counter>();
    GameObject* copy = platform::Object::Instantiate(source);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name(), "Source(Clone)");
    EXPECT_EQ(copy->GetTransform().LocalPosition(), (platform::Vector3{1, 2, 3}));
    ASSERT_EQ(copy->GetTransform().ChildCount(), 1);
    EXPECT_FALSE(copy->GetTransform().GetChild(0)->GetGameObject().ActiveSelf());
    auto* c = copy->GetComponent<Counter>();
    ASSERT_NE(c, nullptr);
    // The source's count is copied, then the copy wakes once itself.
    EXPECT_EQ(c->awakes, 2);
}

}  // namespace
