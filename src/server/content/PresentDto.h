#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "platform/DateTime.h"

namespace QM {

// One present of the server: its id (sent back to claim it), kind (1 diamonds, 2 coins,
// 3 racket; other kinds are shown but cannot be claimed), amount or racket id, text and
// period. Read by position.
class PresentDto {
public:
    std::int32_t id = 0;
    std::int32_t itemId = 0;
    std::int32_t count = 0;
    std::optional<std::string> description;
    platform::DateTime start;
    platform::DateTime end;

    static constexpr auto MessagePackKeys() {
        return std::make_tuple(&PresentDto::id, &PresentDto::itemId, &PresentDto::count, &PresentDto::description,
                               &PresentDto::start, &PresentDto::end);
    }
};

}  // namespace QM
