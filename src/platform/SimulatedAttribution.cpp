#include "platform/SimulatedAttribution.h"

namespace platform {

// The SDK key is a credential: the journal keeps only whether one was given.
void SimulatedAttribution::SetSdkKey(const std::string& key) {
    journal_.push_back(std::string("SetSdkKey:") + (key.empty() ? "(none)" : "(given)"));
}

void SimulatedAttribution::SetAppId(const std::string& appId) { journal_.push_back("SetAppId:" + appId); }

void SimulatedAttribution::Start(const std::string& key) {
    journal_.push_back(std::string("Start:") + (key.empty() ? "(none)" : "(given)"));
    started_ = true;
}

void SimulatedAttribution::SetCustomerUserId(const std::string& customerId) {
    journal_.push_back("SetCustomerUserId:" + customerId);
    customerId_ = customerId;
}

void SimulatedAttribution::Reset() {
    journal_.clear();
    customerId_.clear();
    started_ = false;
}

}  // namespace platform
