// The banner placement against the scripted mediation service.
#include <gtest/gtest.h>

#include "services/AdBanner.h"
#include "services/AdTestFixture.h"
#include "services/ads/AdRootParts.h"
#include "services/ads/IronSourceManager.h"

namespace {

using platform::AdCallKind;
using platform::AdFormat;
using platform::AdLoadOutcome;

constexpr AdFormat Format = AdFormat::Banner;

class AdBannerTest : public AdTestFixture {};

TEST_F(AdBannerTest, LoadsWhenFirstActiveAndShowsItselfOnceLoaded) {
    // The answer is scripted before the object becomes active, since activation itself starts the
    // load.
    ads.SetDefaultLoad(Format, AdLoadOutcome::Fill(platform::AdDelay::Frames(5)));
    EXPECT_EQ(AdBanner::Instance(), nullptr);
    platform::GameObject* object = platform::GameObject::Create("AdBanner");
    // The object is switched off before the component is added. Otherwise the banner would start
    // at once and the inactive state could not be observed.
    object->SetActive(false);
    auto* banner = object->AddComponent<AdBanner>();
    Step(2);
    EXPECT_EQ(AdBanner::Instance(), nullptr);
    EXPECT_EQ(ads.CallCount(AdCallKind::Load, Format), 0);
    object->SetActive(true);
    // No frame has passed since the activation, so publishing the instance and asking for the load
    // both happen inside SetActive.
    EXPECT_EQ(AdBanner::Instance(), banner);
    EXPECT_EQ(ads.CallCount(AdCallKind::Load, Format), 1);
    // The load answers after five frames: four steps leave the banner hidden and the fifth shows
    // it.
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
    // With no banner loaded, Show and Close have no effect and do not start another load.
    banner->Show();
    banner->Close();
    EXPECT_FALSE(ads.BannerVisible());
    EXPECT_FALSE(banner->showing);
    EXPECT_EQ(ads.CallCount(AdCallKind::Load, Format), 1) << "nothing loads it again";
}

TEST_F(AdBannerTest, OnTheRootItWaitsForTheListWhenTheListIsNotAtHand) {
    for (bool listFirst : {true, false}) {
        SCOPED_TRACE(listFirst ? "list at hand" : "list still loading");
        RestartHost();
        ads.Reset();
        // The list state is static, so the first round's finished fetch would otherwise still
        // count in the second.
        QM::Ad::AdManager::ResetStatics();
        if (listFirst) QM::Ad::AdManager::FinishLoad(nullptr);
        ads.SetDefaultLoad(Format, AdLoadOutcome::Fill());
        platform::GameObject* root = platform::GameObject::Create("MainManager");
        platform::GameObject* object = QM::Ad::AttachAdRootParts(*root);
        Step();
        EXPECT_EQ(IronSourceManager::GetAppKey(), QM::Ad::AdSpotTable::SecondNetworkAppKey.android);
        EXPECT_EQ(AdBanner::Instance(), nullptr) << "inactive until the root starts it";
        object->SetActive(true);
        ASSERT_NE(AdBanner::Instance(), nullptr);
        EXPECT_EQ(ads.CallCount(AdCallKind::Load, Format), listFirst ? 1 : 0);
        if (!listFirst) {
            Step(5);
            EXPECT_EQ(ads.CallCount(AdCallKind::Load, Format), 0);
            QM::Ad::AdManager::FinishLoad(nullptr);
            // The load is counted without a step in between, so the waiting banner is answered
            // inside FinishLoad.
            EXPECT_EQ(ads.CallCount(AdCallKind::Load, Format), 1) << "loaded as the fetch ends";
        }
        Step(2);
        EXPECT_TRUE(ads.BannerVisible());
        EXPECT_EQ(ads.BannerUnit(), QM::Ad::AdSpotTable::BannerUnit.android);
    }
}

TEST_F(AdBannerTest, AFailedListAnswersTheBannerWithAFailure) {
    QM::Ad::AdManager::ResetStatics();
    // With this newly made manager installed, ending the fetch without a result gives the failed
    // state asserted below.
    QM::Ad::AdManager::SetInstance(std::make_shared<QM::Ad::AdManager>());
    // The banner is made before the fetch ends, so it is already waiting when the failure arrives.
    auto* banner = Make<AdBanner>("AdBanner");
    QM::Ad::AdManager::FinishLoad(nullptr);
    ASSERT_EQ(QM::Ad::AdManager::AdStatus(), QM::Ad::AdStatus::FailedToLoad);
    banner->Show();
    banner->Close();
    Step(3);
    // The failure keeps the banner from the service altogether: not even a load is asked for.
    EXPECT_TRUE(ads.Calls().empty());
    EXPECT_FALSE(banner->showing);
}

TEST_F(AdBannerTest, TheInstanceEndsWithItsObject) {
    auto* banner = Make<AdBanner>("AdBanner");
    EXPECT_EQ(AdBanner::Instance(), banner);
    platform::Object::Destroy(&banner->GetGameObject());
    // The step lets the destruction run before the instance is checked.
    Step();
    EXPECT_EQ(AdBanner::Instance(), nullptr);
}

}  // namespace
