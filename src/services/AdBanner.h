#pragma once

#include "services/AdPlacement.h"
#include "services/ads/AdSpotTable.h"

// The banner of the application root. It loads (hidden) when its object first becomes active,
// at once when the ad list is at hand, else when the list's fetch ends, and shows itself as
// soon as that first load completes; afterwards the callers decide when it shows and hides.
// Without a loaded banner Show and Close change nothing.
class AdBanner : public AdPlacement<AdBanner, QM::Ad::AdSpotTable::BannerSpot> {
public:
    // Asked to show after a load and not closed since.
    bool showing = false;

    void Show();
    // Hides the banner; it stays loaded and can be shown again.
    void Close();

    void OnAdLoaded(const Args& args) override;
    void OnAdClosed(const Args& args) override;

protected:
    // Publishes the banner (Instance is null until its object first becomes active) and loads it.
    void Awake() override;
};
