/*
 * Builds small scenes out of platform objects in the running host. The helpers return the new
 * object so that callers can add components to it, and DesktopTestScene::Build combines them with
 * a camera and a canvas, keeping pointers to what tests inspect. Objects are created directly in
 * the host, so one must be running first.
 */
#include "DesktopTestScene.h"

#include "platform/Quaternion.h"
#include "platform/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Picture.h"
#include "platform/ui/RectTransform.h"

using platform::GameObject;
using platform::Vector3;

GameObject* MakeSolid(const char* name, const char* shape, Vector3 position, Vector3 scale, platform::Color color) {
    GameObject* o = GameObject::Create(name);
    o->GetTransform().SetPosition(position);
    o->GetTransform().SetLocalScale(scale);
    auto* r = o->AddComponent<platform::Renderer>(platform::Material{color, ""});
    r->SetMeshName(shape);
    return o;
}

GameObject* MakeUi(const char* name, platform::Transform& parent, platform::Vector2 position, platform::Vector2 size) {
    GameObject* o = GameObject::Create(name, &parent);
    auto* rect = o->AddComponent<platform::ui::RectTransform>();
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return o;
}

// Build makes a camera with the same tag, so a scene uses one or the other.
void MakeSkyCamera() {
    GameObject* eye = GameObject::Create("Main Camera");
    eye->SetTag("MainCamera");
    eye->AddComponent<platform::Camera>()->SetBackgroundColor(DesktopTestScene::Sky);
}

GameObject* MakeCanvas(int sortingOrder) {
    GameObject* root = GameObject::Create("Canvas");
    root->AddComponent<platform::ui::Canvas>()->SetSortingOrder(sortingOrder);
    root->AddComponent<platform::ui::RectTransform>()->SetStretch(true);
    return root;
}

// A second call would add another set of objects and repoint the members to it, without resetting
// clicks.
void DesktopTestScene::Build() {
    GameObject* eye = GameObject::Create("Main Camera");
    eye->SetTag("MainCamera");
    const Vector3 from{0, 4, -10};
    eye->GetTransform().SetPosition(from);
    // The direction is target minus position, {0, -3.5, 10}: forward and about 19 degrees down.
    eye->GetTransform().SetRotation(platform::Quaternion::LookRotation(Vector3{0, 0.5f, 0} - from));
    camera = eye->AddComponent<platform::Camera>();
    camera->SetBackgroundColor(Sky);

    floor = MakeSolid("Floor", "Plane", {0, 0, 0}, {1, 1, 1}, {0.5f, 0.5f, 0.5f, 1});
    // Each solid's height is half its scale (0.75 for 1.5), so a mesh one unit high and centred on
    // its origin rests on the floor at 0.
    redBox = MakeSolid("Red Box", "Cube", {0, 0.75f, 0}, {1.5f, 1.5f, 1.5f}, Red);
    greenBox = MakeSolid("Green Box", "Cube", {-2.2f, 0.5f, 1}, {1, 1, 1}, Green);
    blueBall = MakeSolid("Blue Ball", "Sphere", {2.2f, 0.5f, 1}, {1, 1, 1}, Blue);

    GameObject* root = GameObject::Create("Canvas");
    canvas = root->AddComponent<platform::ui::Canvas>();
    root->AddComponent<platform::ui::RectTransform>()->SetStretch(true);

    // Offsets run from the canvas centre: on a 640 high screen the label spans 220 to 280 above
    // it, within the edge at 320.
    label = MakeUi("Score", root->GetTransform(), {0, 250}, {300, 60});
    auto* text = label->AddComponent<platform::ui::Label>();
    text->SetText("得点 12 スコア");
    text->SetFontSize(36);

    button = MakeUi("Start", root->GetTransform(), {0, -230}, {220, 70});
    button->AddComponent<platform::ui::Picture>()->SetColor(ButtonBlue);
    // The listener captures this, so the scene object must stay in place and alive as long as the
    // button can be clicked.
    button->AddComponent<platform::ui::Button>()->OnClick().AddListener([this] { ++clicks; });
    GameObject* caption = MakeUi("Caption", button->GetTransform(), {0, 0}, {220, 70});
    auto* captionText = caption->AddComponent<platform::ui::Label>();
    captionText->SetText("はじめる");
    captionText->SetFontSize(28);
}
