#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

namespace QM::Ad {

// One entry of the ad list: which spot it serves, which of the spot's ad views, whether it is
// on, its weight in percent and its language filter (empty or nil: every language).
class AdDto {
public:
    std::int32_t id = 0;
    std::int32_t spot = 0;
    std::int32_t type = 0;
    bool active = false;
    std::int32_t percent = 0;
    std::int32_t reward = 0;
    std::optional<std::string> language;

    static constexpr auto MessagePackKeys() {
        return std::make_tuple(&AdDto::id, &AdDto::spot, &AdDto::type, &AdDto::active, &AdDto::percent, &AdDto::reward,
                               &AdDto::language);
    }
};

}  // namespace QM::Ad
