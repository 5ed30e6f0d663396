#pragma once

#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/AppAnalyticsService.h"

namespace platform {

// The app analytics service for machines without its SDK. The readiness check answers on the
// worker thread after a scripted delay with a scripted status (or never, when silenced); the
// set-up calls can be made to throw; every call is journaled as "name" or "name:argument",
// from whichever thread made it.
class SimulatedAppAnalytics : public AppAnalyticsService {
public:
    void CheckAndFixDependencies(ReadyHandler answer) override;
    void SetAnalyticsCollectionEnabled(bool enabled) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;
    void SetUserId(const std::string& userId) override;
    void LogEvent(const std::string& name) override;

    // Scripting.
    void SetReadiness(int status, double delaySeconds = 0.0);
    void SetSilent(bool silent);
    void SetThrowOnSetUp(bool throws);
    void Reset();

    std::vector<std::string> Journal() const;
    int Count(const std::string& entry) const;
    // How many readiness answers have been delivered (tests wait for it).
    int AnswersDelivered() const;

private:
    void Note(std::string entry, bool setUpCall);

    // Shared with answers still in flight, so a simulation may go before its last answer.
    struct State {
        mutable std::mutex mutex;
        std::vector<std::string> journal;
        int status = 0;
        double delay = 0.0;
        bool silent = false;
        bool throws = false;
        int answered = 0;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace platform
