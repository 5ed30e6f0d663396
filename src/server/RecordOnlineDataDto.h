#pragma once

#include <cstdint>
#include <tuple>

namespace QM {

// The player's online record: rate, online matches played and won.
class RecordOnlineDataDto {
public:
    RecordOnlineDataDto() = default;
    RecordOnlineDataDto(std::int32_t rate, std::int32_t count_all, std::int32_t count_win)
        : rate(rate), count_all(count_all), count_win(count_win) {}

    std::int32_t rate = 0;
    std::int32_t count_all = 0;
    std::int32_t count_win = 0;

    static constexpr auto MessagePackKeys() {
        return std::make_tuple(&RecordOnlineDataDto::rate, &RecordOnlineDataDto::count_all, &RecordOnlineDataDto::count_win);
    }
};

}  // namespace QM
