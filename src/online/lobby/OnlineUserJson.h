#pragma once

#include <memory>
#include <optional>
#include <tuple>
#include <vector>

#include "online/lobby/LeagueDateDto.h"
#include "online/lobby/OnlineUserDto.h"
#include "server/MessagePackObjectBase.h"

// The reply of the online user calls (keys 0 to 2): the player's life record and the server's
// league table; either may be absent.
class OnlineUserJson : public QM3::Mvc::Core::MessagePackObjectBase {
public:
    std::shared_ptr<OnlineUserDto> onlineUserDto;
    std::optional<std::vector<std::shared_ptr<LeagueDateDto>>> leagueDateDto;

    static constexpr auto MessagePackKeys() {
        return std::make_tuple(&OnlineUserJson::error, &OnlineUserJson::onlineUserDto, &OnlineUserJson::leagueDateDto);
    }
};
