// The game's screens reported to the local analytics collector as a player walks from the
// title to the settings, into a tutorial step and back: one screen view each, in order, with
// one client id.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LoopbackHostFixture.h"
#include "app/GameBoot.h"
#include "app/MainScene.h"
#include "platform/SceneManager.h"
#include "services/GoogleAnalytics.h"
#include "services/SettingManager.h"

namespace {

class SettingsWalkTest : public LoopbackHostFixture {
protected:
    void SetUp() override {
        LoopbackHostFixture::SetUp();
        auto settings = std::make_shared<QM::GoogleAnalytics>();
        settings->_trackingId.android = "UA-1-2";
        settings->_collectUrl = server.Domain() + "/collect";
        QM::GoogleAnalytics::SetInstance(settings);
        GameBoot::AtLoad();
        // The title's own screen is not part of this build: a bare stand-in under its name.
        platform::SceneManager::Register("Title", 1, [] {});
    }

    // Loads the scene and waits until the collector holds one more hit.
    void Visit(const std::string& scene) {
        const std::size_t before = server.Collector().Hits().size();
        platform::SceneManager::LoadScene(scene);
        ASSERT_TRUE(StepUntil([&] { return server.Collector().Hits().size() > before; })) << scene;
    }
};

TEST_F(SettingsWalkTest, TitleSettingTutorialAndBackAreReportedInOrderUnderOneClient) {
    // The start-up signs in and fades to the title by itself.
    platform::SceneManager::LoadScene("Main");
    ASSERT_TRUE(StepUntil([&] { return !server.Collector().Hits().empty(); }));
    Visit("Setting");
    auto* settings = platform::GameObject::Find("SettingCanvas")->GetComponent<SettingManager>();
    ASSERT_NE(settings, nullptr);
    settings->TutorialDialogActive(true);
    settings->TutorialSelect(0);
    ASSERT_TRUE(StepUntil([&] { return server.Collector().Hits().size() >= 3; }));
    Visit("Setting");

    std::vector<std::string> screens;
    std::vector<std::string> clients;
    for (const auto& hit : server.Collector().Hits()) {
        screens.push_back(hit.Value("cd"));
        clients.push_back(hit.Value("cid"));
    }
    EXPECT_EQ(screens, (std::vector<std::string>{"Title", "Setting", "Game", "Setting"}));
    for (const std::string& cid : clients) EXPECT_EQ(cid, clients.front());
    EXPECT_FALSE(clients.front().empty());
    // Back from the tutorial, the picker is open again.
    EXPECT_TRUE(SettingManager::tutorialSet);
}

}  // namespace
