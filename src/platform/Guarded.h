#pragma once

#include <exception>
#include <string>

#include "platform/Log.h"

namespace platform {

// Runs fn; an exception it throws is logged as "<describe()> threw: <what>" and swallowed, so
// no exception escapes a frame. describe is only called on failure. Returns false on failure.
template <typename Fn, typename Describe>
bool Guarded(Fn&& fn, Describe&& describe) {
    try {
        fn();
        return true;
    } catch (const std::exception& e) {
        Log::Error(std::string(describe()) + " threw: " + e.what());
    } catch (...) {
        Log::Error(std::string(describe()) + " threw");
    }
    return false;
}

}  // namespace platform
