#pragma once

#include <cstdint>

// The numbered failures online play reports to the server (11, 12 and 13 are posted).
enum class ErrorCode : std::int32_t {
    E0 = 0, E1, E2, E3, E4, E5, E6, E7, E8, E9, E10, E11, E12, E13,
};
