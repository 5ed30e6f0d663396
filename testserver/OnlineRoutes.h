#pragma once

#include <cstdint>
#include <string>

#include "FormBody.h"
#include "Reply.h"
#include "backend/PlayerBackend.h"

namespace testserver {

// The API server's online routes: the online info, the online user data with life and its two
// refills, and the error-code post. They read and change the shared player store.
class OnlineRoutes {
public:
    // Room server number of the local room service (random and friend matches alike).
    static constexpr int RoomServerNo = 1;
    // The online version the server asks for: the game's own, so no update is requested.
    static constexpr int OnlineVersion = 9;

    // True when the route is one of these; the reply is then in `reply`. `now` is the server
    // clock in unix seconds.
    static bool Answer(const std::string& route, const Fields& fields, PlayerBackend& players, std::int64_t now,
                       Reply& reply);
};

}  // namespace testserver
