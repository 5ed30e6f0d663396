#pragma once

#include <cstdint>

// The kinds of match command that travel between the two devices.
enum class CommandType : std::int32_t { Hit = 0, FallHit = 1, Resign = 2, Retry = 3, Message = 4, Stamp = 5 };
