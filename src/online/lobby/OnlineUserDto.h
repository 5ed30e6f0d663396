#pragma once

#include <cstdint>
#include <tuple>

#include "platform/DateTime.h"

// The player's online life record as the server keeps it (keys 0 to 3).
class OnlineUserDto {
public:
    std::int32_t life_receive = 0;  // not carried
    std::int32_t server_life = 0;
    platform::DateTime life_move_time{};
    platform::DateTime now_time{};
    std::int32_t ng = 0;  // 1 bars the player from online play

    static constexpr auto MessagePackKeys() {
        return std::make_tuple(&OnlineUserDto::server_life, &OnlineUserDto::life_move_time, &OnlineUserDto::now_time,
                               &OnlineUserDto::ng);
    }
};
