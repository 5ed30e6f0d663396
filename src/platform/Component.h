#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Coroutine.h"
#include "platform/Object.h"

namespace platform {

class GameObject;
class Host;
class Transform;

// Behaviour attached to a scene object. The host calls, on the main thread:
//   Awake        once, when the object is first active (after the whole scene or copy exists);
//   OnEnable     each time the component becomes enabled on an active object;
//   Start        once, at the start of the first frame in which it is enabled and active;
//   Update       every frame after Start, in creation order;
//   LateUpdate   every frame after the timed steps and animations;
//   OnDisable    when it is disabled, its object deactivated or destroyed (its timed steps end);
//   OnDestroy    when it or its object is destroyed (only if it was ever awake);
//   OnApplicationPause / OnApplicationQuit when the app pauses, resumes or quits.
// An exception from a callback is logged and the frame goes on.
class Component : public Object {
public:
    Component() = default;
    // Copies carry the enabled flag only; owner and lifecycle start fresh.
    Component(const Component& other) : Object(other), enabled_(other.enabled_) {}
    ~Component() override = default;

    GameObject& GetGameObject() const { return *owner_; }
    Transform& GetTransform() const;
    const std::string& Name() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on an active object, awake and not destroyed.
    bool IsActiveAndEnabled() const { return live_; }

    template <typename T, typename G = GameObject>
    T* GetComponent() const {
        return static_cast<G*>(owner_)->template GetComponent<T>();
    }

    // Runs the step at once up to its first wait. Refused (with an error line, empty handle)
    // when the component is not active and enabled.
    CoroutineHandle StartCoroutine(Coroutine routine);
    // Ends a step this component started; unknown or finished handles are ignored. A step that
    // stops itself ends at its next wait.
    void StopCoroutine(CoroutineHandle handle);
    void StopAllCoroutines();

    // Copy for Object::Instantiate; components that cannot be copied return null and are left
    // out of the copy. Derive from CopyableComponent to get one.
    virtual std::unique_ptr<Component> Clone() const { return nullptr; }

    // Called by an animation controller on its object when a state passes an event mark.
    virtual void OnAnimationEvent(std::string_view functionName) { (void)functionName; }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base ones do nothing, and reaching them tells the host the class has no work in that
    // phase, so it stops calling them (an override must not call these).
    virtual void Update() { noUpdateWork_ = true; }
    virtual void LateUpdate() { noLateUpdateWork_ = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationQuit() {}

private:
    friend class Host;
    friend class GameObject;
    friend class CoroutineScheduler;

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;          // between OnEnable and OnDisable
    bool startQueued_ = false;
    bool destroyQueued_ = false;
    bool noUpdateWork_ = false;
    bool noLateUpdateWork_ = false;
    int routineCount_ = 0;
    // Places in the host's creation order: as a component (set when attached) and as a frame
    // model (set when made; 0 for components that are none).
    std::uint64_t order_ = 0;
    std::uint64_t modelOrder_ = 0;
    bool modelResting_ = false;
};

// Gives a component a Clone that copies it with its copy constructor.
template <typename Derived, typename Base = Component>
class CopyableComponent : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace platform

#include "platform/GameObject.h"
