// Analytics hits over loopback to the local collector: the exact query, the scenes reported,
// one client id per install, and failures that only log.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "ApiServer.h"
#include "LoopbackApiFixture.h"
#include "online/OnlineManager.h"
#include "platform/GameObject.h"
#include "platform/Screen.h"
#include "platform/SceneManager.h"
#include "platform/Services.h"
#include "platform/SqliteKeyValueStore.h"
#include "services/GoogleAnalytics.h"
#include "services/GoogleAnalyticsEvent.h"
#include "services/GoogleAnalyticsManager.h"
#include "support/HostTestFixture.h"
#include "support/RealTimeWait.h"

namespace {

using QM::GoogleAnalytics;

// The device values hold spaces and a plus sign on purpose, so that each hit exercises the
// escaping. The collector keeps its hits for the whole test, and tests read them by position or as
// a set.
class AnalyticsHitsTest : public HostTestFixture {
protected:
    void SetUp() override {
        HostTestFixture::SetUp();
        ASSERT_TRUE(server.Start());
        UseLocalApiServer(server);
        device.systemLanguage = "Japanese";
        device.productName = "Bad minton";
        device.packageIdentifier = "com.example.game";
        device.appVersion = "1.0+b";
        device.deviceUniqueIdentifier = "dev id";
        auto settings = std::make_shared<GoogleAnalytics>();
        settings->_trackingId.android = "UA-1-2";
        settings->_collectUrl = server.Domain() + "/collect";
        GoogleAnalytics::SetInstance(settings);
    }
    void TearDown() override {
        server.Stop();
        HostTestFixture::TearDown();
    }

    // The count is the total since the test began, not the number of new hits, so successive waits
    // ask for 1, 2, 3. More hits than asked for also satisfy it.
    bool HitsArrive(std::size_t count) {
        return RunFramesUntil([this] { Step(); }, [&] { return server.Collector().Hits().size() >= count; });
    }
    // Mirrors the set-up values in escaped form: a space becomes a plus, as in dev+id, and a real
    // plus becomes %2B, as in 1.0%2Bb. Changing a device value in SetUp means changing it here
    // too. The screen size is read live, so it need not match a fixed number.
    std::string Prefix(const char* type) const {
        return "v=1&ul=Japanese&t=" + std::string(type) + "&sr=" + std::to_string(platform::Screen::Width()) + "x" +
               std::to_string(platform::Screen::Height()) +
               "&an=Bad+minton&a=448166238&tid=UA-1-2&aid=com.example.game&cid=dev+id&_u=.sB&av=1.0%2Bb"
               "&_v=ma1b3&qt=2500&z=185";
    }

