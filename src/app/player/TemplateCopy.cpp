/*
 * Makes one list entry from a template, for lists that fill themselves at run time.
 */
#include "app/player/TemplateCopy.h"

#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/Transform.h"

platform::GameObject* TemplateCopy(platform::GameObject& templateObject, const std::shared_ptr<platform::Prefab>& prefab,
                                   const std::string& name) {
    platform::Transform* parent = templateObject.GetTransform().Parent();
    platform::GameObject* copy = prefab ? prefab->Instantiate(parent) : platform::Object::Instantiate(&templateObject, parent);
    if (!copy) return nullptr;
    copy->SetName(name);
    // Name, position and scale are set after the copy is made, so both ways of making it end in
    // the same state.
    copy->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    copy->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    return copy;
}
