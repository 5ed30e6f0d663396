#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "ApiServer.h"
#include "platform/HttpClient.h"
#include "platform/MainThreadDispatcher.h"
#include "server/MessagePackInitialize.h"
#include "server/RequestRunner.h"
#include "server/Url.h"
#include "server/User.h"
#include "support/GameTestFixture.h"
#include "support/RealTimeWait.h"

// Points the game's API paths at the local server and takes the network as reachable.
inline void UseLocalApiServer(const testserver::ApiServer& server) {
    QM::Url url;
    url._mvc._android = server.Domain();
    QM::Url::SetInstance(url);
    platform::HttpClient::SetReachability(platform::NetworkReachability::ReachableViaLocalAreaNetwork);
    platform::HttpClient::SetReachabilityProvider({});
    platform::MainThreadDispatcher::Clear();
}

// The fixed server time of the loopback tests.
constexpr std::int64_t LoopbackServerSeconds = 1'767'312'000;  // 2026-01-02 00:00:00 UTC

// The loopback tests' device and a started local server at the fixed time, in use.
inline bool StartLocalApiServer(testserver::ApiServer& server, platform::DeviceInfo& device) {
    MessagePackInitialize::Initialize();
    device.appVersion = "1.2.3";
    device.deviceModel = "Pixel Test";
    if (!server.Start()) return false;
    server.SetServerTime(LoopbackServerSeconds);
    UseLocalApiServer(server);
    return true;
}

// Server calls over real HTTP on 127.0.0.1 against the local API server, started in-process,
// with the test driving the frames: posted work first, then the request runner's step.
class LoopbackApiFixture : public GameTestFixture {
protected:
    static constexpr std::int64_t ServerSeconds = LoopbackServerSeconds;

    void SetUp() override {
        GameTestFixture::SetUp();
        ASSERT_TRUE(StartLocalApiServer(server, device));
    }

    void TearDown() override {
        server.Stop();
        platform::HttpClient::SetDefaultTimeoutSeconds(platform::HttpClient::StandardTimeoutSeconds);
        platform::HttpClient::SetReachabilityProvider({});
        GameTestFixture::TearDown();
    }

    void Frame() {
        platform::MainThreadDispatcher::Drain();
        QM3::Mvc::Core::RequestRunner::Instance().Tick();
    }

    // Frames until the condition holds (or 10 s of real time pass).
    bool FramesUntil(const std::function<bool()>& done) {
        return RunFramesUntil([this] { Frame(); }, done);
    }

    bool AllRequestsDone() {
        return FramesUntil([] { return QM3::Mvc::Core::RequestRunner::Instance().Running() == 0; });
    }

    std::string StoreId(const std::string& id) {
        store.SetString(QM::User::GenerateIdKey, id);
        return id;
    }

    testserver::ApiServer server;
};
