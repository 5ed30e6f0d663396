#include "platform/OutsideServices.h"

#include "platform/SimulatedAdMediation.h"
#include "platform/StaticState.h"

namespace platform {
namespace {

AdMediationService* g_ads = nullptr;

const bool g_registered = StaticState::Register([] { OutsideServices::DefaultAds().Reset(); });

}  // namespace

SimulatedAdMediation& OutsideServices::DefaultAds() {
    (void)g_registered;
    static SimulatedAdMediation ads;
    return ads;
}

AdMediationService& OutsideServices::Ads() { return g_ads ? *g_ads : DefaultAds(); }

void OutsideServices::SetAds(AdMediationService* ads) { g_ads = ads; }

}  // namespace platform
