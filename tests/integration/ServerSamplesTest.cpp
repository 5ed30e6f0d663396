// The framework's older user client and the two server sample screens, against the local API
// server on 127.0.0.1 with a running host.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "LoopbackHostFixture.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "server/HistorySample.h"
#include "server/MvcUser.h"
#include "server/RequestRunner.h"
#include "server/Url.h"
#include "server/UserSample.h"
#include "server/content/PresentSample.h"

namespace {

using testserver::Fields;

// Runs the older user client and the sample scenes through the host's frame loop and judges them
// by what the server's journal received. Each test starts a request or loads a scene, steps frames
// until a reply or a journal entry appears, and then compares the posted fields. The client, the
// scenes and the assertions share the fixture's store, so an id put there before a scene loads is
// the one the scene sends.
class ServerSamplesTest : public LoopbackHostFixture {
protected:
    // Steps frames until the request runner has nothing in flight. Tests use it where a request
    // has no callback, or where the callback is expected not to run.
    bool RequestsDone() {
        return StepUntil([] { return QM3::Mvc::Core::RequestRunner::Instance().Running() == 0; });
    }
};

TEST_F(ServerSamplesTest, TheOlderUserClientSpellsItsFieldsInSnakeCaseAndKeepsItsOwnKey) {
    // The second argument is the store key under which this client keeps its id, separate from the
    // QM.User.GenerateId.Key used by the samples below.
    QM3::Mvc::User::User older(QM::Url::_mvcUrl(), "Sample.GenerateId");
    EXPECT_EQ(older.Url(), QM::Url::_mvcUrl() + "/User");
    std::shared_ptr<QM3::Mvc::User::UserMpo> registered;
    older.Register([&](auto reply) { registered = reply; });
    ASSERT_TRUE(StepUntil([&] { return registered != nullptr; }));
    const std::string id = older.GenerateId();
    ASSERT_FALSE(id.empty());
    EXPECT_EQ(registered->User->generateId, id);
    EXPECT_EQ(store.GetString("Sample.GenerateId"), id);
    EXPECT_FALSE(store.HasUnsavedChanges()) << "flushed at once";

    bool loggedIn = false;
    older.Login([&](auto) { loggedIn = true; });
    // The referrer post takes no callback, so loggedIn says nothing about it. RequestsDone below
    // covers it before the journal is expected to hold three entries: register, login and
    // referrer.
    older.UpdateUserReferrer("utm_source=friend");
    ASSERT_TRUE(StepUntil([&] { return loggedIn; }));
    ASSERT_TRUE(RequestsDone());
    ASSERT_EQ(server.Journal().size(), 3u);
    // The extra parentheses around Fields are needed because the preprocessor would otherwise
    // split the macro's arguments at the commas inside the braces.
    EXPECT_EQ(server.Journal("User/Register").at(0).fields,
              (Fields{{"language", "English"}, {"app_ver", "1.2.3"}, {"model", "Pixel Test"}}));
    EXPECT_EQ(server.Journal("User/Login").at(0).fields,
              (Fields{{"generate_id", id}, {"app_ver", "1.2.3"}, {"model", "Pixel Test"}}));
    EXPECT_EQ(server.Journal("User/UpdateUserReferrer").at(0).fields,
              (Fields{{"generate_id", id}, {"referrer", "utm_source=friend"}}));

    // A reply without an id stores nothing and says why.
    server.SetFault("User/Register", {testserver::Fault::Kind::MissingPositions});
    bool called = false;
    older.Register([&](auto) { called = true; });
    ASSERT_TRUE(RequestsDone());
    EXPECT_FALSE(called);
    EXPECT_TRUE(log.ContainsError("ユーザーデータが取得できませんでした"));
    // The id from the first registration survives the failed second one.
    EXPECT_EQ(older.GenerateId(), id);
}

// Loads the same scene twice on one store. The first visit has no id and registers; the second
// finds the stored id and logs in with it.
TEST_F(ServerSamplesTest, TheUserSampleRegistersAndThenLogsIn) {
    UserSample::RegisterScene(14);
    platform::SceneManager::LoadScene(UserSample::SceneName);
    // The scene's objects are looked up only after a step has let the load take place.
    Step();
    auto* sample = platform::GameObject::Find(UserSample::SceneName)->GetComponent<UserSample>();
    ASSERT_TRUE(StepUntil([&] { return sample->userDto != nullptr; }));
    const std::string id = sample->userDto->generateId.value_or("");
    EXPECT_TRUE(server.HasUser(id));

    platform::SceneManager::LoadScene(UserSample::SceneName);
    Step();
    // The second load builds the scene again, so the component is fetched anew and the earlier
    // pointer is no longer used.
    sample = platform::GameObject::Find(UserSample::SceneName)->GetComponent<UserSample>();
    ASSERT_TRUE(StepUntil([&] { return sample->userDto != nullptr; }));
    EXPECT_EQ(sample->userDto->generateId, id);
    // One login over both visits shows that the first went through registration alone.
    EXPECT_EQ(server.Journal("User/Login").size(), 1u);
}

TEST_F(ServerSamplesTest, TheHistorySamplePostsATestError) {
    // The id is stored before the scene loads, because the sample posts it as userId.
    store.SetString("QM.User.GenerateId.Key", "sample-id");
    HistorySample::RegisterScene(15);
    platform::SceneManager::LoadScene(HistorySample::SceneName);
    // The sample offers no reply to wait for here, so the journal entry is the signal; it also
    // makes index 0 below valid.
    ASSERT_TRUE(StepUntil([&] { return !server.Journal("History/InsertError").empty(); }));
    EXPECT_EQ(server.Journal("History/InsertError")[0].fields,
              (Fields{{"spot", "1"}, {"userId", "sample-id"}, {"error", "test"}}));
}

TEST_F(ServerSamplesTest, ThePresentSampleAsksForBothListsWithTheStoredId) {
    store.SetString("QM.User.GenerateId.Key", "sample-id");
    platform::SceneManager::Register(PresentSample::SceneName, 95, [] { PresentSample::BuildScene(); });
    platform::SceneManager::LoadScene(PresentSample::SceneName);
    // The two requests may arrive in either order, so the wait counts both and each is then looked
    // up by its route.
    ASSERT_TRUE(StepUntil([&] { return server.Journal().size() >= 2; }));
    EXPECT_EQ(server.Journal("Present/LoadPresentList")[0].fields, (Fields{{"generateId", "sample-id"}}));
    EXPECT_EQ(server.Journal("Present/LoadPresentHistoryList")[0].fields, (Fields{{"generateId", "sample-id"}}));
}

}  // namespace
