#pragma once

#include <memory>
#include <string>

namespace QM {

// The install-attribution settings ("AppsFlyerManager", assets/config/AppsFlyerManager.json)
// and the service's one start per process.
class AppsFlyerManager {
public:
    struct Environment {
        std::string android;
        std::string ios;
        const std::string& AppId() const { return android; }
    };

    static constexpr const char* AssetName = "AppsFlyerManager";
    static constexpr const char* DeviceUniqueIdentifierKey = "QM.AppsFlyerManager.DeviceUniqueIdentifier";

    std::string _appsFlyerKey;
    Environment _appId;

    // Loaded on first use (and again once a replaced instance is dropped). A missing or
    // unreadable asset logs and gives empty settings: the service then starts unconfigured.
    static const AppsFlyerManager& Instace();
    static void SetInstance(std::shared_ptr<const AppsFlyerManager> settings);
    static std::shared_ptr<const AppsFlyerManager> FromJson(const std::string& text);

    // The customer id: stored once per install, from the device's unique identifier.
    static std::string DeviceUniqueIdentifier();

    // Configures and starts the attribution service. Run once per process by the load-time
    // hook after the first scene woke; nothing in the game calls it.
    static void Initialize();
    // The hook: registers Initialize to run after the first scene load of the process.
    static void RegisterLoadHook();
};

}  // namespace QM
