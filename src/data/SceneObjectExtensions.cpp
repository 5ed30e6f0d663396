/*
 * Copies and removes scene objects. Both ways of copying give the copy the name of what it was
 * made from, and removal first takes away an object's activity, parent, size and material, so that
 * it is already out of the way while a delayed destruction is pending.
 */
#include "data/SceneObjectExtensions.h"

#include "platform/Application.h"
#include "platform/Renderer.h"
#include "platform/Resources.h"

namespace QM {

platform::GameObject* SceneObjectExtensions::CreateFromResources(std::string_view path) {
    const platform::Prefab* prefab = platform::Resources::LoadTemplate(path);
    if (!prefab) return nullptr;
    platform::GameObject* copy = prefab->Instantiate();
    if (copy) copy->SetName(prefab->Name());
    return copy;
}

void SceneObjectExtensions::Destroy(platform::GameObject* object, float delay) {
    if (!object || !object->IsAlive() || !platform::Application::IsPlaying()) return;
    object->SetActive(false);
    object->SetName("__DestroySceneObject");
    platform::Transform& t = object->GetTransform();
    t.SetParent(nullptr);
    // Written after detaching, so these zeros stand whatever the change of parent did to the local
    // placement.
    t.SetLocalScale(platform::Vector3::Zero());
    t.SetLocalPosition(platform::Vector3::Zero());
    if (auto* renderer = object->GetComponent<platform::Renderer>()) {
        if (platform::Material* material = renderer->GetMaterial()) {
            material->mainTexture.clear();
            renderer->ClearMaterial();
        }
    }
    platform::Object::Destroy(object, delay);
}

platform::GameObject* SceneObjectExtensions::Clone(platform::GameObject* source, std::optional<bool> active,
                                                   platform::Component* parent) {
    if (!source || !source->IsAlive()) return nullptr;
    platform::Transform& from = source->GetTransform();
    platform::Transform* under = parent ? &parent->GetTransform() : from.Parent();
    platform::GameObject* copy = platform::Object::Instantiate(source, under);
    if (!copy) return nullptr;
    copy->SetName(source->Name());
    platform::Transform& to = copy->GetTransform();
    // Local values are copied, not world ones: a source at local (10, 0) sits at (10, 0) inside
    // the new parent, wherever that parent is.
    to.SetLocalPosition(from.LocalPosition());
    to.SetLocalScale(from.LocalScale());
    to.SetLocalRotation(from.LocalRotation());
    // Without a value the copy stays on or off as Instantiate left it.
    if (active.has_value()) copy->SetActive(*active);
    return copy;
}

}  // namespace QM
