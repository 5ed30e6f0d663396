// Scene-object utilities and the small touch components.
#include "data/AcriveChange.h"
#include "data/ButtonExpansion.h"
#include "data/SceneObjectExtensions.h"
#include "data/TapCheck.h"
#include "platform/Renderer.h"
#include "platform/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "support/HostTestFixture.h"

namespace {

using platform::GameObject;
namespace ui = platform::ui;

class SceneObjectTest : public HostTestFixture {
protected:
    // The stretched rect gives children an area to be laid out in. The tap test sizes its child
    // without positioning it and expects to hit it at {540, 960}.
    GameObject* MakeCanvas() {
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<ui::Canvas>();
        canvas->AddComponent<ui::RectTransform>()->SetStretch(true);
        return canvas;
    }
};

TEST_F(SceneObjectTest, CreateFromResourcesNamesTheCopyAfterTheResource) {
    // The builder adds nothing, because only the lookup and the resulting name are checked.
    platform::Resources::RegisterTemplate("SceneChangeEffect/FadeInOut", [](GameObject&) {});
    GameObject* copy = QM::SceneObjectExtensions::CreateFromResources("SceneChangeEffect/FadeInOut");
    ASSERT_NE(copy, nullptr);
    // Only the part after the slash becomes the name, so callers can't find the copy by its full
    // resource path.
    EXPECT_EQ(copy->Name(), "FadeInOut");
    EXPECT_EQ(QM::SceneObjectExtensions::CreateFromResources("Missing"), nullptr);
    EXPECT_TRUE(log.ContainsError("'Missing'"));
}

TEST_F(SceneObjectTest, DestroyTakesTheObjectOutOfTheSceneAtOnce) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* item = GameObject::Create("Item", &parent->GetTransform());
    // A non-zero start position makes the later check for zero a real change rather than a
    // default.
    item->GetTransform().SetLocalPosition({1, 2, 3});
    auto* renderer = item->AddComponent<platform::Renderer>(platform::Material{{1, 1, 1, 1}, "Face"});
    // The handle turns false once the object is gone, whereas the raw item and renderer pointers
    // may not be used after the delay has run out.
    platform::Handle<GameObject> handle = item;

    // No frame is stepped before the checks that follow, so hiding, renaming, detaching, zeroing
    // and dropping the material must all happen inside the call. Only the deletion waits for the
    // 0.5 s.
    QM::SceneObjectExtensions::Destroy(item, 0.5f);
    EXPECT_FALSE(item->ActiveSelf());
    EXPECT_EQ(item->Name(), "__DestroySceneObject");
    EXPECT_EQ(item->GetTransform().Parent(), nullptr);
    EXPECT_EQ(item->GetTransform().LocalScale(), platform::Vector3::Zero());
    EXPECT_EQ(item->GetTransform().LocalPosition(), platform::Vector3::Zero());
    EXPECT_EQ(renderer->GetMaterial(), nullptr);
    EXPECT_EQ(parent->GetTransform().Find("Item"), nullptr);
    EXPECT_EQ(GameObject::Find("Item"), nullptr);
    // 0.45 s falls short of the 0.5 s delay, and the next 0.1 s brings the total to 0.55 s, just
    // past it.
    StepSeconds(0.45);
    EXPECT_TRUE(handle);
    StepSeconds(0.1);
    EXPECT_FALSE(handle);
    // A null object is accepted, and the check is simply that the call returns.
    QM::SceneObjectExtensions::Destroy(nullptr);
}

TEST_F(SceneObjectTest, CloneSitsBesideTheSourceWithItsPlacement) {
    GameObject* parent = GameObject::Create("List");
    GameObject* source = GameObject::Create("Row", &parent->GetTransform());
    source->GetTransform().SetLocalPosition({0, -80, 0});
    source->GetTransform().SetLocalScale({2, 2, 2});
    source->AddComponent<TapCheck>();

    // The second argument sets the active state of the copy. With no parent given, the copy joins
    // the source's own parent.
    GameObject* copy = QM::SceneObjectExtensions::Clone(source, false);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name(), "Row");
    EXPECT_EQ(copy->GetTransform().Parent(), &parent->GetTransform());
    EXPECT_EQ(copy->GetTransform().LocalPosition(), (platform::Vector3{0, -80, 0}));
    EXPECT_EQ(copy->GetTransform().LocalScale(), (platform::Vector3{2, 2, 2}));
    EXPECT_FALSE(copy->ActiveSelf());

    GameObject* other = GameObject::Create("Other");
    auto* holder = other->AddComponent<AcriveChange>();
    // The typed form returns the component found on the copy. The parent may be given as a
    // component, in which case the copy goes under that component's object, and nullopt here
    // yields an active copy.
    TapCheck* tap = QM::SceneObjectExtensions::Clone<TapCheck>(source, std::nullopt, holder);
    ASSERT_NE(tap, nullptr);
    EXPECT_EQ(tap->GetTransform().Parent(), &other->GetTransform());
    EXPECT_TRUE(tap->GetGameObject().ActiveSelf());
    EXPECT_EQ(QM::SceneObjectExtensions::Clone(nullptr), nullptr);
    EXPECT_EQ(QM::SceneObjectExtensions::Clone<TapCheck>(nullptr), nullptr);
}

TEST_F(SceneObjectTest, TapCheckRaisesItsEventsOnDownAndUp) {
    GameObject* canvas = MakeCanvas();
    GameObject* area = GameObject::Create("Area", &canvas->GetTransform());
    area->AddComponent<ui::RectTransform>()->SetSizeDelta({300, 300});
    auto* expansion = area->AddComponent<ButtonExpansion>();
    auto* tap = area->AddComponent<TapCheck>();
    int downs = 0, ups = 0;
    tap->pointerDown.AddPersistentListener([&] { ++downs; });
    tap->pointerUp.AddPersistentListener([&] { ++ups; });

    EXPECT_EQ(expansion->VertexCount(), 0);  // draws nothing...
    PressAt({540, 960});
    EXPECT_EQ(downs, 1);  // ...but is hit
    EXPECT_EQ(ups, 0);
    // The release is far outside the 300 x 300 area, yet the up event still reaches the object
    // that took the press.
    ReleaseAt({0, 0});
    EXPECT_EQ(ups, 1);
}

TEST_F(SceneObjectTest, AcriveChangeFlipsItsObject) {
    GameObject* panel = GameObject::Create("Panel");
    auto* change = GameObject::Create("Switch")->AddComponent<AcriveChange>();
    change->Change();  // no object: nothing
    change->activeChangeObje = panel;
    // Each call inverts the current state: the panel starts active, so the first call hides it and
    // the second shows it again.
    change->Change();
    EXPECT_FALSE(panel->ActiveSelf());
    change->Change();
    EXPECT_TRUE(panel->ActiveSelf());
}

}  // namespace
