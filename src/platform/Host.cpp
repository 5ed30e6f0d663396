/*
 * Runs the game's frame and owns its objects. Step takes one frame through a fixed order: input,
 * starts, updates, models, late updates, physics, and last the destroys, scene load and clean-up.
 * Activation, enabling and attachment lead to WakeAndEnable or Disable, which keep the frame lists
 * in step with each component's live_ flag. Destroying only marks things dead and unlinks them;
 * Compact frees the memory later, so raw pointers held by a running walk stay valid until then.
 */
#include "platform/Host.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "platform/AudioJournal.h"
#include "platform/Component.h"
#include "platform/FrameModel.h"
#include "platform/GameObject.h"
#include "platform/Guarded.h"
#include "platform/Log.h"
#include "platform/MainThreadDispatcher.h"
#include "platform/ResourceRegistry.h"
#include "platform/Screen.h"
#include "platform/Time.h"
#include "platform/ui/EventSystem.h"

namespace platform {
namespace {

// The host that statics such as GameObject::Create and the FrameModel constructor use; null while
// none runs.
Host* g_current = nullptr;

// No exception escapes a frame: every callback runs through here.
template <typename Fn>
void Guarded(const Component& component, const char* what, Fn&& fn) {
    // The text is built in a lambda, so a callback that does not throw costs no string work.
    platform::Guarded(fn, [&] { return std::string(what) + " of '" + component.Name() + "'"; });
}

}  // namespace

Host::Host(HostSettings settings)
    : settings_(std::move(settings)),
      screenWidth_(settings_.screenWidth),
      screenHeight_(settings_.screenHeight),
      scenes_(*this),
      resources_(std::make_unique<ResourceRegistry>(settings_.assetFolder)),
      ui_(std::make_unique<ui::EventSystem>(*this)),
      audio_(std::make_unique<AudioJournal>()) {
    if (g_current) Log::Error("Host: a second host was made while one runs; the new one takes over");
    g_current = this;
    Time::Reset();
    QualitySettings::Reset();
    // Room for a typical scene, so steady frames do not grow the lists.
    components_.reserve(2048);
    updates_.Reserve(1024);
    lateUpdates_.Reserve(1024);
    models_.Reserve(512);
    startQueue_.reserve(256);
    objects_.reserve(1024);
}

Host::~Host() {
    // Tearing the host down is not the app quitting: objects are destroyed without the quit callbacks.
    quitDone_ = true;
    Shutdown();
    // Objects made after a shutdown go the same way, so no handle to one outlives it.
    while (!roots_.empty()) DestroyObjectNow(*roots_.back());
    coroutines_.Clear();
    // Freed while g_current is still set, so that a FrameModel's destructor finds this host
    // current and unregisters from it.
    objects_.clear();
    // A newer host may have taken over, and its pointer must stay.
    if (g_current == this) g_current = nullptr;
}

Host* Host::Current() { return g_current; }

void Host::SetScreenSize(int width, int height, bool fullScreen) {
    // At least one pixel each way keeps the clamp bounds in SafeArea, 0 to height - 1, in order.
    screenWidth_ = std::max(1, width);
    screenHeight_ = std::max(1, height);
    fullScreen_ = fullScreen;
}

Rect Host::SafeArea() const {
    const float w = static_cast<float>(screenWidth_);
    const float h = static_cast<float>(screenHeight_);
    // Insets that would leave nothing keep a pixel of the screen.
    const float bottom = std::clamp(safeBottom_, 0.0f, h - 1.0f);
    // The top inset gets only what the bottom one left: at height 100 with insets of 80 and 50,
    // top becomes 19 and one pixel of height remains.
    const float top = std::clamp(safeTop_, 0.0f, h - 1.0f - bottom);
    return {0.0f, bottom, w, h - bottom - top};
}

void Host::SetSafeAreaInsets(float bottom, float top) {
    // NaN and infinity count as no inset, as they would spoil the clamps in SafeArea.
    safeBottom_ = std::isfinite(bottom) ? std::max(0.0f, bottom) : 0.0f;
    safeTop_ = std::isfinite(top) ? std::max(0.0f, top) : 0.0f;
}

// ---------------------------------------------------------------- frame

void Host::Step(double realDt) {
    if (shutDown_) return;
    // Written as a negated comparison so that NaN, which compares false with everything, is caught
    // along with negative times.
    if (!(realDt >= 0.0) || !std::isfinite(realDt)) {
        Log::Error("Host: frame time " + std::to_string(realDt) + " is not a time; the frame counts as 0 s");
        realDt = 0.0;
    }
    Time::BeginFrame(realDt);
    audio_->BeginFrame();
    input_.Latch();

    scenes_.RunAsyncPhase();
    MainThreadDispatcher::Drain();
    // Comes before the update walk, so a component started here gets its first Update in the same
    // frame.
    RunStartPhase();
    ui_->RoutePointer();

    // Components made during this walk have not started and wait for the next frame.
    updates_.ForEach([this](Component& c) {
        Guarded(c, "Update", [&c] { c.Update(); });
        // Read after the call, so an Update that leaves the flag set takes its component off the
        // list; Enlist then leaves it off too while the flag stands.
        if (c.noUpdateWork_) updates_.Remove(c.order_);
    });

    coroutines_.RunWaits(false);

    const float gameDt = Time::DeltaTime();
    const float realFrameDt = Time::UnscaledDeltaTime();
    models_.ForEach([gameDt, realFrameDt](Component& c) {
        // The cast holds because models_ takes components with a nonzero modelOrder_, which
        // RegisterModel gives to a FrameModel.
        auto& m = static_cast<FrameModel&>(c);
        Guarded(m, "Frame model", [&m, gameDt, realFrameDt] { m.AdvanceModel(gameDt, realFrameDt); });
    });

    lateUpdates_.ForEach([this](Component& c) {
        Guarded(c, "LateUpdate", [&c] { c.LateUpdate(); });
        if (c.noLateUpdateWork_) lateUpdates_.Remove(c.order_);
    });

    RunPhysics();
    coroutines_.RunWaits(true);

    // Queued destroys run after the frame's callbacks, so an object destroyed in Update through
    // the queue still gets its LateUpdate.
    RunDestroys();
    scenes_.RunPendingLoad();
    if (quitRequested_ && !quitDone_) DeliverQuit();
    // Last, because it frees the components and objects that the steps above may still point to.
    Compact();
}

void Host::RunStartPhase() {
    // Components that wait hidden stay queued (in the order they first woke), so the queue is
    // walked only when one of them has come alive since the last walk.
    if (!startPending_) return;
    // Cleared before the walk: a component woken by a Start sets it again, and if this walk does
    // not reach it the next one will.
    startPending_ = false;
    // Index loop: a Start may add components, which start in this same phase.
    for (std::size_t i = 0; i < startQueue_.size(); ++i) {
        Component* c = startQueue_[i];
        if (!c || c->started_ || !c->live_) continue;
        c->started_ = true;
        // Done before Start, so that a Start that disables its own component takes it off the
        // lists again through Disable.
        Enlist(*c);
        Guarded(*c, "Start", [c] { c->Start(); });
    }
    std::erase_if(startQueue_, [](Component* c) {
        // Living components that have not started stay queued, which keeps their place while they
        // are hidden.
        bool keep = c && c->IsAlive() && !c->started_;
        if (c && !keep) c->startQueued_ = false;
        return !keep;
    });
}

void Host::RunPhysics() {
    const double h = Time::FixedDeltaTime();
    // Frame time collects until whole steps fit: with a step of 0.02 s and a frame of 0.05 s, two
    // steps run and about 0.01 s carries over to the next frame.
    physicsAccumulator_ += Time::DeltaTime();
    if (physicsAccumulator_ < h) return;
    // Index loop: a callback added during a step runs in that same step. Removed ones are only
    // marked while the steps run (one may remove itself) and erased after them.
    inFixedStep_ = true;
    while (physicsAccumulator_ >= h) {
        physicsAccumulator_ -= h;
        for (std::size_t i = 0; i < fixedCallbacks_.size(); ++i) {
            // The entry is held by unique_ptr, so this pointer survives a callback that adds
            // another and makes the vector grow.
            FixedCallback* cb = fixedCallbacks_[i].get();
            if (cb->removed) continue;
            Guarded([cb] { cb->fn(Time::FixedDeltaTime()); }, [] { return "Physics step"; });
        }
    }
    inFixedStep_ = false;
    std::erase_if(fixedCallbacks_, [](const std::unique_ptr<FixedCallback>& cb) { return cb->removed; });
}

int Host::AddFixedStepCallback(std::function<void(float)> callback) {
    int id = nextFixedId_++;
    fixedCallbacks_.push_back(std::make_unique<FixedCallback>(FixedCallback{id, std::move(callback)}));
    return id;
}

void Host::RemoveFixedStepCallback(int id) {
    for (auto& cb : fixedCallbacks_) {
        if (cb->id == id) cb->removed = true;
    }
    if (!inFixedStep_) {
        std::erase_if(fixedCallbacks_, [](const std::unique_ptr<FixedCallback>& cb) { return cb->removed; });
    }
}

void Host::SetApplicationPaused(bool paused) {
    paused_ = paused;
    // The count is fixed up front, so components attached by a callback are not told of this
    // change; indexing stays valid if the vector grows.
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (c->IsAlive() && c->awoken_ && c->owner_->ActiveInHierarchy()) {
            Guarded(*c, "OnApplicationPause", [c, paused] { c->OnApplicationPause(paused); });
        }
    }
}

