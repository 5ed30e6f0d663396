#pragma once

#include "platform/DeviceInfo.h"
#include "platform/KeyValueStore.h"
#include "platform/LocalClock.h"
#include "platform/Random.h"

namespace platform {

// The services the game reaches through the platform. Each starts with a usable default
// (an in-memory store, a random source seeded with 0, the system clock, the environment's
// device facts); the app and the tests install their own. The caller keeps ownership.
class Services {
public:
    static KeyValueStore& Store();
    static RandomSource& Random();
    static LocalClock& Clock();
    static const DeviceInfo& Device();

    // nullptr restores the default.
    static void SetStore(KeyValueStore* store);
    static void SetRandom(RandomSource* random);
    static void SetClock(LocalClock* clock);
    static void SetDevice(const DeviceInfo* device);
};

}  // namespace platform
