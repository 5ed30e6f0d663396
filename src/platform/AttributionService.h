#pragma once

#include <string>

namespace platform {

// The outside install-attribution service: configured with the game's SDK key and app id,
// started once, then told the customer id under which the install is counted.
class AttributionService {
public:
    virtual ~AttributionService() = default;

    virtual void SetSdkKey(const std::string& key) = 0;
    virtual void SetAppId(const std::string& appId) = 0;
    virtual void Start(const std::string& key) = 0;
    virtual void SetCustomerUserId(const std::string& customerId) = 0;
};

}  // namespace platform
