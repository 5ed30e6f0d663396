#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

#include "online/lobby/OnlineBetaDto.h"
#include "online/lobby/OnlineInfoDto.h"
#include "online/lobby/OnlineUserDto.h"
#include "server/MessagePackObjectBase.h"

namespace Redezoriv {

// The online info reply of the check before pairing (keys 0 to 8): the notice rows, the room
// server numbers, the beta period, the player's life record and whether the life suffices.
class OnlineInfoJson : public QM3::Mvc::Core::MessagePackObjectBase {
public:
    using InfoList = std::optional<std::vector<std::shared_ptr<OnlineInfoDto>>>;

    InfoList onlineInfoList;
    std::int32_t server_no = 0;         // room server of a match in progress to resume; > 0: resume
    std::int32_t server_no_result = 0;  // room server of the last room; > 0: resume when a room id is stored
    std::int32_t mst_server_no = 0;     // room server for random matches
    std::int32_t friend_server_no = 0;  // room server for friend matches
    std::shared_ptr<OnlineBetaDto> beta;
    std::shared_ptr<OnlineUserDto> userData;
    std::int32_t lifeCheck = 0;  // non-zero: enough life for a match

    // The first notice row; null when the list is absent or empty (only it is read).
    const OnlineInfoDto* FirstRow() const {
        return onlineInfoList && !onlineInfoList->empty() ? onlineInfoList->front().get() : nullptr;
    }

    static constexpr auto MessagePackKeys() {
        return std::make_tuple(&OnlineInfoJson::error, &OnlineInfoJson::onlineInfoList, &OnlineInfoJson::server_no,
                               &OnlineInfoJson::server_no_result, &OnlineInfoJson::mst_server_no,
                               &OnlineInfoJson::friend_server_no, &OnlineInfoJson::beta, &OnlineInfoJson::userData,
                               &OnlineInfoJson::lifeCheck);
    }
};

}  // namespace Redezoriv
