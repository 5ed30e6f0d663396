/*
 * Starts scene changes by making a cover from a template and handing it to SceneLoader. FadeIn
 * goes through FirstScene, FadeInOut and FadeCanvasGroup through ChangeScene, and their Async
 * forms through ChangeSceneAsync. Both kinds of cover come from the same helper and differ only in
 * the template path. A null cover is passed on unchecked, since the change can go ahead without
 * one.
 */
#include "data/SceneChange.h"

#include <string>

#include "data/SceneChangeEffectCover.h"
#include "data/SceneChangeEffectTemplates.h"
#include "data/SceneLoader.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"

namespace {

// Gives null when the template, the copy or its cover component is missing. The caller gets only
// the component's interface, not the object that carries it.
ISceneLoadEvent* CreateCover(const char* path) {
    const platform::Prefab* prefab = platform::Resources::LoadTemplate(path);
    if (!prefab) return nullptr;  // the resources have logged it
    platform::GameObject* copy = prefab->Instantiate();
    if (!copy) return nullptr;
    // Switched off before anything else happens to it, so the copy does not stay active while it
    // waits for the loader.
    copy->SetActive(false);
    auto* cover = copy->GetComponent<SceneChangeEffect::Cover>();
    if (!cover) {
        platform::Log::Error(std::string("The scene change cover '") + path + "' has no cover effect");
        // Without this, each request for a template that has no cover would leave another unused
        // copy in the scene.
        platform::Object::Destroy(copy);
    }
    return cover;
}

}  // namespace

ISceneLoadEvent* SceneChange::CreateSceneChangeFadeInOut() { return CreateCover(SceneChangeEffect::FadeInOutPath); }

ISceneLoadEvent* SceneChange::CreateSceneChangeFadeCanvasGroup() {
    return CreateCover(SceneChangeEffect::FadeCanvasGroupPath);
}

void SceneChange::FadeIn(int buildIndex) { SceneLoader::FirstScene(buildIndex, CreateSceneChangeFadeInOut()); }

void SceneChange::FadeIn(std::string_view sceneName) {
    SceneLoader::FirstScene(sceneName, CreateSceneChangeFadeInOut());
}

void SceneChange::FadeInAsync(int buildIndex) { FadeIn(buildIndex); }

void SceneChange::FadeInAsync(std::string_view sceneName) { FadeIn(sceneName); }

void SceneChange::FadeInOut(int buildIndex) { SceneLoader::ChangeScene(buildIndex, CreateSceneChangeFadeInOut()); }

void SceneChange::FadeInOut(std::string_view sceneName) {
    SceneLoader::ChangeScene(sceneName, CreateSceneChangeFadeInOut());
}

// Turns the enum into its name and then takes the same path as the name overload.
void SceneChange::FadeInOut(SceneName sceneName) { FadeInOut(std::string_view(ToString(sceneName))); }

void SceneChange::FadeInOutAsync(int buildIndex) {
    SceneLoader::ChangeSceneAsync(buildIndex, CreateSceneChangeFadeInOut());
}

void SceneChange::FadeInOutAsync(std::string_view sceneName) {
    SceneLoader::ChangeSceneAsync(sceneName, CreateSceneChangeFadeInOut());
}

void SceneChange::FadeCanvasGroup(int buildIndex) {
    SceneLoader::ChangeScene(buildIndex, CreateSceneChangeFadeCanvasGroup());
}

void SceneChange::FadeCanvasGroup(std::string_view sceneName) {
    SceneLoader::ChangeScene(sceneName, CreateSceneChangeFadeCanvasGroup());
}

void SceneChange::FadeCanvasGroupAsync(int buildIndex) {
    SceneLoader::ChangeSceneAsync(buildIndex, CreateSceneChangeFadeCanvasGroup());
}

void SceneChange::FadeCanvasGroupAsync(std::string_view sceneName) {
    SceneLoader::ChangeSceneAsync(sceneName, CreateSceneChangeFadeCanvasGroup());
}
