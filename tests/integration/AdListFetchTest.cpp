// The ad framework against the local ad server over loopback HTTP: the list fetch with its
// stored and built-in fallbacks, the once-per-install advertising-id post, and one start-up
// per run.
#include <gtest/gtest.h>

#include <algorithm>

#include "AdServer.h"
#include "platform/GameObject.h"
#include "platform/HttpClient.h"
#include "platform/MainThreadDispatcher.h"
#include "platform/OutsideServices.h"
#include "platform/StaticState.h"
#include "server/MessagePackInitialize.h"
#include "server/RequestRunner.h"
#include "server/StringFormat.h"
#include "services/ads/AdManager.h"
#include "support/HostTestFixture.h"
#include "support/RealTimeWait.h"

namespace {

using QM::Ad::AdJson;
using QM::Ad::AdManager;
using QM::Ad::AdStatus;
using testserver::AdServer;
using testserver::Fault;

// Both routes are written as the server's journal knows them, without a leading slash. The log
// checks further down show the full address, which is the base, one slash and the route.
constexpr const char* ListRoute = "Ad/GetAdList";
constexpr const char* IdRoute = "Ad/InsertAdvertisingId";

// The server lives as long as the test, while FreshRun replaces the host, the statics and the
// settings. Its journal and its list of posted ids therefore add up across runs, so a test with
// several runs must compare against an earlier count or expect the running total.
class AdListFetchTest : public HostTestFixture {
protected:
    void SetUp() override {
        HostTestFixture::SetUp();
        ASSERT_TRUE(server.Start());
        // Comes after the server's start because FreshRun ends in Use, which copies the server's
        // base address into the settings.
        FreshRun();
    }

    // The next run of the app on this install: a new host and fresh statics, the store kept.
    void FreshRun() {
        // This brings back the defaults of a run, so a test that wants another advertising id or
        // other settings must set them after this call. Anything in the store from the run before
        // is still there.
        RestartHost();
        platform::StaticState::ResetAll();
        MessagePackInitialize::Initialize();
        platform::HttpClient::SetReachability(platform::NetworkReachability::ReachableViaLocalAreaNetwork);
        platform::HttpClient::SetReachabilityProvider({});
        platform::MainThreadDispatcher::Clear();
        platform::OutsideServices::DefaultAdvertisingId().SetId("ad-id-1");
        Use(true, {});
    }
    void TearDown() override {
        server.Stop();
        HostTestFixture::TearDown();
    }

    // Replaces the whole settings instance, so both fallbacks are stated on each call. Call it
    // before Initialize, as the fetch takes its address and its fallbacks from these settings.
    void Use(bool useLastData, std::vector<std::shared_ptr<QM::Ad::AdDto>> builtIn) {
        auto settings = std::make_shared<AdManager>();
        settings->_url._android = server.Base();
        settings->_useLastData = useLastData;
        settings->_useDefaultData = std::move(builtIn);
        AdManager::SetInstance(settings);
    }

    // Entries differ in their id alone, so the id tells which list is in force: the tests use 50
    // for the stored list and 90 for the built-in one, while the server's default list has 1, 2
    // and 3.
    static std::shared_ptr<QM::Ad::AdDto> Entry(int id) {
        auto entry = std::make_shared<QM::Ad::AdDto>();
        entry->id = id;
        entry->spot = 1;
        entry->active = true;
        entry->percent = 100;
        return entry;
    }

    // Starts the framework and runs frames until the fetch has ended.
    bool Fetch() {
        // True means only that loading has ended, which FailedToLoad does as well as Loaded, so
        // callers check the status themselves. The advertising-id post may still be under way at
        // that point.
        AdManager::Initialize();
        return RunFramesUntil([this] { Step(); }, [] { return AdManager::AdStatus() != AdStatus::Loading; });
    }

