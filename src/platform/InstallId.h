#pragma once

#include <string>

#include "platform/KeyValueStore.h"

namespace platform {

// The device's own identifier for analytics and attribution: 128 bits from the system's
// entropy source, made at the first start and kept with the player's values, so it names this
// install and nothing about the machine it runs on. A full data wipe makes the next start a
// new install with a new id.
class InstallId {
public:
    static constexpr const char* Key = "platform.InstallId";

    // The stored id; made and written (not flushed) when there is none or the stored text is
    // not one.
    static std::string Get(KeyValueStore& store);
    // 32 lower-case hexadecimal digits of fresh entropy.
    static std::string Make();
    static bool IsWellFormed(const std::string& id);
};

}  // namespace platform
