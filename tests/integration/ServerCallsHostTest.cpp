// The request layer on a running host: the host's own frames carry a call from the post to
// the callback, also across a scene load, with no test driving the request runner.

#include <gtest/gtest.h>

#include "ApiServer.h"
#include "LoopbackHostFixture.h"
#include "platform/GameObject.h"
#include "platform/HttpClient.h"
#include "platform/MainThreadDispatcher.h"
#include "platform/SceneManager.h"
#include "server/MessagePackInitialize.h"
#include "server/RequestRunner.h"
#include "server/Url.h"
#include "server/User.h"
#include "support/HostTestFixture.h"
#include "support/RealTimeWait.h"

namespace {

class ServerCallsHostTest : public LoopbackHostFixture {
protected:
    void SetUp() override {
        LoopbackHostFixture::SetUp();
        platform::SceneManager::Register("Empty", 50, [] {});
    }
};

TEST_F(ServerCallsHostTest, HostFramesCarryARegistrationAcrossASceneLoad) {
    QM::User user;
    std::shared_ptr<QM::UserJson> registered;
    user.Register([&](std::shared_ptr<QM::UserJson> reply) { registered = reply; });
    platform::SceneManager::LoadScene("Empty");
    ASSERT_TRUE(StepUntil([&] { return registered != nullptr; }));
    ASSERT_TRUE(registered->user);
    EXPECT_TRUE(server.HasUser(registered->user->generateId.value_or("")));
    EXPECT_EQ(QM3::Mvc::Core::RequestRunner::Instance().Running(), 0u);

    // The runner object outlived the load and serves the next call.
    std::shared_ptr<QM::UserJson> loggedIn;
    user.Login([&](std::shared_ptr<QM::UserJson> reply) { loggedIn = reply; });
    ASSERT_TRUE(StepUntil([&] { return loggedIn != nullptr; }));
    EXPECT_NE(platform::GameObject::Find("WebRequestRunner"), nullptr);
}

}  // namespace
