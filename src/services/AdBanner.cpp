#include "services/AdBanner.h"

#include "platform/StaticState.h"

namespace {

const bool g_registered = platform::StaticState::Register([] { AdBanner::ResetStatics(); });

}  // namespace

void AdBanner::Awake() {
    (void)g_registered;
    Publish();
    Listen();
    Ads().Load(Format);
}

void AdBanner::OnAdEvent(const platform::AdEvent& event) {
    switch (event.kind) {
        case platform::AdEventKind::Loaded: OnAdLoaded(); break;
        case platform::AdEventKind::Closed: OnAdClosed(); break;
        default: break;
    }
}

void AdBanner::OnAdLoaded() {
    if (showing) return;
    showing = true;
    Show();
}

void AdBanner::Show() { Ads().Show(Format); }

void AdBanner::Close() { Ads().HideBanner(); }
