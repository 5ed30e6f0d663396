/*
 * Keeps a local placement per node and works out world values by walking up the parents on each
 * call, so moving an ancestor shows at once in its descendants. Each link is held twice, as the
 * child's parent pointer and in the parent's ordered child list, and both must change together.
 * Objects without a parent take their index from the host instead.
 */
#include "platform/Transform.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Host.h"
#include "platform/Log.h"

namespace platform {
namespace {

// A zero scale cannot be undone, so that axis gives 0 instead of infinity or NaN.
float SafeDivide(float a, float b) { return b == 0.0f ? 0.0f : a / b; }

}  // namespace

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // IsChildOf does not count the node itself, hence the separate test. A cycle would make the
    // walks up the parents endless.
    if (parent && (parent == this || parent->IsChildOf(*this))) {
        Log::Error("Transform: '" + owner_->Name() + "' cannot be put under its own descendant");
        return;
    }
    if (parent && !parent->GetGameObject().IsAlive()) return;
    // Read before detaching, because these values depend on the old parent chain.
    Vector3 worldPos = Position();
    Quaternion worldRot = Rotation();
    Vector3 worldScale = LossyScale();
    Transform* old = parent_;
    DetachFromParent();
    parent_ = parent;
    if (parent) parent->children_.push_back(this);
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        // A world scale of 2 under a parent whose world scale is 4 becomes a local scale of 0.5.
        Vector3 ps = parent ? parent->LossyScale() : Vector3::One();
        localScale_ = {SafeDivide(worldScale.x, ps.x), SafeDivide(worldScale.y, ps.y), SafeDivide(worldScale.z, ps.z)};
    }
    // Told last, when both sides of the new link are in place; old is null if the object had no
    // parent.
    owner_->GetHost().OnParentChanged(*owner_, old);
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return owner_->GetHost().RootIndex(*owner_);
    auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

// The index only has to be past the end, since SetSiblingIndex clamps it.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

void Transform::SetSiblingIndex(int index) {
    // Without a parent there is no child list to reorder here, so the call does nothing.
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    // Clamped after the removal, so size() is the last place: with three children, index 5 becomes
    // 2.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

Transform* Transform::Find(std::string_view path) const {
    auto slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (Transform* child : children_) {
        if (!child->owner_->IsAlive() || child->owner_->Name() != head) continue;
        if (slash == std::string_view::npos) return child;
        // Names can repeat: when the rest of the path is not found under this child, the search
        // goes on to the next sibling of the same name.
        if (Transform* found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = parent_; t; t = t->parent_) {
        if (t == &ancestor) return true;
    }
    return false;
}

// Scales, rotates, then moves the point into the parent's space, and repeats upward to the root.
Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 p = localPosition_ + localRotation_ * Vector3::Scale(localScale_, local);
    return parent_ ? parent_->TransformPoint(p) : p;
}

// Undoes TransformPoint in reverse: the ancestors first, then this node's position, rotation and
// scale.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    Vector3 q = Quaternion::Inverse(localRotation_) * (p - localPosition_);
    return {SafeDivide(q.x, localScale_.x), SafeDivide(q.y, localScale_.y), SafeDivide(q.z, localScale_.z)};
}

Vector3 Transform::Position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::SetPosition(Vector3 world) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
}

Quaternion Transform::Rotation() const { return parent_ ? parent_->Rotation() * localRotation_ : localRotation_; }

void Transform::SetRotation(Quaternion world) {
    // World rotation is parent times local, so the parent's inverse goes on the left.
    localRotation_ = parent_ ? Quaternion::Inverse(parent_->Rotation()) * world : world;
}

Vector3 Transform::LossyScale() const {
    return parent_ ? Vector3::Scale(parent_->LossyScale(), localScale_) : localScale_;
}

}  // namespace platform
