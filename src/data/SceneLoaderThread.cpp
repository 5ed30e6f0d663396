#include "data/SceneLoaderThread.h"

#include <utility>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/StaticState.h"
#include "platform/Time.h"

namespace {

std::function<void()> g_endAction;

const bool g_endActionReset = platform::StaticState::Register([] { g_endAction = nullptr; });

}  // namespace

const std::function<void()>& SceneLoaderThread::EndAction() { return g_endAction; }

void SceneLoaderThread::SetEndAction(std::function<void()> action) { g_endAction = std::move(action); }

void SceneLoaderThread::FirstScene(int buildIndex, ISceneLoadEvent* effect) {
    Initialize(buildIndex, "", effect, &SceneLoaderThread::FirstSceneStep);
}

void SceneLoaderThread::FirstScene(std::string name, ISceneLoadEvent* effect) {
    Initialize(0, std::move(name), effect, &SceneLoaderThread::FirstSceneStep);
}

void SceneLoaderThread::ChangeScene(int buildIndex, ISceneLoadEvent* effect) {
    Initialize(buildIndex, "", effect, &SceneLoaderThread::ChangeSceneStep);
}

void SceneLoaderThread::ChangeScene(std::string name, ISceneLoadEvent* effect) {
    Initialize(0, std::move(name), effect, &SceneLoaderThread::ChangeSceneStep);
}

void SceneLoaderThread::ChangeSceneAsync(int buildIndex, ISceneLoadEvent* effect) {
    Initialize(buildIndex, "", effect, &SceneLoaderThread::ChangeSceneAsyncStep);
}

void SceneLoaderThread::ChangeSceneAsync(std::string name, ISceneLoadEvent* effect) {
    Initialize(0, std::move(name), effect, &SceneLoaderThread::ChangeSceneAsyncStep);
}

void SceneLoaderThread::Initialize(int buildIndex, std::string name, ISceneLoadEvent* effect, Step step) {
    if (isActive) {
        // Only the first scene takes over a running change. Its cover would otherwise stay on
        // screen, kept across every later load, so it is taken away first.
        ISceneLoadEvent* running = LiveEffect();
        if (running && running != effect) {
            platform::Log::Info("A scene change is replaced by the first scene; its cover is removed");
            running->LoadEnd();
        }
    }
    sceneBuildIndex = buildIndex;
    sceneName = std::move(name);
    iSceneLoadEvent = effect;
    auto* object = dynamic_cast<platform::Object*>(effect);
    effectTracked = object != nullptr;
    effectLife = object;
    update = step;
    asyncOperation.reset();
    isActive = true;
    GetGameObject().SetActive(true);
    mode = 0;
    initializedFrame = platform::Time::FrameCount();
    if (update) (this->*update)();
}

void SceneLoaderThread::Update() {
    // The request's frame has had its step already.
    if (!isActive || !update || platform::Time::FrameCount() == initializedFrame) return;
    (this->*update)();
}

ISceneLoadEvent* SceneLoaderThread::SceneLoadEvent() const {
    if (effectTracked && !effectLife) return nullptr;
    return iSceneLoadEvent;
}

ISceneLoadEvent* SceneLoaderThread::LiveEffect() {
    if (iSceneLoadEvent && effectTracked && !effectLife) {
        platform::Log::Error("The cover of the scene change has been destroyed; the change goes on without it");
        iSceneLoadEvent = nullptr;
    }
    return iSceneLoadEvent;
}

void SceneLoaderThread::EffectLoadFirst() {
    if (ISceneLoadEvent* e = LiveEffect()) e->LoadFirst();
}

void SceneLoaderThread::EffectLoadStart() {
    if (ISceneLoadEvent* e = LiveEffect()) e->LoadStart();
}

bool SceneLoaderThread::EffectLoadEffectOut() {
    ISceneLoadEvent* e = LiveEffect();
    return !e || e->LoadEffectOut();
}

