#pragma once

#include <functional>

#include "platform/Object.h"

// A press handler that reaches its component only while the component is alive: a button
// may outlive the screen part it was wired to.
template <typename T, typename F>
std::function<void()> AliveAction(T* target, F action) {
    platform::Handle<T> self(target);
    return [self, action] {
        if (T* t = self.Get()) action(*t);
    };
}
