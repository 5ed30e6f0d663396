#pragma once

#include "platform/Component.h"
#include "platform/Coroutine.h"
#include "platform/Vector.h"

// A particle that travels from one local point to another and is then removed. It lives at
// least one second in all (resting at the end point when the trip is shorter) and travels
// at most 500 frames, so a very long trip jumps to its end instead of lingering.
class StatusUpParticle : public platform::CopyableComponent<StatusUpParticle> {
public:
    static constexpr int MaxMoveFrames = 500;

    void MoveStart(platform::Vector3 startPos, platform::Vector3 endPos, float moveTime);

private:
    platform::Coroutine Move(platform::Vector3 startPos, platform::Vector3 endPos, float moveTime);
};
