/*
 * Forwards the static scene calls to the SceneSystem of the current host, so scene state belongs
 * to the host and not to this class. Registering, loading and adding a listener log an error when
 * no host is running. Queries and listener removal stay silent then and fall back to false, zero,
 * an invalid scene or no action.
 */
#include "platform/SceneManager.h"

#include "platform/Host.h"
#include "platform/Log.h"

namespace platform {
namespace {

SceneSystem* Scenes(const char* what) {
    Host* host = Host::Current();
    if (!host) {
        Log::Error(std::string("SceneManager::") + what + ": no host is running");
        return nullptr;
    }
    return &host->Scenes();
}

}  // namespace

void SceneManager::Register(std::string name, int buildIndex, Builder builder) {
    if (auto* s = Scenes("Register")) s->Register(std::move(name), buildIndex, std::move(builder));
}

bool SceneManager::IsRegistered(std::string_view name) {
    Host* host = Host::Current();
    return host && host->Scenes().IsRegistered(name);
}

int SceneManager::SceneCountInBuildSettings() {
    Host* host = Host::Current();
    return host ? host->Scenes().Count() : 0;
}

void SceneManager::LoadScene(std::string_view name) {
    if (auto* s = Scenes("LoadScene")) s->RequestLoad(name);
}

void SceneManager::LoadScene(int buildIndex) {
    if (auto* s = Scenes("LoadScene")) s->RequestLoad(buildIndex);
}

// Null means either that no host is running or that the scene is unknown; the log tells which.
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    auto* s = Scenes("LoadSceneAsync");
    return s ? s->RequestLoadAsync(name) : nullptr;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    auto* s = Scenes("LoadSceneAsync");
    return s ? s->RequestLoadAsync(buildIndex) : nullptr;
}

SceneInfo SceneManager::GetActiveScene() {
    Host* host = Host::Current();
    return host ? host->Scenes().Active() : SceneInfo{};
}

int SceneManager::AddSceneLoadedListener(LoadedListener listener) {
    auto* s = Scenes("AddSceneLoadedListener");
    // Real ids start at 1, so 0 marks a listener that was not added.
    return s ? s->AddListener(std::move(listener)) : 0;
}

void SceneManager::RemoveSceneLoadedListener(int id) {
    Host* host = Host::Current();
    if (host) host->Scenes().RemoveListener(id);
}

}  // namespace platform
