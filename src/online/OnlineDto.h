#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "online/room/RoomMember.h"

// One player's summary in an online match.
class OnlineDto {
public:
    OnlineDto() = default;
    // From a room member; its status's play data, when present, wins over the member's numbers.
    explicit OnlineDto(const ServiceDefinition::RoomMember& member);

    std::int32_t id = 0;
    std::string generate_id;
    std::string name;
    std::optional<std::string> language;
    std::string icon;
    std::int32_t rate = 0;
    std::int32_t grade = 0;
    std::int32_t count_all = 0;
    std::int32_t count_win = 0;
    std::string select_racket;
    std::int32_t netType = 0;

    // Rate at field 0, played at 2, won at 3 of a "_"-joined text; the grade follows the wins.
    // A text with too few fields or a field that is not a number changes nothing.
    void UpdateData(const std::string& playData);
    OnlineDto Clone() const { return *this; }
    // The grade for count_win.
    void DeriveGrade();
};

// Timing constants of online play.
struct OnlineGameParameter {
    // The longest silence of the room's check-alive before a forced reconnect, in seconds.
    static constexpr float FRCheckAlive = 10.0f;
};

// Names used in online log lines.
struct OnlineLog {
    static const char* NetworkReachabilityJp(int network) {
        switch (network) {
            case 0: return "未接続";
            case 1: return "モバイル通信";
            case 2: return "Wifi";
            default: return "不明";
        }
    }
};
