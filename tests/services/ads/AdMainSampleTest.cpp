// The ad sample scene driven as a player would, and the loading spinner.
#include <gtest/gtest.h>

#include "platform/Transform.h"
#include "platform/ui/Label.h"
#include "services/AdLoadingEffect.h"
#include "services/AdTestFixture.h"
#include "services/ads/AdMainSample.h"
#include "services/ads/AdMainSampleScene.h"

namespace {

using platform::AdDelay;
using platform::AdFormat;
using platform::AdLoadOutcome;
using QM::Ad::AdMainSample;

// Fixture that builds the whole sample scene, then works it through its buttons and reads the
// results from the sample components, the simulated ads and the log. A row number picks matching
// parts: row 0 is the banner and row 1 the interstitial, for buttons and samples alike.
class AdMainSampleTest : public AdTestFixture {
protected:
    void SetUp() override {
        AdTestFixture::SetUp();
        // No ad server here: the fetch the scene starts finds nobody and changes nothing.
        auto settings = std::make_shared<QM::Ad::AdManager>();
        settings->_url._android = "http://127.0.0.1:1";
        // These settings must be in force before the scene is built, since the scene starts the
        // fetch on its own.
        QM::Ad::AdManager::SetInstance(settings);
        AdMainSampleScene::Build();
        Step();
    }
    // Rows repeat the same button names among the canvas's direct children, so the row is found by
    // counting matches. The counter starts at -1 and moves only when the name fits: for row 1 the
    // second match raises it from 0 to 1 and is returned. A row that does not exist throws.
    platform::GameObject& Button(int row, const char* name) {
        platform::GameObject* canvas = platform::GameObject::Find("AdMainSample");
        int seen = -1;
        platform::Transform& t = canvas->GetTransform();
        for (int i = 0; i < t.ChildCount(); ++i)
            if (t.GetChild(i)->GetGameObject().Name() == name && ++seen == row) return t.GetChild(i)->GetGameObject();
        throw std::runtime_error("no button");
    }
    // All samples sit on the one canvas object and are told apart by component order. The checked
    // access throws when the row is out of range.
    AdMainSample* Sample(int row) {
        std::vector<AdMainSample*> samples;
        platform::GameObject::Find("AdMainSample")->GetComponents(samples);
        return samples.at(static_cast<std::size_t>(row));
    }
};

TEST_F(AdMainSampleTest, ButtonsLoadAndShowAndEveryStepIsWrittenNewestFirst) {
    // The ten-frame delay keeps the load open long enough to see the spinner turn.
    ads.SetDefaultLoad(AdFormat::Banner, AdLoadOutcome::Fill(AdDelay::Frames(10)));
    AdMainSample* banner = Sample(0);
    TapObject(Button(0, "Load"));
    EXPECT_TRUE(banner->Spinning());
    // Measured as a difference, so any turning done before this point does not matter: three
    // frames at 2 degrees make 6.
    const float before = banner->loadingImage->GetTransform().LocalEulerAngles().z;
    Step(3);
    EXPECT_NEAR(banner->loadingImage->GetTransform().LocalEulerAngles().z - before, 6.0f, 0.01f) << "2 degrees a frame";
    // Together with the three frames above this makes 13, past the ten-frame delay, so the load
    // has reported and the spinner has stopped.
    Step(10);
    EXPECT_FALSE(banner->Spinning());
    TapObject(Button(0, "Show"));
    EXPECT_TRUE(ads.BannerVisible());
    ASSERT_GE(banner->Lines().size(), 3u);
    EXPECT_EQ(banner->Lines()[0], "Banner ShowAd : QM.Ad.AdMobMediationBannerView");
    EXPECT_EQ(banner->Lines()[1], "Banner OnAdLoaded : QM.Ad.AdMobMediationBannerView");
    EXPECT_EQ(banner->Lines().back(), "Banner LoadAd : QM.Ad.AdMobMediationBannerView");
    EXPECT_TRUE(log.Contains("AdMainSample Banner OnAdLoaded"));
    EXPECT_NE(banner->logText->Text().find("Banner ShowAd"), std::string::npos);
}

TEST_F(AdMainSampleTest, AFailedLoadStopsTheSpinnerAndTheToggleSwitchesTheLauncher) {
    ads.SetDefaultLoad(AdFormat::Interstitial, AdLoadOutcome::Fail("no fill"));
    AdMainSample* interstitial = Sample(1);
    TapObject(Button(1, "Load"));
    Step(3);
    EXPECT_FALSE(interstitial->Spinning());
    EXPECT_EQ(interstitial->Lines()[0], "Interstitial OnAdFailedToLoad (no fill) : QM.Ad.AdMobMediationInterstitialView");
    // The toggle acts on this object's own active flag, so two taps bring it back to where it
    // started.
    platform::GameObject* launcher = interstitial->toggleObjects.at(0);
    TapObject(Button(1, "On/Off"));
    EXPECT_FALSE(launcher->ActiveSelf());
    TapObject(Button(1, "On/Off"));
    EXPECT_TRUE(launcher->ActiveSelf());
}

TEST_F(AdMainSampleTest, TheSpinnerTurnsEveryTwentiethOfASecond) {
    auto* effect = platform::GameObject::Create("Spinner")->AddComponent<AdLoadingEffect>();
    effect->loadingImage = platform::GameObject::Create("Picture");
    Step();  // the first frame turns at once (the timer starts at 0)
    EXPECT_NEAR(effect->loadingImage->GetTransform().LocalEulerAngles().z, 30.0f, 0.01f);
    // Frames 2 and 3 still lie within the interval, so the angle stays at 30. The next turn has
    // come by frame 5 and adds another 30 degrees.
    Step(2);
    EXPECT_NEAR(effect->loadingImage->GetTransform().LocalEulerAngles().z, 30.0f, 0.01f);
    Step(2);
    EXPECT_NEAR(effect->loadingImage->GetTransform().LocalEulerAngles().z, 60.0f, 0.01f);
}

}  // namespace