void Host::DeliverQuit() {
    // Set before the callbacks, so a Shutdown called from one of them does not deliver the quit
    // again.
    quitDone_ = true;
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (c->IsAlive() && c->awoken_ && c->owner_->ActiveInHierarchy()) {
            Guarded(*c, "OnApplicationQuit", [c] { c->OnApplicationQuit(); });
        }
    }
}

void Host::Shutdown() {
    if (shutDown_) return;
    if (!quitDone_) DeliverQuit();
    // Roots from the last to the first, so objects made later go first.
    while (!roots_.empty()) DestroyObjectNow(*roots_.back());
    // Drops coroutines left over, including those started by callbacks during the teardown.
    coroutines_.Clear();
    Compact();
    // From here on Step and Shutdown return at once.
    shutDown_ = true;
}

// ---------------------------------------------------------------- building

void Host::BeginBuild() { ++buildDepth_; }

void Host::EndBuild() {
    // An EndBuild without a matching BeginBuild does nothing.
    if (buildDepth_ == 0) return;
    // Only the outermost EndBuild wakes the queue, so nested builds wait until the whole structure
    // stands.
    if (--buildDepth_ > 0) return;
    // Index loop: an Awake may build more.
    for (std::size_t i = 0; i < buildQueue_.size(); ++i) {
        Component* c = buildQueue_[i];
        // A queued component may have died or been hidden since. A hidden one is skipped here and
        // woken when its object becomes active.
        if (c->IsAlive() && c->owner_->ActiveInHierarchy()) WakeAndEnable(*c);
    }
    buildQueue_.clear();
}

