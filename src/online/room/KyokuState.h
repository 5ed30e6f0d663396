#pragma once

#include <cstdint>

namespace ServiceDefinition {

// The state of play that the room service answers a Ready call with.
enum class KyokuState : std::int32_t { Ready = 0, Playing = 1, NextKyokuWait = 2, Shukyoku = 3 };

}  // namespace ServiceDefinition
