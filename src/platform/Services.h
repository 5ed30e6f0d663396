#pragma once

#include "platform/DeviceInfo.h"
#include "platform/KeyValueStore.h"
#include "platform/LocalClock.h"
#include "platform/Random.h"

namespace platform {

// The services the game reaches through the platform. Each starts with a usable default
// (an in-memory store, a random source seeded with 0 until an app seeds it from entropy, the
// system clock, the environment's device facts); the app and the tests install their own. The
// caller keeps ownership.
class Services {
public:
    static KeyValueStore& Store();
    static RandomSource& Random();
    static LocalClock& Clock();
    static const DeviceInfo& Device();
    // The device's unique identifier as the platform reports it: the device facts' own when
    // they name one, else this install's id, kept in the store (see InstallId).
    static std::string DeviceUniqueIdentifier();

    // Seeds the default random source from the system's entropy, once at a player's start,
    // so each run draws its own gacha results, sale line-ups and board lists. Scripted matches
    // and tests install seeded sources of their own instead.
    static void SeedDefaultRandomFromEntropy();

    // nullptr restores the default.
    static void SetStore(KeyValueStore* store);
    static void SetRandom(RandomSource* random);
    static void SetClock(LocalClock* clock);
    static void SetDevice(const DeviceInfo* device);
};

}  // namespace platform
