// The request layer on a running host: the host's own frames carry a call from the post to
// the callback, also across a scene load, with no test driving the request runner.

#include <gtest/gtest.h>

#include "ApiServer.h"
#include "LoopbackApiFixture.h"
#include "LoopbackHostFixture.h"
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/HttpClient.h"
#include "platform/MainThreadDispatcher.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "server/MessagePackInitialize.h"
#include "server/RequestRunner.h"
#include "server/Url.h"
#include "server/User.h"
#include "server/WebRequestExtensions.h"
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

// A screen's component that makes one server call from its frame step, in a chosen frame.
class CallingComponent : public platform::Component {
public:
    std::int64_t callFrame = 0;
    std::int64_t failedFrame = -1;

protected:
    void Update() override {
        if (platform::Time::FrameCount() != callFrame) return;
        QM3::Mvc::Core::WebRequestExtensions::SendWebRequest<QM3::Mvc::Core::MessagePackObjectBase>(
            QM::Url::History("InsertError"), platform::FormFields{}, {},
            [this](const platform::HttpResponse*) { failedFrame = platform::Time::FrameCount(); });
    }
};

// Whichever of the caller and the runner object updates first in a frame, an unreachable
// network is checked once per frame in 11 frames in a row, the first in the call's frame, and
// the failure comes in the frame after the 11th check.
TEST_F(ServerCallsHostTest, AnUnreachableNetworkIsCheckedOncePerFrameWhateverTheUpdateOrder) {
    for (const bool callerFirst : {true, false}) {
        SCOPED_TRACE(callerFirst ? "caller created before the runner" : "caller created after the runner");
        RestartHost();
        std::vector<std::int64_t> checkFrames;
        platform::HttpClient::SetReachabilityProvider([&] {
            checkFrames.push_back(platform::Time::FrameCount());
            return platform::NetworkReachability::NotReachable;
        });
        CallingComponent* caller = nullptr;
        auto makeCaller = [&] {
            caller = platform::GameObject::Create("Caller")->AddComponent<CallingComponent>();
        };
        if (callerFirst) makeCaller();
        QM3::Mvc::Core::RequestRunner::Instance();
        if (!callerFirst) makeCaller();
        ASSERT_NE(platform::GameObject::Find("WebRequestRunner"), nullptr);
        Step(2);
        const std::int64_t callFrame = platform::Time::FrameCount() + 2;
        caller->callFrame = callFrame;
        Step(20);

        std::vector<std::int64_t> expected;
        for (std::int64_t f = callFrame; f < callFrame + 11; ++f) expected.push_back(f);
        EXPECT_EQ(checkFrames, expected);
        EXPECT_EQ(caller->failedFrame, callFrame + 11);
        platform::HttpClient::SetReachabilityProvider({});
    }
}

}  // namespace
