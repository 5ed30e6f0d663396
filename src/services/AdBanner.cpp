/*
 * Brings the banner up once by itself, then leaves it to its callers. Awake asks for the load and
 * OnAdLoaded answers with the show; `showing` keeps a further loaded event from asking again until
 * OnAdClosed clears it.
 */
#include "services/AdBanner.h"

#include "platform/StaticState.h"
#include "services/ads/AdManager.h"

namespace {

const bool g_registered = platform::StaticState::Register([] { AdBanner::ResetStatics(); });

}  // namespace

void AdBanner::Awake() {
    (void)g_registered;
    Publish();
    // Called for its side effect: it creates the launcher if the scene set none.
    Launcher();
    if (QM::Ad::AdManager::AdStatus() == QM::Ad::AdStatus::Loaded) {
        Launcher().LoadAd({});
        return;
    }
    // Whatever the fetch's outcome: a list that failed answers the load with a failure.
    platform::Handle<AdBanner> self(this);
    // The callback holds a handle instead of `this`, because the banner may be gone when the fetch
    // ends; Get then gives null and nothing is loaded.
    QM::Ad::AdManager::OnLoaded([self](const std::shared_ptr<QM::Ad::AdJson>&) {
        if (AdBanner* banner = self.Get()) banner->Launcher().LoadAd({});
    });
}

void AdBanner::OnAdLoaded(const Args&) {
    if (showing) return;
    showing = true;
    Launcher().ShowAd({});
}

void AdBanner::OnAdClosed(const Args&) { showing = false; }

void AdBanner::Show() { Launcher().ShowAd({}); }

void AdBanner::Close() { Launcher().HideAd(); }
