/*
 * Builds the ad parts under the application root and hands back the banner's object so that the
 * caller can activate it.
 */
#include "services/ads/AdRootParts.h"

#include "platform/GameObject.h"
#include "services/AdBanner.h"
#include "services/ads/AdSpotTable.h"
#include "services/ads/IronSourceManager.h"

namespace QM::Ad {

platform::GameObject* AttachAdRootParts(platform::GameObject& root) {
    auto* secondNetwork = root.AddComponent<IronSourceManager>();
    secondNetwork->appKey = {AdSpotTable::SecondNetworkAppKey.android, AdSpotTable::SecondNetworkAppKey.iOS};
    platform::GameObject* banner = platform::GameObject::Create("AdBanner", &root.GetTransform());
    // Made inactive before AdBanner is added, so the component joins an object that is not yet
    // running.
    banner->SetActive(false);
    banner->AddComponent<AdBanner>();
    return banner;
}

}  // namespace QM::Ad
