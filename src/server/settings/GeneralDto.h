#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "platform/DateTime.h"

namespace QM {

// One settings row of the server: its number (1 to 12) and up to five integers and five texts,
// read by position; what each field means depends on the row.
class GeneralDto {
public:
    std::int32_t id = 0;
    std::int32_t int1 = 0;
    std::int32_t int2 = 0;
    std::int32_t int3 = 0;
    std::int32_t int4 = 0;
    std::int32_t int5 = 0;
    std::optional<std::string> string1;
    std::optional<std::string> string2;
    std::optional<std::string> string3;
    std::optional<std::string> string4;
    std::optional<std::string> string5;
    // The server's time when it answered.
    platform::DateTime serverDateTime;

    static constexpr auto MessagePackKeys() {
        return std::make_tuple(&GeneralDto::id, &GeneralDto::int1, &GeneralDto::int2, &GeneralDto::int3,
                               &GeneralDto::int4, &GeneralDto::int5, &GeneralDto::string1, &GeneralDto::string2,
                               &GeneralDto::string3, &GeneralDto::string4, &GeneralDto::string5,
                               &GeneralDto::serverDateTime);
    }
};

}  // namespace QM
