/*
 * Decides where a scene request goes: to the runner when a cover is given and a runner can be had,
 * otherwise straight to the scene manager. A ChangeScene request made while a change runs is
 * stored as the runner's end action and comes back through ChangeScene later, while
 * ChangeSceneAsync simply returns. FirstScene skips that check, so it reaches the runner even in
 * the middle of a change. All requests share one runner, found through a single static handle.
 */
#include "data/SceneLoader.h"

#include <string>
#include <utility>

#include "data/SceneChange.h"
#include "data/SceneLoaderThread.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/StaticState.h"

namespace {

constexpr const char* ChangeDuringChange = "シーンの遷移中に遷移呼び出し";

platform::Handle<SceneLoaderThread> sceneLoaderThread;

const bool g_runnerReset = platform::StaticState::Register([] { sceneLoaderThread.Reset(); });

// The running runner, without making one.
SceneLoaderThread* ExistingRunner() { return sceneLoaderThread.Get(); }

}  // namespace

// The leading :: is needed on the type because inside SceneLoader the plain name finds this
// method, not the class.
SceneLoaderThread* SceneLoader::SceneLoaderThread() {
    if (::SceneLoaderThread* runner = sceneLoaderThread.Get()) return runner;
    platform::GameObject* object = platform::GameObject::Create("SceneLoaderThread");
    if (!object) return nullptr;
    platform::Object::DontDestroyOnLoad(object);
    // Idle runners are off; each change switches it on.
    object->SetActive(false);
    sceneLoaderThread = object->AddComponent<::SceneLoaderThread>();
    return sceneLoaderThread.Get();
}

bool SceneLoader::IsActive() {
    // Looks only for an existing runner, so asking whether a change runs does not create one.
    const ::SceneLoaderThread* runner = ExistingRunner();
    return runner && runner->IsActive();
}

namespace {

// With a cover the runner takes the change; without one it is a plain load.
template <typename Target, typename PlainLoad>
void StartOrLoad(Target target, ISceneLoadEvent* effect, void (SceneLoaderThread::*start)(Target, ISceneLoadEvent*),
                 PlainLoad plainLoad) {
    // The runner is fetched only when there is a cover, so a plain load does not create it. If no
    // runner can be made, the plain load is used and the cover is not started.
    SceneLoaderThread* runner = effect ? SceneLoader::SceneLoaderThread() : nullptr;
    if (runner) {
        (runner->*start)(std::move(target), effect);
    } else {
        plainLoad(target);
    }
}

// The latest request during a change replaces any earlier one and runs behind a fresh fade
// cover; the cover made for it now stays, switched off, in its scene.
template <typename Target>
void Hold(Target target) {
    // The target is captured by value, as an index or an owned string, because the caller's string
    // view may be gone when the request finally runs. If B and then C are asked for while A loads,
    // C overwrites B and only C follows A. The new cover is made inside the lambda, so it does not
    // exist until then.
    SceneLoaderThread::SetEndAction(
        [target] { SceneLoader::ChangeScene(target, SceneChange::CreateSceneChangeFadeInOut()); });
}

void PlainLoad(int buildIndex) { platform::SceneManager::LoadScene(buildIndex); }
void PlainLoad(const std::string& name) { platform::SceneManager::LoadScene(name); }
void PlainLoadAsync(int buildIndex) { platform::SceneManager::LoadSceneAsync(buildIndex); }
void PlainLoadAsync(const std::string& name) { platform::SceneManager::LoadSceneAsync(name); }

}  // namespace

void SceneLoader::FirstScene(int buildIndex, ISceneLoadEvent* effect) {
    // The lambda picks one PlainLoad overload; the bare overloaded name could not be deduced as a
    // template argument.
    StartOrLoad(buildIndex, effect, &::SceneLoaderThread::FirstScene, [](int i) { PlainLoad(i); });
}

void SceneLoader::FirstScene(std::string_view sceneName, ISceneLoadEvent* effect) {
    StartOrLoad(std::string(sceneName), effect, &::SceneLoaderThread::FirstScene,
                [](const std::string& n) { PlainLoad(n); });
}

void SceneLoader::ChangeScene(int buildIndex, ISceneLoadEvent* effect) {
    if (IsActive()) {
        platform::Log::Info(ChangeDuringChange);
        Hold(buildIndex);
        return;
    }
    StartOrLoad(buildIndex, effect, &::SceneLoaderThread::ChangeScene, [](int i) { PlainLoad(i); });
}

void SceneLoader::ChangeScene(std::string_view sceneName, ISceneLoadEvent* effect) {
    if (IsActive()) {
        platform::Log::Error(ChangeDuringChange);
        Hold(std::string(sceneName));
        return;
    }
    StartOrLoad(std::string(sceneName), effect, &::SceneLoaderThread::ChangeScene,
                [](const std::string& n) { PlainLoad(n); });
}

void SceneLoader::ChangeSceneAsync(int buildIndex, ISceneLoadEvent* effect) {
    if (IsActive()) return;
    StartOrLoad(buildIndex, effect, &::SceneLoaderThread::ChangeSceneAsync, [](int i) { PlainLoadAsync(i); });
}

void SceneLoader::ChangeSceneAsync(std::string_view sceneName, ISceneLoadEvent* effect) {
    if (IsActive()) return;
    StartOrLoad(std::string(sceneName), effect, &::SceneLoaderThread::ChangeSceneAsync,
                [](const std::string& n) { PlainLoadAsync(n); });
}
