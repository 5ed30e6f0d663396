/*
 * Collects reset callbacks in one list and runs them in the order they were registered.
 */
#include "platform/StaticState.h"

#include <vector>

namespace platform {
namespace {

std::vector<StaticState::Reset>& Resets() {
    // Built on first use, so registrations made by static initialisers in other files find it
    // ready.
    static std::vector<StaticState::Reset> resets;
    return resets;
}

}  // namespace

bool StaticState::Register(Reset reset) {
    Resets().push_back(std::move(reset));
    return true;
}

void StaticState::ResetAll() {
    for (auto& reset : Resets()) reset();
}

}  // namespace platform