    testserver::ApiServer server;
};

TEST_F(AnalyticsHitsTest, QueriesAreExactAndEscaped) {
    GoogleAnalytics::LogScreen("Title & More");
    // Each hit is awaited before the next is sent, because hits in flight together may arrive in
    // any order and the checks below go by index.
    ASSERT_TRUE(HitsArrive(1));
    GoogleAnalytics::LogEvent("Click", "");
    ASSERT_TRUE(HitsArrive(2));
    GoogleAnalytics::LogEvent("ボタン", "a b");
    ASSERT_TRUE(HitsArrive(3));
    const auto hits = server.Collector().Hits();
    EXPECT_EQ(hits[0].rawQuery, Prefix("appview") + "&cd=Title+%26+More");
    // An empty action still sends its key with nothing after it.
    EXPECT_EQ(hits[1].rawQuery, Prefix("event") + "&ec=Click&ea=");
    // The three characters take three UTF-8 bytes each, which gives nine escapes.
    EXPECT_EQ(hits[2].rawQuery, Prefix("event") + "&ec=%E3%83%9C%E3%82%BF%E3%83%B3&ea=a+b");
    EXPECT_EQ(hits[2].Value("ec"), "ボタン");
    EXPECT_EQ(hits[0].Value("av"), "1.0+b");
}

TEST_F(AnalyticsHitsTest, LoadedScenesAreReportedUnderTheirScreenNames) {
    struct Case {
        const char* scene;
        bool online;
        const char* reported;
    };
    // An empty name stands for a scene that is not reported. Game is the one scene here whose name
    // depends on the online flag.
    const std::vector<Case> cases = {
        {"Main", false, ""}, {"Title", false, "Title"}, {"Game", false, "Game"}, {"Game", true, "Online_Waiting"}};
    for (const Case& c : cases) {
        OnlineManager::OnlineFlg = c.online;
        EXPECT_EQ(GoogleAnalyticsManager::ScreenNameFor(c.scene), c.reported) << c.scene;
    }
    // The last case leaves the flag set, and Game would then be reported as Online_Waiting below.
    OnlineManager::OnlineFlg = false;

    platform::GameObject::Create("Root")->AddComponent<GoogleAnalyticsManager>();
    // The number only has to differ between scenes, and the differing initials see to that: M
    // gives 137, T gives 144 and G gives 131.
    for (const char* name : {"Main", "Title", "Game"}) platform::SceneManager::Register(name, 60 + name[0], [] {});
    // Keep the manager's object: loads destroy everything else.
    platform::Object::DontDestroyOnLoad(platform::GameObject::Find("Root"));
    for (const char* name : {"Main", "Title", "Game"}) {
        platform::SceneManager::LoadScene(name);
        Step(2);
    }
    // Three scenes load but only two hits are due, since Main has no screen name. The extra frames
    // after this give an unwanted third hit a chance to arrive.
    ASSERT_TRUE(HitsArrive(2));
    Step(5);
    // Hits are in flight side by side and may arrive in either order.
    std::multiset<std::string> screens;
    // A multiset keeps duplicates, so a scene reported twice would fail the comparison.
    for (const auto& hit : server.Collector().Hits()) screens.insert(hit.Value("cd"));
    EXPECT_EQ(screens, (std::multiset<std::string>{"Game", "Title"}));
}

TEST_F(AnalyticsHitsTest, OneClientIdAcrossTwoRunsOnOneStoreFile) {
    // The process id keeps test processes running at the same time out of each other's store file.
    const auto folder = std::filesystem::temp_directory_path() / ("analytics-cid-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string file = (folder / "store.db").string();
    // Each pass opens the same file anew under another device id. The second pass still expects
    // the first id, so the id kept from the first run wins over what the device now says.
    for (const char* deviceId : {"first-device-id", "second-device-id"}) {
        platform::SqliteKeyValueStore disk(file);
        platform::Services::SetStore(&disk);
        device.deviceUniqueIdentifier = deviceId;
        EXPECT_EQ(GoogleAnalytics::DeviceUniqueIdentifier(), "first-device-id");
        // The store on disk is destroyed at the end of each pass, so the services must be pointed
        // back at the fixture's store first or they would hold a dangling pointer.
        platform::Services::SetStore(&store);
    }
    std::filesystem::remove_all(folder);
}

TEST_F(AnalyticsHitsTest, ControlsReportEventsAndFailuresOnlyLog) {
    auto* event = platform::GameObject::Create("Button")->AddComponent<QM::GoogleAnalyticsEvent>();
    event->_eventName = "Shop";
    event->OnClick();
    ASSERT_TRUE(HitsArrive(1));
    EXPECT_EQ(server.Collector().Hits()[0].Value("ec"), "Shop");

    // The collector records a hit even when it answers 500, so the next wait is met before the
    // client has handled the failure. The wait for the log line after it covers that gap.
    server.Collector().SetStatus(500);
    GoogleAnalytics::LogScreen("Title");
    ASSERT_TRUE(HitsArrive(2));
    ASSERT_TRUE(RunFramesUntil([this] { Step(); }, [&] { return log.ContainsError("eventName") || log.ContainsError("title:Title"); }));
    EXPECT_TRUE(log.ContainsError("title:Title"));

    // Without settings there is no address to send to, and the call must log an error and return.
    GoogleAnalytics::SetInstance(nullptr);
    GoogleAnalytics::LogScreen("Title");
    EXPECT_TRUE(log.ContainsError("no settings asset"));
}

TEST(AnalyticsJointTest, PairsWithAbsentKeysAndValuesAndAnOddLastItem) {
    // Items are taken two at a time as key and value: a missing key prints as null, a missing
    // value as nothing, and the last item, having no partner, is dropped.
    EXPECT_EQ(GoogleAnalytics::Joint({"url", "u", std::nullopt, "v", "k", std::nullopt, "odd"}), "url:u\nnull:v\nk:\n");
    EXPECT_EQ(GoogleAnalytics::Joint({}), "");
}

}  // namespace
