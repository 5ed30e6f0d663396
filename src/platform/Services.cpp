/*
 * Gives access to the platform services through four replaceable pointers. A null pointer means
 * the built-in default; an installed object is used by reference and not deleted here.
 */
#include "platform/Services.h"

#include "platform/InstallId.h"

namespace platform {
namespace {

struct Defaults {
    MemoryKeyValueStore store;
    SeededRandom random{0};
    SystemLocalClock clock;
    DeviceInfo device = DeviceInfo::FromEnvironment();
};

Defaults& TheDefaults() {
    // Built on first use, all four defaults together, and kept until the program ends.
    static Defaults d;
    return d;
}

KeyValueStore* g_store = nullptr;
RandomSource* g_random = nullptr;
LocalClock* g_clock = nullptr;
const DeviceInfo* g_device = nullptr;

}  // namespace

KeyValueStore& Services::Store() { return g_store ? *g_store : TheDefaults().store; }
RandomSource& Services::Random() { return g_random ? *g_random : TheDefaults().random; }
LocalClock& Services::Clock() { return g_clock ? *g_clock : TheDefaults().clock; }
const DeviceInfo& Services::Device() { return g_device ? *g_device : TheDefaults().device; }

// Affects the default source even while another one is installed.
void Services::SeedDefaultRandomFromEntropy() { TheDefaults().random.SeedFromEntropy(); }

std::string Services::DeviceUniqueIdentifier() {
    const std::string& named = Device().deviceUniqueIdentifier;
    // The fallback id depends on the store installed at the time of the call, so install the store
    // first.
    return named.empty() ? InstallId::Get(Store()) : named;
}

void Services::SetStore(KeyValueStore* store) { g_store = store; }
void Services::SetRandom(RandomSource* random) { g_random = random; }
void Services::SetClock(LocalClock* clock) { g_clock = clock; }
void Services::SetDevice(const DeviceInfo* device) { g_device = device; }

}  // namespace platform
