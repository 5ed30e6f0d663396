#pragma once

#include "server/ServerCall.h"
#include "server/UserJson.h"

namespace QM {

// The login-bonus calls of the server's UserData controller. Always sent, also without a
// stored generated id. The reply's user record carries the player's id while today's bonus is
// due and an empty id once it was taken, with the server time in both cases.
class UserDataManager {
public:
    static void Login(ServerCall::Success<UserJson> success = {}, ServerCall::Failure failure = {});
    // Confirms that today's bonus was paid.
    static void LoginGetSend(ServerCall::Success<UserJson> success = {}, ServerCall::Failure failure = {});
};

}  // namespace QM
