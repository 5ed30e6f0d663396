#pragma once

#include <cstdint>
#include <tuple>

#include "platform/DateTime.h"

namespace Redezoriv {

// The beta period of online play (keys 0 to 2).
class OnlineBetaDto {
public:
    std::int32_t active = 0;  // 0 no beta, 1 beta open, 2 open to debug builds only
    platform::DateTime start{};
    platform::DateTime end{};

    static constexpr auto MessagePackKeys() {
        return std::make_tuple(&OnlineBetaDto::active, &OnlineBetaDto::start, &OnlineBetaDto::end);
    }
};

}  // namespace Redezoriv
