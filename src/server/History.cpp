#include "server/History.h"

#include "server/Url.h"
#include "server/WebRequestExtensions.h"

namespace QM {

void History::InsertError(int spot, const std::string& userId, const std::string& error, SuccessAction success,
                          FailureAction failure) {
    using QM3::Mvc::Core::MessagePackObjectBase;
    QM3::Mvc::Core::WebRequestExtensions::SendWebRequest<MessagePackObjectBase>(
        Url::History("InsertError"), {{"spot", std::to_string(spot)}, {"userId", userId}, {"error", error}},
        [success = std::move(success)](std::shared_ptr<MessagePackObjectBase> reply) {
            if (success) success(std::move(reply));
        },
        [failure = std::move(failure)](const platform::HttpResponse*) {
            if (failure) failure();
        },
        0);
}

}  // namespace QM
