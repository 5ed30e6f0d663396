#pragma once

#include <cstdint>

namespace ServiceDefinition {

// A room member's connection state, as the room service keeps it.
enum class ConnectType : std::int32_t { Connect = 0, Ready = 1, Disconnect = 2, Comeback = 3, NoResponse = 4 };

}  // namespace ServiceDefinition
