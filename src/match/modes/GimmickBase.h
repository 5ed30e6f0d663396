#pragma once

#include <memory>

#include "platform/Animator.h"
#include "platform/Component.h"
#include "platform/Coroutine.h"
#include "platform/GameObject.h"
#include "platform/Object.h"

class GimmickManager;
class Shuttle;

// A court gimmick target: a box floating in the net plane through which the shuttle may be
// hit. The manager copies a kind's template for every target; a hit target plays its
// "delete" animation, is marked as being removed a frame later and is replaced 0.4 s after.
// Sizes and bounds are half extents in court metres.
class GimmickBase : public platform::Component {
public:
    // How far in front of or behind the net plane the shuttle still counts as passing.
    static constexpr float kHitDepth = 0.3f;
    static constexpr float kReplaceDelay = 0.4f;

    float defaultSizeWidth = 0.23f;
    float defaultSizeHeight = 0.23f;
    float sizeWidth = 0.23f;
    float sizeHeight = 0.23f;
    float minPosWidth = -1.5f;
    float maxPosWidth = 1.5f;
    float minPosHeight = 1.6f;
    float maxPosHeight = 2.5f;
    platform::Handle<GimmickManager> gimmickManager;
    platform::Handle<Shuttle> shuttle;
    float minDistance = 1.0f;  // least x spacing from the other live target

    bool GetDeleteNow() const { return deleteNow; }

    // Each frame of a board match: the hit test.
    virtual void GimmickUpdate() {}
    // The shuttle passed through.
    virtual void ShuttleHitAction() {}

    void GimmickSet(GimmickManager* manager, Shuttle* targetShuttle);
    // A random place in the net plane, kept apart from the other live target.
    void PositionSet();
    // Plays the removal on anim and has the manager replace this target.
    void DeleteAction(platform::Animator* anim);

protected:
    // The shared hit test: true once, when the shuttle first lies inside the box (hitCheck
    // then stays set).
    bool ShuttlePassCheck(bool& hitCheck) const;

    // A copy remembers its original so its references into its own tree can be moved over.
    template <typename Derived>
    std::unique_ptr<platform::Component> CloneAs() const {
        auto copy = std::make_unique<Derived>(static_cast<const Derived&>(*this));
        copy->copiedFrom_ = &GetGameObject();
        return copy;
    }
    template <typename T>
    void TakeOwnPart(platform::Handle<T>& part);

    bool deleteNow = false;

private:
    platform::Coroutine DeleteRoutine(platform::Handle<platform::Animator> anim);

    platform::Handle<platform::GameObject> copiedFrom_;
};

#include "match/controller/CopiedTreePart.h"

template <typename T>
void GimmickBase::TakeOwnPart(platform::Handle<T>& part) {
    if (const platform::GameObject* original = copiedFrom_.Get()) part = CopiedTreePart(*original, GetGameObject(), part);
}
