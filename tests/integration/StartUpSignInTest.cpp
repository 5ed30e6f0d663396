// The application root's start-up sign-in on a running host against the local API server on
// 127.0.0.1: registration on a first start, login with a stored id, the title after every
// answer, the server clock and the daily reset, and the install referrer started with the id.
#include <gtest/gtest.h>

#include <string>

#include "LoopbackHostFixture.h"
#include "app/GameBoot.h"
#include "app/MainManager.h"
#include "app/MainScene.h"
#include "data/SaveData.h"
#include "platform/OutsideServices.h"
#include "platform/SceneManager.h"
#include "platform/SimulatedInstallReferrer.h"
#include "server/RequestRunner.h"
#include "server/User.h"

namespace {

class StartUpSignInTest : public LoopbackHostFixture {
protected:
    void SetUp() override {
        LoopbackHostFixture::SetUp();
        GameBoot::AtLoad();
        platform::SceneManager::Register("Title", 1, [] {});
        plugin().Answer("store,11,22");
    }

    platform::SimulatedInstallReferrer& plugin() { return platform::OutsideServices::DefaultInstallReferrer(); }

    // Starts the game in its main scene and runs frames until the title is in.
    bool StartUntilTitle() {
        platform::SceneManager::LoadScene(MainScene::Name);
        return StepUntil([] { return platform::SceneManager::GetActiveScene().name == "Title"; });
    }

    bool RequestsDone() {
        return StepUntil([] { return QM3::Mvc::Core::RequestRunner::Instance().Running() == 0; });
    }

    // No log line shows the id whole.
    void ExpectMaskedEverywhere(const std::string& id) {
        for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find(id), std::string::npos) << line.text;
        EXPECT_TRUE(log.Contains("<color=#00ff7f>【GenerateID】 " + id.substr(0, 4) + "***</color>"));
    }
};

TEST_F(StartUpSignInTest, AFirstStartRegistersStoresTheIdAndMovesToTheTitle) {
    ASSERT_EQ(store.SaveCount(), 0);
    ASSERT_TRUE(StartUntilTitle());
    const std::string id = SaveData::GenerateId();
    ASSERT_FALSE(id.empty());
    EXPECT_TRUE(server.HasUser(id));
    EXPECT_GE(store.SaveCount(), 1) << "the new id is flushed";
    EXPECT_EQ(MainManager::User().GenerateId(), id);

    // The server clock and the daily reset come from the reply's time.
    EXPECT_EQ(MainManager::LastGetTime.UnixSeconds(), ServerSeconds);
    EXPECT_EQ(SaveData::NewPlayDaily(), "2026/01/02 00:00:00");

    // The install referrer was asked with the new id and registered under it.
    ASSERT_TRUE(RequestsDone());
    const auto referrers = server.Journal("InstallReferrer/Register");
    ASSERT_EQ(referrers.size(), 1u);
    EXPECT_EQ(referrers[0].fields[0].second, id);
    EXPECT_FALSE(log.ContainsError("GenerateIDが空"));
    ExpectMaskedEverywhere(id);
}

TEST_F(StartUpSignInTest, AStoredIdLogsInAndANewServerDayResetsTheDailyCounts) {
    const std::string id = "stored-player-0042";
    server.AddUser(id);
    store.SetString(QM::User::GenerateIdKey, id);
    SaveData::SetNewPlayDaily("2026/01/01 08:00:00");
    SaveData::SetDailyFreeBattleCount(4);
    ASSERT_TRUE(StartUntilTitle());
    ASSERT_EQ(server.Journal("User/Login").size(), 1u);
    EXPECT_TRUE(server.Journal("User/Register").empty());
    EXPECT_TRUE(log.Contains("【ユーザーログイン】 成功"));
    EXPECT_EQ(SaveData::DailyFreeBattleCount(), 0);
    EXPECT_EQ(SaveData::NewPlayDaily(), "2026/01/02 00:00:00");
    // The referrer was asked as the login went out, with the stored id.
    EXPECT_EQ(plugin().Journal().size(), 1u);
    ASSERT_TRUE(RequestsDone());
    EXPECT_EQ(server.Journal("InstallReferrer/Register").at(0).fields[0].second, id);
    ExpectMaskedEverywhere(id);
}

TEST_F(StartUpSignInTest, TheTitleComesWhateverTheAnswer) {
    struct Case {
        const char* name;
        std::function<void(testserver::ApiServer&)> arrange;
        bool storedId;
        const char* logged;
    };
    // In this order: the last one stops the server.
    const Case cases[] = {
        {"unknown stored id", [](testserver::ApiServer&) {}, true, "【ユーザーログイン】 失敗"},
        {"reply without a user",
         [](testserver::ApiServer& s) { s.SetFault("User/Register", {testserver::Fault::Kind::MissingPositions}); }, false,
         "GenerateIDが空"},
        {"server down", [](testserver::ApiServer& s) { s.Stop(); }, false, "GenerateIDが空"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RestartHost();
        GameBoot::AtLoad();
        platform::SceneManager::Register("Title", 1, [] {});
        store.DeleteAll();
        log.Clear();
        if (c.storedId) store.SetString(QM::User::GenerateIdKey, "nobody-0001");
        c.arrange(server);
        ASSERT_TRUE(StartUntilTitle());
        EXPECT_TRUE(log.Contains(c.logged));
        EXPECT_EQ(MainManager::LastGetTime.Year(), 1) << "no server time without a reply";
        EXPECT_FALSE(MainManager::Instance()->loadingObjectParent->ActiveSelf()) << "the overlay is down";
    }
}

TEST_F(StartUpSignInTest, ARootMadeForASceneOfItsOwnDoesNotSignIn) {
    MainScene::Build();
    Step(10);
    EXPECT_TRUE(server.Journal().empty());
    EXPECT_NE(platform::SceneManager::GetActiveScene().name, "Title");
}

}  // namespace