bool SceneLoaderThread::EffectLoadEffectIdle() {
    ISceneLoadEvent* e = LiveEffect();
    return !e || e->LoadEffectIdle();
}

bool SceneLoaderThread::EffectLoadEffectIn() {
    ISceneLoadEvent* e = LiveEffect();
    return !e || e->LoadEffectIn();
}

void SceneLoaderThread::EffectLoadEnd() {
    if (ISceneLoadEvent* e = LiveEffect()) e->LoadEnd();
}

void SceneLoaderThread::LoadTarget() {
    if (!sceneName.empty()) {
        platform::SceneManager::LoadScene(sceneName);
    } else {
        platform::SceneManager::LoadScene(sceneBuildIndex);
    }
}

std::shared_ptr<platform::AsyncOperation> SceneLoaderThread::LoadTargetAsync() {
    return sceneName.empty() ? platform::SceneManager::LoadSceneAsync(sceneBuildIndex)
                             : platform::SceneManager::LoadSceneAsync(sceneName);
}

// In the three state machines a step marked "at once" falls through into the next one in the
// same call: the request's frame already takes the first fade step, and the first scene's
// cover starts clearing in the frame its scene is asked for. Every other step waits for the
// next frame. With a cover step of s the target is asked for in the frame the cover reaches
// full alpha, ceiling(1 / s) frames after the request counting the request's own.

void SceneLoaderThread::ChangeSceneStep() {
    switch (mode) {
        case 0:
            EffectLoadStart();
            mode = 1;
            [[fallthrough]];
        case 1:
            if (EffectLoadEffectOut()) {
                LoadTarget();
                mode = 2;
            }
            break;
        case 2:
            if (EffectLoadEffectIdle()) mode = 3;
            break;
        case 3:
            if (EffectLoadEffectIn()) mode = 4;
            break;
        case 4:
            EffectLoadEnd();
            mode = 5;
            End();
            break;
        default:
            break;
    }
}

void SceneLoaderThread::ChangeSceneAsyncStep() {
    switch (mode) {
        case 0:
            asyncOperation = LoadTargetAsync();
            if (asyncOperation) asyncOperation->SetAllowSceneActivation(false);
            EffectLoadStart();
            mode = 1;
            [[fallthrough]];
        case 1:
            if (EffectLoadEffectOut()) mode = 2;
            break;
        case 2:
            EffectLoadEffectIdle();
            // An unknown scene gives no load (the scene manager logs it); the change then
            // only fades, instead of waiting for a load that never comes.
            if (!asyncOperation || asyncOperation->Progress() >= 0.9f) {
                if (asyncOperation) asyncOperation->SetAllowSceneActivation(true);
                mode = 3;
            }
            break;
        case 3:
            EffectLoadEffectIdle();
            if (!asyncOperation || asyncOperation->IsDone()) mode = 4;
            break;
        case 4:
            if (EffectLoadEffectIn()) mode = 5;
            break;
        case 5:
            EffectLoadEnd();
            mode = 6;
            End();
            break;
        default:
            break;
    }
}

void SceneLoaderThread::FirstSceneStep() {
    switch (mode) {
        case 0:
            EffectLoadFirst();
            LoadTarget();
            mode = 1;
            [[fallthrough]];
        case 1:
            if (EffectLoadEffectIn()) mode = 2;
            break;
        case 2:
            EffectLoadEnd();
            mode = 3;
            End();
            break;
        default:
            break;
    }
}

void SceneLoaderThread::End() {
    sceneBuildIndex = 0;
    mode = 0;
    asyncOperation.reset();
    sceneName.clear();
    iSceneLoadEvent = nullptr;
    effectLife.Reset();
    effectTracked = false;
    update = nullptr;
    GetGameObject().SetActive(false);
    isActive = false;
    if (g_endAction) {
        // Taken out first: the held request runs now and may hold another one.
        std::function<void()> action = std::move(g_endAction);
        g_endAction = nullptr;
        action();
    }
}
