// Install-referrer capture on a running host: the plug-in's answers as they are stored and
// registered on the local API server over 127.0.0.1, the once-per-install rule, the receiver
// object's life, and the plug-in's and the network's failures.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "LoopbackHostFixture.h"
#include "platform/GameObject.h"
#include "platform/HttpClient.h"
#include "platform/OutsideServices.h"
#include "platform/SceneManager.h"
#include "platform/SendMessage.h"
#include "platform/SimulatedInstallReferrer.h"
#include "server/InstallReferrer.h"
#include "server/MvcInstallReferrer.h"
#include "server/RequestRunner.h"
#include "server/Url.h"

namespace {

using QM::InstallReferrer;
using testserver::Fields;

// The tests drive a running host whose frames carry both the plug-in's answer and the HTTP
// registration that follows it. The usual order is to prepare the plug-in, call Initialize, then
// step until Settle finds the receiver object gone and no request running. Results are read from
// the key-value store, the server's journal and the log. The plug-in is a shared default instance
// whose journal records the questions put to it, and that journal also supplies the name of the
// receiver object to wait for.
class InstallReferrerTest : public LoopbackHostFixture {
protected:
    static constexpr const char* Id = "referrer-player-0001";

    void SetUp() override {
        LoopbackHostFixture::SetUp();
        server.AddUser(Id);
    }

    platform::SimulatedInstallReferrer& plugin() { return platform::OutsideServices::DefaultInstallReferrer(); }

    // Frames until the plug-in's answer has been handed on and every request has ended.
    bool Settle() {
        // Both halves are needed. No request runs before the answer has arrived, so the count
        // alone could end the wait too early, and a missing receiver alone does not show that the
        // registration it started has finished.
        return StepUntil([] {
            return !platform::GameObject::Find(ReceiverName()) &&
                   QM3::Mvc::Core::RequestRunner::Instance().Running() == 0;
        });
    }

