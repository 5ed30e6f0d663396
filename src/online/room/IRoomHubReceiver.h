#pragma once

#include <memory>

#include "online/room/ActResponse.h"
#include "online/room/JoinResponse.h"
#include "online/room/ResultResponse.h"

namespace ServiceDefinition {

// What the room service broadcasts; the room connection receives it.
class IRoomHubReceiver {
public:
    virtual ~IRoomHubReceiver() = default;
    virtual void OnJoin(std::shared_ptr<JoinResponse> jr) = 0;
    virtual void OnAct(std::shared_ptr<ActResponse> ar) = 0;
    virtual void OnResult(ResultResponse rr) = 0;
    virtual void OnCheckAlive() = 0;
};

}  // namespace ServiceDefinition
