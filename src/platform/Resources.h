#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>

namespace platform {

class GameObject;
class Transform;

// A template of a scene object tree (what a prefab is to a scene): a builder that fills in a
// fresh root object. Instantiating runs the builder with the host's Awake/OnEnable held back
// until the whole copy exists, as for a loaded scene.
class Prefab {
public:
    using Builder = std::function<void(GameObject& root)>;
    Prefab(std::string name, Builder builder) : name_(std::move(name)), builder_(std::move(builder)) {}

    const std::string& Name() const { return name_; }
    // Root named "<name>(Clone)", under parent when given, in the active scene.
    GameObject* Instantiate(Transform* parent = nullptr) const;

private:
    std::string name_;
    Builder builder_;
};

// Named resources of the running host: object templates, typed assets (animation controllers,
// sound clips, configuration records) registered by the game at start-up, and text assets
// read from the asset folder. A missing or mistyped resource is a logged null, never a throw.
class Resources {
public:
    // The template's name is the last segment of its path.
    static void RegisterTemplate(const std::string& path, Prefab::Builder builder);
    static const Prefab* LoadTemplate(std::string_view path);

    template <typename T>
    static void Register(const std::string& path, std::shared_ptr<const T> asset) {
        RegisterAny(path, std::type_index(typeid(T)), std::move(asset));
    }
    template <typename T>
    static std::shared_ptr<const T> Load(std::string_view path) {
        return std::static_pointer_cast<const T>(LoadAny(path, std::type_index(typeid(T)), typeid(T).name()));
    }

    // Text of "<asset folder>/<path>" (also tried with ".json" and ".txt" appended), or text
    // registered under the path with RegisterText. Paths that climb out of the folder are refused.
    static std::optional<std::string> LoadText(std::string_view path);
    static void RegisterText(const std::string& path, std::string text);

private:
    static void RegisterAny(const std::string& path, std::type_index type, std::shared_ptr<const void> asset);
    static std::shared_ptr<const void> LoadAny(std::string_view path, std::type_index type, const char* typeName);
};

}  // namespace platform
