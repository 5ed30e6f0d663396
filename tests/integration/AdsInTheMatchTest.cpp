// The ad list from the local ad server deciding who serves the match's ads: the server gives
// the interstitial spot to the second network, so leaving a match goes through that network's
// interstitial, and the player's way out runs once it has closed.
#include <gtest/gtest.h>

#include "AdServer.h"
#include "app/MainScene.h"
#include "match/controller/GameController.h"
#include "match/controller/GameScene.h"
#include "platform/HttpClient.h"
#include "platform/MainThreadDispatcher.h"
#include "platform/OutsideServices.h"
#include "platform/SimulatedAdMediation.h"
#include "platform/SimulatedSecondAdNetwork.h"
#include "server/MessagePackInitialize.h"
#include "services/AdInterstitial.h"
#include "services/ads/AdManager.h"
#include "services/ads/AdSpotTable.h"
#include "support/HostTestFixture.h"
#include "support/RealTimeWait.h"

namespace {

namespace Spots = QM::Ad::AdSpotTable;
using QM::Ad::AdManager;
using QM::Ad::AdStatus;
using testserver::AdServer;

// Points the ad settings at a local server but starts nothing, so a test can choose the server's
// list before it calls Initialize.
class AdsInTheMatchTest : public HostTestFixture {
protected:
    void SetUp() override {
        HostTestFixture::SetUp();
        MessagePackInitialize::Initialize();
        ASSERT_TRUE(server.Start());
        platform::HttpClient::SetReachability(platform::NetworkReachability::ReachableViaLocalAreaNetwork);
        platform::HttpClient::SetReachabilityProvider({});
        platform::MainThreadDispatcher::Clear();
        auto settings = std::make_shared<AdManager>();
        settings->_url._android = server.Base();
        AdManager::SetInstance(settings);
    }
    void TearDown() override {
        server.Stop();
        HostTestFixture::TearDown();
    }

    // The type picks the network that serves the spot. Each row is active at 100 percent, so with
    // one row per spot the choice does not depend on chance.
    AdServer::Entry Row(int id, int spot, int type) { return AdServer::Entry{id, spot, type, true, 100, 0, std::nullopt}; }

    AdServer server;
};

TEST_F(AdsInTheMatchTest, TheServersChoiceOfNetworkServesTheWayOutOfAMatch) {
    server.SetList(AdServer::List{Row(1, Spots::BannerSpot, 0), Row(2, Spots::InterstitialSpot, 1),
                                  Row(3, Spots::RewardedVideoSpot, 0)});
    platform::SimulatedSecondAdNetwork& second = platform::OutsideServices::DefaultSecondAds();
    // Set before any scene exists, because the placement starts loading once the match is built.
    // The ad fills after 2 frames and closes 5 frames after it is shown.
    second.SetDefaultInterstitialLoad(platform::AdLoadOutcome::Fill(platform::AdDelay::Frames(2)));
    second.SetDefaultShow(platform::AdShowOutcome::Watched(platform::AdDelay::Frames(5)));
    platform::SimulatedAdMediation& mediation = platform::OutsideServices::DefaultAds();

    AdManager::Initialize();
    // The list has to be in force before the scenes are built, since it decides which network the
    // placement uses. Failure ends this wait too, hence the status check after it.
    ASSERT_TRUE(RunFramesUntil([this] { Step(); }, [] { return AdManager::AdStatus() != AdStatus::Loading; }));
    ASSERT_EQ(AdManager::AdStatus(), AdStatus::Loaded);

    MainScene::Build();
    // Set before the build, as the mode decides which placement loads its ad.
    GameController::BattleTypeSet = GameController::BattleType::FreeBattle;
    GameController* game = GameScene::Build();
    ASSERT_NE(game, nullptr);
    // Gives the two-frame load ample time, so that the ad is ready before the player leaves.
    StepSeconds(2.0);
    AdInterstitial* placement = game->UseAdInterStitial();
    ASSERT_NE(placement, nullptr);
    EXPECT_TRUE(placement->adReady);
    EXPECT_EQ(second.CallCount("LoadInterstitial"), 1) << "only the placement of the match's mode loads";
    EXPECT_EQ(mediation.CallCount(platform::AdCallKind::CreateInterstitial, platform::AdFormat::Interstitial), 0)
        << "the mediation does not serve this spot";

    game->PauseAction(true);
    game->PauseFreeMove();
    StepSeconds(0.5);
    // The result is still -1 half a second after the request to leave and becomes 2 within the
    // next second and a half. The pair of checks shows that leaving was held back and then carried
    // out, not dropped.
    EXPECT_EQ(game->LastHistoryResult(), -1) << "the way out waits for the ad";
    StepSeconds(1.5);
    EXPECT_EQ(second.CallCount("ShowInterstitial"), 1);
    EXPECT_EQ(game->LastHistoryResult(), 2) << "the ad closed and the match was left";
}

}  // namespace
