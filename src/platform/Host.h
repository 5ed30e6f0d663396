#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/CoroutineScheduler.h"
#include "platform/FrameCallList.h"
#include "platform/Input.h"
#include "platform/Object.h"
#include "platform/Rect.h"
#include "platform/SceneSystem.h"

namespace platform {

class AudioJournal;
class Component;
class FrameModel;
class GameObject;
class ResourceRegistry;
namespace ui {
class EventSystem;
}

struct HostSettings {
    // A portrait phone screen unless the app sets its window's size.
    int screenWidth = 1080;
    int screenHeight = 1920;
    // Folder of the data assets read by Resources::LoadText.
    std::string assetFolder;
};

// The game's main loop. One host runs at a time (it becomes Host::Current() when made);
// everything it drives runs on the thread that calls Step. Step(realDt) runs one frame:
//   1. time: the frame clock advances (Time); input latches this frame's presses;
//   2. an asynchronous scene load reaches 0.9 or is activated, with its scene-loaded event;
//   3. work posted by other threads (MainThreadDispatcher) runs, before any callback of the
//      frame, so every callback sees its results;
//   4. Start of components that are enabled and active and have not started, in creation
//      order (also those made by another Start in this phase);
//   5. pointer presses and releases go to the UI (down, up, click);
//   6. Update of started components, in creation order (components made in this phase wait
//      for the next frame);
//   7. timed steps whose wait is over (game and real seconds, next frame, predicates);
//   8. animation controllers, audio sources and particle switches advance (those that are
//      active and enabled and not resting), in the order they were made;
//   9. LateUpdate, in creation order;
// Each phase walks a list of the live components with work in it, kept as they are enabled,
// disabled, switched with their object or destroyed, so components that have no work in a
// phase (a class that keeps the base's Update or LateUpdate) cost the frame nothing.
//  10. physics steps: game time is accumulated and the fixed-step callbacks run once per
//      whole Time::FixedDeltaTime() (none while the time scale is 0);
//  11. end-of-frame waits;
//  12. deferred destroys that are due, then a pending single-mode scene load, then the
//      clean-up of destroyed objects; a quit request ends the run here.
class Host {
public:
    explicit Host(HostSettings settings = {});
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // The running host, or null.
    static Host* Current();

    // One frame of realDt real seconds (negative or non-finite counts as 0, with a log line).
    void Step(double realDt);
    // Sends OnApplicationPause(paused) to the components of active objects.
    void SetApplicationPaused(bool paused);
    bool ApplicationPaused() const { return paused_; }
    // Sends OnApplicationQuit once (to the components of active objects) and destroys every
    // object. The destructor destroys every object without the quit callbacks.
    void Shutdown();
    bool IsShutDown() const { return shutDown_; }
    // Application::Quit was called; the quit callbacks have run at the end of that frame.
    bool QuitRequested() const { return quitDone_; }
    void RequestQuit() { quitRequested_ = true; }
    bool RunInBackground() const { return runInBackground_; }
    void SetRunInBackground(bool run) { runInBackground_ = run; }

    // The physics hook: called with Time::FixedDeltaTime() once per whole fixed step.
    int AddFixedStepCallback(std::function<void(float)> callback);
    void RemoveFixedStepCallback(int id);
    std::size_t FixedStepCallbackCount() const { return fixedCallbacks_.size(); }

    // Holds back Awake/OnEnable of new components until the outermost EndBuild, so a scene or
    // a copy is complete before any of its components wakes.
    void BeginBuild();
    void EndBuild();

    InputState& GetInput() { return input_; }
    SceneSystem& Scenes() { return scenes_; }
    CoroutineScheduler& Coroutines() { return coroutines_; }
    ResourceRegistry& GetResources() { return *resources_; }
    ui::EventSystem& Ui() { return *ui_; }
    AudioJournal& Audio() { return *audio_; }
    const HostSettings& Settings() const { return settings_; }
    int ScreenWidth() const { return screenWidth_; }
    int ScreenHeight() const { return screenHeight_; }
    bool FullScreen() const { return fullScreen_; }
    void SetScreenSize(int width, int height, bool fullScreen);
    // The part of the screen the app's canvases lay out in: the screen less the strips that
    // views of the system lie over (an ad banner at an edge), in pixels from the bottom left.
    Rect SafeArea() const;
    // Pixels taken off the bottom and the top of the screen for those views.
    void SetSafeAreaInsets(float bottom, float top);

    // Live objects, root objects in order, components (tests and tools).
    std::size_t ObjectCount() const;
    std::size_t ComponentCount() const;
    const std::vector<GameObject*>& Roots() const { return roots_; }
    // Position of a root object among the roots, -1 for others.
    int RootIndex(const GameObject& object) const;

    // Object lifecycle (used by GameObject, Component, Transform and Object).
    GameObject* CreateObject(std::string name, Transform* parent);
    void AttachComponent(GameObject& object, std::unique_ptr<Component> component);
    void SetObjectActive(GameObject& object, bool active);
    void SetComponentEnabled(Component& component, bool enabled);
    void OnParentChanged(GameObject& object, Transform* oldParent);
    void QueueDestroy(Object& object, bool isObject, float delaySeconds);
    void DestroyObjectNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void MarkKept(GameObject& object);
    // Destroys every object not kept across loads (single-mode scene load).
    void DestroySceneObjects();
    void RegisterModel(FrameModel& model);
    void UnregisterModel(FrameModel& model);
    void SetModelResting(FrameModel& model, bool resting);

private:
    struct PendingDestroy {
        Handle<Object> target;
        bool isObject;
        double due;
    };
    struct FixedCallback {
        int id;
        std::function<void(float)> fn;
        bool removed = false;
    };

    void UpdateActiveInHierarchy(GameObject& object);
    void WakeAndEnable(Component& component);
    void Disable(Component& component);
    // A component became (or stopped being) live and started: it joins (leaves) the frame lists.
    void Enlist(Component& component);
    void Delist(Component& component);
    void KillTree(GameObject& object);
    void RunStartPhase();
    void RunPhysics();
    void RunDestroys();
    void Compact();
    void DeliverQuit();

    HostSettings settings_;
    int screenWidth_;
    int screenHeight_;
    bool fullScreen_ = true;
    float safeBottom_ = 0.0f;
    float safeTop_ = 0.0f;
    bool paused_ = false;
    bool quitRequested_ = false;
    bool quitDone_ = false;
    bool shutDown_ = false;
    bool runInBackground_ = false;
    int buildDepth_ = 0;
    double physicsAccumulator_ = 0.0;
    int nextFixedId_ = 1;
    bool inFixedStep_ = false;
    bool startPending_ = false;
    std::uint64_t nextOrder_ = 0;

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
    std::vector<Component*> components_;
    std::vector<Component*> startQueue_;
    std::vector<Component*> buildQueue_;
    std::vector<PendingDestroy> destroys_;
    // Held by pointer: a callback may add another, which must not move the one running.
    std::vector<std::unique_ptr<FixedCallback>> fixedCallbacks_;
    // Per phase, the live components with work in it (the frame touches no others).
    FrameCallList updates_;
    FrameCallList lateUpdates_;
    FrameCallList models_;
    bool needsCompaction_ = false;

    InputState input_;
    SceneSystem scenes_;
    CoroutineScheduler coroutines_;
    std::unique_ptr<ResourceRegistry> resources_;
    std::unique_ptr<ui::EventSystem> ui_;
    std::unique_ptr<AudioJournal> audio_;
};

}  // namespace platform
