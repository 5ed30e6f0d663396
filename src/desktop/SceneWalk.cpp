/*
 * Searches the scene depth first through its transforms, passing a non-null result straight back
 * up so that the first match ends each level of the recursion.
 */
#include "desktop/SceneWalk.h"

#include "platform/GameObject.h"
#include "platform/Host.h"

namespace desktop {
namespace {

platform::GameObject* Walk(platform::Transform& t, const std::function<bool(platform::GameObject&)>& visit) {
    platform::GameObject& o = t.GetGameObject();
    // Returning here comes before the children are looked at, so a dead or inactive object hides
    // its whole subtree.
    if (!o.IsAlive() || !o.ActiveInHierarchy()) return nullptr;
    if (visit(o)) return &o;
    for (int i = 0; i < t.ChildCount(); ++i) {
        if (platform::GameObject* found = Walk(*t.GetChild(i), visit)) return found;
    }
    return nullptr;
}

}  // namespace

platform::GameObject* WalkActiveObjects(platform::Host& host, const std::function<bool(platform::GameObject&)>& visit) {
    for (platform::GameObject* root : host.Roots()) {
        if (platform::GameObject* found = Walk(root->GetTransform(), visit)) return found;
    }
    return nullptr;
}

}  // namespace desktop
