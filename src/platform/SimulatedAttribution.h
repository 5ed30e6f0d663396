#pragma once

#include <string>
#include <vector>

#include "platform/AttributionService.h"

namespace platform {

// The attribution service for machines without its SDK: it keeps what it was told and
// journals every call as "name:argument". Main thread only.
class SimulatedAttribution : public AttributionService {
public:
    void SetSdkKey(const std::string& key) override;
    void SetAppId(const std::string& appId) override;
    void Start(const std::string& key) override;
    void SetCustomerUserId(const std::string& customerId) override;

    void Reset();
    const std::vector<std::string>& Journal() const { return journal_; }
    const std::string& CustomerUserId() const { return customerId_; }
    bool Started() const { return started_; }

private:
    std::vector<std::string> journal_;
    std::string customerId_;
    bool started_ = false;
};

}  // namespace platform