    static std::string ReceiverName() {
        // The last journal entry is the latest question. With no question asked, the name falls
        // back to "none", so Settle has no receiver to wait for and depends on the request count.
        const auto& journal = platform::OutsideServices::DefaultInstallReferrer().Journal();
        return journal.empty() ? std::string("none") : journal.back().objectName;
    }
};

TEST_F(InstallReferrerTest, AnswersAreStoredAndRegisteredAsTheyParse) {
    struct Case {
        const char* answer;
        const char* referrer;  // stored referrer, nullptr when nothing is stored
        bool clickStored;
        bool posted;
    };
    // The rows stop at different depths. ",0,0" has an empty referrer but three valid parts, so it
    // is stored and posted like a full answer. A click that is not a number leaves the referrer
    // stored but neither the click nor a post. Two parts store nothing.
    const Case cases[] = {
        {"ref,123,456", "ref", true, true},
        {",0,0", "", true, true},
        {"utm_source=ad,notanumber,456", "utm_source=ad", false, false},
        {"ref,123", nullptr, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // The asked flag lives in the store, so without this wipe the second case would be stopped
        // by the first one's flag. The journal is emptied as well, because the post count below is
        // per case.
        store.DeleteAll();
        server.ClearJournal();
        plugin().Reset();
        plugin().Answer(c.answer);
        InstallReferrer::Initialize(Id);
        // No frame has run since Initialize, so the flag cannot have come from the answer.
        EXPECT_TRUE(InstallReferrer::IsRegistered()) << "marked as asked before the answer";
        ASSERT_TRUE(Settle());
        // Asking for the key, not the value, separates an empty referrer that was stored (",0,0")
        // from one that was not stored at all ("ref,123").
        EXPECT_EQ(store.HasKey(InstallReferrer::ReferrerKey), c.referrer != nullptr);
        if (c.referrer) {
            EXPECT_EQ(InstallReferrer::Referrer(), c.referrer);
        }
        EXPECT_EQ(store.HasKey(InstallReferrer::ClickKey), c.clickStored);
        const auto posts = server.Journal("InstallReferrer/Register");
        ASSERT_EQ(posts.size(), c.posted ? 1u : 0u);
        if (!c.posted) continue;
        const std::string referrer = c.referrer;
        // The posted cases are "ref,123,456" and ",0,0", so whether the referrer is empty is
        // enough to pick the expected numbers.
        const std::string click = referrer.empty() ? "0" : "123";
        const std::string begin = referrer.empty() ? "0" : "456";
        EXPECT_EQ(posts[0].fields, (Fields{{"generate_id", Id}, {"referrer", referrer}, {"click", click}, {"begin", begin}}));
        EXPECT_EQ(InstallReferrer::Click(), std::stoll(click));
        EXPECT_EQ(InstallReferrer::Begin(), std::stoll(begin));
        const auto kept = server.Store().Transaction([&] { return server.Store().FindReferrer(Id); });
        ASSERT_TRUE(kept);
        EXPECT_EQ(kept->referrer, referrer);
        EXPECT_TRUE(log.Contains("リファラ登録成功"));
    }
    // The log gathers over the whole loop. These two errors belong to the third and fourth cases.
    EXPECT_TRUE(log.ContainsError("the click time is not a number"));
    EXPECT_TRUE(log.ContainsError("the answer has 2 parts"));
}

TEST_F(InstallReferrerTest, AFailedRegistrationIsNeverAskedOrSentAgain) {
    // The server receives and journals this request but replies with an error text, so the client
    // sees a failure although the post was made.
    server.SetFault("InstallReferrer/Register", {testserver::Fault::Kind::ErrorText, "closed"});
    plugin().Answer("ref,1,2");
    InstallReferrer::Initialize(Id);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(log.ContainsError("通信失敗"));
    EXPECT_EQ(InstallReferrer::Referrer(), "ref") << "the values stay stored";

    // The flag set by the first call stops this one before the plug-in is asked. The five frames
    // give a repeated question or post time to show up in the journals.
    InstallReferrer::Initialize(Id);
    Step(5);
    EXPECT_EQ(plugin().Journal().size(), 1u);
    EXPECT_EQ(server.Journal("InstallReferrer/Register").size(), 1u);
}

TEST_F(InstallReferrerTest, AnUnreachableNetworkChangesNothing) {
    platform::HttpClient::SetReachability(platform::NetworkReachability::NotReachable);
    plugin().Answer("ref,1,2");
    InstallReferrer::Initialize(Id);
    Step(3);
    // Zero entries means the asked flag was not written either, which is what leaves the later
    // call free to ask.
    EXPECT_EQ(store.EntryCount(), 0u);
    EXPECT_TRUE(plugin().Journal().empty());

    // The next start, online, asks.
    platform::HttpClient::SetReachability(platform::NetworkReachability::ReachableViaLocalAreaNetwork);
    InstallReferrer::Initialize(Id);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(server.Journal("InstallReferrer/Register").size(), 1u);
}

TEST_F(InstallReferrerTest, TheReceiverLivesFromTheQuestionToTheAnswerAcrossSceneLoads) {
    platform::SceneManager::Register("Empty", 50, [] {});
    // The plug-in takes the question but gives no answer, so the receiver stays alive until the
    // test delivers one itself.
    plugin().Silence();
    InstallReferrer::Initialize("");
    ASSERT_EQ(plugin().Journal().size(), 1u);
    const auto& call = plugin().Journal()[0];
    EXPECT_EQ(call.operation, "getReferrer");
    EXPECT_EQ(call.methodName, "OnReceive");
    EXPECT_TRUE(std::regex_match(call.objectName, std::regex("InstallReferrerReceiver_[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-"
                                                             "[0-9a-f]{4}-[0-9a-f]{12}")))
        << call.objectName;
    platform::SceneManager::LoadScene("Empty");
    Step(3);
    ASSERT_NE(platform::GameObject::Find(call.objectName), nullptr) << "kept across the load";

    // The message goes out by object name and method name, just as the plug-in was told to answer.
    // The frames after it let the receiver's removal take effect, and then give a post time to
    // appear.
    EXPECT_TRUE(platform::SendMessage(call.objectName, "OnReceive", "late,5,6"));
    Step(2);
    EXPECT_EQ(platform::GameObject::Find(call.objectName), nullptr);
    EXPECT_EQ(InstallReferrer::Referrer(), "late");
    Step(3);
    EXPECT_TRUE(server.Journal().empty()) << "an empty id registers nothing";
}

TEST_F(InstallReferrerTest, APlugInFailureIsLoggedAndMarksTheInstallAsAsked) {
    InstallReferrer::Initialize(Id);  // the default device has no plug-in
    EXPECT_TRUE(log.Contains(std::string("QM.InstallReferrer.GetReferrer : ") +
                             platform::SimulatedInstallReferrer::NoPluginMessage));
    // A failed question sets the flag as well, so a later Initialize would be held back just as
    // after a failed registration.
    EXPECT_TRUE(InstallReferrer::IsRegistered());
    EXPECT_EQ(store.GetInt(InstallReferrer::IsRegisteredKey, 0), 1);
    EXPECT_TRUE(store.HasUnsavedChanges()) << "the stored values are not flushed";
}

TEST_F(InstallReferrerTest, StoredValuesReadAsTheirDefaultsWhenAbsentOrUnreadable) {
    EXPECT_FALSE(InstallReferrer::IsRegistered());
    store.SetInt(InstallReferrer::IsRegisteredKey, 2);
    EXPECT_FALSE(InstallReferrer::IsRegistered()) << "only exactly 1 is true";
    store.SetString(InstallReferrer::ClickKey, "");
    EXPECT_EQ(InstallReferrer::Click(), 0);
    // A number followed by other text reads as 0, not as the leading 12.
    store.SetString(InstallReferrer::BeginKey, "12x");
    EXPECT_EQ(InstallReferrer::Begin(), 0);
    // This value is negative and far outside 32 bits, so it shows that the full 64-bit range
    // survives being stored.
    InstallReferrer::SetBegin(-9'000'000'000'000);
    EXPECT_EQ(InstallReferrer::Begin(), -9'000'000'000'000);
    // Milliseconds are cut off, not rounded: 00:00:01.999 gives ServerSeconds + 1, not + 2.
    EXPECT_EQ(InstallReferrer::ToUnixTime(*platform::DateTime::FromParts(2026, 1, 2, 0, 0, 1, 999)), ServerSeconds + 1);
    EXPECT_EQ(InstallReferrer::ToUnixTime(InstallReferrer::UNIX_EPOCH), 0);
}

TEST_F(InstallReferrerTest, TheOlderClientStoresUnderThePlayersKeysAndInsertsWithoutAFlag) {
    plugin().Answer("old,7,8");
    QM3::Mvc::InstallReferrer::InstallReferrer older(QM::Url::_mvcUrl(), Id);
    EXPECT_EQ(older.Url(), QM::Url::_mvcUrl() + "/InstallReferrer");
    older.Initialize();
    ASSERT_TRUE(Settle());
    // The key carries the player's id in front, here "referrer-player-0001_", so values stored for
    // different players do not overwrite one another.
    EXPECT_EQ(store.GetString(std::string(Id) + "_" + InstallReferrer::ReferrerKey), "old");
    EXPECT_EQ(older.Click(), 7);
    EXPECT_EQ(older.Begin(), 8);
    EXPECT_FALSE(store.HasKey(InstallReferrer::IsRegisteredKey));
    const auto posts = server.Journal("InstallReferrer/InsertInstallReferrer");
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].fields, (Fields{{"generate_id", Id}, {"referrer", "old"}, {"click", "7"}, {"begin", "8"}}));
}

}  // namespace
