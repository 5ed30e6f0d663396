#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

// One league row as the server sends it with the online user data.
class LeagueDateDto {
public:
    std::int32_t league_id = 0;
    std::int32_t rate = 0;
    std::optional<std::string> grade_name;

    static constexpr auto MessagePackKeys() {
        return std::make_tuple(&LeagueDateDto::league_id, &LeagueDateDto::rate, &LeagueDateDto::grade_name);
    }
};
