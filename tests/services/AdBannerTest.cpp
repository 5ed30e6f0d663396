// The banner placement against the scripted mediation service.
#include <gtest/gtest.h>

#include "services/AdBanner.h"
#include "services/AdTestFixture.h"

namespace {

using platform::AdCallKind;
using platform::AdFormat;
using platform::AdLoadOutcome;

constexpr AdFormat Format = AdFormat::Banner;

class AdBannerTest : public AdTestFixture {};

TEST_F(AdBannerTest, LoadsWhenFirstActiveAndShowsItselfOnceLoaded) {
    ads.SetDefaultLoad(Format, AdLoadOutcome::Fill(platform::AdDelay::Frames(5)));
    EXPECT_EQ(AdBanner::Instance(), nullptr);
    platform::GameObject* object = platform::GameObject::Create("AdBanner");
    object->SetActive(false);
    auto* banner = object->AddComponent<AdBanner>();
    Step(2);
    EXPECT_EQ(AdBanner::Instance(), nullptr);
    EXPECT_EQ(ads.CallCount(AdCallKind::Load, Format), 0);
    object->SetActive(true);
    EXPECT_EQ(AdBanner::Instance(), banner);
    EXPECT_EQ(ads.CallCount(AdCallKind::Load, Format), 1);
    Step(4);
    EXPECT_FALSE(ads.BannerVisible()) << "loaded hidden";
    Step();
    EXPECT_TRUE(ads.BannerVisible());
    EXPECT_TRUE(banner->showing);

    banner->Close();
    EXPECT_FALSE(ads.BannerVisible());
    banner->Show();
    EXPECT_TRUE(ads.BannerVisible());
    EXPECT_EQ(ads.CallCount(AdCallKind::Load, Format), 1) << "hiding keeps the banner loaded";
}

TEST_F(AdBannerTest, ABannerThatFailedToLoadStaysAway) {
    ads.SetDefaultLoad(Format, AdLoadOutcome::Fail());
    auto* banner = Make<AdBanner>("AdBanner");
    Step(3);
    banner->Show();
    banner->Close();
    EXPECT_FALSE(ads.BannerVisible());
    EXPECT_FALSE(banner->showing);
    EXPECT_EQ(ads.CallCount(AdCallKind::Load, Format), 1) << "nothing loads it again";
}

TEST_F(AdBannerTest, TheInstanceEndsWithItsObject) {
    auto* banner = Make<AdBanner>("AdBanner");
    EXPECT_EQ(AdBanner::Instance(), banner);
    platform::Object::Destroy(&banner->GetGameObject());
    Step();
    EXPECT_EQ(AdBanner::Instance(), nullptr);
}

}  // namespace