// ---------------------------------------------------------------- objects

GameObject* Host::CreateObject(std::string name, Transform* parent) {
    objects_.push_back(std::unique_ptr<GameObject>(new GameObject(*this, std::move(name))));
    GameObject* object = objects_.back().get();
    roots_.push_back(object);
    // Set directly and without callbacks, as the object has no components yet.
    object->activeInHierarchy_ = true;
    if (parent) object->transform_.SetParent(parent, false);
    return object;
}

void Host::AttachComponent(GameObject& object, std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->owner_ = &object;
    // Orders rise from 1 and are not reused, which keeps the frame lists sorted by attachment and
    // leaves 0 free to mean "no model" in modelOrder_.
    c->order_ = ++nextOrder_;
    object.components_.push_back(std::move(component));
    components_.push_back(c);
    // On an inactive object the component is only stored; UpdateActiveInHierarchy wakes it when
    // the object is shown.
    if (!object.ActiveInHierarchy()) return;
    if (buildDepth_ > 0) {
        buildQueue_.push_back(c);
    } else {
        WakeAndEnable(*c);
    }
}

void Host::WakeAndEnable(Component& c) {
    if (!c.IsAlive()) return;
    if (!c.awoken_) {
        // Set before the call, so an Awake that leads back here does not run twice. Awake does not
        // depend on enabled_: a disabled component on an active object gets it too.
        c.awoken_ = true;
        Guarded(c, "Awake", [&c] { c.Awake(); });
    }
    // Checked again because Awake may have destroyed, disabled or hidden the component, or already
    // made it live through a nested call.
    if (c.IsAlive() && c.enabled_ && !c.live_ && c.owner_->ActiveInHierarchy()) {
        c.live_ = true;
        if (c.modelOrder_ != 0 && !c.modelResting_) models_.Add(c, c.modelOrder_);
        // A component that started earlier returns to the update lists at once; one that has not
        // waits for RunStartPhase to enlist it.
        if (c.started_) Enlist(c);
        if (!c.started_) {
            startPending_ = true;
            // One hidden before its Start is still queued, so showing it again must not add a
            // second entry.
            if (!c.startQueued_) {
                c.startQueued_ = true;
                startQueue_.push_back(&c);
            }
        }
        Guarded(c, "OnEnable", [&c] { c.OnEnable(); });
    }
}

