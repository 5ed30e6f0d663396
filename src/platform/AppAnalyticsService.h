#pragma once

#include <functional>
#include <string>

namespace platform {

// The outside app analytics service: an asynchronous readiness check, then a collection
// switch, user properties, the user id and named events. The readiness answer may arrive on
// any thread; the other calls may be made from that answer's thread.
class AppAnalyticsService {
public:
    // 0 = every dependency available; anything else names a missing or broken one.
    using ReadyHandler = std::function<void(int status)>;

    // The service's own names for its standard login event and sign-up-method property.
    static constexpr const char* EventLogin = "login";
    static constexpr const char* UserPropertySignUpMethod = "sign_up_method";

    virtual ~AppAnalyticsService() = default;

    virtual void CheckAndFixDependencies(ReadyHandler answer) = 0;
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    virtual void LogEvent(const std::string& name) = 0;
};

}  // namespace platform
