#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "ApiServer.h"
#include "LoopbackApiFixture.h"
#include "server/MessagePackInitialize.h"
#include "support/HostTestFixture.h"
#include "support/RealTimeWait.h"

// Server calls over real HTTP on 127.0.0.1 against the local API server, carried by a running
// headless host's own frames (the request runner and the main-thread queue run in them).
class LoopbackHostFixture : public HostTestFixture {
protected:
    static constexpr std::int64_t ServerSeconds = LoopbackServerSeconds;

    void SetUp() override {
        HostTestFixture::SetUp();
        ASSERT_TRUE(StartLocalApiServer(server, device));
    }

    void TearDown() override {
        server.Stop();
        HostTestFixture::TearDown();
    }

    bool StepUntil(const std::function<bool()>& done) { return RunFramesUntil([this] { Step(); }, done); }

    testserver::ApiServer server;
};
