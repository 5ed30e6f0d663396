#include "platform/OutsideServices.h"

#include "platform/SimulatedAdMediation.h"
#include "platform/SimulatedAppAnalytics.h"
#include "platform/SimulatedAttribution.h"
#include "platform/StaticState.h"

namespace platform {
namespace {

AdMediationService* g_ads = nullptr;
AppAnalyticsService* g_analytics = nullptr;
AttributionService* g_attribution = nullptr;

const bool g_registered = StaticState::Register([] {
    OutsideServices::DefaultAds().Reset();
    OutsideServices::DefaultAnalytics().Reset();
    OutsideServices::DefaultAttribution().Reset();
});

}  // namespace

SimulatedAdMediation& OutsideServices::DefaultAds() {
    (void)g_registered;
    static SimulatedAdMediation ads;
    return ads;
}

AdMediationService& OutsideServices::Ads() { return g_ads ? *g_ads : DefaultAds(); }

void OutsideServices::SetAds(AdMediationService* ads) { g_ads = ads; }

SimulatedAppAnalytics& OutsideServices::DefaultAnalytics() {
    (void)g_registered;
    static SimulatedAppAnalytics analytics;
    return analytics;
}

AppAnalyticsService& OutsideServices::Analytics() { return g_analytics ? *g_analytics : DefaultAnalytics(); }

void OutsideServices::SetAnalytics(AppAnalyticsService* analytics) { g_analytics = analytics; }

SimulatedAttribution& OutsideServices::DefaultAttribution() {
    (void)g_registered;
    static SimulatedAttribution attribution;
    return attribution;
}

AttributionService& OutsideServices::Attribution() { return g_attribution ? *g_attribution : DefaultAttribution(); }

void OutsideServices::SetAttribution(AttributionService* attribution) { g_attribution = attribution; }

}  // namespace platform
