#include "platform/OutsideServices.h"

#include "platform/SimulatedAdMediation.h"
#include "platform/SimulatedInstallReferrer.h"
#include "platform/StaticState.h"

namespace platform {
namespace {

AdMediationService* g_ads = nullptr;
InstallReferrerService* g_installReferrer = nullptr;

const bool g_registered = StaticState::Register([] {
    OutsideServices::DefaultAds().Reset();
    OutsideServices::DefaultInstallReferrer().Reset();
});

}  // namespace

SimulatedAdMediation& OutsideServices::DefaultAds() {
    (void)g_registered;
    static SimulatedAdMediation ads;
    return ads;
}

AdMediationService& OutsideServices::Ads() { return g_ads ? *g_ads : DefaultAds(); }

void OutsideServices::SetAds(AdMediationService* ads) { g_ads = ads; }

SimulatedInstallReferrer& OutsideServices::DefaultInstallReferrer() {
    (void)g_registered;
    static SimulatedInstallReferrer service;
    return service;
}

InstallReferrerService& OutsideServices::InstallReferrer() {
    return g_installReferrer ? *g_installReferrer : DefaultInstallReferrer();
}

void OutsideServices::SetInstallReferrer(InstallReferrerService* service) { g_installReferrer = service; }

}  // namespace platform
