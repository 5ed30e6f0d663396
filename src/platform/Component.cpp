/*
 * Connects a component to its owner and, through the owner, to the host, which switches components
 * on and off and runs their timed steps. Before a component has an owner, Name gives a
 * placeholder, SetEnabled only stores the flag and the coroutine calls start or stop nothing.
 */
#include "platform/Component.h"

#include "platform/GameObject.h"
#include "platform/Host.h"
#include "platform/Log.h"

namespace platform {

// Needs an owner; unlike Name it has no fallback.
Transform& Component::GetTransform() const { return owner_->GetTransform(); }

const std::string& Component::Name() const {
    static const std::string unattached = "(unattached)";
    return owner_ ? owner_->Name() : unattached;
}

void Component::SetEnabled(bool enabled) {
    if (!owner_) {
        enabled_ = enabled;
        return;
    }
    owner_->GetHost().SetComponentEnabled(*this, enabled);
}

CoroutineHandle Component::StartCoroutine(Coroutine routine) {
    if (!routine.Valid()) return {};
    if (!owner_ || !live_) {
        Log::Error("Coroutine couldn't be started because '" + Name() + "' is not active and enabled");
        return {};
    }
    return owner_->GetHost().Coroutines().Start(*this, std::move(routine));
}

void Component::StopCoroutine(CoroutineHandle handle) {
    if (!owner_ || !handle) return;
    owner_->GetHost().Coroutines().Stop(*this, handle);
}

void Component::StopAllCoroutines() {
    if (!owner_ || routineCount_ == 0) return;
    owner_->GetHost().Coroutines().StopAll(*this);
}

}  // namespace platform
