/*
 * Stamps replies on the steady clock, which wall-clock changes cannot move, and derives elapsed
 * and remaining seconds from the stamp.
 */
#include "server/MessagePackObjectBase.h"

#include <algorithm>
#include <chrono>

namespace QM3::Mvc::Core {

namespace {
const auto g_startup = std::chrono::steady_clock::now();
}

float RestData::RealtimeSinceStartup() {
    return std::chrono::duration<float>(std::chrono::steady_clock::now() - g_startup).count();
}

RestData::RestData() : time_(RealtimeSinceStartup()) {}

float RestData::Span() const { return RealtimeSinceStartup() - time_; }

float RestData::GetRest(float time) const {
    if (time <= 0.0f) return 0.0f;
    // With a time of 10, a span of 4 leaves 6 and a span of 12 leaves 0.
    return std::max(0.0f, time - Span());
}

MessagePackObjectBase::MessagePackObjectBase(std::optional<std::string> errorText) : error(std::move(errorText)) {
    RestStart();
}

void MessagePackObjectBase::RestStart() {
    // While the base constructor runs, the virtual call resolves to the base's own answer, so a
    // derived class that turns the stamp on must call RestStart from its own constructor.
    if (UseRestData()) restData = std::make_shared<RestData>();
}

}  // namespace QM3::Mvc::Core
