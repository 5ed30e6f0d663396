#pragma once

#include "platform/Component.h"

namespace platform {
class GameObject;
namespace ui {
class Button;
class Label;
}  // namespace ui
}  // namespace platform

namespace desktop {

// Shows what the simulated ad networks show on a phone, as UI of its own over every screen: a
// grey bar at the banner's anchor while the banner is visible, and a full-screen ad while an
// interstitial or a rewarded video is on the screen, with its close button. An interstitial
// closes at once; a video counts down 5 s, before which its button reads "Skip" and closes it
// unrewarded. The full-screen ad takes every press while it shows; its button's press goes to
// the simulation, as the player's close. While the banner shows, its strip is taken out of the
// host's safe area, as a phone's ad view takes it from the app, so no control lies under it.
class AdOverlay : public platform::Component {
public:
    static constexpr float VideoSeconds = 5.0f;
    // An anchored adaptive banner's height in density-independent pixels.
    static constexpr float BannerHeight = 50.0f;
    static constexpr int SortingOrder = 2000;

    // Puts the overlay on a kept object of the running host and scripts the default
    // simulations for play: every ad fills after a second and a full-screen ad waits for the
    // player. Returns the overlay.
    static AdOverlay* Install();
    // Loads a banner across the bottom of the screen, as the game's banner view asks for one,
    // and shows it once loaded (a frame later): a look at a screen with the banner on it.
    void ShowBanner();

    platform::GameObject* banner = nullptr;
    platform::GameObject* fullScreen = nullptr;
    platform::GameObject* card = nullptr;
    platform::ui::Label* title = nullptr;
    platform::ui::Label* buttonCaption = nullptr;
    platform::ui::Button* closeButton = nullptr;

    // Seconds left before a video may close with its reward; 0 once it may (or none shows).
    float VideoSecondsLeft() const;

protected:
    void Update() override;

private:
    enum class Showing { None, Interstitial, Video, SecondInterstitial, SecondVideo };
    Showing Current() const;
    void Close();

    Showing showing_ = Showing::None;
    double shownAt_ = 0.0;
    // The player closed the ad on the screen; its close is on the way.
    bool closing_ = false;
    bool showBannerWhenLoaded_ = false;
};

}  // namespace desktop
