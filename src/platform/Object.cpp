/*
 * Passes requests to destroy, keep or copy scene objects on to the Host that owns the scene's
 * bookkeeping. Instantiate() creates the root of the copy and lets CopyTree fill it in, level by
 * level, between the host's BeginBuild() and EndBuild().
 */
#include "platform/Object.h"

#include "platform/GameObject.h"
#include "platform/Host.h"
#include "platform/Log.h"

namespace platform {
namespace {

// Fills an already created copy from source, then recurses into the children. Objects and
// components already destroyed are skipped. Children keep their plain names; only the root gets
// "(Clone)".
void CopyTree(const GameObject& source, GameObject& copy) {
    copy.SetTag(source.Tag());
    copy.SetLayer(source.Layer());
    const Transform& from = source.GetTransform();
    Transform& to = copy.GetTransform();
    // Local values are copied, so the world position depends on the new parent: a source at local
    // (1,0,0) under a plain parent at (5,0,0) lands at world (1,0,0) when copied to the root.
    to.SetLocalPosition(from.LocalPosition());
    to.SetLocalRotation(from.LocalRotation());
    to.SetLocalScale(from.LocalScale());
    for (std::size_t i = 0; i < source.ComponentCount(); ++i) {
        Component* c = source.ComponentAt(i);
        if (!c->IsAlive()) continue;
        std::unique_ptr<Component> clone = c->Clone();
        if (!clone) {
            Log::Info("Instantiate: a component of '" + source.Name() + "' cannot be copied and is left out");
            continue;
        }
        copy.GetHost().AttachComponent(copy, std::move(clone));
    }
    for (int i = 0; i < from.ChildCount(); ++i) {
        const GameObject& child = from.GetChild(i)->GetGameObject();
        if (!child.IsAlive()) continue;
        GameObject* childCopy = copy.GetHost().CreateObject(child.Name(), &to);
        // A child may be switched on before it is filled, because the root of the copy is still
        // inactive above it.
        childCopy->SetActive(child.ActiveSelf());
        CopyTree(child, *childCopy);
    }
}

}  // namespace

void Object::Destroy(GameObject* object, float delaySeconds) {
    if (object) object->GetHost().QueueDestroy(*object, true, delaySeconds);
}

void Object::Destroy(Component* component, float delaySeconds) {
    // Being alive is checked first, so a destroyed component is never asked for its object. The
    // flag is false for a component and true for a whole object.
    if (component && component->IsAlive()) component->GetGameObject().GetHost().QueueDestroy(*component, false, delaySeconds);
}

void Object::DestroyImmediate(GameObject* object) {
    if (object) object->GetHost().DestroyObjectNow(*object);
}

void Object::DestroyImmediate(Component* component) {
    if (component && component->IsAlive()) component->GetGameObject().GetHost().DestroyComponentNow(*component);
}

void Object::DontDestroyOnLoad(GameObject* object) {
    if (object && object->IsAlive()) object->GetHost().MarkKept(*object);
}

GameObject* Object::Instantiate(const GameObject* source, Transform* parent) {
    if (!source || !source->IsAlive()) return nullptr;
    Host& host = source->GetHost();
    host.BeginBuild();
    GameObject* copy = host.CreateObject(source->Name() + "(Clone)", parent);
    // Inactive until the tree is complete, so nothing wakes half-built.
    copy->SetActive(false);
    CopyTree(*source, *copy);
    // Takes over the source's own switch, so a copy of an inactive object stays inactive.
    copy->SetActive(source->ActiveSelf());
    host.EndBuild();
    return copy;
}

}  // namespace platform