void Host::Disable(Component& c) {
    if (!c.live_) return;
    // The flag, the lists and the coroutines are settled before OnDisable, so the callback sees a
    // component already off and a nested Disable does nothing.
    c.live_ = false;
    Delist(c);
    if (c.modelOrder_ != 0) models_.Remove(c.modelOrder_);
    coroutines_.StopAll(c);
    Guarded(c, "OnDisable", [&c] { c.OnDisable(); });
}

void Host::SetObjectActive(GameObject& object, bool active) {
    if (!object.IsAlive() || object.activeSelf_ == active) return;
    object.activeSelf_ = active;
    UpdateActiveInHierarchy(object);
}

void Host::UpdateActiveInHierarchy(GameObject& object) {
    Transform* parent = object.transform_.Parent();
    // Reads the parent's computed flag, so a parent must be updated before its children; the
    // recursion below keeps that order.
    bool now = object.activeSelf_ && (!parent || parent->GetGameObject().activeInHierarchy_);
    // No change here means none further down, so the subtree is left alone.
    if (now == object.activeInHierarchy_) return;
    object.activeInHierarchy_ = now;
    // Index loops with re-checks: callbacks may add components or children, or flip the
    // object again (the flag set above keeps re-entry from repeating work).
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        // A callback flipped the object back, and that nested call has already dealt with the
        // components and children.
        if (object.activeInHierarchy_ != now) return;
        Component& c = *object.components_[i];
        if (now) {
            if (buildDepth_ > 0 && !c.awoken_) {
                // A component attached during the build may already be queued if its object was
                // hidden and shown again.
                if (std::find(buildQueue_.begin(), buildQueue_.end(), &c) == buildQueue_.end()) buildQueue_.push_back(&c);
            } else {
                WakeAndEnable(c);
            }
        } else {
            Disable(c);
        }
    }
    for (std::size_t i = 0; i < object.transform_.children_.size(); ++i) {
        if (object.activeInHierarchy_ != now) return;
        UpdateActiveInHierarchy(object.transform_.children_[i]->GetGameObject());
    }
}

