#pragma once

#include <functional>
#include <utility>

#include "platform/Component.h"

// Runs an action once when it starts: made after a screen's manager, it starts after it, so
// a sample scene can open one of the screen's dialogs over the finished screen.
class RunOnStart : public platform::Component {
public:
    std::function<void()> action;

protected:
    void Start() override {
        if (action) std::exchange(action, {})();
    }
};
