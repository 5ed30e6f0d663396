#pragma once

#include "services/AdPlacement.h"

// The banner of the application root. It loads (hidden) when its object first becomes active
// and shows itself as soon as that first load completes; afterwards the callers decide when
// it shows and hides. Without a loaded banner Show and Close change nothing.
class AdBanner : public AdPlacement<AdBanner, platform::AdFormat::Banner> {
public:
    // Asked to show after a load and not closed since.
    bool showing = false;

    void Show();
    // Hides the banner; it stays loaded and can be shown again.
    void Close();

    void OnAdEvent(const platform::AdEvent& event);
    void OnAdLoaded();
    void OnAdClosed() { showing = false; }

protected:
    // Publishes the banner (Instance is null until its object first becomes active) and loads it.
    void Awake() override;
};
