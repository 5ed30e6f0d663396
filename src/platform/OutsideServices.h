#pragma once

#include "platform/AdMediationService.h"
#include "platform/AdvertisingId.h"
#include "platform/AppAnalyticsService.h"
#include "platform/AttributionService.h"
#include "platform/LocalNotifications.h"
#include "platform/SecondAdNetwork.h"
#include "platform/InstallReferrerService.h"

namespace platform {

class SimulatedAdMediation;
class SimulatedAppAnalytics;
class SimulatedAttribution;
class SimulatedLocalNotifications;
class SimulatedSecondAdNetwork;
class SimulatedInstallReferrer;

// The outside services that come as vendor SDKs on the phone and that this machine has no SDK
// for. Each starts as a simulation (see its Simulated… type) so the game runs headless and on
// the desktop; the app and the tests install their own. The caller keeps ownership.
class OutsideServices {
public:
    static AdMediationService& Ads();
    // nullptr restores the default simulation.
    static void SetAds(AdMediationService* ads);
    // The default simulation (reset with the game's static state, so each test starts clean).
    static SimulatedAdMediation& DefaultAds();

    static AppAnalyticsService& Analytics();
    static void SetAnalytics(AppAnalyticsService* analytics);
    static SimulatedAppAnalytics& DefaultAnalytics();

    static AttributionService& Attribution();
    static void SetAttribution(AttributionService* attribution);
    static SimulatedAttribution& DefaultAttribution();

    static SecondAdNetwork& SecondAds();
    static void SetSecondAds(SecondAdNetwork* network);
    static SimulatedSecondAdNetwork& DefaultSecondAds();

    static AdvertisingIdService& AdvertisingId();
    static void SetAdvertisingId(AdvertisingIdService* service);
    static SimulatedAdvertisingId& DefaultAdvertisingId();

    static LocalNotifications& Notifications();
    static void SetNotifications(LocalNotifications* notifications);
    static SimulatedLocalNotifications& DefaultNotifications();

    // The install-referrer plug-in; the default simulation is a device without it.
    static InstallReferrerService& InstallReferrer();
    static void SetInstallReferrer(InstallReferrerService* service);
    static SimulatedInstallReferrer& DefaultInstallReferrer();
};

}  // namespace platform
