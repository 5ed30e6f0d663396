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

    // `start` and `end` as the game reads them: through their date-time text, so without the
    // fraction of a second; worked out at the first read and kept (again while still unset).
    platform::DateTime StartDateTime() const { return Whole(start, startDateTime_); }
    platform::DateTime EndDateTime() const { return Whole(end, endDateTime_); }

private:
    static platform::DateTime Whole(const platform::DateTime& value, platform::DateTime& cache) {
        if (cache == platform::DateTime{}) cache = platform::DateTime::Parse(value.ToText()).value_or(platform::DateTime{});
        return cache;
    }

    // Not carried in the record.
    mutable platform::DateTime startDateTime_{};
    mutable platform::DateTime endDateTime_{};
};

}  // namespace Redezoriv
