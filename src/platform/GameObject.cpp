/*
 * Looks objects up in the current host's tree and hands creation, activation and component
 * attachment to the host, which owns the objects and runs their callbacks. The static lookups
 * start from the host's roots and return null when no host is running.
 */
#include "platform/GameObject.h"

#include "platform/Host.h"
#include "platform/Log.h"

namespace platform {
namespace {

Host* RequireHost(const char* what) {
    Host* host = Host::Current();
    if (!host) Log::Error(std::string(what) + ": no host is running");
    return host;
}

// Depth first over the active part of the tree.
template <typename Match>
GameObject* FindInTree(GameObject& object, const Match& match) {
    // An inactive object ends the search of its whole subtree, since none of its descendants can
    // be active in the hierarchy.
    if (!object.ActiveInHierarchy()) return nullptr;
    if (match(object)) return &object;
    Transform& t = object.GetTransform();
    for (int i = 0; i < t.ChildCount(); ++i) {
        if (GameObject* found = FindInTree(t.GetChild(i)->GetGameObject(), match)) return found;
    }
    return nullptr;
}

}  // namespace

GameObject::GameObject(Host& host, std::string name) : host_(&host), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    Host* host = RequireHost("GameObject::Create");
    return host ? host->CreateObject(std::move(name), parent) : nullptr;
}

GameObject* GameObject::Find(std::string_view name) {
    Host* host = Host::Current();
    if (!host) return nullptr;
    auto slash = name.find('/');
    for (GameObject* root : host->Roots()) {
        if (slash != std::string_view::npos) {
            // For "Menu/Panel/Close" the root must be named "Menu", and "Panel/Close" is then
            // looked up below it.
            if (!root->ActiveInHierarchy() || root->Name() != name.substr(0, slash)) continue;
            Transform* t = root->GetTransform().Find(name.substr(slash + 1));
            if (t && t->GetGameObject().ActiveInHierarchy()) return &t->GetGameObject();
            // Several roots may share a name, so a path that fails under one is tried under the
            // next.
            continue;
        }
        if (GameObject* found = FindInTree(*root, [name](GameObject& o) { return o.Name() == name; })) return found;
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    Host* host = Host::Current();
    if (!host) return nullptr;
    for (GameObject* root : host->Roots()) {
        if (GameObject* found = FindInTree(*root, [tag](GameObject& o) { return o.Tag() == tag; })) return found;
    }
    return nullptr;
}

void GameObject::SetActive(bool active) { host_->SetObjectActive(*this, active); }

// Kept out of the header because the AddComponent template there sees Host only as a forward
// declaration.
void GameObject::Attach(std::unique_ptr<Component> component) {
    host_->AttachComponent(*this, std::move(component));
}

}  // namespace platform
