/*
 * Posts the feedback form and fits the caller's two callbacks to the shared request helper,
 * dropping the HTTP response on failure.
 */
#include "services/support/FeedBackManager.h"

#include "server/Url.h"
#include "server/WebRequestExtensions.h"

namespace QM::FeedBack {

void FeedBackManager::Send(const std::string& generate_id, int type, const std::string& comment,
                           const std::string& app_ver, SuccessAction success, FailureAction failure) {
    using QM3::Mvc::Core::MessagePackObjectBase;
    QM3::Mvc::Core::WebRequestExtensions::SendWebRequest<MessagePackObjectBase>(
        Url::FeedBack("Send"),
        {{"generate_id", generate_id}, {"type", std::to_string(type)}, {"comment", comment}, {"app_ver", app_ver}},
        [success = std::move(success)](std::shared_ptr<MessagePackObjectBase> reply) {
            // Both callbacks default to empty, and calling an empty std::function throws, so each
            // is tested first.
            if (success) success(std::move(reply));
        },
        [failure = std::move(failure)](const platform::HttpResponse*) {
            if (failure) failure();
        },
        0);
}

}  // namespace QM::FeedBack
