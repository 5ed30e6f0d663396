#pragma once

#include <gtest/gtest.h>

#include "platform/DeviceInfo.h"
#include "platform/KeyValueStore.h"
#include "platform/LocalClock.h"
#include "platform/Log.h"
#include "platform/Random.h"

// Every game test starts from a fresh install: an empty in-memory store, a seeded random
// source that can be scripted, a fake clock, fixed device facts and a captured log.
class GameTestFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    platform::MemoryKeyValueStore store;
    platform::ScriptedRandom random{12345};
    platform::FakeLocalClock clock;
    platform::DeviceInfo device;
    platform::LogCapture log;
};
