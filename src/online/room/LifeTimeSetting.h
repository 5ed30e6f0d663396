#pragma once

namespace ServiceDefinition {

// Turn-time settings of the room service, in seconds. The game itself reads none of them; they
// are the values behind GameStatus's bookkeeping (3 s a turn, 13 s reserve, 4 s disconnect wait).
class LifeTimeSetting {
public:
    static constexpr float DefaultUserHaveTime = 13.0f;
    static constexpr float OnePlayTime = 3.0f;
    static constexpr float OnePlayUseHaveTime = 6.5f;
    static constexpr float DisconnectWaitMax = 4.0f;
    static constexpr float TimeRate = 1.0f;
};

}  // namespace ServiceDefinition
