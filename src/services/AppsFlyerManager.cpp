/*
 * Loads the attribution settings and starts the attribution service with them. RegisterLoadHook
 * adds a scene-loaded listener that calls Initialize; Initialize takes the settings from Instace,
 * which loads and caches them, and adds the stored customer id. The cache, the listener's id and
 * the started flag belong to the whole process, and the registered reset puts them back together.
 */
#include "services/AppsFlyerManager.h"

#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "platform/OutsideServices.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/Services.h"
#include "platform/StaticState.h"

namespace QM {

namespace {

// A function-local static is built at the first call, so the cache is usable even by code that
// runs while other files' statics are still being set up.
std::shared_ptr<const AppsFlyerManager>& Cached() {
    static std::shared_ptr<const AppsFlyerManager> cached;
    return cached;
}

// Once per process: a load listener that removes itself after its first call.
int g_hookId = -1;
bool g_started = false;

const bool g_registered = platform::StaticState::Register([] {
    Cached().reset();
    // Removed while its id is still known; with the id forgotten first, the listener would stay
    // behind and could not be taken off.
    if (g_hookId >= 0) platform::SceneManager::RemoveSceneLoadedListener(g_hookId);
    g_hookId = -1;
    g_started = false;
});

}  // namespace

// Absent keys give empty strings, and an _appId that is not an object is skipped. Text that is not
// JSON, a root that is not an object or a key whose value is not a string throws in the library
// and ends as null.
std::shared_ptr<const AppsFlyerManager> AppsFlyerManager::FromJson(const std::string& text) {
    try {
        const nlohmann::json root = nlohmann::json::parse(text);
        auto settings = std::make_shared<AppsFlyerManager>();
        settings->_appsFlyerKey = root.value("_appsFlyerKey", std::string{});
        if (auto id = root.find("_appId"); id != root.end() && id->is_object()) {
            settings->_appId.android = id->value("android", std::string{});
            settings->_appId.ios = id->value("ios", std::string{});
        }
        return settings;
    } catch (const nlohmann::json::exception& e) {
        platform::Log::Error(std::string("AppsFlyerManager: the settings are not readable: ") + e.what());
        return nullptr;
    }
}

const AppsFlyerManager& AppsFlyerManager::Instace() {
    (void)g_registered;
    auto& cached = Cached();
    if (!cached) {
        if (auto text = platform::Resources::LoadText(std::string("config/") + AssetName)) cached = FromJson(*text);
        else platform::Log::Error("AppsFlyerManager: no settings asset");
        // Empty settings are cached too, so a missing or unreadable asset is tried and logged
        // once, not at every call.
        if (!cached) cached = std::make_shared<AppsFlyerManager>();
    }
    // The reference points into the cached object: do not keep it across SetInstance or a reset,
    // which may destroy that object.
    return *cached;
}

void AppsFlyerManager::SetInstance(std::shared_ptr<const AppsFlyerManager> settings) { Cached() = std::move(settings); }

std::string AppsFlyerManager::DeviceUniqueIdentifier() {
    auto& store = platform::Services::Store();
    std::string id = store.GetString(DeviceUniqueIdentifierKey);
    // Once stored, the id is returned as it is, even if the device would now report another one.
    if (id.empty()) {
        id = platform::Services::DeviceUniqueIdentifier();
        store.SetString(DeviceUniqueIdentifierKey, id);
        store.Save();
    }
    return id;
}

void AppsFlyerManager::Initialize() {
    (void)g_registered;
    const AppsFlyerManager& settings = Instace();
    auto& service = platform::OutsideServices::Attribution();
    service.SetSdkKey(settings._appsFlyerKey);
    service.SetAppId(settings._appId.AppId());
    service.Start(settings._appsFlyerKey);
    service.SetCustomerUserId(DeviceUniqueIdentifier());
    // Initialize does not test this flag itself; RegisterLoadHook and its listener do. A direct
    // second call would start the service again.
    g_started = true;
}

void AppsFlyerManager::RegisterLoadHook() {
    (void)g_registered;
    // An id of 0 or more means a listener is already waiting. Adding another would overwrite the
    // id that the first one needs for its removal.
    if (g_started || g_hookId >= 0) return;
    // The scene-loaded event comes after the scene's objects woke and before its first frame.
    g_hookId = platform::SceneManager::AddSceneLoadedListener([](const platform::SceneInfo&) {
        // Takes itself off before starting the service, so later scene loads no longer reach it.
        // The id is copied because g_hookId goes back to -1, meaning "none waiting", first.
        const int id = g_hookId;
        g_hookId = -1;
        platform::SceneManager::RemoveSceneLoadedListener(id);
        if (!g_started) Initialize();
    });
}

}  // namespace QM
