/*
 * Draws the simulated ad networks' state as UI and sends the player's close back to them. Install
 * builds a root that holds this component and two hidden children, the banner bar and the
 * full-screen panel. Update then polls the networks each frame, toggles and lays out those
 * children, and notes in showing_ and shownAt_ which ad is up and since when. The countdown and
 * Close work from that note rather than asking the networks again, so they are only as fresh as
 * the last Update.
 */
#include "desktop/AdOverlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/GameObject.h"
#include "platform/Host.h"
#include "platform/OutsideServices.h"
#include "platform/SimulatedAdMediation.h"
#include "platform/SimulatedSecondAdNetwork.h"
#include "platform/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/Picture.h"
#include "platform/ui/RectTransform.h"

namespace desktop {

namespace {

namespace ui = platform::ui;

// Null when the ad service in use is not the simulation, so callers test the result before they
// script or poll it.
platform::SimulatedAdMediation* Ads() { return dynamic_cast<platform::SimulatedAdMediation*>(&platform::OutsideServices::Ads()); }

platform::SimulatedSecondAdNetwork* SecondAds() {
    return dynamic_cast<platform::SimulatedSecondAdNetwork*>(&platform::OutsideServices::SecondAds());
}

// The panel gets no size here; the caller stretches it, sizes it once, or leaves that to Update.
platform::GameObject* Panel(const char* name, platform::GameObject& parent, platform::Color color) {
    platform::GameObject* object = platform::GameObject::Create(name, &parent.GetTransform());
    object->AddComponent<ui::RectTransform>();
    object->AddComponent<ui::Picture>()->SetColor(color);
    return object;
}

ui::Label* Text(const char* name, platform::GameObject& parent, int size, platform::Vector2 box, platform::Vector2 at) {
    platform::GameObject* object = platform::GameObject::Create(name, &parent.GetTransform());
    auto* rect = object->AddComponent<ui::RectTransform>();
    rect->SetSizeDelta(box);
    rect->SetAnchoredPosition(at);
    auto* label = object->AddComponent<ui::Label>();
    label->SetFontSize(size);
    label->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
    return label;
}

}  // namespace

AdOverlay* AdOverlay::Install() {
    platform::GameObject* root = platform::GameObject::Create("AdOverlay");
    platform::Object::DontDestroyOnLoad(root);
    auto* canvas = root->AddComponent<ui::Canvas>();
    canvas->SetSortingOrder(SortingOrder);
    // The ad's own view lies over the whole screen, the banner's strip included.
    canvas->SetCoversWholeScreen(true);
    root->AddComponent<ui::RectTransform>()->SetStretch(true);
    auto* overlay = root->AddComponent<AdOverlay>();

    overlay->banner = Panel("Banner", *root, {0.6f, 0.6f, 0.6f, 1.0f});
    // Presses on the bar fall through to whatever is below; the full-screen panel keeps its
    // raycast target so that it takes them.
    overlay->banner->GetComponent<ui::Picture>()->SetRaycastTarget(false);
    Text("BannerCaption", *overlay->banner, 28, {400.0f, 40.0f}, {0.0f, 0.0f})->SetText("Ad");
    // Only the child is switched off. The component sits on the root, so Update keeps running and
    // can switch it on again.
    overlay->banner->SetActive(false);

    overlay->fullScreen = Panel("FullScreen", *root, {0.12f, 0.12f, 0.16f, 1.0f});
    overlay->fullScreen->GetComponent<ui::RectTransform>()->SetStretch(true);
    // The simulated advertiser's drawn card, with the ad's kind written over its middle.
    platform::GameObject* card = Panel("Card", *overlay->fullScreen, {1.0f, 1.0f, 1.0f, 1.0f});
    overlay->card = card;
    card->GetComponent<ui::Picture>()->SetSprite("AdCard");
    card->GetComponent<ui::Picture>()->SetRaycastTarget(false);
    overlay->title = Text("Title", *overlay->fullScreen, 48, {900.0f, 80.0f}, {0.0f, 0.0f});
    platform::GameObject* button = Panel("Close", *overlay->fullScreen, {0.85f, 0.85f, 0.85f, 1.0f});
    button->GetComponent<ui::RectTransform>()->SetSizeDelta({220.0f, 90.0f});
    overlay->closeButton = button->AddComponent<ui::Button>();
    overlay->buttonCaption = Text("Caption", *button, 36, {210.0f, 80.0f}, {0.0f, 0.0f});
    overlay->buttonCaption->SetColor({0.1f, 0.1f, 0.1f, 1.0f});
    // The listener holds a handle instead of the raw pointer, so a click after the overlay is
    // destroyed finds null and does nothing.
    platform::Handle<AdOverlay> self = overlay;
    overlay->closeButton->OnClick().AddListener([self] {
        if (AdOverlay* o = self.Get()) o->Close();
    });
    overlay->fullScreen->SetActive(false);

    // Play on the desktop: the networks fill, and a full-screen ad stays until the player closes it.
    platform::AdShowOutcome waits;
    // The simulation must not end the ad by itself; the end, and a video's reward, come later
    // through CloseByPlayer.
    waits.closes = false;
    waits.rewarded = false;
    if (platform::SimulatedAdMediation* ads = Ads()) {
        for (auto format : {platform::AdFormat::Banner, platform::AdFormat::Interstitial, platform::AdFormat::RewardedVideo}) {
            ads->SetDefaultLoad(format, platform::AdLoadOutcome::Fill(platform::AdDelay::Seconds(1.0)));
            ads->SetDefaultShow(format, waits);
        }
    }
    if (platform::SimulatedSecondAdNetwork* second = SecondAds()) {
        second->SetDefaultInterstitialLoad(platform::AdLoadOutcome::Fill(platform::AdDelay::Seconds(1.0)));
        second->SetDefaultShow(waits);
        second->SetRewardedVideoAvailable(true, platform::AdDelay::Seconds(1.0));
    }
    return overlay;
}

void AdOverlay::ShowBanner() {
    platform::SimulatedAdMediation* ads = Ads();
    if (!ads) return;
    // A display scale of zero or less counts as 1, which keeps the division below valid. A 1080
    // pixel screen at scale 3 asks for a banner 360 units wide.
    const float scale = ads->DisplayScale() > 0.0f ? ads->DisplayScale() : 1.0f;
    // Queued before Load so that this request fills after one frame instead of the one-second
    // default set in Install.
    ads->QueueLoad(platform::AdFormat::Banner, platform::AdLoadOutcome::Fill(platform::AdDelay::Frames(1)));
    ads->CreateBanner("banner", static_cast<int>(static_cast<float>(GetGameObject().GetHost().ScreenWidth()) / scale),
                      platform::AdPosition::Bottom);
    ads->Load(platform::AdFormat::Banner);
    showBannerWhenLoaded_ = true;
}

// The first match wins: the mediation's ads come before the second network's, and an interstitial
// before a video.
AdOverlay::Showing AdOverlay::Current() const {
    if (platform::SimulatedAdMediation* ads = Ads()) {
        if (ads->State(platform::AdFormat::Interstitial) == platform::AdState::Showing) return Showing::Interstitial;
        if (ads->State(platform::AdFormat::RewardedVideo) == platform::AdState::Showing) return Showing::Video;
    }
    if (platform::SimulatedSecondAdNetwork* second = SecondAds()) {
        if (second->ShowingInterstitial()) return Showing::SecondInterstitial;
        if (second->ShowingRewardedVideo()) return Showing::SecondVideo;
    }
    return Showing::None;
}

float AdOverlay::VideoSecondsLeft() const {
    if (showing_ != Showing::Video && showing_ != Showing::SecondVideo) return 0.0f;
    // A video first seen at 12.0 s has 2.5 s left at 14.5 s; from 17.0 s on the result is held at
    // 0.
    const double left = VideoSeconds - (platform::Time::RealtimeSinceStartup() - shownAt_);
    return left > 0.0 ? static_cast<float>(left) : 0.0f;
}

void AdOverlay::Update() {
    platform::SimulatedAdMediation* ads = Ads();
    platform::Host& host = GetGameObject().GetHost();
    if (showBannerWhenLoaded_ && ads && ads->State(platform::AdFormat::Banner) == platform::AdState::Loaded) {
        // Cleared first, so one ShowBanner call leads to one Show.
        showBannerWhenLoaded_ = false;
        ads->Show(platform::AdFormat::Banner);
    }
    const bool bannerShows = ads && ads->BannerVisible();
    if (bannerShows) {
        const float scale = ads->DisplayScale() > 0.0f ? ads->DisplayScale() : 1.0f;
        const float height = BannerHeight * scale;
        const float half = static_cast<float>(host.ScreenHeight()) * 0.5f;
        auto* rect = banner->GetComponent<ui::RectTransform>();
        rect->SetSizeDelta({static_cast<float>(ads->BannerWidth()) * scale, height});
        const bool top = ads->BannerPosition() == platform::AdPosition::Top;
        // Positions count from the screen's centre. On a screen 1920 high with a bar 150 high, the
        // bar's centre lies at 885 for the top and -885 for the bottom, flush with the edge.
        rect->SetAnchoredPosition({0.0f, top ? half - height * 0.5f : height * 0.5f - half});
        host.SetSafeAreaInsets(top ? 0.0f : height, top ? height : 0.0f);
    } else {
        // Written in every frame without a banner, so insets set elsewhere on this host do not
        // last while the overlay runs.
        host.SetSafeAreaInsets(0.0f, 0.0f);
    }
    if (banner->ActiveSelf() != bannerShows) banner->SetActive(bannerShows);

    const Showing now = Current();
    if (now != showing_) {
        // Must be updated before VideoSecondsLeft is called below, which reads showing_ and
        // shownAt_; a new video then starts at the full 5 s.
        showing_ = now;
        // A different ad, or none, is up now, so the close button may act again.
        closing_ = false;
        shownAt_ = platform::Time::RealtimeSinceStartup();
    }
    const bool full = now != Showing::None;
    if (fullScreen->ActiveSelf() != full) fullScreen->SetActive(full);
    if (!full) return;
    const bool video = now == Showing::Video || now == Showing::SecondVideo;
    title->SetText(video ? "Rewarded video" : "Interstitial");
    const float left = VideoSecondsLeft();
    // Rounded up, so 4.2 s left reads "Skip 5" and the number never shows 0 while the reward is
    // still out of reach.
    buttonCaption->SetText(left > 0.0f ? "Skip " + std::to_string(static_cast<int>(std::ceil(left))) : "Close");
    const float halfW = static_cast<float>(platform::Host::Current()->ScreenWidth()) * 0.5f;
    const float halfH = static_cast<float>(platform::Host::Current()->ScreenHeight()) * 0.5f;
    // With the button's 220 by 90 size this leaves 30 to the right edge and 35 to the top.
    closeButton->GetComponent<ui::RectTransform>()->SetAnchoredPosition({halfW - 140.0f, halfH - 80.0f});
    // The card fills most of the screen's width, in its own 3:4 proportions.
    const float cardWidth = std::min(halfW * 1.7f, halfH * 1.2f);
    card->GetComponent<ui::RectTransform>()->SetSizeDelta({cardWidth, cardWidth * 4.0f / 3.0f});
}

void AdOverlay::Close() {
    // A video watched to its end grants the reward; "Skip" closes it without.
    const bool rewarded = VideoSecondsLeft() <= 0.0f;
    // The network may still report the ad as showing after the first press; further presses are
    // dropped until Update sees a change.
    if (closing_) return;
    closing_ = true;
    switch (showing_) {
        case Showing::Interstitial: Ads()->CloseByPlayer(platform::AdFormat::Interstitial, false); break;
        case Showing::Video: Ads()->CloseByPlayer(platform::AdFormat::RewardedVideo, rewarded); break;
        case Showing::SecondInterstitial: SecondAds()->CloseByPlayer(false); break;
        case Showing::SecondVideo: SecondAds()->CloseByPlayer(rewarded); break;
        case Showing::None: break;
    }
}

}  // namespace desktop
