#pragma once

#include <optional>
#include <string_view>

#include "platform/Component.h"
#include "platform/GameObject.h"

namespace QM {

// Scene-object utilities of the maker's framework.
class SceneObjectExtensions {
public:
    // A copy of the template at path in the current scene, named after the resource; null
    // (logged) when there is no such template.
    static platform::GameObject* CreateFromResources(std::string_view path);

    // Takes the object out of the scene at once (switched off, renamed "__DestroySceneObject",
    // detached, shrunk to nothing, its renderer's material cleared) and destroys it after the
    // delay. Nothing happens for null or when no game is running.
    static void Destroy(platform::GameObject* object, float delay = 0.0f);

    // A copy of source with its name, under parent (or beside the source), with the source's
    // local placement; switched on or off when active has a value. Null for a null source.
    static platform::GameObject* Clone(platform::GameObject* source, std::optional<bool> active = std::nullopt,
                                       platform::Component* parent = nullptr);
    template <typename T>
    static T* Clone(platform::GameObject* source, std::optional<bool> active = std::nullopt,
                    platform::Component* parent = nullptr) {
        platform::GameObject* copy = Clone(source, active, parent);
        return copy ? copy->GetComponent<T>() : nullptr;
    }
};

}  // namespace QM
