#pragma once

#include <cstdint>

namespace Redezoriv {

// The online info reply of the check before pairing, as far as the room connection reads it:
// the room server numbers. The lobby's reader fills it from the reply's keys 2 to 5.
class OnlineInfoJson {
public:
    std::int32_t server_no = 0;         // room server of a match in progress to resume; > 0: resume
    std::int32_t server_no_result = 0;  // room server of the last room; > 0: resume when a room id is stored
    std::int32_t mst_server_no = 0;     // room server for random matches
    std::int32_t friend_server_no = 0;  // room server for friend matches
};

}  // namespace Redezoriv
