#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "ApiServer.h"
#include "LoopbackApiFixture.h"
#include "server/MessagePackInitialize.h"
#include "server/RequestRunner.h"
#include "support/HostTestFixture.h"
#include "support/RealTimeWait.h"

// The server content's calls on a running host against the local API server: the host's own
// frames carry each call from its post to its callback.
class ServerContentFixture : public HostTestFixture {
protected:
    static constexpr std::int64_t ServerSeconds = 1'767'312'000;  // 2026-01-02 00:00:00 UTC

    void SetUp() override {
        HostTestFixture::SetUp();
        MessagePackInitialize::Initialize();
        ASSERT_TRUE(server.Start());
        server.SetServerTime(ServerSeconds);
        UseLocalApiServer(server);
    }

    void TearDown() override {
        server.Stop();
        HostTestFixture::TearDown();
    }

    bool StepUntil(const std::function<bool()>& done) { return RunFramesUntil([this] { Step(); }, done); }

    bool AllRequestsDone() {
        return StepUntil([] { return QM3::Mvc::Core::RequestRunner::Instance().Running() == 0; });
    }

    testserver::ApiServer server;
};
