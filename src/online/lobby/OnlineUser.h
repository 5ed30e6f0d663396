#pragma once

#include <functional>
#include <memory>
#include <string>

#include "online/lobby/OnlineUserJson.h"
#include "platform/HttpClient.h"

// The three server calls of the player's online life. Without a stored generated id nothing
// is posted and neither callback runs.
class OnlineUser {
public:
    using Success = std::function<void(std::shared_ptr<OnlineUserJson>)>;
    using Failure = std::function<void()>;
    // What posts a call: the request layer by default; tests put a double in its place.
    using Transport = std::function<void(const std::string& url, const platform::FormFields& form, Success, Failure)>;

    static void GetOnlineUserData(Success success, Failure failure);
    static void MaxRecoveryLife(Success success, Failure failure);
    static void AddRecoveryLife(int recoveryValue, Success success, Failure failure);

    // Empty puts the request layer back.
    static void SetTransport(Transport transport);

private:
    static void Send(const char* action, platform::FormFields form, Success success, Failure failure);
};
