/*
 * Gives the game one access point for each outside service, backed by a replaceable pointer. While
 * a pointer is null, the getter falls back to a simulation created on first use. The pointers have
 * no lock, so services should be installed before other threads ask for them. Callers should fetch
 * a service when they need it, since a reference held across a Set call still leads to the earlier
 * one.
 */
#include "platform/OutsideServices.h"

#include "platform/SimulatedAdMediation.h"
#include "platform/SimulatedAppAnalytics.h"
#include "platform/SimulatedAttribution.h"
#include "platform/SimulatedLocalNotifications.h"
#include "platform/SimulatedSecondAdNetwork.h"
#include "platform/SimulatedInstallReferrer.h"
#include "platform/StaticState.h"

namespace platform {
namespace {

// Null means the default simulation is in use. An installed service is not owned here, so it must
// be taken out with a Set call before it is destroyed.
AdMediationService* g_ads = nullptr;
AppAnalyticsService* g_analytics = nullptr;
AttributionService* g_attribution = nullptr;
LocalNotifications* g_notifications = nullptr;
AdvertisingIdService* g_advertisingId = nullptr;
SecondAdNetwork* g_secondAds = nullptr;
InstallReferrerService* g_installReferrer = nullptr;

// Registers the reset of the simulations during static initialization. The reset creates any
// simulation not used yet, and leaves the pointers above alone: an installed service stays
// installed.
const bool g_registered = StaticState::Register([] {
    OutsideServices::DefaultAds().Reset();
    OutsideServices::DefaultAnalytics().Reset();
    OutsideServices::DefaultAttribution().Reset();
    OutsideServices::DefaultNotifications().Reset();
    OutsideServices::DefaultAdvertisingId().Reset();
    OutsideServices::DefaultSecondAds().Reset();
    OutsideServices::DefaultInstallReferrer().Reset();
});

// The default simulation of a service, made on first use.
template <typename T>
T& Default() {
    (void)g_registered;
    // One instance exists per type T, and the language makes its first construction thread-safe.
    static T service;
    return service;
}

}  // namespace

// Returns the simulation even while another service is installed; what is set on it then does not
// show through Ads(). The other Default getters work the same way.
SimulatedAdMediation& OutsideServices::DefaultAds() { return Default<SimulatedAdMediation>(); }
AdMediationService& OutsideServices::Ads() { return g_ads ? *g_ads : DefaultAds(); }
void OutsideServices::SetAds(AdMediationService* ads) { g_ads = ads; }

SimulatedAppAnalytics& OutsideServices::DefaultAnalytics() { return Default<SimulatedAppAnalytics>(); }
AppAnalyticsService& OutsideServices::Analytics() { return g_analytics ? *g_analytics : DefaultAnalytics(); }
void OutsideServices::SetAnalytics(AppAnalyticsService* analytics) { g_analytics = analytics; }

SimulatedAttribution& OutsideServices::DefaultAttribution() { return Default<SimulatedAttribution>(); }
AttributionService& OutsideServices::Attribution() { return g_attribution ? *g_attribution : DefaultAttribution(); }
void OutsideServices::SetAttribution(AttributionService* attribution) { g_attribution = attribution; }

SimulatedSecondAdNetwork& OutsideServices::DefaultSecondAds() { return Default<SimulatedSecondAdNetwork>(); }
SecondAdNetwork& OutsideServices::SecondAds() { return g_secondAds ? *g_secondAds : DefaultSecondAds(); }
void OutsideServices::SetSecondAds(SecondAdNetwork* network) { g_secondAds = network; }

SimulatedAdvertisingId& OutsideServices::DefaultAdvertisingId() { return Default<SimulatedAdvertisingId>(); }
AdvertisingIdService& OutsideServices::AdvertisingId() { return g_advertisingId ? *g_advertisingId : DefaultAdvertisingId(); }
void OutsideServices::SetAdvertisingId(AdvertisingIdService* service) { g_advertisingId = service; }

SimulatedLocalNotifications& OutsideServices::DefaultNotifications() { return Default<SimulatedLocalNotifications>(); }
LocalNotifications& OutsideServices::Notifications() { return g_notifications ? *g_notifications : DefaultNotifications(); }
void OutsideServices::SetNotifications(LocalNotifications* notifications) { g_notifications = notifications; }

SimulatedInstallReferrer& OutsideServices::DefaultInstallReferrer() { return Default<SimulatedInstallReferrer>(); }
InstallReferrerService& OutsideServices::InstallReferrer() {
    return g_installReferrer ? *g_installReferrer : DefaultInstallReferrer();
}
void OutsideServices::SetInstallReferrer(InstallReferrerService* service) { g_installReferrer = service; }

}  // namespace platform
