/*
 * Answers each read from a script: a stored refusal text makes Read throw it, otherwise the stored
 * id comes back; refused reads count too.
 */
#include "platform/AdvertisingId.h"

#include <stdexcept>

namespace platform {

std::string SimulatedAdvertisingId::Read() {
    ++reads_;
    if (!refusal_.empty()) throw std::runtime_error(refusal_);
    return id_;
}

void SimulatedAdvertisingId::SetId(std::string id) { id_ = std::move(id); }
void SimulatedAdvertisingId::SetRefusal(std::string why) { refusal_ = std::move(why); }

void SimulatedAdvertisingId::Reset() { *this = SimulatedAdvertisingId{}; }

}  // namespace platform