void Host::SetComponentEnabled(Component& c, bool enabled) {
    if (!c.IsAlive() || c.enabled_ == enabled) return;
    c.enabled_ = enabled;
    // On an inactive object only the flag changes; WakeAndEnable reads it when the object is
    // shown.
    if (!c.owner_->ActiveInHierarchy()) return;
    if (enabled) {
        // During a build a component that has not woken is left to EndBuild, which finds enabled_
        // already set.
        if (c.awoken_ || buildDepth_ == 0) WakeAndEnable(c);
    } else {
        Disable(c);
    }
}

void Host::OnParentChanged(GameObject& object, Transform* oldParent) {
    Transform* parent = object.transform_.Parent();
    if (!oldParent && parent) {
        std::erase(roots_, &object);
    } else if (oldParent && !parent) {
        // An object that loses its parent becomes the last root and keeps the kept_ flag it had.
        roots_.push_back(&object);
    }
    if (parent) {
        bool kept = parent->GetGameObject().kept_;
        if (kept != object.kept_) {
            // The tree joins its new parent's scene.
            std::function<void(GameObject&)> mark = [&](GameObject& o) {
                o.kept_ = kept;
                for (Transform* child : o.transform_.children_) mark(child->GetGameObject());
            };
            mark(object);
        }
    }
    // The new parent may be active where the old one was not, or the reverse.
    UpdateActiveInHierarchy(object);
}

void Host::MarkKept(GameObject& object) {
    // Marks from the root down, because DestroySceneObjects looks at kept_ on roots alone.
    GameObject& root = object.transform_.Root().GetGameObject();
    std::function<void(GameObject&)> mark = [&](GameObject& o) {
        o.kept_ = true;
        for (Transform* child : o.transform_.children_) mark(child->GetGameObject());
    };
    mark(root);
}

void Host::QueueDestroy(Object& target, bool isObject, float delaySeconds) {
    if (!target.IsAlive()) return;
    // A negative delay counts as 0. With a delay of 2 at elapsed time 10, the target goes in the
    // first clean-up at 12 or later.
    destroys_.push_back({Handle<Object>(&target), isObject, Time::ElapsedTime() + std::max(0.0f, delaySeconds)});
}

void Host::RunDestroys() {
    if (destroys_.empty()) return;
    const double now = Time::ElapsedTime();
    // Index loop: OnDestroy may queue more; those wait for the next frame's clean-up.
    const std::size_t count = destroys_.size();
    for (std::size_t i = 0; i < count; ++i) {
        PendingDestroy& d = destroys_[i];
        Object* target = d.target.Get();
        if (!target) continue;
        if (d.due > now) continue;
        // Emptying the handle marks the entry for the erase below. The entry must not be used once
        // the destroy call begins, because an OnDestroy that queues more may move the vector.
        d.target.Reset();
        if (d.isObject) {
            DestroyObjectNow(static_cast<GameObject&>(*target));
        } else {
            DestroyComponentNow(static_cast<Component&>(*target));
        }
    }
    std::erase_if(destroys_, [](const PendingDestroy& d) { return !d.target; });
}

void Host::DestroyComponentNow(Component& c) {
    if (!c.IsAlive()) return;
    Disable(c);
    // A component that never woke gets no OnDestroy.
    if (c.awoken_) Guarded(c, "OnDestroy", [&c] { c.OnDestroy(); });
    // Disable stopped them once, but OnDisable or OnDestroy may have started new ones.
    coroutines_.StopAll(c);
    c.Life()->alive = false;
    // Its OnDisable or OnDestroy may have switched it (or its object) back on: a dead component
    // leaves every frame list all the same, as it is freed at the end of the frame.
    if (c.live_) {
        c.live_ = false;
        Delist(c);
        if (c.modelOrder_ != 0) models_.Remove(c.modelOrder_);
    }
    needsCompaction_ = true;
}

