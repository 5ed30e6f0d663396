#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Transform.h"

namespace platform {

class Component;
class Host;

// A scene object: a name, an active flag, a transform in the tree, and components. It
// belongs to the scene that was active when it was made (or to its parent's), unless it is
// kept across loads. Objects are owned by the host; hold a Handle to one you do not own.
class GameObject final : public Object {
public:
    // Makes an active object in the current host's active scene, under parent when given.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    // The first active object with this name, searched root by root, depth first; null if none.
    // A name with "/" is a path from a root object.
    static GameObject* Find(std::string_view name);
    // The first active object with this tag; null if none.
    static GameObject* FindWithTag(std::string_view tag);

    ~GameObject() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    // Collision layer 0..31, for ray casts.
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool ActiveSelf() const { return activeSelf_; }
    // Active itself and every ancestor active.
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    // Runs the enable or disable callbacks of the affected components at once.
    void SetActive(bool active);

    bool KeptAcrossLoads() const { return kept_; }

    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }
    Host& GetHost() const { return *host_; }

    // Adds a component; when the object is active its Awake and OnEnable run before this returns
    // (or when the scene or copy being built is complete).
    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }

    // The first live component of type T (or derived from it), null if none.
    template <typename T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (!c->IsAlive()) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    template <typename T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : components_) {
            if (!c->IsAlive()) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
    }
    // This object first, then its descendants depth first; inactive ones only when asked.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (int i = 0; i < transform_.ChildCount(); ++i) {
            if (T* t = transform_.GetChild(i)->GetGameObject().GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    // This object, then its ancestors.
    template <typename T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->Parent()) {
            if (T* c = t->GetGameObject().GetComponent<T>()) return c;
        }
        return nullptr;
    }
    std::size_t ComponentCount() const { return components_.size(); }
    Component* ComponentAt(std::size_t index) const { return components_[index].get(); }

private:
    friend class Host;
    friend class Transform;
    GameObject(Host& host, std::string name);
    void Attach(std::unique_ptr<Component> component);

    Host* host_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool kept_ = false;
    bool destroyQueued_ = false;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace platform
