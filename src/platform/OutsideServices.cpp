#include "platform/OutsideServices.h"

#include "platform/SimulatedAdMediation.h"
#include "platform/SimulatedLocalNotifications.h"
#include "platform/StaticState.h"

namespace platform {
namespace {

AdMediationService* g_ads = nullptr;
LocalNotifications* g_notifications = nullptr;

const bool g_registered = StaticState::Register([] {
    OutsideServices::DefaultAds().Reset();
    OutsideServices::DefaultNotifications().Reset();
});

}  // namespace

SimulatedAdMediation& OutsideServices::DefaultAds() {
    (void)g_registered;
    static SimulatedAdMediation ads;
    return ads;
}

AdMediationService& OutsideServices::Ads() { return g_ads ? *g_ads : DefaultAds(); }

void OutsideServices::SetAds(AdMediationService* ads) { g_ads = ads; }

SimulatedLocalNotifications& OutsideServices::DefaultNotifications() {
    (void)g_registered;
    static SimulatedLocalNotifications notifications;
    return notifications;
}

LocalNotifications& OutsideServices::Notifications() {
    return g_notifications ? *g_notifications : DefaultNotifications();
}

void OutsideServices::SetNotifications(LocalNotifications* notifications) { g_notifications = notifications; }

}  // namespace platform
