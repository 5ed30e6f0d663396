/*
 * Sends one error report, tagged with a spot number and a user id, as a server post whose outcome
 * reaches the caller's two callbacks.
 */
#include "server/History.h"

#include "server/ServerCall.h"
#include "server/Url.h"

namespace QM {

void History::InsertError(int spot, const std::string& userId, const std::string& error, SuccessAction success,
                          FailureAction failure) {
    ServerCall::Post<QM3::Mvc::Core::MessagePackObjectBase>(
        Url::History("InsertError"), {{"spot", std::to_string(spot)}, {"userId", userId}, {"error", error}},
        std::move(success), std::move(failure));
}

}  // namespace QM
