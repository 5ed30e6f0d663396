// The simulated ads as the desktop draws them: the banner's bar at its anchor, the full-screen
// ad with its close button, the video's countdown, and the player's clicks reaching the
// simulation.
#include <gtest/gtest.h>

#include "DesktopTestFixture.h"
#include "desktop/AdOverlay.h"
#include "platform/OutsideServices.h"
#include "platform/SimulatedAdMediation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace {

using platform::AdEventKind;
using platform::AdFormat;

constexpr platform::Color Grey{0.6f, 0.6f, 0.6f, 1.0f};
constexpr platform::Color Dark{0.12f, 0.12f, 0.16f, 1.0f};

// Drives the simulated ads directly and checks the result in the drawn pixels, the overlay's
// objects and the ads' own journal of events.
class AdOverlayTest : public DesktopTestFixture {
protected:
    // The base class prepares the desktop first; the overlay is installed on top of it.
    void SetUp() override {
        DesktopTestFixture::SetUp();
        overlay = desktop::AdOverlay::Install();
    }
    // A reference to the shared default ads, not a copy, so what a test does here is what the
    // overlay shows.
    platform::SimulatedAdMediation& ads = platform::OutsideServices::DefaultAds();
    desktop::AdOverlay* overlay = nullptr;
};

TEST_F(AdOverlayTest, TheBannerIsAGreyBarAtItsAnchorWhileItShows) {
    ads.SetDisplayScale(2.0f);
    ads.CreateBanner("unit", Width / 2, platform::AdPosition::Bottom);
    ads.Load(AdFormat::Banner);
    // Loading takes simulated time, and 1.2 seconds is enough for it to finish. The extra step
    // gives the overlay a frame to react.
    StepSeconds(1.2);
    Step();
    auto image = Draw();
    EXPECT_FALSE(Near(PixelAt(image, {Width / 2.0f, 20.0f}), Grey)) << "loaded hidden";
    ads.Show(AdFormat::Banner);
    Step();
    image = Draw();
    EXPECT_TRUE(Near(PixelAt(image, {Width / 2.0f, 20.0f}), Grey));
    // The bar is 50 x 2 = 100 pixels high, counted up from the bottom edge: 20 and 90 fall inside
    // it, 110 above it.
    EXPECT_TRUE(Near(PixelAt(image, {Width / 2.0f, 90.0f}), Grey)) << "50 units tall at scale 2";
    EXPECT_FALSE(Near(PixelAt(image, {Width / 2.0f, 110.0f}), Grey));
    Screenshot("ad_banner");
    ads.HideBanner();
    Step();
    EXPECT_FALSE(overlay->banner->ActiveSelf());
}

TEST_F(AdOverlayTest, AnInterstitialClosesAtOnceThroughItsButton) {
    ads.Load(AdFormat::Interstitial);
    StepSeconds(1.2);
    ads.Show(AdFormat::Interstitial);
    Step();
    ASSERT_TRUE(overlay->fullScreen->ActiveSelf());
    EXPECT_EQ(overlay->buttonCaption->Text(), "Close");
    const auto image = Draw();
    EXPECT_TRUE(Near(PixelAt(image, {20.0f, Height / 2.0f}), Dark)) << "over the whole screen";
    Screenshot("ad_interstitial");
    ClickAt(overlay->closeButton->GetComponent<platform::ui::RectTransform>()->ScreenPivot());
    Step(2);
    EXPECT_EQ(ads.EventCount(AdFormat::Interstitial, AdEventKind::Closed), 1);
    EXPECT_FALSE(overlay->fullScreen->ActiveSelf());
}

TEST_F(AdOverlayTest, AVideoCountsDownAndOnlyAWatchedOnePaysItsReward) {
    for (bool watch : {false, true}) {
        SCOPED_TRACE(watch ? "watched" : "skipped");
        // Both rounds use the same ads, so without this the second would count the first one's
        // Closed event too.
        ads.ClearJournal();
        ads.Load(AdFormat::RewardedVideo);
        StepSeconds(1.2);
        ads.Show(AdFormat::RewardedVideo);
        Step();
        EXPECT_EQ(overlay->buttonCaption->Text(), "Skip 5");
        if (watch) {
            // Just over the five seconds of the countdown, after which the caption changes from
            // Skip to Close.
            StepSeconds(5.1);
            EXPECT_EQ(overlay->buttonCaption->Text(), "Close");
        }
        ClickAt(overlay->closeButton->GetComponent<platform::ui::RectTransform>()->ScreenPivot());
        Step(2);
        EXPECT_EQ(ads.EventCount(AdFormat::RewardedVideo, AdEventKind::Closed), 1);
        // Both rounds close through the same button; the reward depends on whether the countdown
        // had run out by then.
        EXPECT_EQ(ads.EventCount(AdFormat::RewardedVideo, AdEventKind::Rewarded), watch ? 1 : 0);
        EXPECT_FALSE(overlay->fullScreen->ActiveSelf());
    }
}

}  // namespace
