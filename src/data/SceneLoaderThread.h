#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "data/ISceneLoadEvent.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/SceneManager.h"

// The one runner of scene changes, on the object "SceneLoaderThread" that lives for the whole
// run. While a change runs its object is on and its per-frame step drives the change's state
// machine (first scene, change, or asynchronous change) through the cover effect; when the
// change ends the object goes off and a request held meanwhile (EndAction) starts at once.
//
// Every load is single-mode: everything not kept across loads goes.
class SceneLoaderThread : public platform::Component {
public:
    using Step = void (SceneLoaderThread::*)();

    void FirstScene(int buildIndex, ISceneLoadEvent* effect);
    void FirstScene(std::string name, ISceneLoadEvent* effect);
    void ChangeScene(int buildIndex, ISceneLoadEvent* effect);
    void ChangeScene(std::string name, ISceneLoadEvent* effect);
    void ChangeSceneAsync(int buildIndex, ISceneLoadEvent* effect);
    void ChangeSceneAsync(std::string name, ISceneLoadEvent* effect);

    // Takes the target, the cover and the state machine, switches the runner on and runs the
    // first step at once, in the caller's frame.
    void Initialize(int buildIndex, std::string name, ISceneLoadEvent* effect, Step step);
    // Clears the change, switches the runner off, then starts the held request, if any.
    void End();

    // The three state machines; one of them is the per-frame step while a change runs.
    void FirstSceneStep();
    void ChangeSceneStep();
    void ChangeSceneAsyncStep();

    bool IsActive() const { return isActive; }
    int Mode() const { return mode; }
    int SceneBuildIndex() const { return sceneBuildIndex; }
    const std::string& SceneName() const { return sceneName; }
    // The running change's cover; null when idle or when the cover has gone.
    ISceneLoadEvent* SceneLoadEvent() const;

    // The request held during a running change; it runs when that change ends.
    static const std::function<void()>& EndAction();
    static void SetEndAction(std::function<void()> action);

protected:
    void Update() override;

private:
    // The cover, or null (logged once) when it has been destroyed under the change.
    ISceneLoadEvent* LiveEffect();
    void LoadTarget();
    std::shared_ptr<platform::AsyncOperation> LoadTargetAsync();
    // The cover's operations; a cover that has gone (destroyed with its scene) counts as
    // finished at every phase, so the change still completes.
    void EffectLoadFirst();
    void EffectLoadStart();
    bool EffectLoadEffectOut();
    bool EffectLoadEffectIdle();
    bool EffectLoadEffectIn();
    void EffectLoadEnd();

    int sceneBuildIndex = 0;
    std::string sceneName;
    ISceneLoadEvent* iSceneLoadEvent = nullptr;
    // Set when the cover is a scene object, whose destruction the runner must notice.
    platform::Handle<platform::Object> effectLife;
    bool effectTracked = false;
    Step update = nullptr;
    int mode = 0;
    std::shared_ptr<platform::AsyncOperation> asyncOperation;
    bool isActive = false;
    // The frame whose step Initialize already ran, so the per-frame step does not run twice in it.
    std::int64_t initializedFrame = -1;
};
