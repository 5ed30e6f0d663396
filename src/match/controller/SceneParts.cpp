/*
 * Creates the named objects and two-state animation controllers that the scene's builders ask for.
 * HiddenChild and Button both build on Child, which puts the object at the root when there is no
 * parent.
 */
#include "match/controller/SceneParts.h"

#include "platform/ui/RectTransform.h"

namespace SceneParts {

platform::GameObject* Child(const std::string& name, platform::GameObject* parent) {
    return platform::GameObject::Create(name, parent ? &parent->GetTransform() : nullptr);
}

platform::GameObject* HiddenChild(const std::string& name, platform::GameObject* parent) {
    platform::GameObject* object = Child(name, parent);
    object->SetActive(false);
    return object;
}

platform::ui::Button* Button(const std::string& name, platform::GameObject* parent) {
    platform::GameObject* object = Child(name, parent);
    object->AddComponent<platform::ui::RectTransform>();
    return object->AddComponent<platform::ui::Button>();
}

std::shared_ptr<const platform::AnimatorController> PlayThenRest(const char* first, float seconds, const char* rest) {
    auto controller = std::make_shared<platform::AnimatorController>();
    platform::AnimatorLayerSpec layer;
    layer.states = {{first, seconds, false, 1.0f, {}}, {rest, 1.0f, true, 1.0f, {}}};
    // The single transition leads from first to rest and none leads back, so the controller does
    // not return to first by itself.
    layer.transitions = {{first, rest, true, 1.0f, {}}};
    controller->layers = {layer};
    return controller;
}

}  // namespace SceneParts
