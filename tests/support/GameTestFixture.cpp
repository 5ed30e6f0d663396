/*
 * Points the global platform services at the fixture's own fakes and detaches them afterwards.
 * Statics are reset only while the fakes are installed, so a reset that reads a service finds one.
 */
#include "support/GameTestFixture.h"

#include "platform/Services.h"
#include "platform/StaticState.h"

void GameTestFixture::SetUp() {
    device.systemLanguage = "English";
    device.dataFolder = "/nonexistent-test-data";
    platform::Services::SetStore(&store);
    platform::Services::SetRandom(&random);
    platform::Services::SetClock(&clock);
    platform::Services::SetDevice(&device);
    platform::StaticState::ResetAll();
}

void GameTestFixture::TearDown() {
    platform::StaticState::ResetAll();
    platform::Services::SetStore(nullptr);
    platform::Services::SetRandom(nullptr);
    platform::Services::SetClock(nullptr);
    platform::Services::SetDevice(nullptr);
}
