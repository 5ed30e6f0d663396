/*
 * Starts the second ad network and publishes the running manager through a static handle, from
 * which the views obtain the app key.
 */
#include "services/ads/IronSourceManager.h"

#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/OutsideServices.h"
#include "platform/StaticState.h"

namespace {

platform::Handle<IronSourceManager>& Instance() {
    static platform::Handle<IronSourceManager> instance;
    return instance;
}

const bool g_registered = platform::StaticState::Register([] { IronSourceManager::ResetStatics(); });

}  // namespace

// The handle is filled in Start, so a view that first loads before then gets an empty key and
// keeps it, since it calls Init only once.
std::string IronSourceManager::GetAppKey() {
    IronSourceManager* manager = instance();
    return manager ? manager->appKey.key() : std::string();
}

IronSourceManager* IronSourceManager::instance() { return Instance().Get(); }

void IronSourceManager::ResetStatics() { Instance() = nullptr; }

void IronSourceManager::Start() {
    (void)g_registered;
    Instance() = this;
    platform::SecondAdNetwork& network = platform::OutsideServices::SecondAds();
    network.SetClientSideCallbacks(true);
    platform::Log::Info("IronSourceManager advertiserId : " + network.AdvertiserId());
    network.ValidateIntegration();
    platform::Log::Info("IronSourceManager plugin version : " + network.PluginVersion());
    // No ad units are named here; each view names its own in a later Init call.
    network.Init(appKey.key(), {});
}

void IronSourceManager::OnApplicationPause(bool paused) { platform::OutsideServices::SecondAds().OnApplicationPause(paused); }

void IronSourceManager::OnDestroy() {
    // Clears the handle only if it still points here, so destroying an older manager does not
    // unpublish a newer one.
    if (Instance().Get() == this) Instance() = nullptr;
}
