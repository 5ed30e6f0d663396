#pragma once

#include <functional>

namespace platform {

// Game code that keeps state in statics registers a reset here, so each test starts from a
// fresh install and a full data wipe returns the game to one.
class StaticState {
public:
    using Reset = std::function<void()>;
    // Returns true so it can initialise a namespace-scope flag.
    static bool Register(Reset reset);
    static void ResetAll();
};

}  // namespace platform
