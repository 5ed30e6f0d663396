// The app-update prompt and the promotion dialog drawn over the launcher, which stands in for
// the title screen: each comes from the local API server's content on a visit, and its buttons
// are pressed with the mouse.
#include <gtest/gtest.h>

#include <functional>

#include "ApiServer.h"
#include "DesktopTestFixture.h"
#include "app/title/TitleScene.h"
#include "app/GameBoot.h"
#include "data/SaveData.h"
#include "platform/GameObject.h"
#include "platform/HttpClient.h"
#include "platform/MainThreadDispatcher.h"
#include "platform/SceneManager.h"
#include "platform/UrlOpener.h"
#include "platform/ui/RectTransform.h"
#include "server/RequestRunner.h"
#include "server/Url.h"
#include "server/settings/MarketInduction.h"
#include "support/RealTimeWait.h"

namespace {

using Row = testserver::ServerContent::GeneralRow;

class TitleServerDialogsTest : public DesktopTestFixture {
protected:
    void SetUp() override {
        DesktopTestFixture::SetUp();
        ASSERT_TRUE(server.Start());
        QM::Url url;
        url._mvc._android = server.Domain();
        QM::Url::SetInstance(url);
        platform::HttpClient::SetReachability(platform::NetworkReachability::ReachableViaLocalAreaNetwork);
        device.appVersion = "1.0.0";
        GameBoot::AtLoad();
    }

    void TearDown() override {
        server.Stop();
        DesktopTestFixture::TearDown();
    }

    // A launcher visit, until both fetches have answered.
    void Visit() {
        const std::size_t before = server.Journal().size();
        const std::size_t expected = before + (SaveData::TutorialEnd() != 0 && !promotionFetched ? 2 : 1);
        promotionFetched = promotionFetched || SaveData::TutorialEnd() != 0;
        platform::SceneManager::LoadScene(TitleScene::Name);
        ASSERT_TRUE(RunFramesUntil([this] { Step(); }, [&] { return server.Journal().size() >= expected; }));
        // The replies' decoding and the dialogs' first frames.
        ASSERT_TRUE(RunFramesUntil([this] { Step(); }, [] { return QM3::Mvc::Core::RequestRunner::Instance().Running() == 0; }));
        Step(3);
    }

    void ServerPrompt(int force) {
        auto rows = testserver::ServerContent::ShippedGeneralRows();
        rows[0] = Row{1, {1, force, 0, 0, 0}, {"1.1.0", "更新してください", "Please update the game.", "请更新", ""}};
        server.SetGeneralRows(rows);
    }

    static bool Shown(const char* name) { return platform::GameObject::Find(name) != nullptr; }

    void Click(const char* name) {
        platform::GameObject* o = platform::GameObject::Find(name);
        ASSERT_NE(o, nullptr) << name;
        ClickAt(o->GetComponent<platform::ui::RectTransform>()->ScreenRect().Center());
    }

    testserver::ApiServer server;
    bool promotionFetched = false;
};

TEST_F(TitleServerDialogsTest, ThePromptShowsOverTheLauncherWithItsCloseButtonOncePerRun) {
    ServerPrompt(0);
    Visit();
    ASSERT_TRUE(Shown("TitleSubText"));
    EXPECT_TRUE(Shown("CloseButton"));
    EXPECT_TRUE(Shown("FreeBattleButton")) << "the launcher stays underneath";
    Screenshot("update-prompt");
    // The frame in the middle, the launcher dimmed above it.
    const desktop::Image image = Draw();
    EXPECT_TRUE(Near(PixelAt(image, {50.0f, 320.0f}), {0.96f, 0.97f, 0.99f, 1.0f}));
    EXPECT_TRUE(Near(PixelAt(image, {160.0f, 630.0f}), {0.02f, 0.03f, 0.05f, 1.0f}, 0.04f)) << "the title's header, dimmed";
    Click("YesButton");
    EXPECT_EQ(platform::UrlOpener::Default().Opened(), (std::vector<std::string>{SaveData::MarketURL()}));
    Click("CloseButton");
    EXPECT_FALSE(Shown("TitleSubText"));
    // The launcher answers again once the prompt is closed; the next visit shows no prompt.
    Visit();
    EXPECT_FALSE(Shown("TitleSubText"));
    EXPECT_TRUE(log.Contains(MarketInduction::LatestLog));
}

TEST_F(TitleServerDialogsTest, AForcedPromptHasNoCloseButtonAndShowsOnEveryVisit) {
    ServerPrompt(1);
    Visit();
    ASSERT_TRUE(Shown("TitleSubText"));
    EXPECT_FALSE(Shown("CloseButton"));
    Screenshot("update-prompt-forced");
    // The dimmed screen keeps the launcher's buttons from taking the click.
    Click("FreeBattleButton");
    EXPECT_EQ(platform::SceneManager::GetActiveScene().name, TitleScene::Name);
    Visit();
    EXPECT_TRUE(Shown("TitleSubText"));
}

TEST_F(TitleServerDialogsTest, APromotionShowsAfterTheTutorialAndItsYesOpensTheLinkAndPays) {
    SaveData::SetTutorialEnd(1);
    testserver::ServerContent::IncentiveRow promo;
    promo.id = 3;
    promo.spot = 1;
    promo.active = true;
    promo.last = true;
    promo.incentiveType = 2;
    promo.incentiveVolume = 500;
    promo.title = "Welcome gift";
    promo.message = "Visit our page and take 500 coins.";
    promo.textOk = "Take 500 coins";
    promo.url = "https://127.0.0.1/welcome";
    promo.start = 0;
    promo.end = 4'102'444'800;  // 2100-01-01
    server.SetIncentiveRows({promo});
    const int coins = SaveData::Coin();
    Visit();
    ASSERT_TRUE(Shown("MessageText"));
    Screenshot("promotion");
    Click("YesButton");
    EXPECT_FALSE(Shown("MessageText"));
    EXPECT_EQ(platform::UrlOpener::Default().Opened(), (std::vector<std::string>{"https://127.0.0.1/welcome"}));
    EXPECT_EQ(SaveData::Coin(), coins + 500);
    // Once per run: the next visit fetches no promotions.
    Visit();
    EXPECT_FALSE(Shown("MessageText"));
    EXPECT_EQ(server.Journal("Incentive/GetIncentiveList").size(), 1u);
}

}  // namespace
