#pragma once

#include <memory>

namespace platform {

class Component;
class GameObject;
class Transform;

// Shared by an object and every handle to it; the host clears `alive` when it destroys the object.
struct ObjectLife {
    bool alive = true;
};

// Base of scene objects and components: what the host can destroy and handles can watch.
class Object {
public:
    virtual ~Object() = default;
    Object& operator=(const Object&) = delete;

    // False once the host has destroyed the object (its memory lives on until the frame's clean-up).
    bool IsAlive() const { return life_->alive; }
    const std::shared_ptr<ObjectLife>& Life() const { return life_; }

    // Destroys at the end of the frame, or after delaySeconds of game time. Null is ignored.
    static void Destroy(GameObject* object, float delaySeconds = 0.0f);
    static void Destroy(Component* component, float delaySeconds = 0.0f);
    // Destroys now: callbacks run and handles read gone before the call returns.
    static void DestroyImmediate(GameObject* object);
    static void DestroyImmediate(Component* component);
    // Keeps the object's root (and so the whole tree) across single-mode scene loads.
    static void DontDestroyOnLoad(GameObject* object);
    // Copies an object tree with its copyable components, named "<name>(Clone)", under parent
    // (or at the root). Awake and enable run once the whole copy exists. Null source gives null.
    static GameObject* Instantiate(const GameObject* source, Transform* parent = nullptr);

protected:
    Object() : life_(std::make_shared<ObjectLife>()) {}
    // A copy is a new object with a life of its own.
    Object(const Object&) : life_(std::make_shared<ObjectLife>()) {}

private:
    std::shared_ptr<ObjectLife> life_;
};

// A weak handle: reads as null once the object is destroyed, never dangles.
template <typename T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object) : object_(object), life_(object ? object->Life() : nullptr) {}
    template <typename U>
        requires std::is_convertible_v<U*, T*>
    Handle(const Handle<U>& other) : Handle(static_cast<T*>(other.Get())) {}

    T* Get() const { return life_ && life_->alive ? object_ : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    void Reset() {
        object_ = nullptr;
        life_.reset();
    }
    friend bool operator==(const Handle& a, const Handle& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Handle& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    T* object_ = nullptr;
    std::shared_ptr<const ObjectLife> life_;
};

}  // namespace platform