void Host::DestroyObjectNow(GameObject& object) {
    if (!object.IsAlive()) return;
    // Disable callbacks of the whole tree first (as deactivation would), then destroy.
    if (object.activeSelf_) {
        object.activeSelf_ = false;
        // Under an inactive parent this changes nothing, as the tree's components were already
        // disabled.
        UpdateActiveInHierarchy(object);
    }
    KillTree(object);
    Transform* parent = object.transform_.Parent();
    if (parent) {
        // Only the top of the dead tree is unlinked; its descendants stay linked to each other
        // until Compact frees them all.
        std::erase(parent->children_, &object.transform_);
        object.transform_.parent_ = nullptr;
    } else {
        std::erase(roots_, &object);
    }
    needsCompaction_ = true;
}

void Host::KillTree(GameObject& object) {
    if (!object.IsAlive()) return;
    for (std::size_t i = 0; i < object.transform_.children_.size(); ++i) {
        // Children go first, so an object's OnDestroy callbacks run after those of its
        // descendants.
        KillTree(object.transform_.children_[i]->GetGameObject());
    }
    for (std::size_t i = 0; i < object.components_.size(); ++i) DestroyComponentNow(*object.components_[i]);
    object.Life()->alive = false;
}

void Host::DestroySceneObjects() {
    for (std::size_t i = roots_.size(); i-- > 0;) {
        // Destroy callbacks may remove other roots and shorten the list below i.
        if (i >= roots_.size()) continue;
        GameObject* root = roots_[i];
        if (!root->kept_) DestroyObjectNow(*root);
    }
    Compact();
}

void Host::Compact() {
    if (!needsCompaction_) return;
    needsCompaction_ = false;
    auto dead = [](const Component* c) { return !c->IsAlive(); };
    // The lists of raw pointers drop their dead entries before the owning vectors below free them,
    // as the test reads each component.
    std::erase_if(components_, dead);
    std::erase_if(startQueue_, [](const Component* c) { return !c->IsAlive(); });
    std::erase_if(buildQueue_, dead);
    for (auto& object : objects_) {
        // A dead object is freed whole with its components by the last erase.
        if (!object->IsAlive()) continue;
        std::erase_if(object->components_, [](const std::unique_ptr<Component>& c) { return !c->IsAlive(); });
    }
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return !o->IsAlive(); });
}

void Host::Enlist(Component& c) {
    // Adding twice is harmless, so both the start phase and a re-enable may call this.
    if (!c.noUpdateWork_) updates_.Add(c, c.order_);
    if (!c.noLateUpdateWork_) lateUpdates_.Add(c, c.order_);
}

void Host::Delist(Component& c) {
    updates_.Remove(c.order_);
    lateUpdates_.Remove(c.order_);
}

// Frame models advance in the order they were made, kept apart from the order components
// were attached in, which a copy or a late attach may not share.
void Host::RegisterModel(FrameModel& model) { model.modelOrder_ = ++nextOrder_; }

void Host::SetModelResting(FrameModel& model, bool resting) {
    if (model.modelResting_ == resting) return;
    model.modelResting_ = resting;
    // A model that is not live only stores the flag; WakeAndEnable reads it before listing the
    // model.
    if (!model.live_ || model.modelOrder_ == 0) return;
    if (resting) {
        models_.Remove(model.modelOrder_);
    } else {
        models_.Add(model, model.modelOrder_);
    }
}

void Host::UnregisterModel(FrameModel& model) {
    // Safe for a resting or disabled model too, as removing an absent entry does nothing.
    if (model.modelOrder_ != 0) models_.Remove(model.modelOrder_);
}

std::size_t Host::ObjectCount() const {
    return static_cast<std::size_t>(
        std::count_if(objects_.begin(), objects_.end(), [](const auto& o) { return o->IsAlive(); }));
}

std::size_t Host::ComponentCount() const {
    return static_cast<std::size_t>(
        std::count_if(components_.begin(), components_.end(), [](const Component* c) { return c->IsAlive(); }));
}

int Host::RootIndex(const GameObject& object) const {
    auto it = std::find(roots_.begin(), roots_.end(), &object);
    // -1 means the object is not a root, for example because it has a parent.
    return it == roots_.end() ? -1 : static_cast<int>(it - roots_.begin());
}

}  // namespace platform
