#pragma once

#include <functional>

#include "platform/Component.h"
#include "platform/Object.h"

// Small pieces screens wire their buttons and samples with.
namespace ScreenActions {

// A press that reaches the target only while it is alive.
template <typename T, typename F>
std::function<void()> On(T* target, F action) {
    platform::Handle<T> self(target);
    return [self, action] {
        if (T* t = self.Get()) action(*t);
    };
}

// Runs an action once the screen has started (made after the screen's manager, it starts
// after it): a sample scene opens one of the screen's dialogs this way.
class OpenOnStart : public platform::Component {
public:
    std::function<void()> open;

protected:
    void Start() override {
        if (open) open();
    }
};

}  // namespace ScreenActions
