#pragma once

#include <memory>
#include <string>

namespace platform {
class GameObject;
class Prefab;
}  // namespace platform

// A copy of a list's template under the template's parent, named, at local position zero and
// scale one: built by the prefab when there is one (its copies get their own parts), else
// copied from the template. Null when neither gives an object.
platform::GameObject* TemplateCopy(platform::GameObject& templateObject, const std::shared_ptr<platform::Prefab>& prefab,
                                   const std::string& name);