    // Frames for a while of real time, so that a request that was going to arrive has.
    void FramesFor(double realSeconds) {
        // The condition is never met, so the frames run for the full time and the result has no
        // meaning. It serves checks that something does not happen.
        RunFramesUntil([this] { Step(); }, [] { return false; }, realSeconds);
    }

    // A nil entry shows as -1, so a list of nil and 7 gives {-1, 7}. No view, a view without a
    // list and an empty list all give an empty result, which is why the status is checked beside
    // it.
    std::vector<int> Ids() const {
        std::vector<int> ids;
        if (auto view = AdManager::AdView(); view && view->adList)
            for (const auto& entry : *view->adList) ids.push_back(entry ? entry->id : -1);
        return ids;
    }

    AdServer server;
};

TEST_F(AdListFetchTest, TheServersListIsInForceStoredAndFlushed) {
    int heard = 0;
    // The weights keep the outcomes apart: one call with a list gives 1, a second call would give
    // 2, and a call with a null list would add 100.
    AdManager::OnLoaded([&](const std::shared_ptr<AdJson>& list) { heard += list ? 1 : 100; });
    // Taken before the fetch so that the later comparison sees only saves made since. A stored
    // value alone would not show that the store was also flushed.
    const int saves = store.SaveCount();
    ASSERT_TRUE(Fetch());
    EXPECT_EQ(AdManager::AdStatus(), AdStatus::Loaded);
    EXPECT_EQ(Ids(), (std::vector<int>{1, 2, 3})) << "the default list: one entry per spot";
    EXPECT_EQ(heard, 1);
    const auto journal = server.Journal(ListRoute);
    ASSERT_EQ(journal.size(), 1u);
    EXPECT_EQ(journal[0].method, "POST");
    EXPECT_TRUE(journal[0].fields.empty()) << "an empty form";
    const std::string stored = AdManager::LastData();
    ASSERT_FALSE(stored.empty());
    EXPECT_GT(store.SaveCount(), saves);
    // Reading the text back shows that what was stored can serve as the fallback of a later run.
    const auto back = StringFormat::Deserialize<std::shared_ptr<AdJson>>(stored);
    ASSERT_TRUE(back && back->adList);
    EXPECT_EQ(back->adList->size(), 3u);
    EXPECT_TRUE(log.Contains("AdManager Url : " + server.Base() + "/Ad/GetAdList\n" + stored));
}

TEST_F(AdListFetchTest, BadRepliesFallBackToTheStoredThenTheBuiltInList) {
    // Made with the same serializer that reads the stored list back, so a case using it tests the
    // fallback and not the parsing.
    const std::string storedList = StringFormat::Serialize(std::make_shared<AdJson>(AdJson::AdList{{Entry(50)}}));
    const std::string storedEmpty = StringFormat::Serialize(std::make_shared<AdJson>(AdJson::AdList{std::vector<std::shared_ptr<QM::Ad::AdDto>>{}}));
    struct Case {
        const char* name;
        // An absent list makes the server send nil, which is a different reply from a list with no
        // entries; both have their own case.
        std::optional<AdServer::List> list;  // what the server sends
        Fault fault;
        std::string lastData;
        bool useLastData;
        bool builtIn;
        AdStatus status;
        // Read with the ids of Entry in mind: 50 means the stored list won, 90 the built-in one,
        // and the others came from the server.
        std::vector<int> ids;
        // Also true for an empty or nil list: a readable reply is stored even when the built-in
        // list is then used in its place.
        bool stores;  // the reply replaced the stored list
    };
    AdServer::List withNil = {std::nullopt, AdServer::Entry{7, 1, 0, true, 100, 0, std::nullopt}};
    // A failed reply falls to the stored list if that is allowed and readable, then to the
    // built-in list, then to FailedToLoad. A readable reply without entries takes another path: it
    // overwrites the stored list first, so the built-in 90 comes into force and not the stored 50,
    // and with no built-in list the status is still Loaded.
    const Case cases[] = {
        {"an error text, with a stored list", AdServer::DefaultList(), {Fault::Kind::ErrorText, "busy"}, storedList, true,
         true, AdStatus::Loaded, {50}, false},
        {"status 500, with a stored list", AdServer::DefaultList(), {Fault::Kind::ServerError500}, storedList, true,
         false, AdStatus::Loaded, {50}, false},
        {"garbage, no stored list", AdServer::DefaultList(), {Fault::Kind::Garbage}, "", true, true, AdStatus::Loaded,
         {90}, false},
        {"a nil reply, neither list", AdServer::DefaultList(), {Fault::Kind::NilBody}, "", true, false,
         AdStatus::FailedToLoad, {}, false},
        {"a corrupt stored list", AdServer::DefaultList(), {Fault::Kind::ErrorText, "busy"}, "%%%", true, true,
         AdStatus::Loaded, {90}, false},
        {"the stored list not allowed", AdServer::DefaultList(), {Fault::Kind::ErrorText, "busy"}, storedList, false,
         false, AdStatus::FailedToLoad, {}, false},
        {"an empty list replaces the stored one", AdServer::List{}, {}, storedList, true, true, AdStatus::Loaded, {90},
         true},
        {"an empty list and nothing else", AdServer::List{}, {}, "", true, false, AdStatus::Loaded, {}, true},
        {"a nil list", std::nullopt, {}, "", true, true, AdStatus::Loaded, {90}, true},
        {"a nil entry is carried", withNil, {}, "", true, true, AdStatus::Loaded, {-1, 7}, true},
        {"extra positions are skipped", AdServer::DefaultList(), {Fault::Kind::ExtraPositions}, "", true, false,
         AdStatus::Loaded, {1, 2, 3}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without a new run the status and list of the previous case would still be in force, and
        // Fetch could return at once.
        FreshRun();
        server.SetList(c.list);
        server.ClearFaults();
        server.SetFault(ListRoute, c.fault);
        // The store survives FreshRun, so each case overwrites what the one before it left there.
        store.SetString(AdManager::LastDataKey, c.lastData);
        Use(c.useLastData, c.builtIn ? std::vector{Entry(90)} : std::vector<std::shared_ptr<QM::Ad::AdDto>>{});
        ASSERT_TRUE(Fetch());
        EXPECT_EQ(AdManager::AdStatus(), c.status);
        EXPECT_EQ(Ids(), c.ids);
        // Compares two truth values: the text must have changed exactly when the case says so. A
        // new case needs a stored text that differs from the reply's, or a real store would look
        // like none.
        EXPECT_EQ(AdManager::LastData() != c.lastData, c.stores);
        if (c.status == AdStatus::FailedToLoad) {
            EXPECT_EQ(AdManager::AdView(), nullptr);
        }
        // Only a nil entry yields -1, and the expected count of 1 in the message fits the single
        // nil in withNil.
        if (std::find(c.ids.begin(), c.ids.end(), -1) != c.ids.end()) {
            EXPECT_TRUE(log.ContainsError("empty entries in the ad list: 1"));
        }
        if (c.ids.empty()) {
            EXPECT_EQ(AdManager::Judge(1), nullptr) << "an empty list in force gives no entry";
        }
    }
}

TEST_F(AdListFetchTest, AStalledServerKeepsTheListLoading) {
    server.SetFault(ListRoute, {Fault::Kind::Stall});
    AdManager::Initialize();
    // No frames are stepped during this wait, so the request has to leave on Initialize alone.
    // Without the wait, Loading could merely mean that nothing had been sent yet.
    ASSERT_TRUE(server.WaitForRequests(ListRoute, 1, std::chrono::seconds(5)));
    StepSeconds(1.0);
    EXPECT_EQ(AdManager::AdStatus(), AdStatus::Loading) << "the fetch has no time-out of its own";
    EXPECT_EQ(AdManager::Judge(1), nullptr);
}

TEST_F(AdListFetchTest, StartingTwiceMakesOneRunnerOneFetchAndOnePost) {
    AdManager::Initialize();
    AdManager::Initialize();
    // Three separate ends are awaited, since the list and the id travel in different requests. The
    // server having the id is not enough, because the stored mark of 1 is set on the client's
    // side.
    ASSERT_TRUE(RunFramesUntil([this] { Step(); }, [this] {
        return AdManager::AdStatus() != AdStatus::Loading && !server.AdvertisingIds().empty() &&
               store.GetInt(AdManager::InsertAdvertisingIdKey, 0) == 1;
    }));
    // The wait above ends with the first post, so these frames give a second fetch or post time to
    // show up before the counts are checked.
    FramesFor(0.3);
    EXPECT_EQ(server.Journal(ListRoute).size(), 1u);
    EXPECT_EQ(server.AdvertisingIds(), std::vector<std::string>{"ad-id-1"});
    EXPECT_NE(platform::GameObject::Find(AdManager::ThreadObjectName), nullptr);
    EXPECT_TRUE(log.Contains("AdManager Url : " + server.Base() + "/Ad/InsertAdvertisingId\nAdManager advertisingId : ad-id-1\nSuccess"));

    // The next run of this install posts nothing.
    FreshRun();
    // The stored mark is still 1 and the server still remembers the first run's id, so a total of
    // one below means that this run added none.
    ASSERT_TRUE(Fetch());
    FramesFor(0.3);
    EXPECT_EQ(server.AdvertisingIds().size(), 1u);
    EXPECT_TRUE(log.Contains("InsertAdvertisingId : 1"));
}

TEST_F(AdListFetchTest, NoIdOrAFailedPostStoresNothing) {
    struct Case {
        const char* name;
        std::string id;
        bool refuses;
        Fault fault;
    };
    const Case cases[] = {
        {"an empty id", "", false, {}},
        {"a refusing service", "x", true, {}},
        {"the server refuses", "ad-id-2", false, {Fault::Kind::ErrorText, "no"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshRun();
        // Only the id route is given the fault, so the list fetch goes on as usual beside the
        // failing post.
        server.SetFault(IdRoute, c.fault);
        auto& ids = platform::OutsideServices::DefaultAdvertisingId();
        // Has to follow FreshRun, which puts the default id back.
        ids.SetId(c.id);
        if (c.refuses) ids.SetRefusal("no ad services");
        // The journal grows over the cases, so each one is measured from its own starting count.
        const std::size_t posts = server.Journal(IdRoute).size();
        // Of the three cases only the last sends a request; the first two must stop before the
        // network.
        const bool posting = !c.id.empty() && !c.refuses;
        ASSERT_TRUE(Fetch());
        if (posting) {
            EXPECT_TRUE(RunFramesUntil([this] { Step(); }, [&] {
                // The server journals a request before the client has dealt with the reply.
                // Waiting for the runner to be idle as well makes sure that a wrongly stored mark
                // would be there to be seen.
                return server.Journal(IdRoute).size() == posts + 1 && QM3::Mvc::Core::RequestRunner::Instance().Running() == 0;
            }));
        } else {
            FramesFor(0.3);
        }
        EXPECT_EQ(server.Journal(IdRoute).size(), posts + (posting ? 1 : 0));
        // The mark staying at 0 is what lets a later run try again, as the last case does after
        // two runs that posted nothing.
        EXPECT_EQ(store.GetInt(AdManager::InsertAdvertisingIdKey, 0), 0);
        if (c.refuses) {
            EXPECT_TRUE(log.ContainsError("no ad services"));
        }
    }
    // The refused post was counted in the journal, yet its id is not among those the server
    // accepted.
    EXPECT_TRUE(server.AdvertisingIds().empty());
}

}  // namespace
