#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

namespace Redezoriv {

// One online notice row of the online info reply (keys 0 to 6).
class OnlineInfoDto {
public:
    std::int32_t info_type = 0;    // 1: online play runs as a beta period
    std::int32_t button = 0;       // the title's online-button mode
    std::int32_t online_ver = 0;   // the online version the server requires
    std::int32_t maintenance = 0;  // non-zero while online play is in maintenance
    std::optional<std::string> message_jp;
    std::optional<std::string> message_en;
    std::optional<std::string> message_cn;

    static constexpr auto MessagePackKeys() {
        return std::make_tuple(&OnlineInfoDto::info_type, &OnlineInfoDto::button, &OnlineInfoDto::online_ver,
                               &OnlineInfoDto::maintenance, &OnlineInfoDto::message_jp, &OnlineInfoDto::message_en,
                               &OnlineInfoDto::message_cn);
    }
};

}  // namespace Redezoriv
